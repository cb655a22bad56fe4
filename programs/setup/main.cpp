// Setup: the installer's pages, or with --bez-okien the same steps without windows:
//   Setup --bez-okien [--folder=PATH] [--bez-pulpitu] [--bez-menu] [--tryb=1|2]
//                     [--dla-wszystkich [--grupa=NAME] [--uzytkownicy=NAME,...] [--wszyscy-uzytkownicy]]
// which prints the gauge and the finish page's text and ends with 1 when a step failed.
// The pages take the mode from --tryb=1|2 as well (without it the build's mode holds) and start
// with the choice for every user under --dla-wszystkich.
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
    const QString blad = Ustawienia_z_argumentow(argumenty, WIRU_SETUP_TRYB, u);
    if (!blad.isEmpty()) {
        std::fprintf(stderr, "%s\n", blad.toUtf8().constData());
        return 2;
    }
    u.Folder_zrodlowy = QDir::currentPath();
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
        Ustawienia_instalacji u;
        const QString blad = Ustawienia_z_argumentow(argumenty, WIRU_SETUP_TRYB, u);
        if (!blad.isEmpty()) {
            msg::showMessage(blad, msg::Kind::Error);
            return 2;
        }
        Utworz_okna_instalatora(u.Tryb_instalacji, u.Dla_wszystkich, u);
        const int wynik = app.exec();
        Usun_okna_instalatora();
        return wynik;
    } catch (const std::exception& e) {
        msg::showMessage(QString::fromUtf8(e.what()), msg::Kind::Error);
        return 1;
    }
}
