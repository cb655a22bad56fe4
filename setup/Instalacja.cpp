#include "setup/Instalacja.h"

#include "core/Wiru_ini.h"
#include "platform/messages/Messages.h"
#include "platform/os/DesktopEntry.h"
#include "platform/os/Group.h"
#include "platform/os/SettingsStore.h"

#include <QDir>
#include <QDirIterator>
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
    "225.sql",         "226.sql", "227.sql", "228.sql",         "229.sql", "230.sql", "231.sql"};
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
        } else if (a.startsWith(QLatin1String("--grupa="))) {
            u.Grupa = a.mid(8);
            if (!os::validAccountName(u.Grupa))
                return QStringLiteral("Nieprawidłowa nazwa grupy użytkowników „%1”.").arg(u.Grupa);
        } else if (a.startsWith(QLatin1String("--uzytkownicy="))) {
            for (const QString& n : a.mid(14).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (!os::validAccountName(n.trimmed()))
                    return QStringLiteral("Nieprawidłowa nazwa użytkownika „%1”.").arg(n.trimmed());
                u.Uzytkownicy << n.trimmed();
            }
        } else if (a == QLatin1String("--wszyscy-uzytkownicy")) {
            u.Wszyscy_uzytkownicy = true;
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

// An update for every user keeps arch.ini, unless it names a folder in the home of the user who
// installs (an earlier installation wrote the installer's own): that becomes each user's own.
void Instalacja::Archiwum_kazdego() {
    QFile plik(u_.Folder_docelowy + QStringLiteral("/arch.ini"));
    if (!plik.open(QIODevice::ReadOnly)) return;
    const QString folder = Folder_archiwum_z_ini(plik.readAll());
    plik.close();
    const QString dom = QDir::homePath();
    if (!folder.startsWith(dom + QLatin1Char('/'))) return;
    if (!Zapisz_arch_ini(u_.Folder_docelowy, QLatin1Char('~') + folder.mid(dom.size())))
        Bledy << QStringLiteral("Nie można zapisać pliku %1/arch.ini").arg(u_.Folder_docelowy);
}

void Instalacja::Ustawienia_plikow() {
    if (!Zapisz_wiru_ini(u_.Folder_docelowy, Folder_bazy + QStringLiteral("/hotel.fdb")))
        Bledy << QStringLiteral("Nie można zapisać pliku %1/wiru.ini").arg(u_.Folder_docelowy);
    // For every user: each one's own folder in his home, never the installer's; the backup tool
    // makes it at the first backup.
    if (!Zapisz_arch_ini(u_.Folder_docelowy, u_.Dla_wszystkich ? Folder_archiwum_kazdego : Domyslny_folder_archiwum()))
        Bledy << QStringLiteral("Nie można zapisać pliku %1/arch.ini").arg(u_.Folder_docelowy);
    if (u_.Dla_wszystkich) return;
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
    if (Nowa() && !u_.Dla_wszystkich) miejsca << Domyslny_folder_archiwum();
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
    if (u_.Dla_wszystkich) Sprawdz_grupe();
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

namespace {
const QString kSudo = QStringLiteral(" wymaga uprawnień administratora (uruchom instalator poleceniem sudo).");

// The folder, then every path below it, links not followed.
QStringList Drzewo(const QString& folder) {
    QStringList sciezki{folder};
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) sciezki << it.next();
    return sciezki;
}
}  // namespace

// What an installation for every user gives its group, as far as it exists: the program folder and
// what the installation puts into it (to read and run), the database folder with what lies in it
// and the engine's lock folder with its files (to write). Nothing else of the folder is touched.
QList<QPair<QString, bool>> Instalacja::Pliki_grupy() const {
    const QString f = u_.Folder_docelowy;
    QList<QPair<QString, bool>> pliki{{f, false}};
    QStringList nazwy{QStringLiteral("Wiru"),      QStringLiteral("Auto"),     QStringLiteral("Skrytar"),
                      QStringLiteral("Odskrytar"), QStringLiteral("Bonkas"),   QStringLiteral("libTikpar.so"),
                      QStringLiteral("logo.bmp"),  QStringLiteral("wiru.ini"), QStringLiteral("arch.ini")};
    nazwy << Skrypty_schematu();
    for (const QString& n : nazwy)
        if (QFileInfo(f + QLatin1Char('/') + n).exists()) pliki.append({f + QLatin1Char('/') + n, false});
    const QString blokady = f + QStringLiteral("/firebird/lock");
    for (const QString& p : Drzewo(f + QStringLiteral("/firebird")))
        if (QFileInfo(p).exists() || QFileInfo(p).isSymLink())
            pliki.append({p, p == blokady || p.startsWith(blokady + QLatin1Char('/'))});
    const QString baza = f + QStringLiteral("/Baza");
    if (QFileInfo(baza).isDir()) {
        pliki.append({baza, true});
        for (const QFileInfo& p : QDir(baza).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            pliki.append({p.filePath(), true});
    }
    return pliki;
}

QStringList Instalacja::Czlonkowie() const {
    QStringList kto;
    // Who installs: the user behind sudo; root itself needs no group.
    const QString instalujacy = ::geteuid() == 0 ? qEnvironmentVariable("SUDO_USER") : os::currentUser();
    if (!instalujacy.isEmpty() && instalujacy != QLatin1String("root")) kto << instalujacy;
    kto << u_.Uzytkownicy;
    if (u_.Wszyscy_uzytkownicy) kto << os::ordinaryUsers();
    kto.removeDuplicates();
    return kto;
}

// What the group needs, said before anything is written: the users exist, and without root the
// group is there with everyone in it and the files to give it are this user's.
void Instalacja::Sprawdz_grupe() {
    for (const QString& n : u_.Uzytkownicy)
        if (!os::userExists(n)) Bledy << QStringLiteral("Na tym komputerze nie ma użytkownika %1.").arg(n);
    if (::geteuid() == 0) return;
    if (!os::groupId(u_.Grupa)) {
        Bledy << QStringLiteral("Utworzenie grupy %1 użytkowników programu").arg(u_.Grupa) + kSudo;
        return;
    }
    for (const QString& n : Czlonkowie())
        if (os::userExists(n) && !os::isMember(n, u_.Grupa))
            Bledy << QStringLiteral("Dodanie użytkownika %1 do grupy %2").arg(n, u_.Grupa) + kSudo;
    if (!QFileInfo(u_.Folder_docelowy).isDir()) return;
    for (const auto& [p, zapis] : Pliki_grupy()) {
        if (QFileInfo(p).ownerId() != ::geteuid() && !QFileInfo(p).isSymLink()) {
            Bledy << QStringLiteral("Przekazanie grupie %1 plików folderu %2, które należą do innego użytkownika,")
                             .arg(u_.Grupa, u_.Folder_docelowy) +
                         kSudo;
            return;
        }
    }
}

void Instalacja::Przygotuj_grupe() {
    if (!os::groupId(u_.Grupa) && !os::createGroup(u_.Grupa)) {
        Bledy << QStringLiteral("Nie można utworzyć grupy %1 użytkowników programu").arg(u_.Grupa);
        return;
    }
    for (const QString& n : Czlonkowie())
        if (!os::isMember(n, u_.Grupa) && !os::addToGroup(n, u_.Grupa))
            Bledy << QStringLiteral("Nie można dodać użytkownika %1 do grupy %2").arg(n, u_.Grupa);
}

// The program folder to the group to read and run; the database, its folder and the engine's lock
// folder to the group to write, also what the engine makes there later.
void Instalacja::Udostepnij_grupie() {
    const std::optional<gid_t> grupa = os::groupId(u_.Grupa);
    if (!grupa) return;  // already reported
    QDir().mkpath(u_.Folder_docelowy + QStringLiteral("/firebird/lock"));
    QStringList nieudane;
    for (const auto& [p, zapis] : Pliki_grupy())
        if (!os::shareWithGroup(p, *grupa, zapis)) nieudane << p;
    for (const QString& p : nieudane.mid(0, 5))
        Bledy << QStringLiteral("Nie można przekazać grupie %1 pliku %2").arg(u_.Grupa, p);
    if (nieudane.size() > 5)
        Bledy
            << QStringLiteral("Nie można przekazać grupie %1 jeszcze %2 plików").arg(u_.Grupa).arg(nieudane.size() - 5);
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
    // Steps 7 and 10 do nothing; numbers between 29 and 190 name no step.
    Krok_instalacji = k == 28 ? 191 : k + 1;
    ++Licznik_postepu;
    return true;
}

void Instalacja::Krok(int k) {
    if (k == 0) {
        if (u_.Dla_wszystkich) Przygotuj_grupe();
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
    } else if (k == 193) {
        if (u_.Dla_wszystkich) Udostepnij_grupie();
    } else if (k == 194) {
        if (Nowa())
            Ustawienia_plikow();
        else if (u_.Dla_wszystkich)
            Archiwum_kazdego();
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
    if (Bledy.isEmpty()) {
        QString t = Nowa() ? QStringLiteral("Instalacja programu została pomyślnie ukończona.")
                           : QStringLiteral("Instalacja uaktualnienia została pomyślnie ukończona.");
        if (u_.Dla_wszystkich) {
            const QStringList czlonkowie = Czlonkowie();
            t += QStringLiteral(
                     "\nZ programu korzystają użytkownicy grupy %1%2. Dodani do niej teraz zaczną z niego korzystać "
                     "po ponownym zalogowaniu się.")
                     .arg(u_.Grupa,
                          czlonkowie.isEmpty() ? QString() : QStringLiteral(" (") + czlonkowie.join(", ") + ")");
        }
        return t;
    }
    return QStringLiteral("Instalacja nie została ukończona. Nie udało się:\n") + Bledy.join(QLatin1Char('\n'));
}
