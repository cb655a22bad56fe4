// Every printout laid out with the longest values its fields hold (names at their column length,
// amounts up to 999 999 999,99, many lines): no text over another, off the sheet, across a rule
// or out of its frame, and the PDF read back carries every text whole.
#include "cash/Druk_kasy.h"
#include "cash/Nalez_kart.h"
#include "cash/Naleznosci.h"
#include "cash/Stan_kasy.h"
#include "core/Slownie.h"
#include "corrections/Druk_korekty.h"
#include "documents/Druk_faktura.h"
#include "documents/Druk_paragon_n.h"
#include "guests_rooms/Listy_sprzatania.h"
#include "platform/report/Report.h"
#include "reports/Druk_kt1.h"
#include "reports/Ksiazka_meldunkowa.h"
#include "reports/Raport_asortymentu.h"
#include "reports/Raport_pracownika.h"
#include "reports/Rejestr_vat.h"
#include "reservations/Druk_rezerwacji.h"
#include "reservations/Informacja_wyzywienie.h"
#include "services/Depozyt.h"
#include "stock/Dokumenty_magazynowe.h"
#include "stock/Inwentaryzacja.h"
#include "stock/Ruch.h"
#include "tests/reports/Hotel_luty_2004.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using report::Document;

// A text of exactly n characters of wide capitals, Polish letters and spaces.
QString dlugi(int n) {
    static const QString wzor = QStringLiteral("ŻÓŁW MĄDRY WĘŻYK ŚMIGŁY ");
    QString t;
    while (t.size() < n) t += wzor;
    t = t.left(n);
    if (t.endsWith(u' ')) t[t.size() - 1] = u'W';
    return t;
}

const QString Kwota_max = QStringLiteral("999999999,99");
const QString Minus_max = QStringLiteral("-999999999,99");

QString bez_odstepow(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Lays out, checks the layout, writes the PDF and reads every text back from its page; the text
// of the PDF.
QString sprawdz(const char* nazwa, const Document& d) {
    SCOPED_TRACE(nazwa);
    const QStringList bledy = report::layoutFaults(d);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.mid(0, 15).join('\n').toStdString() << "\n(" << bledy.size() << ")";
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("wydruk.pdf"));
    report::writePdf(d, plik);
    // Content order: each text comes out whole, whatever stands beside it on the sheet.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), plik, QStringLiteral("-")});
    pdftotext.waitForFinished(60000);
    QStringList strony = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty()) strony.removeLast();
    EXPECT_EQ(strony.size(), d.pageCount());
    int brak = 0;
    for (int p = 0; p < std::min(int(strony.size()), d.pageCount()); ++p) {
        // The PDF reads "fi" back as its ligature.
        const QString strona = bez_odstepow(strony[p].normalized(QString::NormalizationForm_KC));
        for (const report::Item& it : d.pages[size_t(p)]) {
            if (it.kind != report::Item::Kind::Text || bez_odstepow(it.text).isEmpty()) continue;
            if (!strona.contains(bez_odstepow(it.text)) && ++brak <= 10)
                ADD_FAILURE() << "strona " << p + 1 << ": brak \"" << it.text.toStdString() << "\"";
        }
    }
    return strony.join(u'\f');
}

QStringList firma() { return {dlugi(100), dlugi(100), dlugi(100)}; }

std::array<QString, 5> strona_umowy() {
    return {dlugi(80), dlugi(80), dlugi(20) + " " + dlugi(30), dlugi(30) + " " + dlugi(10), "NIP: " + dlugi(20)};
}

