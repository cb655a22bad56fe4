#pragma once
// The installation as numbered steps, one per tick of the progress page's clock: the program
// folder and its Baza folder, the programs, libraries and schema scripts, on a fresh installation
// the logo, the database, the settings files and the settings store, and the desktop and menu
// entries. Everything installed lies in the folder "Wiru" of the folder current at start.
#include "platform/os/Scope.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

struct Ustawienia_instalacji {
    int Tryb_instalacji = 1;  // 1 fresh installation, 2 update
    QString Folder_zrodlowy;  // the folder current at start: the files lie in its "Wiru"
    QString Folder_docelowy;  // the program folder
    bool Skrot_na_pulpicie = true;
    bool Skrot_w_menu = true;
    // For every user of the computer: the menu entries and the settings store in the system's
    // places; the desktop entry stays the running user's. The program folder, the database, its
    // folder and the engine's lock folder belong to the group of the hotel's users (Grupa), made
    // when missing, to which the installing user, the users named (Uzytkownicy) and, with
    // Wszyscy_uzytkownicy, every ordinary account of the computer are added. Each user keeps his
    // own backup folder (arch.ini names "~/Archiwum/Wiru").
    bool Dla_wszystkich = false;
    QString Grupa = QStringLiteral("wiru");
    QStringList Uzytkownicy;
    bool Wszyscy_uzytkownicy = false;
};

constexpr int kTryb_nowa = 1;
constexpr int kTryb_uaktualnienie = 2;

// The folder an installation proposes: "Wiru" in the user's home folder, or /opt/Wiru for
// every user of the computer.
QString Domyslny_folder_programu(bool dla_wszystkich = false);

// The schema scripts the steps copy, in their order.
QStringList Skrypty_schematu();

// The answers given on the command line: --tryb=1|2 (else the build's mode `tryb`), --folder=PATH
// (else the proposed folder), --bez-pulpitu, --bez-menu, --dla-wszystkich, and for it
// --grupa=NAME, --uzytkownicy=NAME,NAME... and --wszyscy-uzytkownicy. Gives the message for an
// answer it cannot take, else the empty text.
QString Ustawienia_z_argumentow(const QStringList& argumenty, int tryb, Ustawienia_instalacji& u);

// The version the settings store records, and the one the update pages show.
extern const QString Wersja_rejestru;
extern const QString Wersja_uaktualnienia;

class Instalacja {
public:
    explicit Instalacja(const Ustawienia_instalacji& u) : u_(u) {}

    static constexpr int kLiczba_krokow = 36;
    static constexpr int kKoniec = 199;

    // Runs the step numbered Krok_instalacji and moves to the next; false once none is left.
    bool Tyk();
    // Every step to the end (the headless installation).
    void Wykonaj_wszystko();

    int Krok_instalacji = 0;
    int Licznik_postepu = 0;
    QString Folder_bazy;
    // What did not succeed, one line each: folders, files, entries, settings.
    QStringList Bledy;

    // The finish page's text: the success text of the mode, or the list of failures.
    QString Tekst_zakonczenia() const;
    const Ustawienia_instalacji& Ustawienia() const { return u_; }

private:
    void Utworz_folder(const QString& folder);
    void Kopiuj(const QString& nazwa, bool zachowaj_istniejacy = false, bool opcjonalny = false);
    void Kopiuj_do(const QString& zrodlo, const QString& cel, bool zachowaj_istniejacy, bool opcjonalny,
                   bool prawa_zrodla);
    void Kopiuj_folder(const QString& nazwa);
    void Ustawienia_plikow();
    void Archiwum_kazdego();
    void Skrot_pulpit();
    void Skroty_menu();
    void Magazyn_ustawien();
    void Sprawdz_przed_instalacja();
    void Sprawdz_grupe();
    void Przygotuj_grupe();
    void Udostepnij_grupie();
    // Who the group is for: the installing user, the users named, every user when asked.
    QStringList Czlonkowie() const;
    // The paths the group is given, each with whether it may write it.
    QList<QPair<QString, bool>> Pliki_grupy() const;
    void Krok(int k);
    QString Zrodlo(const QString& nazwa) const;
    bool Nowa() const { return u_.Tryb_instalacji == kTryb_nowa; }
    os::Scope Zakres() const { return u_.Dla_wszystkich ? os::Scope::Machine : os::Scope::User; }

    Ustawienia_instalacji u_;
    bool wstrzymana_ = false;  // the check before the first step failed: the steps write nothing
};
