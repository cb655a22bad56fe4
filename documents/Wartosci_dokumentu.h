#pragma once
// The typed values of a sales or purchase document, a receipt or a correction, checked by its save
// before anything is written: each refusal names the field.
#include "core/Kwota.h"
#include "core/Stanowisko.h"

#include <QString>

struct Wartosci_dokumentu {
    QString typ;  // "FS", "FZ", "PA", "KFS", "KFZ"
    int nr_dok = 0;
    QString data;    // issue date "yyyy-MM-dd"
    QString termin;  // due date; may be empty
    int id_fi = 0;   // 0: no company (a receipt)
    Kwota taksa, zaplacono;
    QString odb, uwagi, nr_orygin, nr_karty;
};

// The number above zero, existing dates of the suite's years, a company that exists, no
// negative climate fee (nor payment on a sales invoice or receipt), texts that fit their columns
// without control characters.
void Sprawdz_wartosci_dokumentu(Stanowisko& st, const Wartosci_dokumentu& w);
