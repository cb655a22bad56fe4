#pragma once
// Stays with their beds, charges, deposits and parking for the settlement tests, and a second
// workstation on a connection of its own.
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "documents/Paragony.h"
#include "documents/Zawartosc.h"
#include "settlement/Rachunek.h"
#include "settlement/Rozliczenie.h"
#include "tests/services/UslugiFixture.h"
#include "tests/stays/PobytyFixture.h"

class RozliczenieTest : public PobytyTest {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        sql("update SYSTEM set ROZ_D = '14:00', ZAK_D = '12:00'");
        st().komp = Nazwa_komputera + ".1";
    }

public:
    // Settings of the bill with the template's service codes; nothing switched on.
    static Ustawienia_rachunku ustawienia() {
        Ustawienia_rachunku u;
        u.kod_pb = "NOCLEG";
        u.kod_dep = "DEPOZYT";
        u.kod_park = "PARKING";
        u.kod_laczonej = "USLUGI";
        u.kod_tel = "TELEFON";
        u.kod_wz = "WYZYWIENIE";
        u.zwloka = "T";
        return u;
    }
    void bar(int pok, const QString& data, const QString& godz, const QString& vat, const QString& netto,
             const QString& brutto) {
        sql("insert into BAR (DATA_BAR, GODZ_BAR, NR_POK, KOD_VAT, WART_N, WART_B) values (:D, :G, :P, :V, " + netto +
                ", " + brutto + ")",
            {{"D", data}, {"G", godz}, {"P", pok}, {"V", vat}});
    }
    void rozmowa(const QString& tel, const QString& data, const QString& godz, const QString& koszt) {
        sql("insert into TELE (DATA_TEL, GODZ_TEL, NR_TEL, KOSZT) values (:D, :G, :T, " + koszt + ")",
            {{"D", data}, {"G", godz}, {"T", tel}});
    }
    void depozyt(int pb, int nr, bool platny, const QString& od, const QString& do_, const QString& zwrot = "N") {
        sql("insert into L_DEPOZYT (ID_PB, NR_DEP, DEP_PL, DATA_ROZ, DATA_ZAK, ZWROT) values (:PB, :N, :PL, :O, :D, "
            ":Z)",
            {{"PB", pb}, {"N", nr}, {"PL", platny ? "T" : "N"}, {"O", od}, {"D", do_}, {"Z", zwrot}});
    }
    void parking(int pb, bool platny, const QString& od, const QString& do_, const QString& status = "N") {
        sql("insert into L_PARKING (ID_PB, PARK_PL, DATA_ROZ, DATA_ZAK, STATUS) values (:PB, :PL, :O, :D, :S)",
            {{"PB", pb}, {"PL", platny ? "T" : "N"}, {"O", od}, {"D", do_}, {"S", status}});
    }
    // The bill's settings with the bar's group A and the telephone on the bill.
    static Ustawienia_rachunku z_barem() {
        Ustawienia_rachunku u = ustawienia();
        u.gastronomia = true;
        u.vat_gastro[0] = "A";
        u.kod_gastro[0] = "BAR_A";
        u.centrala = true;
        return u;
    }
    // The receipt a settlement ends in, saved as its form saves it: the bill's lines in the area,
    // the next number, paid in cash; the settlement's writes go with it.
    static Zapisany_paragon paragon(Stanowisko& s, const Wynik_rozliczenia_pobytow& w, int nr = 0) {
        if (s.sposob_numeracji.isEmpty()) s.sposob_numeracji = "N";
        Wykonaj(s, "delete from TEMP_01 where KOMP = :K", {{"K", s.komp}});
        const Sumy_zawartosci sumy = Wpisz_rachunek(s, *w.rachunek, 2);
        const QString dzis = Data_dzis();
        Naglowek_paragonu n;
        n.nr = QString::number(nr ? nr : numeracja::Przydziel_nr_dokumentu(s, "PA", dzis));
        n.data_spr = n.termin = dzis;
        n.netto = sumy.netto;
        n.brutto = sumy.brutto;
        n.taksa = w.rachunek->taksa;
        n.forma = "gotówka";
        Rozliczenie_paragonu r;
        r.pobyty = w.pobyty;
        r.platnik = w.platnik;
        r.zaliczka = w.zaliczka;
        r.zapis = w.Zapis();
        return Zapisz_nowy_paragon(s, n, r, dzis);
    }

protected:
    // A line of the stay's contents at a gross unit price.
    void pozycja(int pb, int nr, const QString& kod, double ilosc, const QString& jb, const QString& bu) {
        sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC, WART_JB, KOD_VAT, VAT_P, WART_BU)"
            " select :PB, :NR, ID_TW, :IL, " +
                jb + ", KOD_VAT, VAT_P, " + bu + " from L_TOWARY where KOD_TW = :K",
            {{"PB", pb}, {"NR", nr}, {"IL", ilosc}, {"K", kod}});
    }
    // The kinds of the area's work lines as "code qty net gross", in order.
    QStringList linie() {
        QStringList w;
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "select T.KOD_TW, W.ILOSC, W.WART_NU, W.WART_BU from TEMP_01 W join L_TOWARY T on T.ID_TW = W.ID_TW"
            " where W.KOMP = :K order by W.NR_POZ");
        q.bind("K", st().komp);
        q.open();
        for (; !q.eof(); q.next())
            w << QString("%1 %2 %3 %4")
                     .arg(q.asString("KOD_TW"), Tekst_ilosci(q.asDouble("ILOSC")), Kwota::z_pola(q, "WART_NU").tekst(),
                          Kwota::z_pola(q, "WART_BU").tekst());
        return w;
    }
};
