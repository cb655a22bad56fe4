// The correction printout: what the reader gathers (parties, changed lines, the VAT table of the
// three states) and the laid-out pages.
#include "corrections/Druk_korekty.h"

#include "core/Teksty.h"
#include "tests/documents/Faktura_testowa.h"

#include <gtest/gtest.h>

namespace {

// Amounts are written the Polish way, with a decimal comma.
Kwota K(const char* t) { return Kwota::z_tekstu(QString::fromUtf8(t)); }

class Druk_korekty : public Faktura_testowa {
protected:
    // Invoice 1001: one line per rate, quantity 1 at 10,00 net.
    static void faktura(const char* typ, const QStringList& kody) {
        dokument(1001, typ, "N", "0", "0", "0");
        int nr = 0;
        for (const QString& kod : kody) {
            const QByteArray k = kod.toLatin1();
            // D, Z and X all carry 0 %, so only the code can tell them apart on the printout
            // ("0,00", "zw.", "ex").
            const char* vat_p = kod == "A" ? "23" : kod == "B" ? "8" : kod == "C" ? "5" : "0";
            // For code A: 10,00 net gives 2,30 VAT and 12,30 gross.
            const Kwota v = Kwota::vat_od_netto(K("10"), QString(vat_p).toDouble());
            // Named arrays keep the bytes alive for the constData() pointers passed below.
            const QByteArray vv = v.decimal().toString().toLatin1(), bb = (K("10") + v).decimal().toString().toLatin1();
            linia(1001, ++nr, "Towar", "1", "10", bb.constData(), k.constData(), vat_p, "10", vv.constData(),
                  bb.constData());
            ptu(1001, k.constData(), vat_p, "10", vv.constData(), bb.constData());
        }
    }
    // A correction of invoice 1001 with every line's after quantity set to `po`.
    static int korekta(const QString& typ, double po, const QString& forma = "przelew") {
        Stanowisko s = st();
        Wczytaj_korekte(s, 1001, 0);
        for (const Linia_korekty& l : Linie_obszaru(s)) {
            // The 1 selects net basis: the net price leads and the gross follows from it.
            Pozycja_korekty p{l, 1};
            p.Zmiana_ilosci_3(po);
            Zapisz_pozycje_korekty(s, p.l);
        }
        Korekta_do_zapisu k;
        k.typ = typ;
        k.id_faktury = 1001;
        // The number is obtained before the save, which receives it as part of the record.
        k.nr_dok = Przygotuj_nowa_korekte(s, typ, Data_dzis());
        k.data = k.dzis = Data_dzis();
        k.termin = "2026-12-31";
        k.forma = forma;
        k.zaplacono = K("1000");  // capped by what is due
        k.odb = "Jan Nowak";
        k.nr_orygin = "KOR/5";
        return Zapisz_korekte(s, k, {true, false}).id_dok;
    }
};

TEST_F(Druk_korekty, SixRatesFillFiveRowsAndTheTotalsTakeTheSixth) {
    faktura("FS", {"A", "B", "C", "D", "Z", "X"});
    const int id = korekta("KFS", 2);
    Stanowisko s = st();
    const Korekta_do_druku k = Czytaj_korekte_do_druku(s, id);
    // Six rates go in but the table has five rows; the sixth, X, shows only in the totals.
    ASSERT_EQ(k.stawki.size(), 5u);
    QStringList opisy;
    for (const auto& r : k.stawki) opisy << r.opis;
    EXPECT_EQ(opisy, (QStringList{"23,00", "8,00", "5,00", "0,00", "zw."}));
    // The nine amounts run state by state (before, change, after), each as net, VAT, gross. Index
    // 0 is net before, 4 the VAT change and 8 gross after: 2 x 12,30 = 24,60.
    EXPECT_EQ(k.stawki[0].kwoty[0], K("10"));
    EXPECT_EQ(k.stawki[0].kwoty[4], K("2,30"));
    EXPECT_EQ(k.stawki[0].kwoty[8], K("24,60"));
    // Six lines of 10,00, so the rate without a row is counted.
    EXPECT_EQ(k.sumy[0], K("60"));
    EXPECT_EQ(k.sumy[6], K("120"));
    // VAT after: 2 x (2,30 + 0,80 + 0,50) = 7,20.
    EXPECT_EQ(k.sumy[7], K("7,20"));
    ASSERT_EQ(k.linie.size(), 6u);
    EXPECT_EQ(k.linie[0].ilosc[1], "1,00");
    EXPECT_EQ(k.linie[4].stawka[2], "zw.");
    EXPECT_EQ(k.linie[5].stawka[0], "ex");
    // The change equals one more of each line: 12,30 + 10,80 + 10,50 + 3 x 10,00 = 63,60.
    EXPECT_EQ(k.razem, "Do zapłaty:  63,60");
    // 23 characters are just the fixed wording; the number after it is left out of the comparison.
    EXPECT_EQ(k.f.tytul.left(23), "Korekta faktury VAT nr ");
    EXPECT_EQ(k.odniesienie,
              "Korekta dotyczy faktury VAT nr 1001/2026 wystawionej w dniu 2026-12-15, "
              "data sprzedaży 2026-12-14");
    EXPECT_EQ(k.f.sprzedawca[0], "Hotel Pod Lipami");
    EXPECT_EQ(k.f.nabywca[0], "Biuro O'Connor");
    EXPECT_EQ(k.f.naglowek[0], "HOTEL POD LIPAMI");
    EXPECT_EQ(k.f.termin_platnosci, "2026-12-31");
}

// A lowered total prints what to return and the words of its absolute value.
TEST_F(Druk_korekty, Refund) {
    faktura("FS", {"D", "D", "D"});
    const int id = korekta("KFS", 0);
    Stanowisko s = st();
    const Korekta_do_druku k = Czytaj_korekte_do_druku(s, id);
    // Three lines of 10,00 at 0 % go from quantity 1 to 0, a change of -30,00 printed without its
    // sign.
    EXPECT_EQ(k.razem, "Do zwrotu:  30,00");
    EXPECT_EQ(k.f.slownie_zl, " trzydzieści zł");
    // Three lines of the same rate share one row.
    EXPECT_EQ(k.stawki.size(), 1u);
    EXPECT_EQ(k.linie[0].wartosc[2], "0,00");
}

// A purchase correction: the supplier sells, the owner buys, no letterhead; the reference names the
// supplier's invoice number.
TEST_F(Druk_korekty, PurchaseCorrectionSwapsTheParties) {
    faktura("FZ", {"A"});
    const int id = korekta("KFZ", 3, "gotówka");
    Stanowisko s = st();
    const Korekta_do_druku k = Czytaj_korekte_do_druku(s, id);
    EXPECT_EQ(k.f.sprzedawca[0], "Biuro O'Connor");
    EXPECT_EQ(k.f.nabywca[4], "NIP: 5250001009");
    EXPECT_EQ(k.f.naglowek[0], "");
    EXPECT_EQ(k.f.miejsce, "");
    EXPECT_EQ(k.f.nr_dostawcy, "Nr dokumentu dostawcy: KOR/5");
    EXPECT_TRUE(k.odniesienie.startsWith("Korekta dotyczy faktury VAT nr FV-77/12 wystawionej"));
    EXPECT_EQ(k.f.wystawil, "Jan Nowak");
    // From 1 to 3 pieces: 2 x 12,30 = 24,60. The 1000,00 offered in cash is cut to that, which
    // leaves nothing outstanding.
    EXPECT_EQ(k.razem, "Do zapłaty:  24,60");
    EXPECT_EQ(k.f.zaplacono, K("24,60"));
    EXPECT_EQ(k.f.pozostaje, Kwota());
}

// Lines that were not changed are not printed; a quantity's third decimal is cut.
TEST_F(Druk_korekty, OnlyChangedLinesAndQuantitiesCut) {
    faktura("FS", {"A", "B"});
    Stanowisko s = st();
    Wczytaj_korekte(s, 1001, 0);
    Pozycja_korekty p{Linie_obszaru(s).at(1), 1};
    p.Zmiana_ilosci_3(1.125);
    const auto linie = [&] {
        auto l = Linie_obszaru(s);
        l[1] = p.l;
        // The edited line exists only in this copy and is not stored through
        // Zapisz_pozycje_korekty, so the changed mark is set by hand; the first line stays
        // unmarked and must not be printed.
        l[1].zmieniona = 1;
        return l;
    }();
    const auto druk = Linie_do_druku(s, linie, true);
    ASSERT_EQ(druk.size(), 1u);
    // 1.125 is exact in binary, so rounding half up would give 1,13; 1,12 shows the digit is
    // dropped.
    EXPECT_EQ(druk[0].ilosc[2], "1,12");
    EXPECT_EQ(druk[0].stawka[2], "8,00");
}

}  // namespace
