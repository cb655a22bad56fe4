/*
 * Keeps purchase and sale prices, mark-up and margin as text fields and recalculates the dependent
 * ones when a field is left. Each exit handler normalises its own field, derives the matching net
 * or gross, then updates the percentages or the opposite price. The value of strona decides which
 * side gives way: with 0 a new purchase price moves the sale price, otherwise it moves the
 * percentages, and with 2 a typed percentage moves the purchase price instead of the sale price.
 */
#include "stock/Kalkulacja_cen.h"

#include "core/Klasy.h"
#include "core/Liczba_wpisana.h"
#include "core/Teksty.h"
#include "core/Zaokraglanie.h"
#include "platform/messages/Odmowa.h"

#include <QLocale>
#include <QRegularExpression>

// Margin is the profit as a share of the sale price: bought at 80 and sold at 100 gives 20, where
// the mark-up on the purchase price is 25.
double Marza_proc(double zakup, double sprzedaz) {
    if (sprzedaz == 0) return 0;
    return Zaokraglij((sprzedaz - zakup) * 100.0 / sprzedaz);
}

double Narzut_proc(double zakup, double sprzedaz) {
    if (zakup == 0) return 0;
    return Zaokraglij((sprzedaz - zakup) * 100.0 / zakup);
}

double Cena_z_marzy(double marza, double zakup) {
    // A margin of 100 would make the divisor zero, so the purchase price comes back unchanged.
    // Otherwise 20 on 80 gives 80 / 0.8 = 100.
    if (marza == 100) return zakup;
    return Zaokraglij(zakup / (1.0 - 0.01 * marza));
}

double Cena_z_narzutem(double narzut, double zakup) { return Zaokraglij(zakup + narzut * zakup * 0.01); }

double Cena_po_upuscie(double procent, double wartosc) { return Zaokraglij(wartosc - procent * wartosc * 0.01); }

double Netto_z_brutto(double stawka, double brutto) { return Zaokraglij(brutto / (0.01 * stawka + 1.0)); }

double Liczba_z_pola(const QString& tekst) { return Liczba_wpisana(tekst, 2).toDouble(); }

void Kalkulacja_cen::Ustaw_pokoj(Kwota cena_n, Kwota cena_b, const QString& kod, double vat_p) {
    strona = 0;
    zak_n = zak_b = QStringLiteral("0,00");
    sp_n = cena_n.tekst();
    sp_b = cena_b.tekst();
    kod_vat = kod;
    stawka = Kwota_z_liczby(vat_p);
    stawka_vat = vat_p;
}

void Kalkulacja_cen::Ustaw_pozycje(Kwota karta_zak_n, Kwota karta_zak_b, Kwota karta_sp_n, Kwota karta_sp_b,
                                   const QString& kod, double vat_p, Kwota cena_jn, int strona_ceny) {
    strona = strona_ceny;
    kod_vat = kod;
    stawka = Kwota_z_liczby(vat_p);
    // The rate must be set before brutto_z_netto runs below, since that reads stawka_vat.
    stawka_vat = vat_p;
    zak_n = karta_zak_n.tekst();
    zak_b = karta_zak_b.tekst();
    sp_n = karta_sp_n.tekst();
    sp_b = karta_sp_b.tekst();
    // The percentages come from the card's prices, before the line's own price replaces one side;
    // the margin is remembered for Marza_exit to compare with.
    narzut_i_marza();
    marza_przed_zmiana = marza;
    if (strona == 1) {
        sp_n = cena_jn.tekst();
        sp_b = brutto_z_netto(sp_n);
    } else {
        zak_n = cena_jn.tekst();
        zak_b = brutto_z_netto(zak_n);
    }
}

void Kalkulacja_cen::Zmiana_vat(double nowa_stawka) {
    stawka_vat = nowa_stawka;
    stawka = Kwota_z_liczby(nowa_stawka);
    const auto brutto = [&](const QString& netto) {
        // Net times (100 + rate) is the gross in hundredths: 10,00 at 23 gives 1230, hence 12,30.
        return Kwota_z_liczby(double(Zaokraglij_do_calkowitej(Liczba_z_pola(netto) * (100.0 + nowa_stawka))) * 0.01);
    };
    // Only the gross prices follow the rate; mark-up and margin rest on the net prices and stay as
    // they are.
    if (!zak_n.isEmpty()) zak_b = brutto(zak_n);
    if (!sp_n.isEmpty()) sp_b = brutto(sp_n);
}

void Kalkulacja_cen::normuj(QString& pole, bool cena) {
    const Kwota k = Kwota_wpisana(pole);  // refuses what is not an amount before the text is touched
    if (cena && k < Kwota{}) throw msg::Odmowa(Komunikat_ujemnej_ceny);
    pole = k.tekst();
}

QString Kalkulacja_cen::brutto_z_netto(const QString& netto) const {
    // A document line of quantity 1 does the arithmetic, so the gross is rounded as Pozycja rounds
    // it.
    Pozycja p;
    p.Ustaw_ilosc(1);
    p.Ustaw_vat_p(stawka_vat);
    p.Ustaw_cene_netto(Kwota::z_liczby(Liczba_z_pola(netto)));
    p.Licz_od_netto();
    return p.Wart_brutto().tekst();
}

