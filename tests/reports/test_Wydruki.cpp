// Every printout laid out with the longest values its fields hold (names at their column length,
// amounts up to 999 999 999,99, many lines): no text over another, off the sheet, across a rule
// or out of its frame, and the PDF read back carries every text whole.
#include "cash/Druk_kasy.h"
#include "cash/Nalez_kart.h"
#include "cash/Naleznosci.h"
#include "cash/Stan_kasy.h"
#include "core/Dokumenty.h"
#include "core/Klasy.h"
#include "core/Numeracja.h"
#include "core/Sesja.h"
#include "core/Slownie.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Ustawienia_pobytow.h"
#include "corrections/Druk_korekty.h"
#include "corrections/Korekty.h"
#include "documents/Druk_faktura.h"
#include "documents/Druk_paragon_n.h"
#include "documents/Faktury.h"
#include "documents/Faktury_zakupu.h"
#include "documents/Paragony.h"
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

#include <map>

namespace {

using report::Document;

// A text of exactly n characters of wide capitals, Polish letters and spaces.
QString dlugi(int n) {
    // The pattern is 24 characters long. QString counts UTF-16 units and each Polish letter here
    // takes one, so size() and left() below count letters, not bytes.
    static const QString wzor = QStringLiteral("ŻÓŁW MĄDRY WĘŻYK ŚMIGŁY ");
    QString t;
    while (t.size() < n) t += wzor;
    // The loop adds whole patterns, so the text can run past n and is cut back here. An n of zero
    // skips the loop and gives an empty text.
    t = t.left(n);
    // A blank at the end would be lost to trimming and leave the text shorter than asked for, so
    // it becomes a W: dlugi(5) cuts to "ŻÓŁW " and returns "ŻÓŁWW", while dlugi(16) ends on a
    // letter and stays as cut.
    if (t.endsWith(u' ')) t[t.size() - 1] = u'W';
    return t;
}

// A QString, not a Kwota: it goes straight into text columns, and is parsed with Kwota::z_tekstu
// where a field holds an amount.
const QString Kwota_max = QStringLiteral("999999999,99");
// The sign makes this one character wider than Kwota_max, 13 against 12, so it is the harder case
// for a column that can go negative.
const QString Minus_max = QStringLiteral("-999999999,99");

// Applied to both sides of the comparison in sprawdz, so a blank or line break that the PDF reader
// adds or drops does not count as a missing text. The argument is taken by value, so the caller's
// string stays as it was.
QString bez_odstepow(QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); }

// Lays out, checks the layout, writes the PDF and reads every text back from its page; the text
// of the PDF.
QString sprawdz(const char* nazwa, const Document& d) {
    // The name serves only to tell in a failure message which printout was being checked.
    SCOPED_TRACE(nazwa);
    // Layout faults are reported with EXPECT, so the PDF is still written and read back after
    // them. The message shows the first 15 faults and then their total number.
    const QStringList bledy = report::layoutFaults(d);
    EXPECT_TRUE(bledy.isEmpty()) << bledy.mid(0, 15).join('\n').toStdString() << "\n(" << bledy.size() << ")";
    // The directory goes away with the PDF in it when the function returns, so the file has to be
    // read before then.
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("wydruk.pdf"));
    report::writePdf(d, plik);
    // Content order: each text comes out whole, whatever stands beside it on the sheet.
    QProcess pdftotext;
    // The final "-" sends the text to standard output instead of a file. The tool must be on the
    // PATH: if it cannot start, the output is empty, no page is left after the split and the page
    // count below fails.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), plik, QStringLiteral("-")});
    // Waits up to 60 seconds. Without the wait the output could be read before the tool has
    // written it.
    pdftotext.waitForFinished(60000);
    // pdftotext ends a page with a form feed, so two pages come as "a\fb\f" and split into three
    // parts, the last one empty.
    QStringList strony = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    // Drops that empty tail, which would otherwise count as one page too many in the comparison
    // below.
    if (!strony.isEmpty() && strony.last().trimmed().isEmpty()) strony.removeLast();
    EXPECT_EQ(strony.size(), d.pageCount());
    // Counted over the whole document, not per page, so one broken layout reports at most ten
    // missing texts.
    int brak = 0;
    // The smaller of the two counts bounds the loop, so a wrong number of pages is reported above
    // and does not lead to reading past either list.
    for (int p = 0; p < std::min(int(strony.size()), d.pageCount()); ++p) {
        // The PDF reads "fi" back as its ligature.
        const QString strona = bez_odstepow(strony[p].normalized(QString::NormalizationForm_KC));
        // The texts of page p are looked for on page p of the PDF alone, so a text that landed on
        // another sheet counts as missing.
        for (const report::Item& it : d.pages[size_t(p)]) {
            // Items that are not text have nothing to look for, and a blank text would be found in
            // any page.
            if (it.kind != report::Item::Kind::Text || bez_odstepow(it.text).isEmpty()) continue;
            // The test is for presence, not for how often: one occurrence satisfies several equal
            // items. The counter moves only for a missing text, as && does not reach it otherwise.
            if (!strona.contains(bez_odstepow(it.text)) && ++brak <= 10)
                ADD_FAILURE() << "strona " << p + 1 << ": brak \"" << it.text.toStdString() << "\"";
        }
    }
    // The pages are joined again with form feeds, which \s in a regular expression matches too, so
    // callers can search the whole document as one text.
    return strony.join(u'\f');
}

// Three heading lines of 100 characters, shared by the reports that print the company's name
// block.
QStringList firma() { return {dlugi(100), dlugi(100), dlugi(100)}; }

// The five lines of one party to an invoice. The joined ones are as long as their parts with the
// blank between them: 20 + 1 + 30 = 51 characters in the third and 30 + 1 + 10 = 41 in the fourth.
std::array<QString, 5> strona_umowy() {
    return {dlugi(80), dlugi(80), dlugi(20) + " " + dlugi(30), dlugi(30) + " " + dlugi(10), "NIP: " + dlugi(20)};
}