Faktura_do_druku faktura(int linie) {
    Faktura_do_druku f;
    f.tytul = "Faktura VAT sprzedaży nr " + dlugi(25);
    f.caly_nr = dlugi(25);
    f.data_wystawienia = QStringLiteral("Data wystawienia: 2026-12-16");
    f.data_sprzedazy = QStringLiteral("Data sprzedaży: 2026-12-16");
    f.tekst_dodatkowy = dlugi(60);
    for (QString& l : f.naglowek) l = dlugi(100);
    f.miejsce = "Miejsce wystawienia: " + dlugi(40);
    f.sprzedawca = strona_umowy();
    f.nabywca = strona_umowy();
    f.forma_platnosci = dlugi(20);
    f.termin_platnosci = QStringLiteral("2026-12-16");
    f.zaplacono = f.pozostaje = f.netto = f.vat = f.brutto = f.taksa = Kwota::z_tekstu(Kwota_max);
    f.pokaz_taksy = true;
    f.slownie_zl = Slownie_zl(f.brutto);
    f.slownie_gr = Slownie_gr(f.brutto);
    f.wystawil = dlugi(30);
    f.odebral = dlugi(40);
    f.uwagi = "Uwagi: " + dlugi(50);
    f.stopka = {dlugi(100), dlugi(100), dlugi(100), dlugi(100), dlugi(100)};
    f.uwagi_pozycji = true;
    for (int i = 1; i <= linie; ++i) {
        Pozycja_faktury_druk p;
        p.nr = i;
        p.nazwa = dlugi(40);
        p.jednostka = dlugi(5);
        p.sww = dlugi(16);
        p.uwagi = dlugi(40);
        p.ilosc = *db::Decimal::parse(QStringLiteral("999999.999"));
        p.stawka = QStringLiteral("23,00");
        p.cena_netto = p.cena_brutto = p.netto = p.vat = p.brutto = Kwota::z_tekstu(Kwota_max);
        f.pozycje.push_back(p);
    }
    for (int i = 0; i < 5; ++i) f.stawki.push_back({dlugi(20), f.netto, f.vat, f.brutto});
    return f;
}

TEST(Wydruki, CashVouchersAndBankFormsAtTheLargestAmount) {
    const QString zl = Kwota_slownie(Kwota_max), gr = Grosze_slownie(Kwota_max);
    const QString adres = dlugi(20) + " " + dlugi(30) + ", " + dlugi(30) + " " + dlugi(10);
    const QStringList pola{"LINIA_1", "LINIA_2", "LINIA_3", "A", "B", "C", "D", "E", "I", "J", "N", "O", "P", "T"};
    for (const QString& typ : {QStringLiteral("KP"), QStringLiteral("KW")}) {
        report::TableRows w(
            pola, {{dlugi(100), dlugi(100), dlugi(100), typ + " nr  " + dlugi(25), "2026-12-16",
                    "**" + Minus_max + "**", dlugi(30), dlugi(40), zl, gr, dlugi(80), adres, QString(), dlugi(50)}});
        sprawdz(typ.toUtf8(), report::layout(typ == QLatin1String("KP") ? Uklad_kp() : Uklad_kw(), &w));
    }
    const QStringList bank{"N", "O", "A", "D", "P", "Q", "R", "S", "U", "T", "X", "Y", "Z"};
    report::TableRows b(bank, {{dlugi(80), adres, dlugi(50), "**" + Kwota_max + "**", zl + " " + gr, dlugi(100),
                                dlugi(100), dlugi(50), QString(), "2026-12-16", "X", "P", "PLN"}});
    sprawdz("BP/BW", report::layout(Uklad_bankowy(), &b));
}

// The cash report and the cash-by-employee report share this layout.
TEST(Wydruki, CashReportWithManyLongLines) {
    std::vector<QStringList> w;
    for (int i = 0; i < 70; ++i)
        w.push_back({"2026-12-16", "KW", dlugi(25), dlugi(38), Minus_max, "FS", dlugi(25), dlugi(50), dlugi(30)});
    report::TableRows rows({"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"}, std::move(w));
    sprawdz("raport kasowy", report::layout(Uklad_raportu_kasowego(firma(), dlugi(40) + " 2026-12-16", "Raport kasowy",
                                                                   "za okres od 2026-12-01 do 2026-12-31", Kwota_max,
                                                                   Kwota_max, Minus_max, Minus_max),
                                            &rows));
}