QString Kalkulacja_cen::netto_z_brutto(const QString& brutto) const {
    Pozycja p;
    p.Ustaw_ilosc(1);
    p.Ustaw_vat_p(stawka_vat);
    p.Ustaw_cene_brutto(Kwota::z_liczby(Liczba_z_pola(brutto)));
    p.Licz_od_brutto();
    return p.Wart_netto().tekst();
}

void Kalkulacja_cen::zasada_zera() {
    narzut = QStringLiteral("0,00");
    // This compares text, so sp_n must already be in the two-decimal form.
    marza = sp_n != QStringLiteral("0,00") ? QStringLiteral("100,00") : QStringLiteral("0,00");
}

void Kalkulacja_cen::sprzedaz_z_narzutu() {
    sp_n = Kwota_z_liczby(Cena_z_narzutem(Liczba_z_pola(narzut), Liczba_z_pola(zak_n)));
    sp_b = brutto_z_netto(sp_n);
}

void Kalkulacja_cen::narzut_i_marza() {
    const double zakup = Liczba_z_pola(zak_n), sprzedaz = Liczba_z_pola(sp_n);
    narzut = Kwota_z_liczby(Narzut_proc(zakup, sprzedaz));
    marza = Kwota_z_liczby(Marza_proc(zakup, sprzedaz));
}

void Kalkulacja_cen::po_zmianie_zakupu() {
    if (zakup_zerowy())
        zasada_zera();
    else if (strona)
        narzut_i_marza();
    else
        sprzedaz_z_narzutu();
}

void Kalkulacja_cen::po_zmianie_sprzedazy() {
    if (zakup_zerowy())
        zasada_zera();
    else
        narzut_i_marza();
}

void Kalkulacja_cen::Zak_n_exit() {
    normuj(zak_n);
    zak_b = brutto_z_netto(zak_n);
    po_zmianie_zakupu();
}

void Kalkulacja_cen::Sp_n_exit() {
    normuj(sp_n);
    sp_b = brutto_z_netto(sp_n);
    po_zmianie_sprzedazy();
}

void Kalkulacja_cen::Zak_b_exit() {
    normuj(zak_b);
    zak_n = netto_z_brutto(zak_b);
    // In this mode the gross is worked out again from the rounded net, so it can differ slightly
    // from what was typed.
    if (sposob_liczenia_zaw == 1) zak_b = brutto_z_netto(zak_n);
    po_zmianie_zakupu();
}

void Kalkulacja_cen::Sp_b_exit() {
    normuj(sp_b);
    sp_n = netto_z_brutto(sp_b);
    if (sposob_liczenia_zaw == 1) sp_b = brutto_z_netto(sp_n);
    po_zmianie_sprzedazy();
}

void Kalkulacja_cen::Narzut_exit() {
    // Percentages may be negative: bought at 100 and sold at 80 is a mark-up of -20.
    normuj(narzut, false);
    if (zakup_zerowy()) {
        zasada_zera();
        return;
    }
    if (strona == 2) {
        // The VAT formula is reused with the mark-up as its rate: a sale price of 125 with a
        // mark-up of 25 gives a purchase price of 100.
        zak_n = Kwota_z_liczby(Netto_z_brutto(Liczba_z_pola(narzut), Liczba_z_pola(sp_n)));
        zak_b = brutto_z_netto(zak_n);
    } else {
        sprzedaz_z_narzutu();
    }
    marza = Kwota_z_liczby(Marza_proc(Liczba_z_pola(zak_n), Liczba_z_pola(sp_n)));
}

void Kalkulacja_cen::Marza_exit() {
    normuj(marza, false);
    // Leaving the field unchanged must not recalculate a price from a rounded percentage: 2000 and
    // 3000 give a margin of 33,33, which would turn 3000 into 2999,85.
    if (marza == marza_przed_zmiana) return;
    if (zakup_zerowy()) {
        zasada_zera();
        return;
    }
    if (strona == 2) {
        // Margin is a share of the sale price, so taking it off as a discount gives the purchase
        // price: 20 off 100 is 80.
        zak_n = Kwota_z_liczby(Cena_po_upuscie(Liczba_z_pola(marza), Liczba_z_pola(sp_n)));
        zak_b = brutto_z_netto(zak_n);
    } else {
        sp_n = Kwota_z_liczby(Cena_z_marzy(Liczba_z_pola(marza), Liczba_z_pola(zak_n)));
        sp_b = brutto_z_netto(sp_n);
    }
    narzut = Kwota_z_liczby(Narzut_proc(Liczba_z_pola(zak_n), Liczba_z_pola(sp_n)));
}

Kwota Kalkulacja_cen::Cena(const QString& pole) {
    const Kwota k = Kwota_wpisana(pole);
    // Checked again on return, so a price whose exit handler has not run is held to the same rule.
    if (k < Kwota{}) throw msg::Odmowa(Komunikat_ujemnej_ceny);
    return k;
}

Ceny_z_kalkulacji Kalkulacja_cen::Zwrot() const { return {Cena(sp_n), Cena(sp_b), stawka}; }
