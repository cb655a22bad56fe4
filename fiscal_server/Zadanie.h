#pragma once
// Requests that the fiscal print server accepts over TCP: "d", "p"/"k" with two dates, a document key,
// and "s" with a document key (where that document's print stands).
#include <QByteArray>
#include <QString>

struct Zadanie {
    enum class Rodzaj { Bledne, Raport_dobowy, Raport_okresowy, Paragon, Stan };
    Rodzaj rodzaj = Rodzaj::Bledne;
    int klucz = 0;       // ID_DOK of the receipt, or of the document asked about
    QByteArray data_od;  // "yyyy-MM-dd"
    QByteArray data_do;
    int flaga = 0;  // 0 full ("p"), 1 summary ("k")
};

// Only the exact forms are accepted: "d"; "p" or "k", a date, "x", a date (22 characters);
// the decimal text of a key from 1 to 2147483647, alone or after "s". Anything else is Bledne.
Zadanie Rozpoznaj_zadanie(const QByteArray& tekst);

// The request text as it goes into the log: printable ASCII as is, other bytes as <xx>.
QString Tekst_do_dziennika(const QByteArray& tekst);