Korekta_do_druku korekta(int linie) {
    Korekta_do_druku k;
    k.f = faktura(0);
    k.f.tytul = "Faktura VAT korygująca nr " + dlugi(25);
    k.f.stopka.clear();
    k.odniesienie = "Korekta dotyczy faktury VAT nr " + dlugi(25) + " z dnia 2026-12-16";
    for (int i = 0; i < linie; ++i) {
        Linia_korekty_druk l;
        l.nazwa = dlugi(40);
        l.jednostka = dlugi(5);
        l.sww = dlugi(16);
        for (size_t s = 0; s < 3; ++s) {
            l.ilosc[s] = QStringLiteral("-999999,999");
            l.cena[s] = l.vat[s] = l.wartosc[s] = Minus_max;
            l.stawka[s] = QStringLiteral("23,00");
        }
        k.linie.push_back(l);
    }
    for (int i = 0; i < 5; ++i) {
        Stawka_korekty_druk s{dlugi(20), {}};
        s.kwoty.fill(Kwota::z_tekstu(Minus_max));
        k.stawki.push_back(s);
    }
    k.sumy.fill(Kwota::z_tekstu(Minus_max));
    k.razem = "Do zwrotu:  " + Kwota_max;
    return k;
}

TEST(Wydruki, InvoiceAndCorrectionWithManyLines) {
    for (int linie : {1, 12, 60}) {
        SCOPED_TRACE(linie);
        // A caption and its value stand a space apart.
        for (const QString& t : {sprawdz("faktura", Faktura_do_wydruku(faktura(linie), 2, QString())),
                                 sprawdz("korekta", Korekta_do_wydruku(korekta(linie), 1, QString()))})
            for (const char* wzor : {"Termin płatności:\\s+2026-12-16", "Zapłacono:\\s+\\S", "Pozostaje:\\s+\\S"})
                EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(wzor)))) << wzor;
    }
}

QStringList teksty(const Document& d, int p) {
    QStringList t;
    for (const report::Item& it : d.pages[size_t(p)])
        if (it.kind == report::Item::Kind::Text) t << it.text;
    return t;
}

// A document of several pages goes on from page to page: every page but the first carries its
// number and the document's title, every page but the last says it goes on. True when the last
// page holds no line (the totals on a page of their own).
bool strony_ciagle(const Document& d, const QString& tytul) {
    const int n = d.pageCount();
    for (int p = 0; p < n; ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList t = teksty(d, p);
        if (p > 0) {
            EXPECT_TRUE(t.contains(QStringLiteral("Strona %1").arg(p + 1)));
            EXPECT_TRUE(t.contains(QStringLiteral("część dalsza z poprzedniej strony")));
            EXPECT_FALSE(t.filter(tytul).isEmpty());
        }
        EXPECT_EQ(t.contains(QStringLiteral("część dalsza na następnej stronie")), p + 1 < n);
    }
    return n > 1 && !teksty(d, n - 1).contains(dlugi(16));  // a line's classification code
}

TEST(Wydruki, DocumentPagesCarryOnUpToTheirTotals) {
    int same_sumy = 0;
    for (int linie = 8; linie <= 40; ++linie) {
        SCOPED_TRACE(linie);
        same_sumy += strony_ciagle(Faktura_do_wydruku(faktura(linie), 1, QString()), faktura(0).tytul);
        same_sumy += strony_ciagle(Korekta_do_wydruku(korekta(linie), 1, QString()), korekta(0).f.tytul);
    }
    EXPECT_GT(same_sumy, 0);
}

TEST(Wydruki, Kt1PagesFilledToTheBrim) {
    Strona_1_kt1 s1;
    s1.podpis = Podpis_miesiaca_kt1(2026, 12);
    s1.dane = {dlugi(80), dlugi(40), dlugi(40), dlugi(40), dlugi(40), dlugi(80), dlugi(6),
               dlugi(40), dlugi(14), 1,         9,         2,         {}};
    s1.dane.miesiace.fill(true);
    s1.kolka = Kolka_strony_1(s1.dane);
    sprawdz("KT-1 str. 1", Kt1_strona_1(s1));
    Strona_2_kt1 s2;
    s2.hotelowy = true;
    s2.kolumny.fill(999999);
    for (int i = 1; i <= 43; ++i) s2.kraje.push_back({i, dlugi(20), 999999, 999999, 999999});
    s2.suma_osob = s2.suma_noclegow = s2.suma_pokoi = 9999999;
    sprawdz("KT-1 str. 2", Kt1_strona_2(s2));
}