// Builds an invoice with the given number of lines and everything else at full length. Zero is a
// valid count: korekta takes its heading from faktura(0), and the page test reads just the title
// from it.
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
    // The amounts are not meant to add up: net, VAT and gross are the same figure, because width
    // is what matters here. Later lines copy from these fields, so they have to be set first.
    f.zaplacono = f.pozostaje = f.netto = f.vat = f.brutto = f.taksa = Kwota::z_tekstu(Kwota_max);
    f.pokaz_taksy = true;
    // The words are made from f.brutto, so they follow its assignment above.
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
        // parse returns an optional, dereferenced without a check because the literal is a valid
        // number. It is written with a decimal point, while the amounts given as text use a comma.
        p.ilosc = *db::Decimal::parse(QStringLiteral("999999.999"));
        p.stawka = QStringLiteral("23,00");
        p.cena_netto = p.cena_brutto = p.netto = p.vat = p.brutto = Kwota::z_tekstu(Kwota_max);
        f.pozycje.push_back(p);
    }
    // Five VAT rows that reuse the totals set above, so the rate table is as wide as the totals
    // and several rows deep whatever the number of lines.
    for (int i = 0; i < 5; ++i) f.stawki.push_back({dlugi(20), f.netto, f.vat, f.brutto});
    return f;
}

TEST(Wydruki, CashVouchersAndBankFormsAtTheLargestAmount) {
    // The same largest amount in words, zlotys and grosze apart: the vouchers take them as two
    // fields, the bank form as one joined text.
    const QString zl = Kwota_slownie(Kwota_max), gr = Grosze_slownie(Kwota_max);
    // With its separators this comes to 94 characters: 51 for code and town, 2 for the comma and
    // blank, 41 for street and number.
    const QString adres = dlugi(20) + " " + dlugi(30) + ", " + dlugi(30) + " " + dlugi(10);
    // Names and values are paired by position: the fourteen names here match the fourteen values
    // of the row below, so a field added to one has to be added to the other at the same place.
    const QStringList pola{"LINIA_1", "LINIA_2", "LINIA_3", "A", "B", "C", "D", "E", "I", "J", "N", "O", "P", "T"};
    for (const QString& typ : {QStringLiteral("KP"), QStringLiteral("KW")}) {
        // The amount is the negative one between asterisks, 2 + 13 + 2 = 17 characters. P is left
        // empty.
        report::TableRows w(
            pola, {{dlugi(100), dlugi(100), dlugi(100), typ + " nr  " + dlugi(25), "2026-12-16",
                    "**" + Minus_max + "**", dlugi(30), dlugi(40), zl, gr, dlugi(80), adres, QString(), dlugi(50)}});
        // The layout gets a pointer to the rows, so w has to live until the call is over.
        sprawdz(typ.toUtf8(), report::layout(typ == QLatin1String("KP") ? Uklad_kp() : Uklad_kw(), &w));
    }
    // Thirteen names for the thirteen values of the bank form below, again paired by position. U
    // is the one left empty.
    const QStringList bank{"N", "O", "A", "D", "P", "Q", "R", "S", "U", "T", "X", "Y", "Z"};
    report::TableRows b(bank, {{dlugi(80), adres, dlugi(50), "**" + Kwota_max + "**", zl + " " + gr, dlugi(100),
                                dlugi(100), dlugi(50), QString(), "2026-12-16", "X", "P", "PLN"}});
    sprawdz("BP/BW", report::layout(Uklad_bankowy(), &b));
}

// The cash report and the cash-by-employee report share this layout.
TEST(Wydruki, CashReportWithManyLongLines) {
    std::vector<QStringList> w;
    // Seventy equal lines. Each row has nine values, in the order of the names AA to II given
    // below.
    for (int i = 0; i < 70; ++i)
        w.push_back({"2026-12-16", "KW", dlugi(25), dlugi(38), Minus_max, "FS", dlugi(25), dlugi(50), dlugi(30)});
    report::TableRows rows({"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"}, std::move(w));
    sprawdz("raport kasowy", report::layout(Uklad_raportu_kasowego(firma(), dlugi(40) + " 2026-12-16", "Raport kasowy",
                                                                   "za okres od 2026-12-01 do 2026-12-31", Kwota_max,
                                                                   Kwota_max, Minus_max, Minus_max),
                                            &rows));
}

// Builds a correction on top of faktura: the parties, dates and payment come from there, and the
// fields in which the two documents differ are then replaced.
Korekta_do_druku korekta(int linie) {
    Korekta_do_druku k;
    // Called with zero so that the invoice part brings no lines of its own; the correction's lines
    // go to k.linie.
    k.f = faktura(0);
    k.f.tytul = "Faktura VAT korygująca nr " + dlugi(25);
    // The footer that faktura filled with five long lines is emptied, so the correction is laid
    // out without it.
    k.f.stopka.clear();
    k.odniesienie = "Korekta dotyczy faktury VAT nr " + dlugi(25) + " z dnia 2026-12-16";
    for (int i = 0; i < linie; ++i) {
        Linia_korekty_druk l;
        l.nazwa = dlugi(40);
        l.jednostka = dlugi(5);
        l.sww = dlugi(16);
        // A corrected line carries each figure three times, and all three get the widest value, so
        // no set of columns is left narrow.
        for (size_t s = 0; s < 3; ++s) {
            // Plain text here, with the comma already in it, while an invoice line holds its
            // quantity as a decimal.
            l.ilosc[s] = QStringLiteral("-999999,999");
            l.cena[s] = l.vat[s] = l.wartosc[s] = Minus_max;
            l.stawka[s] = QStringLiteral("23,00");
        }
        k.linie.push_back(l);
    }
    for (int i = 0; i < 5; ++i) {
        Stawka_korekty_druk s{dlugi(20), {}};
        // One row holds nine amounts in threes of net, VAT and gross: indexes 0 to 2 before the
        // correction, 3 to 5 the change, 6 to 8 after it. PrintoutsCarryTheStoredFigures reads
        // them in that order.
        s.kwoty.fill(Kwota::z_tekstu(Minus_max));
        k.stawki.push_back(s);
    }
    k.sumy.fill(Kwota::z_tekstu(Minus_max));
    k.razem = "Do zwrotu:  " + Kwota_max;
    k.kompensata = Kwota::z_tekstu(Kwota_max);  // the set-off line under "Pozostaje:"
    return k;
}

