#pragma once
// The VAT register: the sales documents (invoices, receipts, invoice corrections) or the purchase
// documents (invoices, invoice corrections) sold within a period, one row per document with its
// totals and its net and VAT split by rate code, the totals per code, of the register and per
// payment form. Optionally the receipts that sales invoices were made from follow their invoices
// as negative rows, so a sale is not counted twice.
//
// No work rows: the printout lays out the rows the engine returns, in their order (a year's
// register would otherwise write and delete tens of thousands of rows per print).
#include "core/Kwota.h"
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <vector>

struct Opcje_rejestru_vat {
    QString od, do_;        // "yyyy-MM-dd", both included; not checked
    bool sprzedaz = true;   // "Sprzedaż", else "Zakup"
    bool faktury = true;    // "Faktury VAT": FS or FZ
    bool paragony = false;  // "Paragony": PA, sales only
    bool zwroty = false;    // "Zwroty z paragonów": an invoice's receipt as a negative row, sales only
    bool korekty = false;   // "Korekty faktur": KFS or KFZ
    bool uwagi = false;     // "Drukuj uwagi do dokumentów"
    bool wystawil = false;  // "Drukuj osobę wystawiającą"
};

// A rate code "A" to "F" (its net and VAT columns) or a rate kind "X" or "Z" (a net column).
struct Kolumna_rejestru {
    QString naglowek_netto, naglowek_vat;  // "Netto 22%", "VAT 22%", "Netto EX"; empty when hidden
    bool widoczna = false;                 // a total not zero or a row with a net in the column
    Kwota netto, vat;
};

enum { Kolumna_ex = 6, Kolumna_zw = 7 };

// The register's rows by Pola_rejestru_vat. A year holds hundreds of thousands of rows whose texts
// mostly repeat (zero amounts, dates, companies): each row keeps its fields as places in one list
// of texts, and a text that recurs is kept once.
class Wiersze_rejestru {
public:
    static constexpr size_t Pol = 25;

    class const_iterator {
    public:
        const_iterator(const Wiersze_rejestru& w, size_t i) : w_(&w), i_(i) {}
        QStringList operator*() const { return (*w_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const Wiersze_rejestru* w_;
        size_t i_;
    };

    size_t size() const { return pola_.size() / Pol; }
    bool empty() const { return pola_.empty(); }
    void reserve(size_t wierszy) {
        pola_.reserve(wierszy * Pol);
        teksty_.reserve(wierszy);
    }
    // A text added to the list; its place for the fields of rows.
    quint32 tekst(const QString& t) {
        teksty_.push_back(t);
        return quint32(teksty_.size() - 1);
    }
    // A row by the places of its Pol texts.
    void push_back(const std::array<quint32, Pol>& miejsca) {
        pola_.insert(pola_.end(), miejsca.begin(), miejsca.end());
    }
    // A row of texts; a shorter one is filled with empty texts, a longer one cut.
    void push_back(const QStringList& w);
    QStringList operator[](size_t wiersz) const;
    const QString& pole(size_t wiersz, size_t pole) const { return teksty_[pola_[wiersz * Pol + pole]]; }
    const_iterator begin() const { return {*this, 0}; }
    const_iterator end() const { return {*this, size()}; }
    // The same texts in the same rows.
    bool operator==(const Wiersze_rejestru& o) const;

private:
    std::vector<quint32> pola_;
    std::vector<QString> teksty_;
};

struct Rejestr_vat {
    QStringList firma;  // LINIA_1 to LINIA_3
    QString tytul, okres;
    QString naglowek_uwag;                    // "Uwagi", "Wystawił(a)"; empty: no notes line
    std::array<Kolumna_rejestru, 8> kolumny;  // A to F, EX, ZW
    Kwota netto, vat, brutto;
    std::array<Kwota, 3> forma_netto, forma_brutto;  // "Gotówka", "Przelew", "Karta"
    Wiersze_rejestru wiersze;
    QString data;  // the printout's date
};

// A B C: issued, sold, kind and number; I J K: counterparty, address, tax number; D E F: net, VAT
// and gross totals; L M N / O P Q: net / VAT of codes A-C; R S T / U V W: of D-F; G H: net of
// kinds X and Z; X: payment form; Z: the note or the issuing user.
const QStringList& Pola_rejestru_vat();

// The register as the options ask; nothing is written. dzis: the printout's date.
Rejestr_vat Przygotuj_rejestr_vat(Stanowisko& st, const Opcje_rejestru_vat& o, const QString& dzis);

// A4 landscape; column heads on every page. Throws report::Error.
report::Report Uklad_rejestru_vat(const Rejestr_vat& r);
report::Document Rejestr_vat_do_wydruku(const Rejestr_vat& r);
