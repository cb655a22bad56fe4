#pragma once
// Work areas. The work rows and marks a window fills belong to that window, not to the
// workstation: each editor and information window takes an area when it opens and frees it when
// it closes; its rules run with the area as Stanowisko::komp, and the child windows that fill its
// work (room selection, board planner, guest picker) run in the opener's area. So two windows,
// of one workstation or of two, never read or overwrite each other's work.
//
// An area's key is the workstation name, "." and a number of GEN_OBSZAR. LOGIN and LOCK are
// sessions, not work: they stay keyed by the bare workstation name (Stanowisko_obszaru).
//
// What an area holds (the engine named keeps the map of who writes and reads each table):
// - ZN_OKRESU, ZN_WYBORU (the marks ZN_POKOI shows), L_POZREZ, L_POZOB, the guest mark L_GOSCIE F 'Z':
// guests_rooms/Wolne_pokoje.h
// - TEMP_09: reservations/Wyzywienie.h
// - TEMP_01, TEMP_11, TEMP_12 of a stay: stays/Edycja_pobytu.h
// - TEMP_07: the header row of a printout (booking lists, cash, reports, movement history):
//   reservations/Druk_rezerwacji.h
// - TEMP_01 and TEMP_02 of documents: core/Dokumenty.h; TEMP_08: cash/Stan_kasy.h; RUCH: stock/Ruch.h;
//   KT: reports/Kt1.h
// - the ZNAK marks of L_REZERWA and L_POBYT, cleared with the area.
#include "core/Stanowisko.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The tables whose rows are an area's work (TEMP_10 is shared and keyed by nothing; TEMP_03 to
// TEMP_06 are written by nothing).
const QStringList& Tabele_robocze();

// A fresh area of the context's workstation.
QString Nowy_obszar(Stanowisko& st);
// The workstation of an area key; a bare workstation name is its own.
QString Stanowisko_obszaru(const QString& obszar);
// Deletes the area's rows from every work table and clears its marks; the caller's unit of work.
void Zwolnij_obszar(Stanowisko& st, const QString& obszar);
// Every area of a workstation and its rows under the bare name: what a program of that
// workstation that ended without closing its windows left behind.
void Zwolnij_obszary_stanowiska(Stanowisko& st, const QString& stanowisko);

// Windows that work in an opener's area (its charges, its delete dialog) close before that area is
// freed, so nothing is written under a freed key: each window tells once what it does with an
// area being freed, for as long as it lives.
void Przy_zwalnianiu_obszaru(QObject* okno, std::function<void(const QString& obszar)> zamknij);
// Tells every such window of the area; Obszar_okna::Zwolnij does it first.
void Zamknij_okna_obszaru(const QString& obszar);

// The area of one window of the running program: empty while the window is closed, when its rules
// run under the bare workstation name.
class Obszar_okna {
public:
    Obszar_okna() = default;
    Obszar_okna(const Obszar_okna&) = delete;
    Obszar_okna& operator=(const Obszar_okna&) = delete;

    // A fresh area, the previous one freed first (one unit of work each).
    const QString& Wez();
    // Closes the windows working in the area, then frees it, if any; no rows are deleted without a
    // connection (the program closing).
    void Zwolnij();
    const QString& Klucz() const { return klucz_; }
    operator const QString&() const { return klucz_; }

private:
    QString klucz_;
};

// The opening of a window: takes a fresh area, and frees it again unless Otwarte() was called
// before the scope ends (a refusal: nothing shown, nothing to close).
class Otwieranie_okna {
public:
    explicit Otwieranie_okna(Obszar_okna& obszar) : obszar_(obszar) { obszar_.Wez(); }
    ~Otwieranie_okna() {
        if (!otwarte_) obszar_.Zwolnij();
    }
    Otwieranie_okna(const Otwieranie_okna&) = delete;
    Otwieranie_okna& operator=(const Otwieranie_okna&) = delete;
    void Otwarte() { otwarte_ = true; }

private:
    Obszar_okna& obszar_;
    bool otwarte_ = false;
};