// sprawdz checks the layout and returns the text of the PDF, which is then searched for captions
// followed by their values. The \s+ in the patterns needs at least one blank, so a value printed
// hard against its caption fails.
TEST(Wydruki, InvoiceAndCorrectionWithManyLines) {
    // One line, a dozen, and sixty lines to lay out with the same long headings and totals.
    for (int linie : {1, 12, 60}) {
        SCOPED_TRACE(linie);
        // A caption and its value stand a space apart.
        for (const QString& t : {sprawdz("faktura", Faktura_do_wydruku(faktura(linie), 2, QString())),
                                 sprawdz("korekta", Korekta_do_wydruku(korekta(linie), 1, QString()))})
            for (const char* wzor : {"Termin płatności:\\s+2026-12-16", "Zapłacono:\\s+\\S", "Pozostaje:\\s+\\S"})
                EXPECT_TRUE(t.contains(QRegularExpression(QString::fromUtf8(wzor)))) << wzor;
        // The count is taken over the joined pages, so the set-off line has to appear exactly once
        // however many sheets the sixty lines fill.
        EXPECT_EQ(sprawdz("korekta", Korekta_do_wydruku(korekta(linie), 1, QString()))
                      .count(QRegularExpression(QStringLiteral("Rozliczono z fakturą:\\s+999999999,99"))),
                  1);
    }
}

// The texts of one page, p counted from zero. An entry is the whole text of an item, so contains()
// on the list asks for an item equal to the text, not for one that includes it.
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
        // The first page is left out: it has no page before it to carry on from.
        if (p > 0) {
            EXPECT_TRUE(t.contains(QStringLiteral("Strona %1").arg(p + 1)));
            EXPECT_TRUE(t.contains(QStringLiteral("część dalsza z poprzedniej strony")));
            // filter() keeps the items that include the title, so a longer text with the title
            // inside it also passes.
            EXPECT_FALSE(t.filter(tytul).isEmpty());
        }
        // Checks both ways: the note must stand on each page with another after it and must be
        // absent from the last. With three pages the expected values are true, true, false; with
        // one page, false.
        EXPECT_EQ(t.contains(QStringLiteral("część dalsza na następnej stronie")), p + 1 < n);
    }
    return n > 1 && !teksty(d, n - 1).contains(dlugi(16));  // a line's classification code
}

TEST(Wydruki, DocumentPagesCarryOnUpToTheirTotals) {
    // Counts the runs in which the totals got a page of their own; strony_ciagle returns a bool,
    // which adds 0 or 1.
    int same_sumy = 0;
    // The count grows one line at a time, so that the end of the lines moves down the page step by
    // step and the totals meet the page break at different heights.
    for (int linie = 8; linie <= 40; ++linie) {
        SCOPED_TRACE(linie);
        // The title does not depend on the number of lines, so it can be taken from an invoice
        // without any.
        same_sumy += strony_ciagle(Faktura_do_wydruku(faktura(linie), 1, QString()), faktura(0).tytul);
        same_sumy += strony_ciagle(Korekta_do_wydruku(korekta(linie), 1, QString()), korekta(0).f.tytul);
    }
    // Guards the test itself: if no run put the totals on a page of their own, that case would
    // have gone unchecked. A change of row height or margins may call for another range of line
    // counts.
    EXPECT_GT(same_sumy, 0);
}

TEST(Wydruki, Kt1PagesFilledToTheBrim) {
    Strona_1_kt1 s1;
    s1.podpis = Podpis_miesiaca_kt1(2026, 12);
    s1.dane = {dlugi(80), dlugi(40), dlugi(40), dlugi(40), dlugi(40), dlugi(80), dlugi(6),
               dlugi(40), dlugi(14), 1,         9,         2,         {}};
    s1.dane.miesiace.fill(true);
    // Computed from s1.dane, so it comes after the data and the months have been filled in.
    s1.kolka = Kolka_strony_1(s1.dane);
    sprawdz("KT-1 str. 1", Kt1_strona_1(s1));
    Strona_2_kt1 s2;
    s2.hotelowy = true;
    s2.kolumny.fill(999999);
    // Forty-three country rows, numbered from 1. The sums below are set on their own and are not
    // the total of these rows; they are one digit wider.
    for (int i = 1; i <= 43; ++i) s2.kraje.push_back({i, dlugi(20), 999999, 999999, 999999});
    s2.suma_osob = s2.suma_noclegow = s2.suma_pokoi = 9999999;
    // Kept in a variable because it is used twice: for the general check and for the column
    // numbers below.
    const Document d2 = Kt1_strona_2(s2);
    sprawdz("KT-1 str. 2", d2);
    // Section 3 numbers its columns 0 to 4 in each half, as the form does.
    QStringList numery;
    // A column number is told apart by its size and length together: one digit set in 6.5 points.
    // One-digit texts in another size are passed over.
    for (const report::Item& it : d2.pages[0])
        if (it.kind == report::Item::Kind::Text && it.font.pointSizeF() == 6.5 && it.text.size() == 1 &&
            it.text[0].isDigit())
            numery << it.text;
    // Sorted because the items come in drawing order; the check is that each digit from 0 to 4
    // stands there twice, once per half.
    numery.sort();
    EXPECT_EQ(numery.join(u' '), QStringLiteral("0 0 1 1 2 2 3 3 4 4"));
}