TEST(Wydruki, ReceiptOnPaperWithManyLines) {
    for (const bool uwagi : {false, true})
        for (int linie : {1, 12, 60}) {
            SCOPED_TRACE(linie);
            Paragon_do_druku p;
            p.caly_nr = dlugi(25);
            p.tytul = "Paragon nr " + p.caly_nr;
            p.data = QStringLiteral("Data wystawienia: 2026-12-16");
            for (QString& l : p.naglowek) l = dlugi(100);
            p.miejsce = dlugi(40);
            p.brutto = p.taksa = Kwota::z_tekstu(Kwota_max);
            p.pokaz_taksy = uwagi;
            p.forma_platnosci = "Forma płatności: " + dlugi(20);
            p.uwagi = "Uwagi: " + dlugi(50);
            p.uwagi_pozycji = uwagi;
            for (int i = 1; i <= linie; ++i) {
                Pozycja_paragonu_druk l;
                l.nr = i;
                l.nazwa = dlugi(40);
                l.jednostka = dlugi(5);
                l.uwagi = dlugi(40);
                l.ilosc = *db::Decimal::parse(QStringLiteral("999999.999"));
                l.stawka = QStringLiteral("23,00");
                l.cena_brutto = l.vat = l.brutto = Kwota::z_tekstu(Kwota_max);
                p.pozycje.push_back(l);
            }
            sprawdz("paragon", Paragon_do_wydruku(p));
        }
}

// The reservation list and the stay list share one form; the stay list hides two columns.
TEST(Wydruki, ReservationAndStayLists) {
    const Naglowek_listy n{"w okresie od 2026-12-01 do 2026-12-31",
                           dlugi(40) + " 2026-12-16",
                           "Lista aktualnych rezerwacji",
                           dlugi(100),
                           dlugi(100),
                           dlugi(100)};
    for (const Czesci_listy& c : {Czesci_listy_rezerwacji(), Czesci_listy_pobytow()}) {
        std::vector<QStringList> w;
        for (int i = 0; i < 40; ++i)
            w.push_back({dlugi(14), dlugi(40), "2026-12-16", "2026-12-31", Kwota_max, Kwota_max, QStringLiteral("Tak"),
                         QStringLiteral("32767"), QStringLiteral("32767"), dlugi(100)});
        report::TableRows rows({c.pole_numeru, "NAZWA_GO", "DATA_ROZ", "DATA_ZAK", "PRZEWID", "ZAL", "POTWIERDZ",
                                "ILOSC", "ILOSC_D", "LISTA_POK"},
                               std::move(w));
        sprawdz(c.tytul_okresu.toUtf8(), report::layout(Uklad_listy_pobytow_rezerwacji(n, c), &rows));
    }
}

