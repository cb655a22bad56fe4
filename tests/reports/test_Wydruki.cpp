// Every printout laid out with the longest values its fields hold (names at their column length,
// amounts up to 999 999 999,99, many lines): no text over another, off the sheet, across a rule
// or out of its frame, and the PDF read back carries every text whole.
#include "cash/Druk_kasy.h"
#include "cash/Stan_kasy.h"
#include "core/Slownie.h"
#include "corrections/Druk_korekty.h"
#include "documents/Druk_faktura.h"
#include "platform/report/Report.h"
#include "reports/Druk_kt1.h"
#include "stock/Inwentaryzacja.h"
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

// Lays out, checks the layout, writes the PDF and reads every text back from its page.
void sprawdz(const char* nazwa, const Document& d) {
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
    ASSERT_EQ(strony.size(), d.pageCount());
    int brak = 0;
    for (int p = 0; p < d.pageCount(); ++p) {
        // The PDF reads "fi" back as its ligature.
        const QString strona = bez_odstepow(strony[p].normalized(QString::NormalizationForm_KC));
        for (const report::Item& it : d.pages[size_t(p)]) {
            if (it.kind != report::Item::Kind::Text || bez_odstepow(it.text).isEmpty()) continue;
            if (!strona.contains(bez_odstepow(it.text)) && ++brak <= 10)
                ADD_FAILURE() << "strona " << p + 1 << ": brak \"" << it.text.toStdString() << "\"";
        }
    }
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

TEST(Wydruki, InvoiceAndCorrectionWithManyLines) {
    for (int linie : {1, 12, 60}) {
        SCOPED_TRACE(linie);
        sprawdz("faktura", Faktura_do_wydruku(faktura(linie), 2, QString()));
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
        sprawdz("korekta", Korekta_do_wydruku(k, 1, QString()));
    }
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

}  // namespace
