#include "setup/Instalacja.h"

#include "core/Wiru_ini.h"
#include "platform/messages/Messages.h"
#include "platform/os/DesktopEntry.h"
#include "platform/os/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <iterator>

const QString Wersja_rejestru = QStringLiteral("2.00");
const QString Wersja_uaktualnienia = QStringLiteral("2.03");

namespace {
const QString kOpis = QStringLiteral("Wiru – program hotelowy");
const QString kSkrot = QStringLiteral("Skrót nie może zostać utworzony !");

// The schema scripts, one per step from step 12 on, and the repairs run before a step; step 191
// copies the last and any after it.
const char* const kSkrypty[] = {
    "118.sql",         "119.sql", "120.sql", "121.sql",         "122.sql", "123.sql", "124.sql", "125.sql",
    "126.sql",         "127.sql", "128.sql", "129.sql",         "130.sql", "201.sql", "202.sql", "203.sql",
    "204-naprawa.sql", "204.sql", "205.sql", "206-naprawa.sql", "206.sql", "207.sql", "208.sql", "209.sql",
    "210.sql",         "211.sql", "212.sql", "213-naprawa.sql", "213.sql", "214.sql", "215.sql", "216.sql",
    "217.sql",         "218.sql", "219.sql", "220.sql",         "221.sql", "222.sql", "223.sql", "224.sql",
    "225.sql",         "226.sql", "227.sql", "228.sql"};
}  // namespace

QStringList Skrypty_schematu() {
    QStringList s;
    for (const char* n : kSkrypty) s << QLatin1String(n);
    return s;
}

QString Domyslny_folder_programu(bool dla_wszystkich) {
    return dla_wszystkich ? QStringLiteral("/opt/Wiru") : QDir::homePath() + QStringLiteral("/Wiru");
}

QString Ustawienia_z_argumentow(const QStringList& argumenty, int tryb, Ustawienia_instalacji& u) {
    u.Tryb_instalacji = tryb;
    QString folder;
    for (const QString& a : argumenty) {
        if (a.startsWith(QLatin1String("--folder="))) {
            folder = a.mid(9);
        } else if (a == QLatin1String("--bez-pulpitu")) {
            u.Skrot_na_pulpicie = false;
        } else if (a == QLatin1String("--bez-menu")) {
            u.Skrot_w_menu = false;
        } else if (a == QLatin1String("--dla-wszystkich")) {
            u.Dla_wszystkich = true;
        } else if (a.startsWith(QLatin1String("--tryb="))) {
            const QString t = a.mid(7);
            if (t != QLatin1String("1") && t != QLatin1String("2"))
                return QStringLiteral("Nieznany tryb instalacji „%1”: 1 to nowa instalacja, 2 uaktualnienie.").arg(t);
            u.Tryb_instalacji = t.toInt();
        }
    }
    u.Folder_docelowy = folder.isEmpty() ? Domyslny_folder_programu(u.Dla_wszystkich) : folder;
    return {};
}

QString Instalacja::Zrodlo(const QString& nazwa) const { return u_.Folder_zrodlowy + QStringLiteral("/Wiru/") + nazwa; }

void Instalacja::Utworz_folder(const QString& folder) {
    // Level by level; a level that exists or cannot be made is passed over, the whole path counts.
    for (int i = int(folder.indexOf(QLatin1Char('/'))); i >= 0; i = int(folder.indexOf(QLatin1Char('/'), i + 1)))
        if (i > 0) QDir().mkdir(folder.left(i));
    QDir().mkdir(folder);
    if (!QFileInfo(folder).isDir()) Bledy << QStringLiteral("Nie można utworzyć folderu %1").arg(folder);
}

void Instalacja::Kopiuj_do(const QString& zrodlo, const QString& cel, bool zachowaj_istniejacy, bool opcjonalny,
                           bool prawa_zrodla) {
    const QFileInfo z(zrodlo);
    if (!z.isFile()) {
        if (!opcjonalny) Bledy << QStringLiteral("Brak pliku %1").arg(zrodlo);
        return;
    }
    if (zachowaj_istniejacy && QFileInfo::exists(cel)) return;
    // A read-only copy of an earlier installation is replaced too.
    if (QFileInfo::exists(cel) || QFileInfo(cel).isSymLink()) {
        QFile::setPermissions(cel, QFile::permissions(cel) | QFile::WriteOwner);
        QFile::remove(cel);
    }
    if (!QFile::copy(zrodlo, cel)) {
        Bledy << QStringLiteral("Nie można skopiować pliku %1").arg(zrodlo);
        return;
    }
    // Copies from a read-only medium are writable, except the tools, which keep the medium's rights.
    if (!prawa_zrodla) QFile::setPermissions(cel, z.permissions() | QFile::WriteOwner | QFile::ReadOwner);
}

