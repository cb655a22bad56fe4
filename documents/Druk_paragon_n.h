#pragma once
// The receipt on an ordinary page printer (not the fiscal one): one page set, no copies and no
// preview. The reader gathers the receipt into Paragon_do_druku; the layout lays it out on A4.
// Nothing is written: no work rows, and the receipt's fiscal marks stay as they are.
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "documents/Druk_faktura.h"
#include "platform/report/Report.h"

#include <QString>

#include <array>
#include <vector>

struct Pozycja_paragonu_druk {
    int nr = 0;
    QString nazwa, jednostka;
    QString uwagi;  // the remark of the goods or service, not the line's own note
    db::Decimal ilosc;
    QString stawka;     // "23,00", "zw." or "ex"
    Kwota cena_brutto;  // per unit, after the per-unit discount
    Kwota vat, brutto;
};

struct Paragon_do_druku {
    QString tytul;  // "Paragon nr ..."
    QString caly_nr;
    QString data;  // "Data wystawienia: " and the date of sale
    std::array<QString, 7> naglowek;
    QString miejsce;
    Kwota brutto, taksa;
    bool pokaz_taksy = false;
    QString forma_platnosci;  // "Forma płatności: ..."
    QString uwagi;            // "Uwagi: ..." or empty
    bool uwagi_pozycji = false;
    std::vector<Pozycja_paragonu_druk> pozycje;
};

// Reads the receipt under the settings copies Drukuj_uwagi_pozycji, Drukuj_uwagi_pa and
// Taksa_na_dokumentach. Refuses when the document does not exist.
Paragon_do_druku Czytaj_paragon_do_druku(Stanowisko& st, int id_dok);

report::Report Uklad_paragonu(const Paragon_do_druku& p);
report::TableRows Wiersze_paragonu(const Paragon_do_druku& p);
report::Document Paragon_do_wydruku(const Paragon_do_druku& p);
// The receipt's PDF file: its number ("/" as "-") and the day.
QString Plik_paragonu(const Paragon_do_druku& p, const QString& dzis);
