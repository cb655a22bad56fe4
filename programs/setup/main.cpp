// Setup: the installer's pages, or with --bez-okien the same steps without windows:
//   Setup --bez-okien [--folder=PATH] [--bez-pulpitu] [--bez-menu] [--tryb=1|2]
// which prints the gauge and the finish page's text and ends with 1 when a step failed.
#include "core/ui/Okno_nr_4.h"
#include "platform/messages/Messages.h"
#include "platform/ui/BoxPresenter.h"
#include "platform/ui/Translation.h"
#include "setup/Instalacja.h"
#include "setup/ui/Okna_instalatora.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {
int Bez_okien(const QStringList& argumenty) {
    Ustawienia_instalacji u;
    u.Tryb_instalacji = WIRU_SETUP_TRYB;
    u.Folder_zrodlowy = QDir::currentPath();
    u.Folder_docelowy = Domyslny_folder_programu();
    for (const QString& a : argumenty) {
        if (a.startsWith(QLatin1String("--folder=")))
            u.Folder_docelowy = a.mid(9);
        else if (a == QLatin1String("--bez-pulpitu"))
            u.Skrot_na_pulpicie = false;
        else if (a == QLatin1String("--bez-menu"))
            u.Skrot_w_menu = false;
        else if (a.startsWith(QLatin1String("--tryb=")))
            u.Tryb_instalacji = a.mid(7).toInt() == kTryb_uaktualnienie ? kTryb_uaktualnienie : kTryb_nowa;
    }
    Instalacja i(u);
    i.Wykonaj_wszystko();
    std::printf("Postęp: %d/%d\n%s\n", i.Licznik_postepu, Instalacja::kLiczba_krokow,
                i.Tekst_zakonczenia().toUtf8().constData());
    return i.Bledy.isEmpty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    QStringList argumenty;
    for (int n = 1; n < argc; ++n) argumenty << QString::fromLocal8Bit(argv[n]);
    if (argumenty.contains(QLatin1String("--bez-okien"))) {
        QCoreApplication app(argc, argv);
        return Bez_okien(argumenty);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Setup"));
    ui::loadQtTranslation(app);
    msg::setApplicationCaption(QStringLiteral("Instalator programu Wiru"));
    ui::installBoxPresenter();
    try {
        Utworz_okna_instalatora(WIRU_SETUP_TRYB);
        const int wynik = app.exec();
        Usun_okna_instalatora();
        return wynik;
    } catch (const std::exception& e) {
        msg::showMessage(QString::fromUtf8(e.what()), msg::Kind::Error);
        return 1;
    }
}