TEST(Wydruki, ReceiptOnPaperWithManyLines) {
    // One flag switches both optional parts, the climate fee and the remarks under the lines, so
    // the receipt is checked with both and with neither.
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
            // The remarks are filled in whether or not they are to be printed; p.uwagi_pozycji
            // decides that, not an empty text.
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
    // The heading is the same for both lists; their differences come from the Czesci_listy taken
    // by the loop below.
    const Naglowek_listy n{"w okresie od 2026-12-01 do 2026-12-31",
                           dlugi(40) + " 2026-12-16",
                           "Lista aktualnych rezerwacji",
                           dlugi(100),
                           dlugi(100),
                           dlugi(100)};
    // c names the field that holds the number, so the first column name of the rows comes from it
    // while the other nine are fixed.
    for (const Czesci_listy& c : {Czesci_listy_rezerwacji(), Czesci_listy_pobytow()}) {
        // Built anew for each list, because the rows are moved into TableRows and w holds nothing
        // usable after that.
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
    // A hundred and twenty rows of eleven values each.
    for (int i = 0; i < 120; ++i)
        k.wiersze.push_back({dlugi(40), QStringLiteral("99999999999"), dlugi(20), dlugi(20), dlugi(6), dlugi(30),
                             dlugi(30), dlugi(10), "2026-12-16", "2026-12-31", QStringLiteral("32767")});
    sprawdz("książka meldunkowa", Ksiazka_do_wydruku(k));

    Raport_asortymentu a;
    a.firma = firma();
    a.tytul = QStringLiteral("Sprzedaż wg asortymentu");
    a.okres = QStringLiteral("w okresie od 2026-12-01 do 2026-12-31");
    a.data = QStringLiteral("2026-12-16");
    // Negative totals, to match the negative amounts in the rows below and to test the wider form
    // of both.
    a.netto = a.vat = a.brutto = Kwota::z_tekstu(Minus_max);
    for (int i = 0; i < 80; ++i)
        a.wiersze.push_back(
            {dlugi(40), dlugi(20), dlugi(5), QStringLiteral("-999999999,999"), Minus_max, Minus_max, Minus_max});
    sprawdz("asortyment", Raport_asort_do_wydruku(a));

    Raport_pracownika r;
    // The same employee report fields as the cash report above, but passed as one structure
    // instead of as arguments to the layout.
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
    // Run with and without the remarks heading. The rows carry a remark in both runs, so the
    // heading is the one thing that changes.
    for (const bool uwagi : {false, true}) {
        Rejestr_vat r;
        r.firma = firma();
        r.tytul = QStringLiteral("Rejestr sprzedaży VAT");
        r.okres = QStringLiteral("za okres od 2026-12-01 do 2026-12-31");
        r.data = QStringLiteral("2026-12-16");
        if (uwagi) r.naglowek_uwag = QStringLiteral("Uwagi");
        for (size_t k = 0; k < r.kolumny.size(); ++k) {
            Kolumna_rejestru& c = r.kolumny[k];
            // The first six columns, k from 0 to 5, have a net and a VAT heading; from index 6 on
            // there is a net heading and an empty VAT one.
            c.naglowek_netto = k < 6 ? QStringLiteral("Netto 22,5%") : QStringLiteral("Netto EX");
            c.naglowek_vat = k < 6 ? QStringLiteral("VAT 22,5%") : QString();
            // Shown explicitly, so that the sheet is tested at its fullest.
            c.widoczna = true;
            c.netto = c.vat = Kwota::z_tekstu(Minus_max);
        }
        r.netto = r.vat = r.brutto = Kwota::z_tekstu(Minus_max);
        r.forma_netto.fill(Kwota::z_tekstu(Minus_max));
        r.forma_brutto.fill(Kwota::z_tekstu(Minus_max));
        for (int i = 0; i < 40; ++i) {
            // Six leading texts, then amounts up to two short of the field list, then two closing
            // texts. The row therefore has as many values as Pola_rejestru_vat() has names, and
            // follows it if amount columns are added. With 20 fields there would be 12 amounts.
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
    // This report has no rows, just the sums, so layout is called without a table.
    sprawdz("wyżywienie", report::layout(wyzywienie::Uklad_raportu_wyzywienia("2026-12-16", sumy)));

    uslugi::Potwierdzenie_depozytu d{firma(), 999999999, dlugi(250), dlugi(40), 32767, "2026-12-16", "2026-12-31"};
    sprawdz("depozyt", uslugi::Potwierdzenie_depozytu_do_druku(d));

    Lista_sprzatania l;
    l.dzis = QStringLiteral("2026-12-16");
    // Three hundred room numbers going down from 32767 to 32468, so each is different and still
    // five digits wide.
    for (int i = 0; i < 300; ++i) l.do_sprzatania.append(32767 - i);
    // Both lists get the same rooms and so the same length, which loads both parts of the sheet
    // equally.
    l.konczace_pobyt = l.do_sprzatania;
    sprawdz("sprzątanie", Lista_sprzatania_do_druku(l));

    std::vector<QStringList> awarie;
    for (int i = 0; i < 60; ++i) awarie.push_back({QString::number(32767 - i), dlugi(100)});
    // The rows are moved in; two names for the two values of each row, the room number and a text
    // of 100 characters.
    report::TableRows rows({"NR_POK", "CO_NAPRAWIC"}, std::move(awarie));
    sprawdz("awarie", report::layout(Uklad_listy_awarii(), &rows));
}

// Adds nothing to the February hotel; it gives the printouts that read their data from the
// database a test group of their own, with the hotel's SetUp run before each.
class Wydruki_z_bazy : public Hotel_luty_2004 {};

TEST_F(Wydruki_z_bazy, StocktakingSheetAndDifferences) {
    // One parameter is used for three columns, so it is bound once. There is no condition, so the
    // update covers whatever rows FIRMA holds.
    sql("update FIRMA set LINIA_1 = :L, LINIA_2 = :L, LINIA_3 = :L", {{"L", dlugi(100)}});
    // Eighty items with codes of exactly 20 characters: 19 from dlugi and a closing letter that
    // runs from A to Z and starts again at the 27th item. ID_TW is what tells the items apart.
    for (int i = 0; i < 80; ++i)
        sql("insert into INWENT (ID_TW, KOD_TW, NAZWA_TW, JED_TW, STAN_TW, STAN_MAG, ROZNICA, WYK) values"
            " (:I, :K, :N, :J, 999999999.999, -999999999.999, -999999999.999, 'N')",
            {{"I", i + 1}, {"K", dlugi(19) + QChar(u'A' + i % 26)}, {"N", dlugi(40)}, {"J", dlugi(5)}});
    Stanowisko s = st();
    // The flag picks the printout: false for the counting sheet, true for the differences. Both
    // read the same INWENT rows.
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
    // Set for all users without a condition, so the name is long whichever user the "select first
    // 1" below picks for the document.
    sql("update UZYTKOWNICY set NAME = :N", {{"N", dlugi(30)}});
    sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR, DATA_SPR, NR_ORYGIN, ODB, WART_BU, ID_FI, KOD_UZYT)"
        " values (900, 'PZ', :NR, '2026-12-16', :ORYG, :ODB, 999999999.99, 900,"
        " (select first 1 KOD_UZYT from UZYTKOWNICY))",
        {{"NR", dlugi(25)}, {"ORYG", dlugi(14)}, {"ODB", dlugi(40)}});
    // Each turn adds an item, a document line that uses it and a card payment. The item and
    // payment ids run from 901 to 945, the line numbers from 1 to 45, and all the payments point
    // at document 900.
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
    // Both settings of the last argument are laid out, as the remarks of the items change the
    // height of the lines.
    for (const bool uwagi : {false, true}) sprawdz("PZ", Przygotuj_wydruk_dok_mag(s, Druk_pz, 900, true, uwagi));
    sprawdz("należności z kart", Wydruk_nalez_kart(s, true, "2026-12-01", "2026-12-31", "2026-12-16"));

    int same_sumy = 0;
    // Goes downwards because the lines are deleted in the database as it goes: each turn removes
    // the one line above the new limit, starting with number 45. Counting upwards would leave no
    // lines to add back.
    for (int linie = 44; linie >= 8; --linie) {
        SCOPED_TRACE(linie);
        sql("delete from L_POZDOK where ID_DOK = 900 and NR_POZ > :N", {{"N", linie}});
        // The title is given without its number; strony_ciagle looks for it inside the items, so
        // the beginning is enough.
        same_sumy += strony_ciagle(Przygotuj_wydruk_dok_mag(s, Druk_pz, 900, false, true),
                                   QStringLiteral("Przyjęcie zewnętrzne nr"));
    }
    EXPECT_GT(same_sumy, 0);
}

TEST_F(Wydruki_z_bazy, ReceivablesListsConfirmationAndMovementHistory) {
    sql("update FIRMA set MIASTO = :D40, LINIA_1 = :D100, LINIA_2 = :D100, LINIA_3 = :D100, LINIA_4 = :D100,"
        " LINIA_5 = :D100, LINIA_6 = :D100, LINIA_7 = :D100",
        {{"D40", dlugi(40)}, {"D100", dlugi(100)}});
    // A hundred and sixty documents with one receivable each. Odd numbers get type N and even ones
    // Z, so each of the two lists has 80 rows.
    for (int i = 1; i <= 160; ++i) {
        sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, CALY_NR, DATA_SPR) values (:I, 'KFZ', :NR, '2026-12-16')",
            {{"I", 900 + i}, {"NR", dlugi(25)}});
        sql("insert into L_ZALEG (ID_NZ, ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values"
            " (:I, :D, :T, -999999999.99, '2026-12-01')",
            {{"I", 900 + i}, {"D", 900 + i}, {"T", i % 2 ? "N" : "Z"}});
    }
    Stanowisko s = st();
    // Four printouts, each type with the flag off and on. DATA_ZAP is 1 December and the printout
    // is dated the 16th, so the rows lie before the print date in all four.
    for (const char* typ : {"N", "Z"})
        for (const bool przeterminowane : {false, true})
            sprawdz(typ, Wydruk_zaleglosci(s, typ, przeterminowane, "2026-12-16"));

    // Guest 1 is changed, not added, so the row has to come from the fixture's SetUp. The
    // reservation below refers to this guest.
    sql("update L_GOSCIE set NAZWA_GO = :D40, ULICA_GO = :D30, NR_GO = :D10, K_P_GO = :D6, MIASTO_GO = :D30,"
        " TEL_GO = :D20 where ID_GO = 1",
        {{"D40", dlugi(40)}, {"D30", dlugi(30)}, {"D10", dlugi(10)}, {"D6", dlugi(6)}, {"D20", dlugi(20)}});
    // The remark of 2000 characters is the longest text in these tests and has to wrap over many
    // lines of the confirmation.
    sql("insert into L_REZERWA (ID_REZ, DATA_ROZ, DATA_ZAK, ID_GO, ZAL, PRZEWID, LISTA_POK, POTWIERDZ, CALY_NR_REZ,"
        " ILOSC, ILOSC_D, UWAGI_P) values (900, '2026-12-16', '2026-12-31', 1, 999999999.99, 999999999.99, :POK,"
        " 'Tak', :NR, 32767, 32767, :U)",
        {{"POK", dlugi(100)}, {"NR", dlugi(14)}, {"U", dlugi(2000)}});
    sprawdz("potwierdzenie", Potwierdzenie_do_druku(s, 900, {"2026-12-16", QString(), "14:00", "12:00"}));

    // The rows carry s.komp, the station of the same session that is handed to the printout below.
    for (int i = 1; i <= 70; ++i)
        sql("insert into RUCH (TYP_DOK, CALY_NR, DATA_SPR, NAZWA, ILOSC, WART_JN, WART_JB, ILOSC_NAR, ID, NR, KOL,"
            " ID_POZ, KOMP) values ('KFS', :NR, '2026-12-16', :N, -999999999.999, -999999999.99, -999999999.99,"
            " -999999999.999, 1, :I, 9, :I, :KOMP)",
            {{"NR", dlugi(25)}, {"N", dlugi(80)}, {"I", i}, {"KOMP", s.komp}});
    sprawdz("ruch towaru",
            Przygotuj_wydruk_ruchu(s, {QStringLiteral("Towar:"), dlugi(40), QStringLiteral("Stan aktualny:"),
                                       QStringLiteral("-999999999,999")}));
}