void Instalacja::Kopiuj(const QString& nazwa, bool zachowaj_istniejacy, bool opcjonalny) {
    const bool narzedzie = nazwa == QLatin1String("Skrytar") || nazwa == QLatin1String("Odskrytar");
    Kopiuj_do(Zrodlo(nazwa), u_.Folder_docelowy + QLatin1Char('/') + nazwa, zachowaj_istniejacy, opcjonalny, narzedzie);
}

// The engine settings folder beside the programs: its links stay links.
void Instalacja::Kopiuj_folder(const QString& nazwa) {
    const QString zrodlo = Zrodlo(nazwa);
    if (!QFileInfo(zrodlo).isDir()) {
        Bledy << QStringLiteral("Brak folderu %1").arg(zrodlo);
        return;
    }
    const std::function<void(const QString&, const QString&)> kopiuj = [&](const QString& z, const QString& c) {
        QDir().mkpath(c);
        const QDir d(z);
        for (const QFileInfo& f :
             d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
            const QString cel = c + QLatin1Char('/') + f.fileName();
            if (f.isSymLink()) {
                QFile::remove(cel);
                if (!QFile::link(f.symLinkTarget(), cel))
                    Bledy << QStringLiteral("Nie można skopiować pliku %1").arg(f.filePath());
            } else if (f.isDir()) {
                if (f.fileName() != QLatin1String("lock")) kopiuj(f.filePath(), cel);
            } else {
                Kopiuj_do(f.filePath(), cel, false, false, false);
            }
        }
    };
    kopiuj(zrodlo, u_.Folder_docelowy + QLatin1Char('/') + nazwa);
}

void Instalacja::Ustawienia_plikow() {
    if (!Zapisz_wiru_ini(u_.Folder_docelowy, Folder_bazy + QStringLiteral("/hotel.fdb")))
        Bledy << QStringLiteral("Nie można zapisać pliku %1/wiru.ini").arg(u_.Folder_docelowy);
    if (!Zapisz_arch_ini(u_.Folder_docelowy, Domyslny_folder_archiwum()))
        Bledy << QStringLiteral("Nie można zapisać pliku %1/arch.ini").arg(u_.Folder_docelowy);
    // The folder arch.ini names, so that the backup tool opens at it from the first start.
    if (!QDir().mkpath(Domyslny_folder_archiwum()))
        Bledy << QStringLiteral("Nie można utworzyć folderu %1").arg(Domyslny_folder_archiwum());
}

namespace {
os::DesktopEntry Wpis(const QString& nazwa, const QString& folder, const QString& program) {
    const QString logo = folder + QStringLiteral("/logo.bmp");
    return {nazwa, folder + QLatin1Char('/') + program, QFileInfo::exists(logo) ? logo : QString(), folder, kOpis};
}
}  // namespace

void Instalacja::Skrot_pulpit() {
    const QString pulpit = os::desktopFolder();
    QDir().mkpath(pulpit);
    if (!os::writeDesktopEntry(pulpit + QStringLiteral("/wiru.desktop"),
                               Wpis(QStringLiteral("Wiru"), u_.Folder_docelowy, QStringLiteral("Wiru")))) {
        Bledy << kSkrot;
        msg::showMessage(kSkrot);
    }
}

void Instalacja::Skroty_menu() {
    // The menu folder "Wiru": entries in a subfolder of applications get the prefix "wiru-".
    const QString menu = os::applicationsFolder(Zakres()) + QStringLiteral("/wiru");
    QDir().mkpath(menu);
    for (const auto& [plik, nazwa, program] :
         {std::tuple{"wiru.desktop", "Wiru", "Wiru"}, std::tuple{"archiwizacja.desktop", "Archiwizacja", "Skrytar"}}) {
        if (!os::writeDesktopEntry(menu + QLatin1Char('/') + QLatin1String(plik),
                                   Wpis(QString::fromUtf8(nazwa), u_.Folder_docelowy, QLatin1String(program)))) {
            Bledy << kSkrot;
            msg::showMessage(kSkrot);
        }
    }
}