TEST(Wydruki, RegisterBookAssortmentAndCashByEmployee) {
    Ksiazka_meldunkowa k;
    k.linie = {dlugi(100), dlugi(100), dlugi(100)};
    k.a = QStringLiteral("za okres od 2026-12-01 do 2026-12-31");
    k.b = dlugi(40) + " 2026-12-16";
    for (int i = 0; i < 120; ++i)
        k.wiersze.push_back({dlugi(40), QStringLiteral("99999999999"), dlugi(20), dlugi(20), dlugi(6), dlugi(30),
                             dlugi(30), dlugi(10), "2026-12-16", "2026-12-31", QStringLiteral("32767")});
    sprawdz("książka meldunkowa", Ksiazka_do_wydruku(k));

    Raport_asortymentu a;
    a.firma = firma();
    a.tytul = QStringLiteral("Sprzedaż wg asortymentu");
    a.okres = QStringLiteral("w okresie od 2026-12-01 do 2026-12-31");
    a.data = QStringLiteral("2026-12-16");
    a.netto = a.vat = a.brutto = Kwota::z_tekstu(Minus_max);
    for (int i = 0; i < 80; ++i)
        a.wiersze.push_back(
            {dlugi(40), dlugi(20), dlugi(5), QStringLiteral("-999999999,999"), Minus_max, Minus_max, Minus_max});
    sprawdz("asortyment", Raport_asort_do_wydruku(a));

    Raport_pracownika r;
    r.firma = firma();
    r.b = dlugi(40) + " 2026-12-16";
    r.c = "Raport kasowy  -  " + dlugi(30);
    r.i = QStringLiteral("za okres od  2026-12-01 godz. 00:00  do  2026-12-31 godz. 23:59");
    r.przychod = Kwota::z_tekstu(Kwota_max);
    r.rozchod = Kwota::z_tekstu(Minus_max);
    for (int i = 0; i < 70; ++i)
        r.wiersze.push_back(
            {"2026-12-16", "KW", dlugi(25), dlugi(38), Minus_max, "KFS", dlugi(25), dlugi(50), dlugi(30)});
    sprawdz("raport kasowy pracownika", Raport_prac_do_wydruku(r));
}

TEST(Wydruki, VatRegisterWithEveryColumn) {
    for (const bool uwagi : {false, true}) {
        Rejestr_vat r;
        r.firma = firma();
        r.tytul = QStringLiteral("Rejestr sprzedaży VAT");
        r.okres = QStringLiteral("za okres od 2026-12-01 do 2026-12-31");
        r.data = QStringLiteral("2026-12-16");
        if (uwagi) r.naglowek_uwag = QStringLiteral("Uwagi");
        for (size_t k = 0; k < r.kolumny.size(); ++k) {
            Kolumna_rejestru& c = r.kolumny[k];
            c.naglowek_netto = k < 6 ? QStringLiteral("Netto 22,5%") : QStringLiteral("Netto EX");
            c.naglowek_vat = k < 6 ? QStringLiteral("VAT 22,5%") : QString();
            c.widoczna = true;
            c.netto = c.vat = Kwota::z_tekstu(Minus_max);
        }
        r.netto = r.vat = r.brutto = Kwota::z_tekstu(Minus_max);
        r.forma_netto.fill(Kwota::z_tekstu(Minus_max));
        r.forma_brutto.fill(Kwota::z_tekstu(Minus_max));
        for (int i = 0; i < 40; ++i) {
            QStringList w{"2026-12-16",
                          "2026-12-16",
                          "KFS " + dlugi(25),
                          dlugi(80),
                          dlugi(6) + " " + dlugi(30) + ", ul." + dlugi(30) + " " + dlugi(10),
                          dlugi(20)};
            while (w.size() < Pola_rejestru_vat().size() - 2) w << "-" + Kwota_max;
            w << dlugi(20) << dlugi(50);
            r.wiersze.push_back(w);
        }
        sprawdz(uwagi ? "rejestr VAT z uwagami" : "rejestr VAT", Rejestr_vat_do_wydruku(r));
    }
}

TEST(Wydruki, MealsDepositAndCleaningLists) {
    wyzywienie::Ilosci sumy;
    sumy.fill(999999999);
    sprawdz("wyżywienie", report::layout(wyzywienie::Uklad_raportu_wyzywienia("2026-12-16", sumy)));

    uslugi::Potwierdzenie_depozytu d{firma(), 999999999, dlugi(250), dlugi(40), 32767, "2026-12-16", "2026-12-31"};
    sprawdz("depozyt", uslugi::Potwierdzenie_depozytu_do_druku(d));

    Lista_sprzatania l;
    l.dzis = QStringLiteral("2026-12-16");
    for (int i = 0; i < 300; ++i) l.do_sprzatania.append(32767 - i);
    l.konczace_pobyt = l.do_sprzatania;
    sprawdz("sprzątanie", Lista_sprzatania_do_druku(l));

    std::vector<QStringList> awarie;
    for (int i = 0; i < 60; ++i) awarie.push_back({QString::number(32767 - i), dlugi(100)});
    report::TableRows rows({"NR_POK", "CO_NAPRAWIC"}, std::move(awarie));
    sprawdz("awarie", report::layout(Uklad_listy_awarii(), &rows));
}