// ------------------------------------------------------------------ printouts of saved documents

// Every printout of a document prints what its save stored (its VAT rows, totals, paid and left,
// the amount to pay or refund), never what its lines add up to. The line sets make the two differ:
// two lines of one rate whose VAT rounds up where their sum's rounds down (19,59 and 19,60 net at
// 23 %, three of 0,99 gross), nights at 8 % beside another line of that rate, and a correction of
// one night of a multi-night line, billed net (VAT is counted on a rate's net sum, so 203,70 net
// a night off 1 018,56 moves the gross by 219,99) and billed gross (220,00 exactly).
class Wydruki_zapisanych : public testdb::DbTest {
protected:
    // One line to be put on a document. The price is text with a comma and means net or gross
    // according to the set's sposob; kod is "A" for 23 % and "B" for 8 %.
    struct Linia {
        double ilosc;
        const char* cena;  // the unit price of the basis
        const char* kod;
    };
    // One case of the test: the lines, the basis they are billed on and the change a correction of
    // one night must store. The two expected changes are text in the form Kwota::tekst() gives,
    // since they are compared as text.
    struct Zestaw {
        const char* opis;
        int sposob;  // 1 net, 2 gross
        std::vector<Linia> linie;
        size_t noclegi;             // the line one night is taken off by the corrections
        const char* zmiana_netto;   // the correction's net change, as stored
        const char* zmiana_brutto;  // its gross change, as stored
    };