void Instalacja::Magazyn_ustawien() {
    if (!os::writeSetting(QStringLiteral("Install"), QStringLiteral("Path"), u_.Folder_docelowy, Zakres()) ||
        !os::writeSetting(QStringLiteral("DataBase"), QStringLiteral("Path"), Folder_bazy, Zakres()) ||
        !os::writeSetting(QStringLiteral("Ver"), QStringLiteral("Ver"), Wersja_rejestru, Zakres())) {
        const QString t =
            QStringLiteral("Błąd zapisu ustawień instalacji w pliku %1 !").arg(os::settingsStorePath(Zakres()));
        Bledy << t;
        msg::showMessage(t, msg::Kind::Error);
    }
}

namespace {
// The path with every link of its existing part resolved, also when its end does not exist yet.
QString Kanoniczna(const QString& sciezka) {
    QString istniejacy = QDir::cleanPath(QDir(sciezka).absolutePath());
    QString reszta;
    while (!QFileInfo::exists(istniejacy) && istniejacy != QDir::rootPath()) {
        reszta = QLatin1Char('/') + QFileInfo(istniejacy).fileName() + reszta;
        istniejacy = QFileInfo(istniejacy).absolutePath();
    }
    const QString k = QFileInfo(istniejacy).canonicalFilePath();
    return QDir::cleanPath((k.isEmpty() ? istniejacy : k) + reszta);
}

bool W_folderze(const QString& sciezka, const QString& folder) {
    return sciezka == folder || sciezka.startsWith(folder == QLatin1String("/") ? folder : folder + QLatin1Char('/'));
}
}  // namespace

// Before the first step: the target is not the medium itself, every file the steps copy is on the
// medium and every place they write can be written. Otherwise nothing at all is written and the
// finish page says why.
void Instalacja::Sprawdz_przed_instalacja() {
    const QString cel = Kanoniczna(u_.Folder_docelowy);
    const QString zrodlo = Kanoniczna(u_.Folder_zrodlowy + QStringLiteral("/Wiru"));
    if (W_folderze(cel, zrodlo) || cel == Kanoniczna(u_.Folder_zrodlowy)) {
        Bledy << QStringLiteral(
                     "Folder %1 to folder, z którego program jest instalowany, albo leży w nim. Wybierz "
                     "inny folder docelowy.")
                     .arg(u_.Folder_docelowy);
        wstrzymana_ = true;
        return;
    }

    QStringList miejsca{u_.Folder_docelowy};
    if (QFileInfo(u_.Folder_docelowy + QStringLiteral("/Baza")).isDir())
        miejsca << u_.Folder_docelowy + QStringLiteral("/Baza");
    if (u_.Skrot_w_menu) miejsca << os::applicationsFolder(Zakres()) + QStringLiteral("/wiru");
    if (Nowa()) miejsca << QFileInfo(os::settingsStorePath(Zakres())).absolutePath();
    if (u_.Skrot_na_pulpicie) miejsca << os::desktopFolder();
    if (Nowa()) miejsca << Domyslny_folder_archiwum();
    for (const QString& miejsce : miejsca) {
        QString istniejacy = QDir::cleanPath(QDir(miejsce).absolutePath());
        while (!QFileInfo::exists(istniejacy) && istniejacy != QDir::rootPath())
            istniejacy = QFileInfo(istniejacy).absolutePath();
        // A file in the way is the step's own failure, not one of rights.
        if (QFileInfo(istniejacy).isDir() && ::access(QFile::encodeName(istniejacy).constData(), W_OK | X_OK) != 0)
            Bledy << (u_.Dla_wszystkich ? QStringLiteral("Brak uprawnień do zapisu w folderze %1. Instalacja dla "
                                                         "wszystkich użytkowników komputera wymaga uprawnień "
                                                         "administratora.")
                                        : QStringLiteral("Brak uprawnień do zapisu w folderze %1."))
                         .arg(miejsce);
    }
    // Without the rights nothing further is worth checking (nor can another user read the medium).
    if (!Bledy.isEmpty()) {
        wstrzymana_ = true;
        return;
    }
    QStringList pliki{QStringLiteral("Wiru"), QStringLiteral("Skrytar"), QStringLiteral("Odskrytar"),
                      QStringLiteral("Bonkas"), QStringLiteral("libTikpar.so")};
    pliki << Skrypty_schematu();
    // Files an existing installation keeps are wanted only where it has none.
    if (Nowa() && !QFileInfo::exists(u_.Folder_docelowy + QStringLiteral("/logo.bmp")))
        pliki << QStringLiteral("logo.bmp");
    if (Nowa() && !QFileInfo::exists(u_.Folder_docelowy + QStringLiteral("/Baza/hotel.fdb")))
        pliki << QStringLiteral("hotel.fdb");
    for (const QString& p : pliki)
        if (!QFileInfo(Zrodlo(p)).isFile()) Bledy << QStringLiteral("Brak pliku %1").arg(Zrodlo(p));
    if (!QFileInfo(Zrodlo(QStringLiteral("firebird"))).isDir())
        Bledy << QStringLiteral("Brak folderu %1").arg(Zrodlo(QStringLiteral("firebird")));

    wstrzymana_ = !Bledy.isEmpty();
}