class Wydruki_z_bazy : public Hotel_luty_2004 {};

TEST_F(Wydruki_z_bazy, StocktakingSheetAndDifferences) {
    sql("update FIRMA set LINIA_1 = :L, LINIA_2 = :L, LINIA_3 = :L", {{"L", dlugi(100)}});
    for (int i = 0; i < 80; ++i)
        sql("insert into INWENT (ID_TW, KOD_TW, NAZWA_TW, JED_TW, STAN_TW, STAN_MAG, ROZNICA, WYK) values"
            " (:I, :K, :N, :J, 999999999.999, -999999999.999, -999999999.999, 'N')",
            {{"I", i + 1}, {"K", dlugi(19) + QChar(u'A' + i % 26)}, {"N", dlugi(40)}, {"J", dlugi(5)}});
    Stanowisko s = st();
    sprawdz("arkusz", Przygotuj_wydruk_inwentaryzacji(s, false, "2026-12-16"));
    sprawdz("różnice", Przygotuj_wydruk_inwentaryzacji(s, true, "2026-12-16"));
}

// A receipt from a company with many long lines, and card receivables that point at it.
TEST_F(Wydruki_z_bazy, WarehouseDocumentAndCardReceivables) {
    sql("update FIRMA set NAZWA_1 = :D80, NAZWA_2 = :D80, K_P = :D6, MIASTO = :D40, ULICA = :D40, NR = :D10,"
        " NIP = :D20, LINIA_1 = :D100, LINIA_2 = :D100, LINIA_3 = :D100, LINIA_4 = :D100, LINIA_5 = :D100,"
        " LINIA_6 = :D100, LINIA_7 = :D100, MIEJSCE = :D40",
        {{"D80", dlugi(80)},
         {"D6", dlugi(6)},
         {"D40", dlugi(40)},
         {"D10", dlugi(10)},
         {"D20", dlugi(20)},
         {"D100", dlugi(100)}});
    sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, NAZWA_FI_2, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, NIP_FI) values"
        " (900, :D80, :D80, :D6, :D30, :D30, :D10, :D20)",
        {{"D80", dlugi(80)}, {"D6", dlugi(6)}, {"D30", dlugi(30)}, {"D10", dlugi(10)}, {"D20", dlugi(20)}});
    sql("update UZYTKOWNICY set NAME = :N", {{"N", dlugi(30)}});
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR, DATA_SPR, NR_ORYGIN, ODB, WART_BU, ID_FI, KOD_UZYT)"
        " values (900, 'PZ', :NR, '2026-12-16', :ORYG, :ODB, 999999999.99, 900,"
        " (select first 1 KOD_UZYT from UZYTKOWNICY))",
        {{"NR", dlugi(25)}, {"ORYG", dlugi(14)}, {"ODB", dlugi(40)}});
    for (int i = 1; i <= 45; ++i) {
        sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, SWW_TW, UWAGI) values"
            " (:I, 'T', :K, :N, :J, :S, :U)",
            {{"I", 900 + i},
             {"K", QStringLiteral("K%1").arg(i)},
             {"N", dlugi(40)},
             {"J", dlugi(5)},
             {"S", dlugi(16)},
             {"U", dlugi(40)}});
        sql("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, UPUST_KW, KOD_VAT, VAT_P, WART_VU, WART_BU)"
            " values (900, :I, :T, 999999.999, 999999999.99, 0, 'A', 23, 999999999.99, 999999999.99)",
            {{"I", i}, {"T", 900 + i}});
        sql("insert into L_KART (ID_PL, DATA, ODB_K, WART, NR_KARTY, ID_DOK, ARCH) values"
            " (:I, '2026-12-16', :O, 999999999.99, :K, 900, 'N')",
            {{"I", 900 + i}, {"O", dlugi(40)}, {"K", dlugi(20)}});
    }
    Stanowisko s = st();
    for (const bool uwagi : {false, true}) sprawdz("PZ", Przygotuj_wydruk_dok_mag(s, Druk_pz, 900, true, uwagi));
    sprawdz("należności z kart", Wydruk_nalez_kart(s, true, "2026-12-01", "2026-12-31", "2026-12-16"));

    int same_sumy = 0;
    for (int linie = 44; linie >= 8; --linie) {
        SCOPED_TRACE(linie);
        sql("delete from L_POZDOK where ID_DOK = 900 and NR_POZ > :N", {{"N", linie}});
        same_sumy += strony_ciagle(Przygotuj_wydruk_dok_mag(s, Druk_pz, 900, false, true),
                                   QStringLiteral("Przyjęcie zewnętrzne nr"));
    }
    EXPECT_GT(same_sumy, 0);
}

