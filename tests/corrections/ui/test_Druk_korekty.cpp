// The correction printout's pages: the original and its copies, the refund line and the line rows.
#include "corrections/Druk_korekty.h"

#include "core/Teksty.h"
#include "tests/documents/Faktura_testowa.h"

#include <gtest/gtest.h>

namespace {

// The alias gives these tests a suite name of their own. The data helpers build an invoice, the
// correction is saved through the same calls the windows rely on, and the stored document is read
// back and laid out.
class Druk_korekty_strony : public Faktura_testowa {};

// Flattens the pages into one list in page order, keeping the text items, so the counts below run
// over all copies together and not page by page.
QStringList teksty(const report::Document& d) {
    QStringList t;
    for (const auto& strona : d.pages)
        for (const report::Item& it : strona)
            if (it.kind == report::Item::Kind::Text) t << it.text;
    return t;
}

TEST_F(Druk_korekty_strony, RefundAndCopies) {
    dokument(1001, "FS", "N", "30", "0", "30");
    for (int nr = 1; nr <= 3; ++nr) linia(1001, nr, "Bilet", "1", "10", "10", "D", "0", "10", "0", "10");
    Stanowisko s = st();
    Wczytaj_korekte(s, 1001, 0);
    for (const Linia_korekty& l : Linie_obszaru(s)) {
        Pozycja_korekty p{l, 1};
        p.Zmiana_ilosci_3(0);
        Zapisz_pozycje_korekty(s, p.l);
    }
    Korekta_do_zapisu k;
    k.typ = Typ_kfs;
    k.id_faktury = 1001;
    k.nr_dok = Przygotuj_nowa_korekte(s, Typ_kfs, Data_dzis());
    k.data = k.dzis = k.termin = Data_dzis();
    k.forma = "przelew";
    const int id = Zapisz_korekte(s, k, {true, false}).id_dok;
    const Korekta_do_druku d = Czytaj_korekte_do_druku(s, id);

    // Three copies are laid out, each with three lines brought down to quantity 0: 3 x 10 gives
    // the refund of 30,00, and 3 copies x 3 lines give the nine "Po korekcie:".
    const QStringList t = teksty(Korekta_do_wydruku(d, 3, {}));
    EXPECT_EQ(t.filter(d.f.tytul + "  oryginał").size(), 1);
    EXPECT_EQ(t.filter(d.f.tytul + "  kopia").size(), 2);
    EXPECT_EQ(t.filter("Do zwrotu:  30,00").size(), 3);
    EXPECT_EQ(t.filter("Po korekcie:").size(), 9);
    EXPECT_EQ(t.filter("Towary i usługi objęte korektą:").size(), 3);
    EXPECT_TRUE(t.contains(d.odniesienie));
    EXPECT_TRUE(t.contains("Cena netto"));
}

}  // namespace