    // The base class runs first, because the inserts below need its database. Then come the
    // settings the saves and printouts read, and the rows the documents refer to: company 7 and
    // item 9001.
    void SetUp() override {
        DbTest::SetUp();
        Kod_uzytkownika = "ADM";
        Sposob_numeracji = "N";
        Ujemne_stany = "T";
        Dane_karty_wymagane = "N";
        // The optional parts of the printouts are switched off, so the texts compared later do not
        // depend on settings left by another test.
        Drukuj_uwagi_pozycji = Drukuj_uwagi_fa = Drukuj_uwagi_pa = Drukuj_kod_kraju = Taksa_na_dokumentach = "N";
        // Read once and used for all the documents of a test, so a run over midnight does not give
        // them different dates.
        dzis_ = Data_dzis();
        // The user and station are the same as those st() passes on, and TESTKOMP is also the key
        // of the work lines in TEMP_01.
        sql("insert into LOCK (KOD_UZYT, KOMP) values ('ADM', 'TESTKOMP')");
        sql("insert into L_FIRMY (ID_FI, NAZWA_FI_1, MIASTO_FI) values (7, 'Tatry sp. z o.o.', 'Zakopane')");
        sql("insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW) values (9001, 'U', 'NOC', 'Nocleg', "
            "'doba')");
    }
    // A new Stanowisko on each call, over the one shared connection and transaction, so work done
    // through one is seen by the next.
    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"}; }
    static void sql(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.execute();
    }
    // Returns each row as its values joined by a blank. Callers cut the rows up by blanks again,
    // so the first column has to be a value without one.
    static QStringList wiersze(const QString& text, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(text);
        q.bind(p);
        q.open();
        QStringList w;
        // open() already stands on the first row, so next() is called after a row is read; an
        // empty result skips the loop and gives an empty list.
        for (bool jest = !q.isEmpty(); jest; jest = q.next()) {
            QStringList r;
            for (int c = 0; c < q.fieldCount(); ++c) {
                const QString v = q.asString(q.fieldName(c)).trimmed();
                // The first column is a code or an id and stays as it is. The rest are amounts,
                // put through Kwota so that they have the same form as the printed ones and can be
                // compared as text.
                r << (c == 0 ? v : Kwota::z_tekstu(v).tekst());
            }
            w << r.join(u' ');
        }
        return w;
    }
    // Closes the transaction in which a document was saved and opens the next at once, since the
    // later steps use the same transaction object.
    static void zatwierdz() {
        Proc->IBTransaction1.commit();
        Proc->IBTransaction1.ensureStarted();
    }
    // The set's lines as the contents editor computes them, in the area's work lines.
    static void linie_obszaru(const Zestaw& z, int sposob) {
        // The area is shared by all documents of this station, so lines left from the previous
        // document are removed first or they would be saved with the new one.
        sql("delete from TEMP_01 where KOMP = 'TESTKOMP'");
        int nr = 0;
        for (const Linia& l : z.linie) {
            // "A" means 23 %; any other code counts as 8 %, so a set with a third code needs a
            // change here.
            const double vat_p = QString(l.kod) == "A" ? 23 : 8;
            const Kwota cena = Kwota::z_tekstu(l.cena);
            Pozycja p;
            p.Ustaw_ilosc(l.ilosc);
            p.Ustaw_upust_p(0);
            p.Ustaw_vat_p(vat_p);
            Kwota jn, jb;
            if (sposob == 1) {
                // Billed net, the price is the net one and the gross is worked out: 203,70 at 8 %
                // has 16,30 of VAT and gives 220,00.
                jn = cena, jb = cena + Kwota::vat_od_netto(cena, vat_p);
                p.Ustaw_cene_netto(cena);
                p.Licz_od_netto();
            } else {
                // Billed gross it goes the other way: 220,00 at 8 % gives 203,70 net. Both unit
                // prices are stored in either case.
                jb = cena, jn = Netto_z_brutto(cena, vat_p);
                p.Ustaw_cene_brutto(cena);
                p.Licz_od_brutto();
            }
            sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU, "
                "WART_VU, F) values ('TESTKOMP', :NR, 9001, :IL, :JN, :JB, :KOD, :VP, :N, :B, :V, '')",
                {{"NR", ++nr},
                 {"IL", l.ilosc},
                 {"JN", jn.parametr()},
                 {"JB", jb.parametr()},
                 {"KOD", l.kod},
                 {"VP", vat_p},
                 {"N", p.Wart_netto().parametr()},
                 {"B", p.Wart_brutto().parametr()},
                 {"V", p.Wart_vat().parametr()}});
        }
    }
    // Saves a sales invoice and returns its id. The lines are not part of Nowa_faktura:
    // linie_obszaru leaves them in the work area of the station that s names, and the save is
    // given that same s.
    int faktura(const Zestaw& z) {
        Stanowisko s = st();
        Nowa_faktura f;
        f.nr_dok = Przygotuj_nowa_fakture(s, dzis_);
        linie_obszaru(z, z.sposob);
        f.data = f.dzis = f.termin = dzis_;
        f.godz = "10:15";
        f.id_fi = 7;
        f.sposob = z.sposob;
        f.forma = Forma_przelew_dok;
        // A part payment, less than the gross of each set, so paid and left are both other than
        // zero and a printout that swapped or dropped one would show.
        f.zaplacono = Kwota::z_tekstu("100");
        const int id = Zapisz_fakture(s, f, {}).id_dok;
        zatwierdz();
        return id;
    }
    int paragon(const Zestaw& z) {
        Stanowisko s = st();
        linie_obszaru(z, z.sposob);
        Naglowek_paragonu n;
        n.nr = QString::number(numeracja::Nastepny_nr_dokumentu(s, "PA", dzis_));
        n.data_spr = n.termin = dzis_;
        // Sums the work lines, so it has to come after linie_obszaru has written them. The receipt
        // is given its net and gross from here.
        const Sumy_zawartosci sumy = Pokaz_sumy_zawartosci(s, 2, "C");  // what the form shows
        n.netto = sumy.netto;
        n.brutto = sumy.brutto;
        n.forma = "gotówka";
        const int id = Zapisz_nowy_paragon(s, n, {}, dzis_).id_dok;
        zatwierdz();
        return id;
    }
    // Makes an invoice from a saved receipt. linie_obszaru is not called here; the content comes
    // from loading the receipt, so pa has to be the id of one already saved.
    int faktura_z_paragonu(int pa) {
        Stanowisko s = st();
        Nowa_faktura f;
        f.nr_dok = Przygotuj_nowa_fakture(s, dzis_);
        const Paragon_faktury r = Wczytaj_paragon_do_faktury(s, pa);
        f.data = f.dzis = dzis_;
        // A receipt without a payment date falls back to today.
        f.termin = r.termin.isEmpty() ? dzis_ : r.termin;
        f.id_fi = 7;
        // Gross whatever the basis of the set, unlike faktura, which takes it from the set.
        f.sposob = 2;
        f.forma = r.forma;
        // Paid in full with the receipt's gross, so this invoice covers the case that the part
        // payment in faktura does not.
        f.zaplacono = r.brutto;
        f.z_paragonu = {pa, r.data_sprzedazy};
        const int id = Zapisz_fakture(s, f, {}).id_dok;
        zatwierdz();
        return id;
    }
    // The lines are computed net whatever the set says, so the test calls this only for the sets
    // billed net.
    int faktura_zakupu(const Zestaw& z) {
        Stanowisko s = st();
        linie_obszaru(z, 1);
        Dane_faktury_zakupu d;
        d.nr_dok = numeracja::Nastepny_nr_dokumentu(s, "FZ", dzis_);
        d.data = d.termin = dzis_;
        d.id_fi = 7;
        d.nazwa_firmy = "Tatry sp. z o.o.";
        d.nr_orygin = "FV 7/2026";
        d.forma = Forma_przelew_fz;
        d.zaplacono = Kwota::z_tekstu("100");
        const int id = Zapisz_nowa_fakture_zakupu(s, d, dzis_, "10:15").id_dok;
        zatwierdz();
        return id;
    }
    // One night off the invoice's multi-night line, refunded in cash.
    int korekta(int fa, const QString& typ, size_t linia) {
        Stanowisko s = st();
        Korekta_do_zapisu k;
        k.typ = typ;
        k.id_faktury = fa;
        k.nr_dok = Przygotuj_nowa_korekte(s, typ, dzis_);
        // Brings the invoice's lines into the work area, from which the next line takes the one to
        // correct. It has to come before Linie_obszaru is read.
        Wczytaj_korekte(s, fa, 0);
        // linia counts from zero. The basis is read from the invoice being corrected, so the new
        // amounts are computed the way the invoice was.
        Pozycja_korekty p{Linie_obszaru(s).at(linia), Czytaj_fakture_korygowana(s, fa, typ).sposob};
        p.Zmiana_ilosci_2(-1);
        // The change was made on a copy held by p; without writing it back the save would find the
        // line unchanged.
        Zapisz_pozycje_korekty(s, p.l);
        k.data = k.dzis = k.termin = dzis_;
        k.godz = "11:00";
        k.forma = "gotówka";
        // Far more than the refund of about 220,00. The test then requires that set-off, paid and
        // left together come to the refund exactly, so the surplus must not reach the stored
        // figures.
        k.zaplacono = Kwota::z_tekstu("10000");
        k.odb = "Jan Nowak";
        k.nr_orygin = "KOR 1";
        const int id = Zapisz_korekte(s, k, {true, false}).id_dok;
        zatwierdz();
        return id;
    }

    // The stored VAT rows ("code net VAT gross") and totals ("net VAT gross paid left") of a document.
    static QStringList ptu(int id) {
        // Ordered by code, so that the rows can be compared as a list with those of a printout.
        return wiersze("select KOD_VAT, WART_N, WART_V, WART_B from L_PTU where ID_DOK = :ID order by KOD_VAT",
                       {{"ID", id}});
    }
    // ID_DOK is selected first just to fill the column that wiersze leaves unformatted; section()
    // then cuts it off. A document that does not exist gives an empty text.
    static QString sumy(int id) {
        return wiersze("select ID_DOK, WART_NU, WART_VU, WART_BU, ZAP, DOZAP from L_DOKUMENTY where ID_DOK = :ID",
                       {{"ID", id}})
            .value(0)
            .section(u' ', 1);
    }
    // What the lines add up to per rate, as a printout summing lines would print it.
    static QStringList ptu_z_linii(int id) {
        // The same columns and order as ptu, so the two lists can be compared directly and differ
        // just where the figures do.
        return wiersze(
            "select KOD_VAT, sum(WART_NU), sum(WART_VU), sum(WART_BU) from L_POZDOK where ID_DOK = :ID "
            "group by KOD_VAT order by KOD_VAT",
            {{"ID", id}});
    }
    // Every text of a laid-out document.
    static QStringList teksty(const report::Document& d) {
        // All pages together, one entry for each text item, so contains() on the result asks for a
        // figure that stands as an item of its own.
        QStringList t;
        for (const auto& strona : d.pages)
            for (const report::Item& it : strona)
                if (it.kind == report::Item::Kind::Text) t << it.text;
        return t;
    }
    // An invoice's printout: the table of its rates is its VAT rows, the totals and payment its own.
    static void sprawdz_fakture(int id) {
        Stanowisko s = st();
        // Checked twice: first the figures read for printing against the stored ones, then the
        // laid-out pages, so a figure lost on the way to the sheet is also found.
        const Faktura_do_druku f = Czytaj_fakture_do_druku(s, id);
        QStringList stawki;
        // The code letter is cut off, because only the three amounts of the printed rows are
        // compared.
        for (const QString& w : ptu(id)) stawki << w.section(u' ', 1);
        QStringList druk;
        for (const Stawka_faktury_druk& w : f.stawki)
            druk << QStringList{w.netto.tekst(), w.vat.tekst(), w.brutto.tekst()}.join(u' ');
        EXPECT_EQ(druk, stawki);
        EXPECT_EQ(
            QStringList({f.netto.tekst(), f.vat.tekst(), f.brutto.tekst(), f.zaplacono.tekst(), f.pozostaje.tekst()})
                .join(u' '),
            sumy(id));
        const QStringList t = teksty(Faktura_do_wydruku(f, 1, QString()));
        // Each stored amount has to be a text item by itself; an amount that is merely part of a
        // longer text does not count.
        for (const QString& w : stawki + sumy(id).split(u' '))
            for (const QString& k : w.split(u' ')) EXPECT_TRUE(t.contains(k)) << k.toStdString();
    }

    QString dzis_;
};