bool Instalacja::Tyk() {
    const int k = Krok_instalacji;
    if (k == kKoniec) return false;
    if (k == 198) {
        Krok_instalacji = kKoniec;
        return true;
    }
    if (k == 0) Sprawdz_przed_instalacja();
    if (!wstrzymana_) Krok(k);
    // Steps 7, 10 and 193 do nothing; numbers between 29 and 190 name no step.
    Krok_instalacji = k == 28 ? 191 : k + 1;
    ++Licznik_postepu;
    return true;
}

void Instalacja::Krok(int k) {
    if (k == 0) {
        Utworz_folder(u_.Folder_docelowy);
    } else if (k == 1) {
        Folder_bazy = u_.Folder_docelowy + QStringLiteral("/Baza");
        Utworz_folder(Folder_bazy);
    } else if (k == 2) {
        Kopiuj(QStringLiteral("Wiru"));
    } else if (k == 3) {
        Kopiuj(QStringLiteral("Auto"), false, true);  // only when the medium holds it
    } else if (k == 4) {
        Kopiuj(QStringLiteral("Skrytar"));
    } else if (k == 5) {
        Kopiuj(QStringLiteral("Odskrytar"));
    } else if (k == 6) {
        if (Nowa()) Kopiuj(QStringLiteral("logo.bmp"), true);
    } else if (k == 8) {
        Kopiuj(QStringLiteral("Bonkas"));
    } else if (k == 9) {
        Kopiuj_folder(QStringLiteral("firebird"));  // the engine settings of the programs
    } else if (k == 11) {
        Kopiuj(QStringLiteral("libTikpar.so"));
    } else if (k >= 12 && k <= 28) {
        Kopiuj(QLatin1String(kSkrypty[k - 12]));
    } else if (k == 191) {
        for (std::size_t i = 17; i < std::size(kSkrypty); ++i) Kopiuj(QLatin1String(kSkrypty[i]));
    } else if (k == 192) {
        if (Nowa())
            Kopiuj_do(Zrodlo(QStringLiteral("hotel.fdb")), Folder_bazy + QStringLiteral("/hotel.fdb"), true, false,
                      false);
    } else if (k == 194) {
        if (Nowa()) Ustawienia_plikow();
    } else if (k == 195) {
        if (u_.Skrot_na_pulpicie) Skrot_pulpit();
    } else if (k == 196) {
        if (u_.Skrot_w_menu) Skroty_menu();
    } else if (k == 197) {
        if (Nowa()) Magazyn_ustawien();
    }
}

void Instalacja::Wykonaj_wszystko() {
    while (Tyk()) {
    }
}

QString Instalacja::Tekst_zakonczenia() const {
    if (Bledy.isEmpty())
        return Nowa() ? QStringLiteral("Instalacja programu została pomyślnie ukończona.")
                      : QStringLiteral("Instalacja uaktualnienia została pomyślnie ukończona.");
    return QStringLiteral("Instalacja nie została ukończona. Nie udało się:\n") + Bledy.join(QLatin1Char('\n'));
}
