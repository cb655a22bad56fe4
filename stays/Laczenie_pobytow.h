#pragma once
// The merge of stays of the same period into a base stay, as the merge window's model. The
// chosen stays are kept here, by the window, so two workstations merging at once never see or
// delete each other's choice; this workstation's work rows hold the union of the chosen stays.
//
// Every routine runs in the workstation's transaction and never commits.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Pobyty.h"

#include <QList>
#include <QString>

#include <map>

inline const QString Laczenie_jednego = QStringLiteral("Musisz wybrać jeszcze jeden pobyt !");
inline const QString Laczenie_bez_podstawowego = QStringLiteral("Nie można usunąć pobytu podstawowego !");

// A row of the two lists.
struct Pobyt_do_laczenia {
    int id_pb = 0;
    QString caly_nr;
    QString nazwa_go;
    Kwota zal;
    QString lista_pok;
    QString uwagi;
    int ilosc = 0, ilosc_d = 0;
};

class Laczenie_pobytow {
public:
    // Refuses a settled stay; the stay becomes the base and the only chosen one, its work rows
    // are loaded and its method, price group and persons taken.
    void Otworz(Stanowisko& st, int id_pb, const Funkcje_pobytu& f);

    const Dane_pobytu& Podstawowy() const { return p_; }
    const QList<int>& Wybrane() const { return wybrane_; }
    Czesc_pobytu& Czesc() { return czesc_; }
    const Czesc_pobytu& Czesc() const { return czesc_; }

    // "Pobyty wybrane": the chosen stays; "Pobyty do wyboru": current unsettled stays of exactly
    // the base stay's period not chosen here. Both by year and number.
    QList<Pobyt_do_laczenia> Lista_wybranych(Stanowisko& st) const;
    QList<Pobyt_do_laczenia> Lista_do_wyboru(Stanowisko& st) const;

    // Adds a stay to the chosen ones (its rows appended to the work rows, its persons added), or
    // removes one (the work rows rebuilt from the others, its persons taken off); both recompute.
    void Dodaj(Stanowisko& st, int id_pb);
    void Usun(Stanowisko& st, int id_pb);

    void Przelicz(Stanowisko& st);

    // Merges the chosen stays into the base stay in the caller's unit of work: the others'
    // occupancy rows (with their keys), lines, cash and card rows, deposits, parking and
    // reservation links go to the base stay, their advances are added to its own, the board
    // days are summed, and the other stays are deleted. Refuses fewer than two chosen stays and
    // a chosen stay that is gone, settled, of another period or otherwise changed (its row or
    // beds) since the window read it.
    void Polacz(Stanowisko& st, const QString& uwagi);

private:
    QList<Pobyt_do_laczenia> lista(Stanowisko& st, bool wybrane) const;
    void odbuduj_prace(Stanowisko& st);

    Dane_pobytu p_;
    Funkcje_pobytu f_;
    QList<int> wybrane_;
    std::map<int, Odczyt_formularza> odczyty_;  // each chosen stay as the window read it
    Czesc_pobytu czesc_;
};