TEST_F(Wydruki_zapisanych, PrintoutsCarryTheStoredFigures) {
    // Two worked cases. In the first set 19,59 and 19,60 carry 4,51 of VAT each, 9,02 together,
    // while 23 % of 39,19 is 9,01. In the second, VAT on 1 018,56 is 81,48 and on the 814,86 left
    // after a night 65,19, so the VAT falls by 16,29 and the gross by 203,70 + 16,29 = 219,99.
    const Zestaw zestawy[] = {
        {"a stay billed net: 23 % lines of 19,59 and 19,60, nights at 8 % beside another line",
         1,
         {{1, "19,59", "A"}, {1, "19,60", "A"}, {4, "203,70", "B"}, {1, "259,28", "B"}},
         2,
         "-203,70",
         "-220,00"},
        {"a night of 220,00 billed net: 203,70 net, VAT on the rate's sum",
         1,
         {{5, "203,70", "B"}, {1, "0,06", "B"}},
         0,
         "-203,70",
         "-219,99"},
        {"a stay billed gross: nights of 220,00 and a line at 8 %, three of 0,99 at 23 %",
         2,
         {{5, "220,00", "B"}, {1, "1,00", "B"}, {1, "0,99", "A"}, {1, "0,99", "A"}, {1, "0,99", "A"}},
         0,
         "-203,70",
         "-220,00"},
    };
    for (const Zestaw& z : zestawy) {
        SCOPED_TRACE(z.opis);
        const int fs = faktura(z);
        // The set does what it is for: its lines add up otherwise than its stored rows.
        EXPECT_NE(ptu_z_linii(fs), ptu(fs));
        sprawdz_fakture(fs);

        // Pairs of an invoice and its correction; the loop further down compares each correction
        // with the invoice it was made from.
        std::vector<std::pair<int, int>> korygowane = {{fs, korekta(fs, Typ_kfs, z.noclegi)}};
        // Just the sets billed net get a purchase invoice, as faktura_zakupu computes its lines
        // net. Its correction then has to show the same change as that of the sales invoice.
        if (z.sposob == 1) {
            const int fz = faktura_zakupu(z);
            sprawdz_fakture(fz);
            korygowane.push_back({fz, korekta(fz, Typ_kfz, z.noclegi)});
        }
        const int pa = paragon(z);
        {
            Stanowisko s = st();
            const Paragon_do_druku p = Czytaj_paragon_do_druku(s, pa);
            // The fields of sumy are counted from zero: net, VAT, gross, paid, left. Number 2 is
            // the gross.
            EXPECT_EQ(p.brutto.tekst(), sumy(pa).section(u' ', 2, 2));
            EXPECT_TRUE(teksty(Paragon_do_wydruku(p)).contains(p.brutto.tekst()));
        }
        // Needs the receipt saved above. The invoice made from it is held to its own stored rows,
        // not to those of the receipt.
        sprawdz_fakture(faktura_z_paragonu(pa));

        for (const auto& [fa, kor] : korygowane) {
            SCOPED_TRACE(kor);
            Stanowisko s = st();
            // Fields 0 and 2 are the stored net and gross; they are compared with the set's
            // expected texts, sign included.
            EXPECT_EQ(sumy(kor).section(u' ', 0, 0), z.zmiana_netto);
            EXPECT_EQ(sumy(kor).section(u' ', 2, 2), z.zmiana_brutto);
            const Korekta_do_druku k = Czytaj_korekte_do_druku(s, kor);
            // Before: the invoice's rows; the change: the correction's; after: their sum. Rates of
            // the table are in the order of L_VAT (A, B), the rows' by code: the same here.
            QStringList przed, zmiana, po;
            for (const Stawka_korekty_druk& w : k.stawki) {
                przed << w.opis + " " + w.kwoty[0].tekst() + " " + w.kwoty[1].tekst() + " " + w.kwoty[2].tekst();
                // A rate the correction did not touch is in the table with a change of zero but is
                // not expected among the correction's stored rows, so it is left out here.
                if (w.kwoty[3] != Kwota() || w.kwoty[4] != Kwota() || w.kwoty[5] != Kwota())
                    zmiana << w.kwoty[3].tekst() + " " + w.kwoty[4].tekst() + " " + w.kwoty[5].tekst();
                // The figures after the correction are held to the sum of the two triples in front
                // of them, for the untouched rates as well.
                for (size_t i = 0; i < 3; ++i) EXPECT_EQ(w.kwoty[6 + i], w.kwoty[i] + w.kwoty[3 + i]);
            }
            QStringList fa_ptu, kor_ptu;
            // Puts the rate in place of the code letter, as the printed table describes its rows:
            // "A 39,19 9,01 48,20" becomes "23,00 39,19 9,01 48,20". mid(1) drops the letter and
            // keeps the blank.
            for (const QString& w : ptu(fa)) fa_ptu << (w.startsWith('A') ? "23,00" : "8,00") + w.mid(1);
            for (const QString& w : ptu(kor)) kor_ptu << w.section(u' ', 1);
            EXPECT_EQ(przed, fa_ptu);
            EXPECT_EQ(zmiana, kor_ptu);
            const QStringList s_kor = sumy(kor).split(u' ');  // net VAT gross paid left
            // Indexes 3 to 5 of the sums are the change, so they are compared with the first three
            // stored totals of the correction.
            EXPECT_EQ(QStringList({k.sumy[3].tekst(), k.sumy[4].tekst(), k.sumy[5].tekst()}), s_kor.mid(0, 3));
            // The stored change is negative, while the amount to refund is printed without its
            // sign, hence modul().
            EXPECT_EQ(k.razem, "Do zwrotu:  " + Kwota::z_tekstu(z.zmiana_brutto).modul().tekst());
            EXPECT_EQ(k.f.zaplacono.tekst(), s_kor[3]);
            EXPECT_EQ(k.f.pozostaje.tekst(), s_kor[4]);
            // The refund is the set-off, what was paid back and what is left.
            EXPECT_EQ(k.kompensata + k.f.zaplacono + k.f.pozostaje, Kwota::z_tekstu(z.zmiana_brutto).modul());
            const QStringList t = teksty(Korekta_do_wydruku(k, 1, QString()));
            // The rows in przed begin with the rate, so "23,00" or "8,00" must stand on the sheet
            // as an item too, along with the amounts.
            for (const QString& w : przed + zmiana + s_kor)
                for (const QString& x : w.split(u' ')) EXPECT_TRUE(t.contains(x)) << x.toStdString();
            EXPECT_TRUE(t.contains(k.razem));
            // Checked both ways: the set-off caption must be there when something was set off
            // against the invoice and must be missing when nothing was.
            EXPECT_EQ(t.contains(Rozliczono_z_faktura), k.kompensata != Kwota());
            // Its cash rows print the amounts stored.
            db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
            q.setSql("select ID_KASA, TYP_DK, WART from L_KASA where ID_DOK = :ID");
            q.bind("ID", kor);
            q.open();
            // Covers each cash row the correction has. With no such row the loop does nothing and
            // the check passes.
            for (bool jest = !q.isEmpty(); jest; jest = q.next()) {
                // The heading comes as pairs of field and value; the map lets the amount be looked
                // up by its field name, C.
                std::map<QString, QString> n;
                for (const auto& [pole, wartosc] :
                     Naglowek_dokumentu_kasowego(s, q.asString("TYP_DK").trimmed(), int(q.asInt("ID_KASA"))))
                    n[pole] = wartosc;
                EXPECT_EQ(n["C"], "**" + Kwota::z_pola(q, "WART").tekst() + "**");
            }
        }
    }
}

}  // namespace
