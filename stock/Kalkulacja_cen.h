#pragma once
// The purchase and sale price calculator: four prices, markup and margin, and the rounding
// functions that documents use as well. The fields are texts as the window shows them (a decimal
// comma, two decimals); the window keeps them here. Leaving a field rewrites it as it is read.
#include "core/Kwota.h"

#include <QString>

// Percent and price helpers, each rounded half up to 0.01 on its decimal value.
double Marza_proc(double zakup, double sprzedaz);        // margin of the sale price, %
double Narzut_proc(double zakup, double sprzedaz);       // markup on the purchase price, %
double Cena_z_marzy(double marza, double zakup);         // sale price from a margin (100: the purchase price)
double Cena_z_narzutem(double narzut, double zakup);     // sale price from a markup
double Cena_po_upuscie(double procent, double wartosc);  // value lowered by a percent
double Netto_z_brutto(double stawka, double brutto);     // net from gross at a VAT rate

// A field's number as typed amounts are read (core/Liczba_wpisana.h), two decimals; empty is 0.
double Liczba_z_pola(const QString& tekst);

inline const QString Komunikat_ujemnej_ceny = QStringLiteral("Cena nie może być ujemna !");

// What "&OK" hands to the dialog that opened the calculator (modes 1-4).
struct Ceny_z_kalkulacji {
    Kwota netto;   // sale net
    Kwota brutto;  // sale gross
    QString vat;   // the rate field as shown
};

class Kalkulacja_cen {
public:
    QString kod_vat;              // VAT code field
    QString stawka;               // rate field ("22,00")
    QString zak_n, sp_n;          // purchase and sale net
    QString zak_b, sp_b;          // purchase and sale gross
    QString narzut, marza;        // markup and margin, %
    QString marza_przed_zmiana;   // margin text when its field gained focus
    double stawka_vat = 0;        // rate of kod_vat, looked up by the window
    int sposob_liczenia_zaw = 0;  // 1: gross prices are rewritten from their net after a gross entry
    // The price dialog on a document line edits one row: 1 the sale row, 2 the purchase row. Its
    // purchase fields then only recompute markup and margin, and on the purchase side markup and
    // margin move the purchase price. 0: the calculator, where a purchase price moves the sale one.
    int strona = 0;

    // A room's prices: no purchase prices; markup and margin are left as they are.
    void Ustaw_pokoj(Kwota cena_n, Kwota cena_b, const QString& kod, double vat_p);

    // A document line: the card's four prices with the markup and margin between them, then the
    // line's unit net price (cena_jn) in the net field of the side edited (1 sale, 2 purchase)
    // and its gross from it.
    void Ustaw_pozycje(Kwota karta_zak_n, Kwota karta_zak_b, Kwota karta_sp_n, Kwota karta_sp_b, const QString& kod,
                       double vat_p, Kwota cena_jn, int strona_ceny);

    // A new code's rate: the rate field, then both gross prices from their nets.
    void Zmiana_vat(double nowa_stawka);

    // Leaving a field.
    void Zak_n_exit();
    void Sp_n_exit();
    void Zak_b_exit();
    void Sp_b_exit();
    void Narzut_exit();
    void Marza_exit();
    // The margin field gained focus.
    void Pamietaj() { marza_przed_zmiana = marza; }

    Ceny_z_kalkulacji Zwrot() const;

    // A price field's amount, read as leaving the field reads it (the one reading of typed
    // amounts, core/Liczba_wpisana.h); a negative price is refused.
    static Kwota Cena(const QString& pole);

private:
    bool zakup_zerowy() const { return zak_n == QStringLiteral("0,00"); }
    void zasada_zera();
    // The field rewritten as it is read; a price field (cena) may not be negative.
    static void normuj(QString& pole, bool cena = true);
    QString brutto_z_netto(const QString& netto) const;
    QString netto_z_brutto(const QString& brutto) const;
    void sprzedaz_z_narzutu();
    void narzut_i_marza();
    // After a purchase price left: the zero rule, else markup and margin (a line's price dialog)
    // or the sale price from the markup (the calculator).
    void po_zmianie_zakupu();
    // After a sales price left: the zero rule, else the markup and margin.
    void po_zmianie_sprzedazy();
};