TEST_F(Wydruki_z_bazy, ReceivablesListsConfirmationAndMovementHistory) {
    sql("update FIRMA set MIASTO = :D40, LINIA_1 = :D100, LINIA_2 = :D100, LINIA_3 = :D100, LINIA_4 = :D100,"
        " LINIA_5 = :D100, LINIA_6 = :D100, LINIA_7 = :D100",
        {{"D40", dlugi(40)}, {"D100", dlugi(100)}});
    for (int i = 1; i <= 160; ++i) {
        sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR, DATA_SPR) values (:I, 'KFZ', :NR, '2026-12-16')",
            {{"I", 900 + i}, {"NR", dlugi(25)}});
        sql("insert into L_ZALEG (ID_NZ, ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values"
            " (:I, :D, :T, -999999999.99, '2026-12-01')",
            {{"I", 900 + i}, {"D", 900 + i}, {"T", i % 2 ? "N" : "Z"}});
    }
    Stanowisko s = st();
    for (const char* typ : {"N", "Z"})
        for (const bool przeterminowane : {false, true})
            sprawdz(typ, Wydruk_zaleglosci(s, typ, przeterminowane, "2026-12-16"));

    sql("update L_GOSCIE set NAZWA_GO = :D40, ULICA_GO = :D30, NR_GO = :D10, K_P_GO = :D6, MIASTO_GO = :D30,"
        " TEL_GO = :D20 where ID_GO = 1",
        {{"D40", dlugi(40)}, {"D30", dlugi(30)}, {"D10", dlugi(10)}, {"D6", dlugi(6)}, {"D20", dlugi(20)}});
    sql("insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, LISTA_POK, POTWIERDZ, CALY_NR_REZ,"
        " ILOSC, ILOSC_D, UWAGI_P) values (900, '2026-12-16', '2026-12-31', 1, 999999999.99, 999999999.99, :POK,"
        " 'Tak', :NR, 32767, 32767, :U)",
        {{"POK", dlugi(100)}, {"NR", dlugi(14)}, {"U", dlugi(2000)}});
    sprawdz("potwierdzenie", Potwierdzenie_do_druku(s, 900, {"2026-12-16", QString(), "14:00", "12:00"}));

    for (int i = 1; i <= 70; ++i)
        sql("insert into RUCH (TYP_DOK, CALY_NR, DATA_SPR, NAZWA, ILOSC, WART_JN, WART_JB, ILOSC_NAR, ID, NR, KOL,"
            " ID_POZ, KOMP) values ('KFS', :NR, '2026-12-16', :N, -999999999.999, -999999999.99, -999999999.99,"
            " -999999999.999, 1, :I, 9, :I, :KOMP)",
            {{"NR", dlugi(25)}, {"N", dlugi(80)}, {"I", i}, {"KOMP", s.komp}});
    sprawdz("ruch towaru",
            Przygotuj_wydruk_ruchu(s, {QStringLiteral("Towar:"), dlugi(40), QStringLiteral("Stan aktualny:"),
                                       QStringLiteral("-999999999,999")}));
}

}  // namespace
