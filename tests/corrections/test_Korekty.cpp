// Corrections: the line dialog's and the payment block's rules, and the sales and purchase
// corrections' save, edit and delete, each one unit of work.
#include "corrections/Korekty.h"

#include "core/Platnosci_dokumentu.h"

#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Teksty.h"
#include "core/Ustawienia_dokumentow.h"
#include "core/Usuwanie.h"
#include "documents/Faktury.h"
#include "documents/Paragony.h"
#include "platform/messages/Odmowa.h"
#include "tests/documents/Dokument_rownolegly.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <thread>

namespace {

Kwota K(const char* t) { return Kwota::z_tekstu(t); }

// ------------------------------------------------------------------ the rules without the database

Linia_korekty linia(double ilosc, const char* jn, const char* jb, double vat_p) {
    Linia_korekty l;
    for (int i : {0, 2}) {
        l.ilosc[i] = ilosc;
        l.cena_netto[i] = K(jn);
        l.cena_brutto[i] = K(jb);
        l.vat_p[i] = vat_p;
        l.kod_vat[i] = "A";
    }
    Pozycja_korekty p{l, 1};
    p.Przelicz();
    for (Kwota* k : {p.l.netto, p.l.brutto, p.l.vat}) k[0] = k[2];
    p.Przelicz();
    return p.l;
}

TEST(Korekty, LineDialogRecalculatesTheAfterAndChangeValues) {
    Pozycja_korekty p{linia(5, "10", "12,20", 22), 1};
    p.Zmiana_ilosci_2(-2);
    EXPECT_DOUBLE_EQ(p.l.ilosc[2], 3);
    EXPECT_EQ(p.l.netto[2], K("30"));
    EXPECT_EQ(p.l.brutto[1], K("-24,40"));

    p.Zmiana_ilosci_3(0);
    EXPECT_DOUBLE_EQ(p.l.ilosc[1], -5);
    EXPECT_EQ(p.l.netto[2], Kwota());
    EXPECT_EQ(p.l.brutto[2], Kwota());
    EXPECT_EQ(p.l.vat[2], Kwota());
    EXPECT_EQ(p.l.brutto[1], K("-61"));

    Pozycja_korekty c{linia(1, "10", "12,20", 22), 1};
    EXPECT_EQ(c.l.brutto[0], K("12,20"));
    c.Zmiana_ceny_3("12,00");
    EXPECT_EQ(c.l.netto[2], K("12"));
    EXPECT_EQ(c.l.vat[2], K("2,64"));
    EXPECT_EQ(c.l.brutto[2], K("14,64"));
    EXPECT_EQ(c.l.brutto[1], K("2,44"));
    EXPECT_EQ(c.l.cena_netto[1], K("2"));
    // Typed as a cashier types it; more decimals than grosze are refused, never cut.
    c.Zmiana_ceny_3("1.012,50");
    EXPECT_EQ(c.l.cena_netto[2], K("1012,50"));
    EXPECT_THROW(c.Zmiana_ceny_3("12x"), msg::Odmowa);
    EXPECT_THROW(c.Zmiana_ceny_3("12,345"), msg::Odmowa);
    EXPECT_EQ(c.l.cena_netto[2], K("1012,50"));

    // In gross basis the gross price is the one typed.
    Pozycja_korekty b{linia(2, "10", "12,20", 22), 2};
    b.Zmiana_ceny_3("24,40");
    EXPECT_EQ(b.l.brutto[2], K("48,80"));
    EXPECT_EQ(b.l.cena_brutto[1], K("12,20"));
    EXPECT_EQ(b.l.cena_netto[1], Kwota());
}

TEST(Korekty, PaymentBlock) {
    const QString dzis = "2026-12-15", wczoraj = "2026-12-14";
    struct Przypadek {
        const char* forma;
        QString data;
        const char* zaplacono_przed;
        const char* zaplacono;
        const char* pozostaje;
    };
    const Przypadek nowa[] = {
        {"gotówka", dzis, "0", "50,00", "0,00"},     {"przelew", dzis, "50", "0,00", "50,00"},
        {"gotówka", wczoraj, "50", "0,00", "50,00"}, {"karta", dzis, "20", "20,00", "30,00"},
        {"karta", wczoraj, "20", "0,00", "50,00"},
    };
    for (const Przypadek& c : nowa) {
        Platnosc_korekty p;
        p.forma = c.forma;
        p.zaplacono = K(c.zaplacono_przed);
        p = Po_zawartosci_nowej(p, K("-50"), c.data, dzis);
        EXPECT_EQ(p.etykieta(), "Do zwrotu:");
        EXPECT_EQ(p.do_zaplaty().tekst(), "50,00");
        EXPECT_EQ(p.zaplacono.tekst(), c.zaplacono) << c.forma << c.data.toStdString();
        EXPECT_EQ(p.pozostaje().tekst(), c.pozostaje) << c.forma << c.data.toStdString();
    }

    // An edit settled in full stays settled; one paid beyond the new amount is cut to it and turns cash.
    Platnosc_korekty e{K("40"), K("40"), "przelew", "2026-12-31"};
    e = Po_zawartosci_edycji(e, K("30"), dzis);
    EXPECT_EQ(e.zaplacono, K("30"));
    EXPECT_EQ(e.forma, "przelew");
    Platnosc_korekty f{K("40"), K("35"), "przelew", "2026-12-31"};
    f = Po_zawartosci_edycji(f, K("30"), dzis);
    EXPECT_EQ(f.zaplacono, K("30"));
    EXPECT_EQ(f.forma, "gotówka");
    EXPECT_EQ(f.termin, dzis);
    Platnosc_korekty g{K("40"), K("10"), "przelew", "2026-12-31"};
    g = Po_zawartosci_edycji(g, K("30"), dzis);
    EXPECT_EQ(g.zaplacono, K("10"));
    EXPECT_EQ(g.forma, "przelew");

    Platnosc_korekty z{K("24,40"), {}, "gotówka", dzis};
    EXPECT_EQ(z.etykieta(), "Do zapłaty:");
    EXPECT_EQ(Zmiana_zaplaty_korekty(z, "").zaplacono, Kwota());
    EXPECT_EQ(Zmiana_zaplaty_korekty(z, "10.12").zaplacono, K("10,12"));
    EXPECT_THROW(Zmiana_zaplaty_korekty(z, "10,129"), msg::Odmowa);
    EXPECT_EQ(Zmiana_zaplaty_korekty(z, "100").zaplacono, K("24,40"));
    EXPECT_THROW(Zmiana_zaplaty_korekty(z, "abc"), msg::Odmowa);
    EXPECT_EQ(Zmiana_formy_korekty(z, "przelew").zaplacono, Kwota());
    EXPECT_EQ(Zmiana_formy_korekty(z, "karta").zaplacono, K("24,40"));

    EXPECT_EQ(Komunikat_korekty("KFS", true, K("100")), "Należy zwrócić klientowi 100,00 zł !");
    EXPECT_EQ(Komunikat_korekty("KFS", false, K("5")), "Należy pobrać od klienta 5,00 zł !");
    EXPECT_EQ(Komunikat_korekty("KFZ", false, K("12,2")), "Należy dopłacić dostawcy 12,20 zł !");
    EXPECT_EQ(Komunikat_korekty("KFZ", true, K("50")), "Należy pobrać od dostawcy 50,00 zł !");
    EXPECT_EQ(Komunikat_korekty("KFZ", true, Kwota()), "");
}

// ------------------------------------------------------------------ with the database

class Korekta : public testdb::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        Proc->IBTransaction1.ensureStarted();
        dzis_ = Data_dzis();
        firma_ = wstaw("insert into L_FIRMY (NAZWA_FI_1) values ('Hotelarz')", "ID_FI");
        towar_ = wstaw(
            "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, JED_TW, STAN_TW) values "
            "('T', 'W', 'Woda', 'szt.', 1)",
            "ID_TW");
        usluga_ =
            wstaw("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, STAN_TW) values ('U', 'N', 'Nocleg', 0)", "ID_TW");
    }
    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"}; }
    static int wstaw(const QString& s, const char* klucz, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s + " returning " + klucz);
        q.bind(p);
        q.execute();
        return int(q.asInt(klucz));
    }
    static void sql(const QString& s, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    static QStringList kolumna(const QString& s, const db::Params& p = {}) {
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0)).trimmed();
        return out;
    }
    static qint64 liczba(const QString& s, const db::Params& p = {}) {
        const QStringList k = kolumna(s, p);
        return k.isEmpty() ? 0 : k[0].toLongLong();
    }
    static QString odmowa(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    static void zatwierdz() {
        Proc->IBTransaction1.commit();
        Proc->IBTransaction1.ensureStarted();
    }
    static void wycofaj() {
        Proc->IBTransaction1.rollback();
        Proc->IBTransaction1.ensureStarted();
    }
    qint64 stan() { return liczba("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = :T", {{"T", towar_}}); }

    // An invoice of one line: quantity of the article at net price jn, rate 'A' 23 % or 'D' 0 %.
    int faktura(const char* typ, int tw, double ilosc, const char* jn, const char* kod = "D", const char* cena = "N") {
        const double vat_p = QString(kod) == "A" ? 23 : 0;
        const Kwota n = Kwota::iloczyn(ilosc, K(jn));
        const Kwota v = Kwota::vat_od_netto(n, vat_p);
        const Kwota jb = K(jn) + Kwota::vat_od_netto(K(jn), vat_p);
        const int id = wstaw(
            "insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, DATA_WST, DATA_SPR, CENA_WST, "
            "WART_NU, WART_VU, WART_BU, NR_ORYGIN) values (:TYP, 2026, 12, 7, '7/2026', :FI, '2026-12-01', "
            "'2026-12-01', :CENA, :N, :V, :B, 'FV-9/12')",
            "ID_DOK",
            {{"TYP", typ},
             {"FI", firma_},
             {"CENA", cena},
             {"N", n.parametr()},
             {"V", v.parametr()},
             {"B", (n + v).parametr()}});
        sql("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, "
            "WART_VU, WART_BU) values (:ID, 1, :TW, :IL, :JN, :JB, :KOD, :VP, :N, :V, :B)",
            {{"ID", id},
             {"TW", tw},
             {"IL", ilosc},
             {"JN", K(jn).parametr()},
             {"JB", jb.parametr()},
             {"KOD", kod},
             {"VP", vat_p},
             {"N", n.parametr()},
             {"V", v.parametr()},
             {"B", (n + v).parametr()}});
        sql("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (:ID, :KOD, :VP, :N, :V, :B)",
            {{"ID", id},
             {"KOD", kod},
             {"VP", vat_p},
             {"N", n.parametr()},
             {"V", v.parametr()},
             {"B", (n + v).parametr()}});
        return id;
    }
    // One more line of invoice fa (net basis): its totals and VAT rows as its save writes them.
    void druga_linia(int fa, int tw, double ilosc, const char* jn, const char* kod) {
        const double vat_p = QString(kod) == "A" ? 23 : 0;
        const Kwota n = Kwota::iloczyn(ilosc, K(jn)), v = Kwota::vat_od_netto(n, vat_p);
        sql("insert into L_POZDOK (ID_DOK, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, "
            "WART_VU, WART_BU) values (:ID, 2, :TW, :IL, :JN, :JB, :KOD, :VP, :N, :V, :B)",
            {{"ID", fa},
             {"TW", tw},
             {"IL", ilosc},
             {"JN", K(jn).parametr()},
             {"JB", (K(jn) + Kwota::vat_od_netto(K(jn), vat_p)).parametr()},
             {"KOD", kod},
             {"VP", vat_p},
             {"N", n.parametr()},
             {"V", v.parametr()},
             {"B", (n + v).parametr()}});
        sql("delete from L_PTU where ID_DOK = :ID", {{"ID", fa}});
        sql("insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) select ID_DOK, KOD_VAT, max(VAT_P), "
            "sum(WART_NU), sum(WART_VU), sum(WART_BU) from L_POZDOK where ID_DOK = :ID group by ID_DOK, KOD_VAT",
            {{"ID", fa}});
        sql("update L_DOKUMENTY set WART_NU = (select sum(WART_N) from L_PTU where ID_DOK = :ID), WART_VU = (select "
            "sum(WART_V) from L_PTU where ID_DOK = :ID2), WART_BU = (select sum(WART_B) from L_PTU where ID_DOK = "
            ":ID3) where ID_DOK = :ID4",
            {{"ID", fa}, {"ID2", fa}, {"ID3", fa}, {"ID4", fa}});
    }
    // The work rows of the invoice with a line's (the first's) after quantity (and net price) changed.
    void zmien(int fa, int kor, double po, const char* cena = nullptr, size_t linia = 0) {
        Stanowisko s = st();
        Wczytaj_korekte(s, fa, kor);
        Pozycja_korekty p{Linie_obszaru(s).at(linia), 1};
        p.Zmiana_ilosci_3(po);
        if (cena) p.Zmiana_ceny_3(cena);
        Zapisz_pozycje_korekty(s, p.l);
    }
    Korekta_do_zapisu korekta(const QString& typ, int fa, const QString& forma, const char* zaplacono) {
        Stanowisko s = st();
        Korekta_do_zapisu k;
        k.typ = typ;
        k.id_faktury = fa;
        k.nr_dok = Przygotuj_nowa_korekte(s, typ, dzis_);
        k.data = k.dzis = k.termin = dzis_;
        k.godz = "10:15";
        k.forma = forma;
        k.zaplacono = K(zaplacono);
        k.odb = "Jan Nowak";
        k.nr_orygin = "KOR-12/26";
        return k;
    }
    Wynik_korekty zapisz(const Korekta_do_zapisu& k, bool ujemne = false) {
        Stanowisko s = st();
        return Zapisz_korekte(s, k, {ujemne, false});
    }
    QStringList wiersze_dokumentu(int id) {
        QStringList w;
        for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_PTU", "L_ZALEG", "L_KASA", "L_KART"})
            w << QString("%1 %2").arg(t).arg(
                liczba(QString("select count(*) from %1 where ID_DOK = :ID").arg(t), {{"ID", id}}));
        return w;
    }

    QString dzis_;
    int firma_ = 0, towar_ = 0, usluga_ = 0;
};

TEST_F(Korekta, WorkRowsHoldBeforeChangeAndAfterAndTheLineMarkSticks) {
    const int fa = faktura("FS", usluga_, 5, "10", "A");
    Stanowisko s = st();
    Wczytaj_korekte(s, fa, 0);
    auto l = Linie_obszaru(s);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].nazwa, "Nocleg");
    EXPECT_EQ(l[0].brutto[0], K("61,50"));
    EXPECT_EQ(l[0].brutto[2], K("61,50"));
    EXPECT_EQ(l[0].zmieniona, 0);

    Pozycja_korekty p{l[0], 1};
    Zapisz_pozycje_korekty(s, p.l);  // unchanged: no mark
    EXPECT_EQ(Linie_obszaru(s)[0].zmieniona, 0);
    p.Zmiana_ilosci_2(-2);
    Zapisz_pozycje_korekty(s, p.l);
    EXPECT_EQ(Linie_obszaru(s)[0].zmieniona, 1);
    EXPECT_DOUBLE_EQ(Linie_obszaru(s)[0].ilosc[2], 3);
    p.Zmiana_ilosci_2(0);  // back to the values before: the mark stays
    Zapisz_pozycje_korekty(s, p.l);
    EXPECT_EQ(Linie_obszaru(s)[0].zmieniona, 1);

    EXPECT_EQ(odmowa([&] { p.Zmiana_kodu_vat_3(s, "Q"); }), Zla_stawka_vat);
    EXPECT_EQ(p.l.kod_vat[2], "A");
    p.Zmiana_kodu_vat_3(s, "b");
    EXPECT_EQ(p.l.kod_vat[2], "B");
    EXPECT_EQ(p.l.brutto[2], K("54"));
}

// A sales correction lowering the invoice by 100,00 paid back in cash; a card cannot take a refund.
TEST_F(Korekta, SalesRefundInCashAndNoneToACard) {
    const int fa = faktura("FS", usluga_, 2, "100");
    zmien(fa, 0, 1);

    Korekta_do_zapisu k = korekta(Typ_kfs, fa, "karta", "0");
    EXPECT_EQ(odmowa([&] { zapisz(k); }), Zwrot_na_karte);
    k.forma = "czek";
    EXPECT_EQ(odmowa([&] { zapisz(k); }), Forma_spoza_listy);
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), 0);

    k.forma = "gotówka";
    k.zaplacono = K("100");
    const Wynik_korekty w = zapisz(k);
    EXPECT_EQ(w.komunikat, "Należy zwrócić klientowi 100,00 zł !");
    EXPECT_EQ(w.caly_nr, QString("%1/%2").arg(k.nr_dok).arg(dzis_.left(4)));
    EXPECT_EQ(kolumna("select WART_BU from L_DOKUMENTY where ID_DOK = :ID", {{"ID", w.id_dok}}),
              QStringList{"-100.00"});
    EXPECT_EQ(kolumna("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", w.id_dok}}),
              QStringList{"Z 0.00"});
    EXPECT_EQ(
        kolumna("select TYP_DK || ' ' || WART || ' ' || TYTUL from L_KASA where ID_DOK = :ID", {{"ID", w.id_dok}}),
        QStringList{"KW 100.00 Zapłata do dokumentu KFS nr " + w.caly_nr});
    EXPECT_EQ(kolumna("select KOD_VAT || ' ' || WART_B from L_PTU where ID_DOK = :ID", {{"ID", w.id_dok}}),
              QStringList{"D -100.00"});
    EXPECT_EQ(liczba("select KFS from LOCK where KOMP = 'TESTKOMP'"), 0);

    // The payment history lists the correction's cash rows under its heading.
    Stanowisko s = st();
    const Historia_platnosci h = Platnosci_dokumentu(s, w.id_dok);
    EXPECT_EQ(h.naglowek, "KFS " + w.caly_nr + "       Wartość: -100,00 zł");
    ASSERT_EQ(h.wiersze.size(), 1u);
    EXPECT_EQ(h.wiersze[0].typ, "KW");

    // Read back, the lines show the same before, change and after.
    Wczytaj_korekte(s, fa, w.id_dok);
    const auto l = Linie_obszaru(s);
    EXPECT_EQ(l[0].zmieniona, 1);
    EXPECT_DOUBLE_EQ(l[0].ilosc[1], -1);
    EXPECT_EQ(l[0].brutto[2], K("100"));
    const Dane_korekty d = Czytaj_korekte(s, w.id_dok);
    EXPECT_EQ(d.faktura.caly_nr, "7/2026");
    EXPECT_EQ(d.forma, "gotówka");
    EXPECT_EQ(d.brutto, K("-100"));
}

// The totals saved come from the lines, not from what the dialog last showed: a correction saved
// without changing a line is worth nothing and pays nothing.
TEST_F(Korekta, TotalsAndPaymentFollowTheLines) {
    const int fa = faktura("FS", usluga_, 1, "10", "A");
    Stanowisko s = st();
    Wczytaj_korekte(s, fa, 0);
    Korekta_do_zapisu k = korekta(Typ_kfs, fa, "gotówka", "50");
    const Wynik_korekty w = zapisz(k);
    EXPECT_EQ(w.brutto, Kwota());
    EXPECT_EQ(w.zaplacono, Kwota());
    EXPECT_EQ(w.komunikat, "");
    EXPECT_EQ(liczba("select count(*) from L_KASA"), 0);
    EXPECT_EQ(liczba("select count(*) from L_POZDOK where ID_DOK = :ID", {{"ID", w.id_dok}}), 0);

    // Raising by 24,40 by transfer: a receivable, nothing paid.
    zmien(fa, 0, 3);
    Korekta_do_zapisu p = korekta(Typ_kfs, fa, "przelew", "0");
    const Wynik_korekty v = zapisz(p);
    EXPECT_EQ(v.brutto, K("24,60"));
    EXPECT_EQ(kolumna("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", v.id_dok}}),
              QStringList{"N 24.60"});
    EXPECT_EQ(liczba("select count(*) from L_KASA"), 0);
}

// Raising the quantity sold beyond the stock: refused when negative stock is forbidden, else the
// stock goes below zero; deleting the correction puts it back with all its rows gone.
TEST_F(Korekta, SalesStockAndDelete) {
    const int fa = faktura("FS", towar_, 3, "10");
    zmien(fa, 0, 5);
    Korekta_do_zapisu k = korekta(Typ_kfs, fa, "karta", "20");
    k.nr_karty = "4111";
    zatwierdz();
    const QStringList przed = kolumna("select count(*) from L_DOKUMENTY");
    EXPECT_EQ(odmowa([&] { zapisz(k); }), Komunikat_brak_towaru);
    wycofaj();
    EXPECT_EQ(kolumna("select count(*) from L_DOKUMENTY"), przed);
    EXPECT_EQ(stan(), 1);

    zmien(fa, 0, 5);
    const Wynik_korekty w = zapisz(k, true);
    EXPECT_EQ(stan(), -1);
    EXPECT_EQ(kolumna("select WART || ' ' || NR_KARTY from L_KART where ID_DOK = :ID", {{"ID", w.id_dok}}),
              QStringList{"20.00 4111"});
    EXPECT_EQ(w.komunikat, "Należy pobrać od klienta 20,00 zł !");

    // An edit refused for stock leaves the stock as it was; an allowed one moves it by the difference.
    zmien(fa, w.id_dok, 6);
    Stanowisko s = st();
    k.forma = "przelew";
    k.zaplacono = Kwota();
    zatwierdz();
    EXPECT_EQ(odmowa([&] { Popraw_korekte(s, w.id_dok, k, {false, false}); }), Komunikat_brak_towaru);
    wycofaj();
    EXPECT_EQ(stan(), -1);
    zmien(fa, w.id_dok, 4);
    const Wynik_korekty e = Popraw_korekte(s, w.id_dok, k, {false, false});
    EXPECT_EQ(e.brutto, K("10"));
    EXPECT_EQ(stan(), 0);
    EXPECT_EQ(liczba("select count(*) from L_KART where ID_DOK = :ID", {{"ID", w.id_dok}}), 0);
    EXPECT_EQ(
        kolumna("select NR_FO || ' ' || ZAP || ' ' || DOZAP from L_DOKUMENTY where ID_DOK = :ID", {{"ID", w.id_dok}}),
        QStringList{"2 0.00 10.00"});

    ASSERT_TRUE(Usun_wiersze(s, Typ_kfs, w.id_dok));
    EXPECT_EQ(stan(), 1);
    EXPECT_EQ(wiersze_dokumentu(w.id_dok),
              (QStringList{"L_DOKUMENTY 0", "L_POZDOK 0", "L_PTU 0", "L_ZALEG 0", "L_KASA 0", "L_KART 0"}));
}

// Another workstation's save holds the good of the corrected line: the correction's save and its
// deletion wait their turn; let go inside the wait they go through, held past it they are refused
// naming the good and write nothing.
TEST_F(Korekta, SaveAndDeleteWaitForTheGoodsAnotherSaveHolds) {
    const int fa = faktura("FS", towar_, 3, "10");
    const auto czekanie = Czekanie_na_towary;
    Czekanie_na_towary = std::chrono::milliseconds(400);
    struct Przypadek {
        const char* opis;
        int puszcza_ms;
        bool zapisana;
    };
    const Przypadek przypadki[] = {{"let go inside the wait", 100, true}, {"held past the wait", 800, false}};
    int id = 0;
    for (const bool usuniecie : {false, true})
        for (int i = 0; i < 2; ++i) {
            // The deletion is refused first, then goes through.
            const Przypadek& p = przypadki[usuniecie ? 1 - i : i];
            SCOPED_TRACE(std::string(p.opis) + (usuniecie ? " (delete)" : " (save)"));
            Korekta_do_zapisu k;
            if (!usuniecie) {
                zmien(fa, 0, 2 - i);
                k = korekta(Typ_kfs, fa, "przelew", "0");
            }
            zatwierdz();
            const qint64 przed = stan();
            db::Connection druga;
            druga.attach(testdb::localParams(path));
            db::Transaction t(druga);
            db::Query blokada(druga, t);
            blokada.setSql("update L_TOWARY set STAN_TW = STAN_TW where ID_TW = :T");
            blokada.bind("T", towar_);
            blokada.execute();
            std::thread puszczajacy([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(p.puszcza_ms));
                t.rollback();
            });
            QString o;
            try {
                o = odmowa([&] {
                    if (usuniecie) {
                        Stanowisko s = st();
                        Usun_wiersze(s, Typ_kfs, id);
                    } else {
                        id = zapisz(k).id_dok;
                    }
                });
            } catch (const db::Error& e) {
                o = "database: " + e.message();  // never for the user: a fault
            }
            puszczajacy.join();
            druga.detach();
            if (p.zapisana) {
                EXPECT_EQ(o, "");
                zatwierdz();
                EXPECT_EQ(stan(), przed + (usuniecie ? -1 : 1));
            } else {
                EXPECT_EQ(o, Komunikat_towar_zajety("Woda"));
                wycofaj();
                EXPECT_EQ(stan(), przed);
            }
        }
    Czekanie_na_towary = czekanie;
}

// An edit rewrites the correction's own card row; a card settlement of its open item booked
// later, already settled with the bank, stays.
TEST_F(Korekta, EditKeepsALaterCardSettlement) {
    const int fa = faktura("FS", usluga_, 1, "10");
    zmien(fa, 0, 3);
    Korekta_do_zapisu k = korekta(Typ_kfs, fa, "karta", "5");
    k.nr_karty = "4111";
    const int id = zapisz(k).id_dok;
    sql("insert into L_KART (ID_DOK, WART, NR_KARTY, ARCH) values (:ID, 15, 'BANK', 'T')", {{"ID", id}});

    zmien(fa, id, 4);
    k.nr_karty = "4222";
    k.zaplacono = K("20");  // as the form shows it: the card's 5,00 and the later 15,00
    Stanowisko s = st();
    Popraw_korekte(s, id, k, {false, false});
    EXPECT_EQ(kolumna("select NR_KARTY || ' ' || WART || ' ' || ARCH || ' ' || Z_DOK from L_KART where ID_DOK = :ID "
                      "order by ID_PL",
                      {{"ID", id}}),
              (QStringList{"4222 5.00 N T", "BANK 15.00 T N"}));  // the own row keeps its key
    EXPECT_EQ(Czytaj_korekte(s, id).nr_karty, "4222");
}

// Another workstation between the edit form's opening and its save: a payment booked on the
// correction, its own payment deleted, or the correction deleted refuses the save of a sales and a
// purchase correction alike, and nothing is written.
TEST_F(Korekta, AnEditSavedAfterItsPaymentsOrItsCorrectionChangedIsRefused) {
    Proc->IBTransaction1.commit();
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    struct Przypadek {
        const char* opis;
        const char* sql;
        const char* odmowa;
    };
    const Przypadek przypadki[] = {
        {"a later payment booked",
         "insert into L_KASA (ID_DOK, TYP_DK, DATA, CALY_NR_DK, WART) values (:D, 'BP', '2026-12-05', '8/2026', 1)",
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BP 8/2026: otwórz go ponownie."},
        {"its own payment deleted", "delete from L_KASA where ID_DOK = :D",
         "Z dokumentu usunięto w międzyczasie zapłatę K"},
        {"the correction deleted", "delete from L_DOKUMENTY where ID_DOK = :D",
         "Dokument nie istnieje - został usunięty na innym stanowisku !"},
    };
    for (const char* typ : {"KFS", "KFZ"})
        for (const Przypadek& c : przypadki) {
            SCOPED_TRACE(QString("%1, %2").arg(typ, c.opis).toStdString());
            const bool kfz = QString(typ) == Typ_kfz;
            const int fa = kfz ? faktura("FZ", towar_, 5, "10", "A") : faktura("FS", usluga_, 1, "10");
            zmien(fa, 0, kfz ? 6 : 3);
            Korekta_do_zapisu k = korekta(typ, fa, "gotówka", "5");
            const int id = zapisz(k).id_dok;
            Proc->IBTransaction1.commit();
            // The form opens.
            {
                Stanowisko s = st();
                Proc->IBTransaction1.ensureStarted();
                Czytaj_dokument_formularza(s, k.odczyt, id);
                zmien(fa, id, kfz ? 6 : 3);
                Proc->IBTransaction1.commit();
            }
            {
                db::Transaction t(inny);
                db::Query q(inny, t);
                q.setSql(c.sql);
                q.bind({{"D", id}});
                q.execute();
                t.commit();
            }
            const QStringList przed = wiersze_dokumentu(id) + wiersze_dokumentu(fa);
            Proc->IBTransaction1.commit();
            Stanowisko s = st();
            EXPECT_TRUE(odmowa([&] {
                            Popraw_korekte(s, id, k, {true, false});
                        }).startsWith(c.odmowa))
                << odmowa([&] {
                       Popraw_korekte(s, id, k, {true, false});
                   }).toStdString();
            Proc->IBTransaction1.rollback();
            EXPECT_EQ(wiersze_dokumentu(id) + wiersze_dokumentu(fa), przed);
            Proc->IBTransaction1.commit();
        }
    inny.detach();
}

TEST_F(Korekta, PurchaseCorrections) {
    const int fa = faktura("FZ", towar_, 5, "10", "A");
    // Raising by 12,20 by transfer: a payable, no cash row, no message.
    zmien(fa, 0, 6);
    Korekta_do_zapisu k = korekta(Typ_kfz, fa, "przelew", "0");
    k.data = "2025-12-30";  // the full number follows the correction date, the year the day of entry
    const Wynik_korekty w = zapisz(k);
    EXPECT_EQ(w.caly_nr, QString("%1/2025").arg(k.nr_dok));
    EXPECT_EQ(kolumna("select ROK || ' ' || WART_BU || ' ' || NR_ORYGIN || ' ' || CENA_WST from L_DOKUMENTY "
                      "where ID_DOK = :ID",
                      {{"ID", w.id_dok}}),
              QStringList{dzis_.left(4) + " 12.30 KOR-12/26 N"});
    EXPECT_EQ(kolumna("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", w.id_dok}}),
              QStringList{"Z 12.30"});
    EXPECT_EQ(liczba("select count(*) from L_KASA"), 0);
    EXPECT_EQ(w.komunikat, "");
    EXPECT_EQ(stan(), 2);

    // In cash, one more on top of the first: a cash-out row titled with the supplier's number.
    zmien(fa, 0, 7);
    Korekta_do_zapisu g = korekta(Typ_kfz, fa, "gotówka", "12,30");
    const Wynik_korekty wg = zapisz(g);
    EXPECT_EQ(
        kolumna("select TYP_DK || ' ' || WART || ' ' || TYTUL from L_KASA where ID_DOK = :ID", {{"ID", wg.id_dok}}),
        QStringList{"KW 12.30 Zapłata do dokumentu KFZ nr KOR-12/26"});
    EXPECT_EQ(wg.komunikat, "Należy dopłacić dostawcy 12,30 zł !");

    // Lowering by 4: the supplier pays back; lowering by more than the stock holds is refused.
    zmien(fa, 0, 3);
    Korekta_do_zapisu z = korekta(Typ_kfz, fa, "gotówka", "49,20");
    zatwierdz();
    EXPECT_EQ(odmowa([&] { zapisz(z); }), Komunikat_brak_towaru);
    wycofaj();
    EXPECT_EQ(stan(), 3);
    sql("update L_TOWARY set STAN_TW = 10 where ID_TW = :T", {{"T", towar_}});
    zmien(fa, 0, 3);
    const Wynik_korekty wz = zapisz(z);
    EXPECT_EQ(kolumna("select TYP_NZ from L_ZALEG where ID_DOK = :ID", {{"ID", wz.id_dok}}), QStringList{"N"});
    EXPECT_EQ(kolumna("select TYP_DK || ' ' || WART from L_KASA where ID_DOK = :ID", {{"ID", wz.id_dok}}),
              QStringList{"KP 49.20"});
    EXPECT_EQ(wz.komunikat, "Należy pobrać od dostawcy 49,20 zł !");
    EXPECT_EQ(stan(), 6);

    Stanowisko s = st();
    ASSERT_TRUE(Usun_wiersze(s, Typ_kfz, wz.id_dok));
    EXPECT_EQ(stan(), 10);
}

// Every road of a correction that takes stock down, with negative stock off: a sales correction
// selling more (new, edited), a sales correction's return deleted after the goods went, a purchase
// correction taking back (new, edited), a purchase correction's raise deleted after the goods went.
// Each stops at what is left, refused in Polish with nothing written; with negative stock allowed
// each goes through and the stock falls below zero.
TEST_F(Korekta, EveryRoadOfACorrectionThatTakesStockDownStopsAtZero) {
    enum Akcja { Nowa, Edycja, Usuniecie };
    struct Przypadek {
        const char* opis;
        QString typ;
        double faktura;     // the invoice's quantity
        qint64 stan;        // the stock before the first correction
        double pierwsza;    // the first correction's quantity after (< 0: none)
        qint64 stan_potem;  // the stock after what was issued or taken since
        Akcja akcja;
        double po;  // the new or edited correction's quantity after
        QString komunikat;
    };
    const Przypadek przypadki[] = {
        {"sold more", Typ_kfs, 3, 1, -1, 1, Nowa, 5, Komunikat_brak_towaru},
        {"edited to sell more", Typ_kfs, 3, 5, 5, 1, Edycja, 7, Komunikat_brak_towaru},
        {"a return deleted", Typ_kfs, 3, 0, 1, 1, Usuniecie, 0, Komunikat_usuniecie_zwrotu_ponizej_zera},
        {"taken back", Typ_kfz, 5, 2, -1, 2, Nowa, 2, Komunikat_brak_towaru},
        {"edited to take back more", Typ_kfz, 5, 10, 4, 1, Edycja, 2, Komunikat_brak_towaru},
        {"a raise deleted", Typ_kfz, 5, 0, 7, 1, Usuniecie, 0, Komunikat_usuniecie_ponizej_zera},
    };
    const QString przed = Ujemne_stany;
    for (const Przypadek& p : przypadki)
        for (const bool ujemne : {false, true}) {
            SCOPED_TRACE(std::string(p.opis) + (ujemne ? " (negative allowed)" : ""));
            Ujemne_stany = ujemne ? "T" : "N";
            sql("update L_TOWARY set STAN_TW = :S where ID_TW = :T", {{"S", p.stan}, {"T", towar_}});
            const int fa = faktura(p.typ == Typ_kfs ? "FS" : "FZ", towar_, p.faktura, "10");
            int kor = 0;
            if (p.pierwsza >= 0) {
                zmien(fa, 0, p.pierwsza);
                kor = zapisz(korekta(p.typ, fa, "przelew", "0")).id_dok;
            }
            sql("update L_TOWARY set STAN_TW = :S where ID_TW = :T", {{"S", p.stan_potem}, {"T", towar_}});
            zatwierdz();
            const QString wiersze =
                "select count(*) || ' ' || coalesce(sum(P.ILOSC), 0) from L_POZDOK P join"
                " L_DOKUMENTY D on D.ID_DOK = P.ID_DOK where D.TYP_DOK in ('KFS', 'KFZ')";
            const QStringList dokumenty = kolumna(wiersze);
            Stanowisko s = st();
            const QString w = odmowa([&] {
                if (p.akcja == Usuniecie) {
                    Usun_wiersze(s, p.typ, kor);
                    return;
                }
                zmien(fa, kor, p.po);
                Korekta_do_zapisu k = korekta(p.typ, fa, "przelew", "0");
                if (p.akcja == Nowa)
                    Zapisz_korekte(s, k, {ujemne, false});
                else
                    Popraw_korekte(s, kor, k, {ujemne, false});
            });
            if (ujemne) {
                EXPECT_EQ(w, "");
                EXPECT_EQ(stan(), -1);
            } else {
                EXPECT_EQ(w, p.komunikat);
                wycofaj();
                EXPECT_EQ(stan(), p.stan_potem);
                EXPECT_EQ(kolumna(wiersze), dokumenty);
            }
            for (const char* t : {"L_KASA", "L_ZALEG", "L_PTU", "L_POZDOK", "L_DOKUMENTY"})
                sql(QString("delete from %1").arg(t));
            zatwierdz();
        }
    Ujemne_stany = przed;
}

// A number taken meanwhile is refused at save.
TEST_F(Korekta, NumberCheckedAgainAtSave) {
    const int fa = faktura("FS", usluga_, 1, "10");
    Korekta_do_zapisu k = korekta(Typ_kfs, fa, "przelew", "0");
    Stanowisko s = st();
    Wczytaj_korekte(s, fa, 0);
    zapisz(k);
    Wczytaj_korekte(s, fa, 0);
    EXPECT_EQ(odmowa([&] { zapisz(k); }), "Dokument KFS o takim numerze już istnieje !!!");
}

// Two workstations saving corrections at once never share a number (each corrects an invoice of
// its own: two corrections of one invoice at once are the chain's test).
TEST_F(Korekta, TwoWorkstationsNeverShareANumber) {
    const int fa_a = faktura("FS", usluga_, 1, "10"), fa_b = faktura("FS", usluga_, 1, "10");
    Proc->IBTransaction1.commit();
    std::atomic<int> saved{0}, refused{0};
    auto worker = [&](const QString& komp, int fa) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", komp, "N"};
            for (int i = 0; i < 40; ++i) {
                try {
                    tr.ensureStarted();
                    Korekta_do_zapisu k;
                    k.typ = Typ_kfs;
                    k.id_faktury = fa;
                    k.nr_dok = Przygotuj_nowa_korekte(s, Typ_kfs, dzis_);
                    tr.commit();
                    tr.ensureStarted();
                    k.data = k.dzis = k.termin = dzis_;
                    k.forma = "gotówka";
                    Wczytaj_korekte(s, fa, 0);
                    Pozycja_korekty p{Linie_obszaru(s).at(0), 1};
                    p.Zmiana_ilosci_2(1);
                    Zapisz_pozycje_korekty(s, p.l);
                    k.zaplacono = K("10");
                    Zapisz_korekte(s, k, {true, false});
                    tr.commit();
                    ++saved;
                } catch (const msg::Odmowa&) {
                    tr.rollback();
                    ++refused;
                } catch (const db::Error&) {
                    tr.rollback();
                    ++refused;
                }
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    };
    std::thread a(worker, "STAN_A", fa_a);
    std::thread b(worker, "STAN_B", fa_b);
    a.join();
    b.join();
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(saved + refused, 80);
    EXPECT_GT(saved.load(), 60);
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), saved.load());
    EXPECT_EQ(liczba("select count(distinct NR_DOK) from L_DOKUMENTY where TYP_DOK = 'KFS'"), saved.load());
    EXPECT_EQ(liczba("select count(distinct NR_DK) from L_KASA"), saved.load());
}

// A refund is first set off against what the invoice still has open: an unpaid transfer invoice of
// 480,00 lowered by 120,00 leaves the company owing 360,00 and nothing to refund; one paid 400,00
// gets back only the 40,00 paid beyond the new amount. The invoice's form is the one proposed.
TEST_F(Korekta, RefundIsSetOffAgainstTheInvoicesOpenItem) {
    struct Przypadek {
        const char* opis;
        const char* zaplacone;  // paid on the invoice before the correction
        const char* forma;
        const char* zaplacono;  // the correction's "Zapłacono:"
        const char* faktura_otwarta;
        const char* kasa;  // the correction's own cash rows
    };
    const Przypadek przypadki[] = {
        {"unpaid", "0", "przelew", "0", "360.00", ""},
        {"partly paid, refund in cash", "400", "gotówka", "40", "0.00", "KW 40.00"},
        {"partly paid, refund owed", "400", "przelew", "0", "0.00", ""},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const int fa = faktura("FS", usluga_, 4, "120");
        sql("update L_DOKUMENTY set NR_FO = 2 where ID_DOK = :ID", {{"ID", fa}});
        sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, WART_POCZ, DATA_ZAP) values (:ID, 'N', 480, 480, :D)",
            {{"ID", fa}, {"D", dzis_}});
        if (K(c.zaplacone) > Kwota()) {
            sql("insert into L_KASA (ID_DOK, TYP_DK, DATA, ROK, NR_DK, WART) values (:ID, 'BP', :D, 2026, 90, :W)",
                {{"ID", fa}, {"D", dzis_}, {"W", K(c.zaplacone).parametr()}});
            sql("update L_ZALEG set WART_ZAL = 480 - :W where ID_DOK = :ID",
                {{"ID", fa}, {"W", K(c.zaplacone).parametr()}});
        }
        zatwierdz();
        {
            Stanowisko s = st();
            const Faktura_korygowana f = Czytaj_fakture_korygowana(s, fa, Typ_kfs);
            EXPECT_EQ(f.forma, "przelew");
            EXPECT_EQ(f.otwarte, K("480") - K(c.zaplacone));
        }
        zmien(fa, 0, 3);
        const Wynik_korekty w = zapisz(korekta(Typ_kfs, fa, c.forma, c.zaplacono));
        zatwierdz();
        EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", fa}}).value(0), c.faktura_otwarta);
        EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", w.id_dok}}).value(0),
                  QString(c.kasa).isEmpty() && K(c.zaplacone) > Kwota() ? "40.00" : "0.00");
        EXPECT_EQ(kolumna("select TYP_DK || ' ' || WART from L_KASA where ID_DOK = :ID", {{"ID", w.id_dok}}).join(" "),
                  c.kasa);
        // Deleting the correction opens the invoice's item again.
        Stanowisko s = st();
        Usun_wiersze(s, Typ_kfs, w.id_dok, 0);
        zatwierdz();
        EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", fa}}).value(0),
                  (K("480") - K(c.zaplacone)).tekst().replace(',', '.').remove(' '));
    }
}

// A receipt of two nights at 123,00 by transfer, paid 0 or 200,00 on its item; an invoice made from
// it; a correction of the invoice to one night. Hand-computed: the invoice has no item of its own
// and the receipt's carries its payments; the correction's -123,00 is set off against that item
// (246,00 - paid - 123,00, down to 0) and what it exceeds is owed to the client on the correction;
// its delete opens the receipt's item again. While the invoice stands the receipt is neither
// corrected nor deleted, and while its correction stands the invoice is neither edited nor
// deleted: refused, nothing written. The invoice deleted, the receipt is its own again.
TEST_F(Korekta, AnInvoiceMadeFromAReceiptAndItsCorrectionAgreeWithTheReceipt) {
    struct Przypadek {
        const char* zaplacono;   // paid on the receipt's item before the invoice
        const char* paragon_po;  // the receipt's item after the correction
        const char* korekta_po;  // the correction's own item
    };
    const Przypadek przypadki[] = {
        {"0", "123.00", "0.00"},
        {"200", "0.00", "77.00"},
    };
    int nr = 0;
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.zaplacono);
        Stanowisko s = st();
        const auto otwarte = [&](int id) {
            return kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", id}}).value(0);
        };
        const auto stan_dokumentow = [&] {
            return kolumna(
                "select D.TYP_DOK || ' ' || D.WART_BU || ' ' || coalesce(Z.WART_ZAL, '-') || ' ' ||"
                " (select count(*) from L_POZDOK P where P.ID_DOK = D.ID_DOK) from L_DOKUMENTY D left"
                " join L_ZALEG Z on Z.ID_DOK = D.ID_DOK order by D.ID_DOK");
        };
        // The receipt, as its form saves it.
        sql("delete from TEMP_01 where KOMP = 'TESTKOMP'");
        sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_VU,"
            " WART_BU) values ('TESTKOMP', 1, :TW, 2, 100, 123, 'A', 23, 200, 46, 246)",
            {{"TW", usluga_}});
        Naglowek_paragonu n;
        n.nr = QString::number(++nr);
        n.data_spr = n.termin = dzis_;
        n.forma = "przelew";
        const int pa = Zapisz_nowy_paragon(s, n, {}, dzis_).id_dok;
        if (K(c.zaplacono) > Kwota()) {
            sql("insert into L_KASA (ID_DOK, TYP_DK, DATA, ROK, NR_DK, WART) values (:ID, 'BP', :D, 2026, 90, :W)",
                {{"ID", pa}, {"D", dzis_}, {"W", K(c.zaplacono).parametr()}});
            sql("update L_ZALEG set WART_ZAL = WART_ZAL - :W where ID_DOK = :ID",
                {{"ID", pa}, {"W", K(c.zaplacono).parametr()}});
        }
        zatwierdz();
        const QString pierwotnie = (K("246") - K(c.zaplacono)).tekst().replace(',', '.').remove(' ');
        EXPECT_EQ(otwarte(pa), pierwotnie);

        // The invoice made from it.
        Nowa_faktura f;
        f.nr_dok = Przygotuj_nowa_fakture(s, dzis_);
        Paragon_do_faktury(s, pa);
        const Paragon_faktury r = Wczytaj_paragon_do_faktury(s, pa);
        f.data = f.dzis = f.termin = dzis_;
        f.godz = "10:15";
        f.id_fi = firma_;
        f.forma = r.forma;
        f.z_paragonu = {pa, r.data_sprzedazy, r.odcisk};
        const int fa = Zapisz_fakture(s, f, {}).id_dok;
        zatwierdz();
        EXPECT_EQ(kolumna("select WART_BU || ' ' || STATUS || ' ' || ID_KOR from L_DOKUMENTY where ID_DOK = :ID",
                          {{"ID", fa}}),
                  QStringList{QString("246.00 P %1").arg(pa)});
        EXPECT_EQ(otwarte(fa), "");
        EXPECT_EQ(otwarte(pa), pierwotnie);

        // The receipt is its invoice's now.
        QStringList przed = stan_dokumentow();
        EXPECT_EQ(odmowa([&] { Czytaj_paragon_do_poprawy(s, pa); }), Paragon_z_faktura_popraw);
        Wczytaj_pozycje_paragonu(s, pa);
        EXPECT_EQ(odmowa([&] { Zapisz_poprawiony_paragon(s, pa, n); }), Paragon_z_faktura_popraw);
        wycofaj();
        EXPECT_EQ(odmowa([&] { Usun_paragon(s, pa); }), Paragon_z_faktura_usun);
        wycofaj();
        EXPECT_EQ(stan_dokumentow(), przed);

        // Its correction to one night.
        zmien(fa, 0, 1);
        const Wynik_korekty w = zapisz(korekta(Typ_kfs, fa, "przelew", "0"));
        zatwierdz();
        EXPECT_EQ(w.brutto, K("-123"));
        EXPECT_EQ(otwarte(pa), c.paragon_po);
        EXPECT_EQ(otwarte(w.id_dok), c.korekta_po);
        EXPECT_EQ(otwarte(fa), "");
        przed = stan_dokumentow();
        EXPECT_EQ(odmowa([&] { Przygotuj_edycje_faktury(s, fa); }), Korekta_nie_modyfikowac);
        EXPECT_EQ(odmowa([&] { Usun_fakture(s, fa); }), Korekta_nie_usunac);
        wycofaj();
        EXPECT_EQ(stan_dokumentow(), przed);

        // The correction deleted, the receipt's item is as before it; then the invoice goes.
        ASSERT_TRUE(Usun_wiersze(s, Typ_kfs, w.id_dok));
        zatwierdz();
        EXPECT_EQ(otwarte(pa), pierwotnie);
        Usun_fakture(s, fa);
        zatwierdz();
        EXPECT_EQ(otwarte(pa), pierwotnie);
        EXPECT_NO_THROW(Czytaj_paragon_do_poprawy(s, pa));
        for (const char* t : {"L_KASA", "L_ZALEG", "L_PTU", "L_POZDOK", "L_DOKUMENTY"})
            sql(QString("delete from %1").arg(t));
        zatwierdz();
    }
}

// Corrections of one invoice in a row, up and down, paid and refunded: each begins from what the
// ones before it left (on its form, in its stored lines and on its printout), and together they
// change the invoice by the hand-computed amount. The invoice: line 1 two nights at 100,00 net
// (23 %), line 2 one item at 10,00 net (0 %), 256,00 gross.
TEST_F(Korekta, CorrectionsInARowBeginWhereTheOnesBeforeLeft) {
    struct Krok {
        size_t linia;              // the line changed (0, 1)
        double po;                 // its quantity after
        const char* forma;         // the correction's payment form
        const char* zaplacono;     // its "Zapłacono:" (capped by what is due)
        double przed;              // the line's quantity before, as the corrections before left it
        const char* przed_brutto;  // the invoice's gross before
        const char* zmiana;        // the gross change saved
    };
    struct Lancuch {
        const char* opis;
        const char* typ;
        const char* zaplacone;  // paid on the invoice beforehand
        std::vector<Krok> kroki;
        const char* suma;     // all changes together
        const char* otwarte;  // what the invoice has open at the end
        const char* kasa;     // the corrections' own cash rows
    };
    const Lancuch lancuchy[] = {
        {"paid 100,00, lowered twice: set off, then refunded",
         "FS",
         "100",
         {{0, 1, "przelew", "0", 2, "256,00", "-123,00"}, {0, 0, "gotówka", "1000", 1, "133,00", "-123,00"}},
         "-246,00",
         "0.00",
         "KW 90.00"},
        {"unpaid, up and down on both lines",
         "FS",
         "0",
         {{1, 3, "przelew", "0", 1, "256,00", "20,00"},
          {0, 1, "przelew", "0", 2, "276,00", "-123,00"},
          {1, 0, "przelew", "0", 3, "153,00", "-30,00"}},
         "-133,00",
         "103.00",
         ""},
        {"purchase up, down and up in cash",
         "FZ",
         "0",
         {{0, 3, "przelew", "0", 2, "256,00", "123,00"},
          {0, 1, "przelew", "0", 3, "379,00", "-246,00"},
          {1, 2, "gotówka", "10", 1, "133,00", "10,00"}},
         "-113,00",
         "10.00",
         "KW 10.00"},
    };
    for (const Lancuch& c : lancuchy) {
        SCOPED_TRACE(c.opis);
        const QString typ = QString(c.typ) == "FS" ? Typ_kfs : Typ_kfz;
        const int fa = faktura(c.typ, usluga_, 2, "100", "A");
        druga_linia(fa, usluga_, 1, "10", "D");
        sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, WART_POCZ, DATA_ZAP) values (:ID, :T, 256 - :Z, 256, :D)",
            {{"ID", fa}, {"T", typ == Typ_kfs ? "N" : "Z"}, {"Z", K(c.zaplacone).parametr()}, {"D", dzis_}});
        if (K(c.zaplacone) > Kwota())
            sql("insert into L_KASA (ID_DOK, TYP_DK, DATA, ROK, NR_DK, WART) values (:ID, 'BP', :D, 2026, 90, :W)",
                {{"ID", fa}, {"D", dzis_}, {"W", K(c.zaplacone).parametr()}});
        zatwierdz();
        std::vector<int> korekty;
        for (const Krok& k : c.kroki) {
            SCOPED_TRACE(korekty.size() + 1);
            Stanowisko s = st();
            Wczytaj_korekte(s, fa, 0);
            const Linia_korekty przed = Linie_obszaru(s).at(k.linia);
            EXPECT_DOUBLE_EQ(przed.ilosc[0], k.przed);
            EXPECT_EQ(przed.ilosc[2], przed.ilosc[0]);
            EXPECT_EQ(Czytaj_fakture_korygowana(s, fa, typ).brutto.tekst(), k.przed_brutto);
            EXPECT_EQ(Pokaz_sumy_korekty(s, 1).brutto[Sumy_korekty::Przed].tekst(), k.przed_brutto);
            zmien(fa, 0, k.po, nullptr, k.linia);
            const Wynik_korekty w = zapisz(korekta(typ, fa, k.forma, k.zaplacono));
            zatwierdz();
            EXPECT_EQ(w.brutto.tekst(), k.zmiana);
            korekty.push_back(w.id_dok);
            // Read back, the stored correction shows the same before and after.
            Wczytaj_korekte(s, fa, w.id_dok);
            const Linia_korekty zapisana = Linie_obszaru(s).at(k.linia);
            EXPECT_DOUBLE_EQ(zapisana.ilosc[0], k.przed);
            EXPECT_DOUBLE_EQ(zapisana.ilosc[2], k.po);
            const Sumy_korekty sumy = Pokaz_sumy_korekty(s, 1);
            EXPECT_EQ(sumy.brutto[Sumy_korekty::Przed].tekst(), k.przed_brutto);
            EXPECT_EQ(sumy.brutto[Sumy_korekty::Korekta].tekst(), k.zmiana);
            EXPECT_EQ(Czytaj_korekte(s, w.id_dok).faktura.brutto.tekst(), k.przed_brutto);
        }
        QStringList id;
        for (int k : korekty) id << QString::number(k);
        const QString w = " where ID_DOK in (" + id.join(", ") + ")";
        EXPECT_EQ(Kwota::z_tekstu(kolumna("select sum(WART_BU) from L_DOKUMENTY" + w).value(0)).tekst(), c.suma);
        EXPECT_EQ(Kwota::z_tekstu(kolumna("select sum(WART_B) from L_PTU" + w).value(0)).tekst(), c.suma);
        EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", fa}}).value(0), c.otwarte);
        EXPECT_EQ(kolumna("select TYP_DK || ' ' || WART from L_KASA" + w).join(", "), c.kasa);
        // Together they are the invoice's lines as the last one left them.
        Stanowisko s = st();
        Wczytaj_korekte(s, fa, 0);
        const Sumy_korekty koniec = Pokaz_sumy_korekty(s, 1);
        EXPECT_EQ(koniec.brutto[Sumy_korekty::Przed], K("256") + K(c.suma));
    }
}

// No line goes below zero across corrections: lowered to 1 by one correction, the next cannot
// take 2 off it, nor price it below zero; the save refuses the work rows as they stand too.
TEST_F(Korekta, NoLineBelowZeroAcrossCorrections) {
    const int fa = faktura("FS", usluga_, 2, "100", "A");
    zmien(fa, 0, 1);
    zapisz(korekta(Typ_kfs, fa, "przelew", "0"));
    Stanowisko s = st();
    Wczytaj_korekte(s, fa, 0);
    const Linia_korekty l = Linie_obszaru(s).at(0);
    struct Przypadek {
        const char* opis;
        std::function<void(Pozycja_korekty&)> zmiana;
        QString odmowa;
    };
    const Przypadek przypadki[] = {
        {"change -2", [](Pozycja_korekty& p) { p.Zmiana_ilosci_2(-2); }, Ilosc_ponizej_zera},
        {"after -1", [](Pozycja_korekty& p) { p.Zmiana_ilosci_3(-1); }, Ilosc_ponizej_zera},
        {"after -0,001", [](Pozycja_korekty& p) { p.Zmiana_ilosci_3(-0.001); }, Ilosc_ponizej_zera},
        {"price -0,01", [](Pozycja_korekty& p) { p.Zmiana_ceny_3("-0,01"); }, Wartosc_ponizej_zera},
        {"after 0", [](Pozycja_korekty& p) { p.Zmiana_ilosci_3(0); }, QString()},
        {"change -1", [](Pozycja_korekty& p) { p.Zmiana_ilosci_2(-1); }, QString()},
        {"price 0,00", [](Pozycja_korekty& p) { p.Zmiana_ceny_3("0"); }, QString()},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        Pozycja_korekty p{l, 1};
        c.zmiana(p);
        const QString o = odmowa([&] { Zapisz_pozycje_korekty(s, p.l); });
        EXPECT_EQ(o, c.odmowa.isEmpty() ? QString() : "Pozycja 1 (Nocleg): " + c.odmowa);
        // The save reads the work rows as they stand: a row written below zero is refused there too.
        sql("update TEMP_02 set ILOSC_3 = :IL, WART_NU_3 = :N, WART_BU_3 = :B where KOMP = 'TESTKOMP'",
            {{"IL", p.l.ilosc[2]}, {"N", p.l.netto[2].parametr()}, {"B", p.l.brutto[2].parametr()}});
        zatwierdz();
        EXPECT_EQ(odmowa([&] { zapisz(korekta(Typ_kfs, fa, "przelew", "0")); }),
                  c.odmowa.isEmpty() ? QString() : "Pozycja 1 (Nocleg): " + c.odmowa);
        wycofaj();
        Wczytaj_korekte(s, fa, 0);
    }
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), 1);
}

// Once a later correction of the invoice exists, an earlier one keeps its lines: its edit may
// change the payment but not a line, and it is not deleted before the later one.
TEST_F(Korekta, AnEarlierCorrectionKeepsItsLinesOnceALaterExists) {
    const int fa = faktura("FS", usluga_, 3, "100", "A");
    zmien(fa, 0, 2);
    Korekta_do_zapisu k = korekta(Typ_kfs, fa, "przelew", "0");
    const Wynik_korekty pierwsza = zapisz(k);
    zmien(fa, 0, 1);
    const Wynik_korekty druga = zapisz(korekta(Typ_kfs, fa, "przelew", "0"));
    zatwierdz();
    Stanowisko s = st();
    zmien(fa, pierwsza.id_dok, 0);
    EXPECT_EQ(odmowa([&] {
                  Popraw_korekte(s, pierwsza.id_dok, k, {false, false});
              }),
              Komunikat_pozniejsza_korekta(druga.caly_nr));
    wycofaj();
    Wczytaj_korekte(s, fa, pierwsza.id_dok);
    k.forma = "gotówka";
    k.zaplacono = K("1000");
    k.uwagi = "zwrot gotówką";
    const Wynik_korekty e = Popraw_korekte(s, pierwsza.id_dok, k, {false, false});
    EXPECT_EQ(e.brutto, K("-123"));
    zatwierdz();
    EXPECT_EQ(odmowa([&] { Usun_wiersze(s, Typ_kfs, pierwsza.id_dok); }),
              "Do faktury wystawiono później korektę nr " + druga.caly_nr + ": usuń najpierw ją.");
    wycofaj();
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), 2);
    ASSERT_TRUE(Usun_wiersze(s, Typ_kfs, druga.id_dok));
    ASSERT_TRUE(Usun_wiersze(s, Typ_kfs, pierwsza.id_dok));
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), 0);
}

// Two workstations correcting one invoice: each form read the invoice before either saved. Saved
// one after the other, the second is refused and starts again from what the first left; saved at
// once, one of them is. Nothing is counted twice.
TEST_F(Korekta, TwoWorkstationsCorrectingOneInvoice) {
    const int fa = faktura("FS", usluga_, 2, "100", "A");
    sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, WART_POCZ, DATA_ZAP) values (:ID, 'N', 246, 246, :D)",
        {{"ID", fa}, {"D", dzis_}});
    zatwierdz();
    std::map<const Stanowisko*, int> numery;
    // The form opened: its number held, the invoice's line changed by `zmiana` in its work rows.
    const auto otworz = [&](Stanowisko& s, double zmiana) {
        s.transakcja.ensureStarted();
        numery[&s] = Przygotuj_nowa_korekte(s, Typ_kfs, dzis_);
        Wczytaj_korekte(s, fa, 0);
        Pozycja_korekty p{Linie_obszaru(s).at(0), 1};
        p.Zmiana_ilosci_2(zmiana);
        Zapisz_pozycje_korekty(s, p.l);
        s.transakcja.commit();
    };
    const auto zapisz_na = [&](Stanowisko& s) {
        s.transakcja.ensureStarted();
        Korekta_do_zapisu k;
        k.typ = Typ_kfs;
        k.id_faktury = fa;
        k.nr_dok = numery[&s];
        k.data = k.dzis = k.termin = dzis_;
        k.forma = "przelew";
        try {
            Zapisz_korekte(s, k, {true, false});
            s.transakcja.commit();
            return QString();
        } catch (const msg::Odmowa& o) {
            s.transakcja.rollback();
            return o.tekst();
        }
    };
    db::Connection ca, cb;
    ca.attach(testdb::localParams(path));
    cb.attach(testdb::localParams(path));
    db::Transaction ta(ca), tb(cb);
    Stanowisko a{ca, ta, "ADM", "STAN_A", "N"}, b{cb, tb, "ADM", "STAN_B", "N"};

    otworz(a, -1);
    otworz(b, -1);
    EXPECT_EQ(zapisz_na(a), "");
    EXPECT_EQ(zapisz_na(b), Stan_faktury_zmieniony);
    otworz(b, -1);  // opened again: before is 1, after 0
    EXPECT_EQ(zapisz_na(b), "");

    // At once, from 0 back up by one each: one is saved.
    otworz(a, 1);
    otworz(b, 1);
    QString wynik_a, wynik_b;
    std::thread ta_(([&] { wynik_a = zapisz_na(a); }));
    std::thread tb_(([&] { wynik_b = zapisz_na(b); }));
    ta_.join();
    tb_.join();
    EXPECT_TRUE((wynik_a.isEmpty()) != (wynik_b.isEmpty())) << wynik_a.toStdString() << " | " << wynik_b.toStdString();
    EXPECT_EQ(wynik_a + wynik_b, Stan_faktury_zmieniony);
    Proc->IBTransaction1.commit();
    Proc->IBTransaction1.ensureStarted();
    EXPECT_EQ(liczba("select count(*) from L_DOKUMENTY where TYP_DOK = 'KFS'"), 3);
    EXPECT_EQ(kolumna("select sum(WART_BU) from L_DOKUMENTY where TYP_DOK = 'KFS'"), QStringList{"-123.00"});
    EXPECT_EQ(kolumna("select sum(WART_B) from L_PTU P join L_DOKUMENTY D on D.ID_DOK = P.ID_DOK "
                      "where D.TYP_DOK = 'KFS'"),
              QStringList{"-123.00"});
    EXPECT_EQ(kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", fa}}), QStringList{"0.00"});
}

// An edit that turns a correction from a payment into a refund or back, or changes the amount in
// its direction, as its form computes it: the own cash, bank and card rows follow the edit as the
// payment form says, later payments stay as booked, and the stored ZAP and DOZAP, the open items and
// the registers equal hand computation; a turn under a later payment, a refund to a card and a
// payment booked while the form was open are refused with nothing changed. The invoice: ten at
// 10,00 net, 0 %: 100,00. Expected rows in a sales correction's terms; a purchase correction's
// money goes the other way (KP and KW, BP and BW, N and Z swap).
TEST_F(Korekta, AnEditTurningAPaymentIntoARefundOrBackBooksWhatItsFormSays) {
    enum Pozniejsza { Brak, Przed_otwarciem, W_miedzyczasie, Karta_rozliczona };
    struct Przypadek {
        const char* opis;
        bool tylko_kfs;            // a card
        double przed, po;          // the line's quantity after the saved correction and after the edit
        const char* forma;         // the correction saved with
        const char* zaplacono;     // and as paid
        const char* forma_edycji;  // picked in the edit ("" keeps it)
        const char* otwarta;       // what the invoice has open ("" no item)
        Pozniejsza pozniejsza;     // a payment of 5,00 booked on the correction by another document
        const char* odmowa;        // the beginning of a refusal; nothing changes
        const char* kasa;          // the correction's cash and bank rows, own 'T'
        const char* karta;         // its card rows
        const char* zap;           // ZAP DOZAP
        const char* zaleglosc;     // its open item
        const char* faktura;       // the invoice's open value after ("" no item)
    };
    const char* kTurn = "Do korekty zaksięgowano już zapłaty: ";
    const Przypadek przypadki[] = {
        // A payment turned into a refund.
        {"pay->refund, cash", false, 13, 8, "gotówka", "30", "", "", Brak, "", "KW 20.00 T", "", "20.00 0.00", "Z 0.00",
         ""},
        {"pay->refund, transfer owed", false, 13, 8, "przelew", "0", "", "", Brak, "", "", "", "0.00 20.00", "Z 20.00",
         ""},
        {"pay->refund, paid in part in cash", false, 13, 8, "gotówka", "10", "", "", Brak, "", "KW 20.00 T", "",
         "20.00 0.00", "Z 0.00", ""},
        {"pay->refund, paid in part, transfer", false, 13, 8, "przelew", "10", "", "", Brak, "", "BW 20.00 T", "",
         "20.00 0.00", "Z 0.00", ""},
        {"pay->refund, card kept", true, 13, 8, "karta", "30", "", "", Brak,
         "Nie można dokonać zwrotu na kartę płatniczą !", "", "", "", "", ""},
        {"pay->refund, card to cash", true, 13, 8, "karta", "30", "gotówka", "", Brak, "", "KW 20.00 T", "",
         "20.00 0.00", "Z 0.00", ""},
        {"pay->refund, set off in part", false, 13, 8, "gotówka", "30", "", "15", Brak, "", "KW 5.00 T", "",
         "5.00 0.00", "Z 0.00", "0.00"},
        {"pay->refund, later payment", false, 13, 8, "przelew", "0", "", "", Przed_otwarciem, "BP 9/2026", "", "", "",
         "", ""},
        {"pay->refund, cash and a later payment", false, 13, 8, "gotówka", "10", "", "", Przed_otwarciem, "BP 9/2026",
         "", "", "", "", ""},
        {"pay->refund, card settled with the bank", true, 13, 8, "karta", "30", "gotówka", "", Karta_rozliczona,
         "karta 30,00", "", "", "", "", ""},
        {"pay->refund, payment booked meanwhile", false, 13, 8, "przelew", "0", "", "", W_miedzyczasie,
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BP 9/2026", "", "", "", "", ""},
        // A refund turned into a payment.
        {"refund->pay, cash", false, 8, 13, "gotówka", "20", "", "", Brak, "", "KP 30.00 T", "", "30.00 0.00", "N 0.00",
         ""},
        {"refund->pay, transfer owed", false, 8, 13, "przelew", "0", "", "", Brak, "", "", "", "0.00 30.00", "N 30.00",
         ""},
        {"refund->pay, refunded in part", false, 8, 13, "gotówka", "5", "", "", Brak, "", "KP 30.00 T", "",
         "30.00 0.00", "N 0.00", ""},
        {"refund->pay, to a card", true, 8, 13, "gotówka", "20", "karta", "", Brak, "", "", "30.00 T", "30.00 0.00",
         "N 0.00", ""},
        {"refund->pay, set off in full, transfer", false, 8, 13, "przelew", "0", "", "25", Brak, "", "", "",
         "0.00 30.00", "N 30.00", "25.00"},
        {"refund->pay, set off in part, cash", false, 8, 13, "gotówka", "5", "", "15", Brak, "", "KP 30.00 T", "",
         "30.00 0.00", "N 0.00", "15.00"},
        {"refund->pay, later payment", false, 8, 13, "przelew", "0", "", "", Przed_otwarciem, "BW 9/2026", "", "", "",
         "", ""},
        {"refund->pay, payment booked meanwhile", false, 8, 13, "przelew", "0", "", "", W_miedzyczasie,
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BW 9/2026", "", "", "", "", ""},
        // Nothing asked turned into a payment.
        {"none->pay, transfer", false, 10, 13, "przelew", "0", "", "", Brak, "", "", "", "0.00 30.00", "N 30.00", ""},
        {"none->pay, cash", false, 10, 13, "gotówka", "0", "", "", Brak, "", "KP 30.00 T", "", "30.00 0.00", "N 0.00",
         ""},
        // A payment made smaller.
        {"pay->less, cash", false, 13, 11, "gotówka", "30", "", "", Brak, "", "KP 10.00 T", "", "10.00 0.00", "N 0.00",
         ""},
        {"pay->less, transfer owed", false, 13, 11, "przelew", "0", "", "", Brak, "", "", "", "0.00 10.00", "N 10.00",
         ""},
        {"pay->less, card", true, 13, 11, "karta", "30", "", "", Brak, "", "", "10.00 T", "10.00 0.00", "N 0.00", ""},
        {"pay->less, paid in part beyond it", false, 13, 11, "gotówka", "20", "", "", Brak, "", "KP 10.00 T", "",
         "10.00 0.00", "N 0.00", ""},
        {"pay->less, later payment", false, 13, 11, "przelew", "0", "", "", Przed_otwarciem, "", "BP 5.00 N", "",
         "5.00 5.00", "N 5.00", ""},
        {"pay->less, payment booked meanwhile", false, 13, 11, "przelew", "0", "", "", W_miedzyczasie,
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BP 9/2026", "", "", "", "", ""},
        // A refund made larger.
        {"refund->more, cash", false, 8, 5, "gotówka", "20", "", "", Brak, "", "KW 50.00 T", "", "50.00 0.00", "Z 0.00",
         ""},
        {"refund->more, transfer owed", false, 8, 5, "przelew", "0", "", "", Brak, "", "", "", "0.00 50.00", "Z 50.00",
         ""},
        {"refund->more, refunded in part", false, 8, 5, "gotówka", "5", "", "", Brak, "", "KW 5.00 T", "", "5.00 45.00",
         "Z 45.00", ""},
        {"refund->more, set off in full, transfer", false, 8, 5, "przelew", "0", "", "25", Brak, "", "", "",
         "0.00 25.00", "Z 25.00", "0.00"},
        {"refund->more, later payment", false, 8, 5, "przelew", "0", "", "", Przed_otwarciem, "", "BW 5.00 N", "",
         "5.00 45.00", "Z 45.00", ""},
        {"refund->more, payment booked meanwhile", false, 8, 5, "przelew", "0", "", "", W_miedzyczasie,
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BW 9/2026", "", "", "", "", ""},
    };
    // A purchase correction's money goes the other way.
    const auto odwroc = [](QString t) {
        for (const auto& [a, b] : {std::pair{"KP", "KW"}, {"BP", "BW"}})
            t.replace(a, "@").replace(b, a).replace("@", b);
        if (t.startsWith("N ")) return "Z" + t.mid(1);
        if (t.startsWith("Z ")) return "N" + t.mid(1);
        return t;
    };
    Proc->IBTransaction1.commit();
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    for (const char* typ : {"KFS", "KFZ"})
        for (const Przypadek& c : przypadki) {
            const bool kfz = QString(typ) == Typ_kfz;
            if (kfz && c.tylko_kfs) continue;
            SCOPED_TRACE(QString("%1, %2").arg(typ, c.opis).toStdString());
            const auto w = [&](const char* t) { return kfz ? odwroc(t) : QString(t); };
            Proc->IBTransaction1.ensureStarted();
            const int fa = kfz ? faktura("FZ", towar_, 10, "10") : faktura("FS", usluga_, 10, "10");
            if (*c.otwarta) {
                sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_POCZ, WART_ZAL, DATA_ZAP) values (:ID, :T, 100, :W, :D)",
                    {{"ID", fa}, {"T", kfz ? "Z" : "N"}, {"W", K(c.otwarta).parametr()}, {"D", dzis_}});
                sql("insert into L_KASA (ID_DOK, TYP_DK, DATA, ROK, NR_DK, WART, Z_DOK) values (:ID, :T, :D, 2026, "
                    "90, :W, 'T')",
                    {{"ID", fa}, {"T", kfz ? "BW" : "BP"}, {"D", dzis_}, {"W", (K("100") - K(c.otwarta)).parametr()}});
            }
            zmien(fa, 0, c.przed);
            Korekta_do_zapisu k = korekta(typ, fa, c.forma, c.zaplacono);
            const int id = zapisz(k, true).id_dok;
            // The later payment goes the way the saved correction's money went.
            const QString pozniejsza = (c.przed > 10) != kfz ? "BP" : "BW";
            const QString ksieguj =
                "insert into L_KASA (ID_DOK, TYP_DK, DATA, ROK, NR_DK, CALY_NR_DK, WART, Z_DOK) "
                "values (:ID, :T, :D, 2026, 9, '9/2026', 5, 'N')";
            if (c.pozniejsza == Przed_otwarciem) {
                sql(ksieguj, {{"ID", id}, {"T", pozniejsza}, {"D", dzis_}});
                Stanowisko s = st();
                Przelicz_zaleglosc(s, id);
            }
            if (c.pozniejsza == Karta_rozliczona) sql("update L_KART set ARCH = 'T' where ID_DOK = :ID", {{"ID", id}});
            zatwierdz();

            // The edit form opens, its lines are changed, its contents window closes, a form is picked.
            Stanowisko s = st();
            k.odczyt = {};
            Czytaj_dokument_formularza(s, k.odczyt, id);
            const Dane_korekty d = Czytaj_korekte(s, id);
            Platnosc_korekty pl = Platnosc_edycji(d);
            zmien(fa, id, c.po);
            pl = Po_zawartosci_edycji(pl, Pokaz_sumy_korekty(s, d.sposob).brutto[Sumy_korekty::Korekta], dzis_);
            if (*c.forma_edycji) pl = Zmiana_formy_korekty(pl, c.forma_edycji);
            k.forma = pl.forma;
            k.zaplacono = pl.zaplacono;
            zatwierdz();
            if (c.pozniejsza == W_miedzyczasie) {
                db::Transaction t(inny);
                db::Query q(inny, t);
                q.setSql(ksieguj);
                q.bind({{"ID", id}, {"T", pozniejsza}, {"D", dzis_}});
                q.execute();
                t.commit();
            }

            const auto stan_ksiag = [&] {
                QStringList w;
                for (int dok : {id, fa}) {
                    const db::Params p{{"ID", dok}};
                    w << kolumna(
                             "select TYP_DK || ' ' || WART || ' ' || coalesce(Z_DOK, '') || ' ' || NR_DK || ' ' "
                             "|| DATA from L_KASA where ID_DOK = :ID order by ID_KASA",
                             p)
                      << kolumna("select WART || ' ' || Z_DOK || ' ' || ARCH from L_KART where ID_DOK = :ID", p)
                      << kolumna(
                             "select TYP_NZ || ' ' || WART_ZAL || ' ' || WART_POCZ || ' ' || WART_KOMP from "
                             "L_ZALEG where ID_DOK = :ID",
                             p)
                      << kolumna(
                             "select ZAP || ' ' || DOZAP || ' ' || WART_BU || ' ' || NR_FO from L_DOKUMENTY "
                             "where ID_DOK = :ID",
                             p)
                      << kolumna("select ILOSC from L_POZDOK where ID_DOK = :ID", p);
                }
                return w << QString::number(stan());
            };
            Proc->IBTransaction1.commit();
            Proc->IBTransaction1.ensureStarted();
            const QStringList przed = stan_ksiag();
            const QString o = odmowa([&] { Popraw_korekte(s, id, k, {true, false}); });
            if (*c.odmowa) {
                const QString oczekiwana = QString(c.odmowa).startsWith("Do ") || QString(c.odmowa).startsWith("Nie ")
                                               ? w(c.odmowa)
                                               : kTurn + w(c.odmowa) + ".";
                EXPECT_TRUE(o.startsWith(oczekiwana)) << o.toStdString();
                wycofaj();
                EXPECT_EQ(stan_ksiag().join(" | ").toStdString(), przed.join(" | ").toStdString());
                continue;
            }
            EXPECT_EQ(o.toStdString(), "");
            zatwierdz();
            const db::Params p{{"ID", id}};
            const QStringList wynik = {
                kolumna("select TYP_DK || ' ' || WART || ' ' || coalesce(Z_DOK, '') from L_KASA where ID_DOK = :ID "
                        "order by ID_KASA",
                        p)
                    .join(", "),
                kolumna("select WART || ' ' || Z_DOK from L_KART where ID_DOK = :ID", p).join(", "),
                kolumna("select ZAP || ' ' || DOZAP from L_DOKUMENTY where ID_DOK = :ID", p).value(0),
                kolumna("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = :ID", p).value(0),
                kolumna("select WART_ZAL from L_ZALEG where ID_DOK = :ID", {{"ID", fa}}).value(0)};
            EXPECT_EQ(wynik.join(" | ").toStdString(),
                      QStringList({w(c.kasa), c.karta, c.zap, w(c.zaleglosc), c.faktura}).join(" | ").toStdString());
            // The later payment keeps its number and date.
            if (c.pozniejsza == Przed_otwarciem) {
                EXPECT_EQ(kolumna("select CALY_NR_DK || ' ' || DATA from L_KASA where ID_DOK = :ID and Z_DOK = 'N'", p),
                          QStringList{"9/2026 " + dzis_});
            }
        }
    inny.detach();
}

}  // namespace

// ------------------------------------------------------------------ two workstations at one correction

namespace korekta_rownolegla {

using rownolegle::Inne;

// A correction of `typ` taking the invoice's line to `po` bottles, by transfer, nothing paid yet.
int nowa_korekta(Stanowisko& s, const QString& typ, qint64 id_faktury, double po) {
    Wczytaj_korekte(s, int(id_faktury), 0);
    Pozycja_korekty p{Linie_obszaru(s).at(0), 1};
    p.Zmiana_ilosci_3(po);
    Zapisz_pozycje_korekty(s, p.l);
    Korekta_do_zapisu k;
    k.typ = typ, k.id_faktury = int(id_faktury), k.nr_dok = 1, k.data = k.dzis = "2026-03-12", k.godz = "12:00";
    k.forma = Forma_przelew_dok, k.termin = "2026-03-26", k.uwagi = "przed", k.nr_orygin = "KOR 1/26";
    return Zapisz_korekte(s, k, {true, false}).id_dok;
}

// The correction's edit form: opened, its line taken to `po`, saved by transfer with its notes.
struct Edycja {
    Korekta_do_zapisu k;
    Dane_korekty d;
    void otworz(Stanowisko& s, int id, double po) {
        Czytaj_dokument_formularza(s, k.odczyt, id);
        d = Czytaj_korekte(s, id);
        Wczytaj_korekte(s, d.faktura.id_dok, id);
        Pozycja_korekty p{Linie_obszaru(s).at(0), d.sposob};
        p.Zmiana_ilosci_3(po);
        Zapisz_pozycje_korekty(s, p.l);
    }
    void zapisz(Stanowisko& s, const QString& uwagi) {
        k.typ = d.typ, k.id_faktury = d.faktura.id_dok, k.nr_dok = d.nr_dok, k.data = d.data_spr;
        k.dzis = "2026-03-12", k.godz = "13:00", k.forma = Forma_przelew_dok, k.termin = d.termin, k.uwagi = uwagi;
        k.nr_orygin = d.nr_orygin, k.otwarte_faktury = d.faktura.otwarte;
        Popraw_korekte(s, d.id_dok, k, {true, false});
    }
};

}  // namespace korekta_rownolegla

// A sales and a purchase correction's edit against another workstation: edits and saves first,
// deletes it, changes its line, books a payment on it, holds it, nothing; refused naming what
// changed, or stored as computed by hand: the line taken from 1 to 0 bottles, a change of two,
// -24,60 to refund (to be refunded by the supplier), the stock back where it was before the invoice.
TEST(Korekta_rownolegla, AnEditBooksAgainstTheCorrectionItsFormRead) {
    using namespace korekta_rownolegla;
    for (const QString typ : {Typ_kfs, Typ_kfz}) {
        const bool kfz = typ == Typ_kfz;
        rownolegle::Dokument_testowy x;
        int id = 0;
        Edycja e;
        rownolegle::Forma f;
        f.nazwa = typ;
        f.przygotuj = [&](Stanowisko& s) {
            x = rownolegle::Zapisz_dokument_testowy(s, kfz ? "FZ" : "FS");
            id = nowa_korekta(s, typ, x.id_dok, 1);
        };
        f.otworz = [&](Stanowisko& s) {
            e = {};
            e.otworz(s, id, 0);
        };
        f.zapisz = [&](Stanowisko& s) { e.zapisz(s, "po zmianie"); };
        f.inne[Inne::Edytuje] = [&](Stanowisko& o) {
            Edycja inna;
            inna.otworz(o, id, 1);
            inna.zapisz(o, "inne");
        };
        f.inne[Inne::Usuwa] = [&](Stanowisko& o) { Usun_wiersze(o, typ, id); };
        f.inne[Inne::Zmienia_wiersz] = [&](Stanowisko& o) { rownolegle::Zmien_linie(o, id); };
        f.inne[Inne::Zmienia_zaplate] = [&](Stanowisko& o) {
            Zajmij_zaleglosc(o, id);
            Wykonaj(o,
                    "insert into L_KASA (ID_DOK, TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART, Z_DOK) values"
                    " (:D, :T, 2026, 3, '2026-03-20', 3, '3/2026', 5, 'N')",
                    {{"D", id}, {"T", kfz ? "KP" : "KW"}});
            Przelicz_zaleglosc(o, id);
        };
        f.trzymaj = [&](Stanowisko& o) -> std::function<void()> {
            rownolegle::Trzymaj_dokument(o, id);
            return {};
        };
        f.zrzut = rownolegle::Zrzut_dokumentu;
        f.zapisane = [&] {
            const QString d = QString::number(x.id_dok), k = QString::number(id);
            const QString rodzaj = kfz ? "FZ" : "FS";
            return QStringList{"D " + rodzaj + " 5 20.00 4.60 24.60 24.60 0.00 przed",
                               "D " + typ + " 1 -20.00 -4.60 -24.60 0.00 24.60 po zmianie",
                               "F " + rodzaj + " |",
                               "F " + typ + " |",
                               "P " + d + " 1 2.000 20.00 4.60 24.60 ",
                               "P " + k + " 1 -2.000 -20.00 -4.60 -24.60 ",
                               "V " + d + " A 20.00 4.60 24.60",
                               "V " + k + " A -20.00 -4.60 -24.60",
                               QString("K %1 24.60 %2 T").arg(kfz ? "KW" : "KP", d),
                               "Z " + d + (kfz ? " Z" : " N") + " 24.60 0.00",
                               "Z " + k + (kfz ? " N" : " Z") + " 24.60 24.60",
                               "T WODA 10.000"};
        };
        f.odmowa[Inne::Edytuje] = QString(
                                      "Korekta faktury VAT %1 nr 1/2026 została w międzyczasie zmieniona na innym "
                                      "stanowisku.")
                                      .arg(kfz ? "zakupu" : "sprzedaży");
        f.odmowa[Inne::Usuwa] = "Dokument nie istnieje - został usunięty na innym stanowisku !";
        f.odmowa[Inne::Zmienia_wiersz] = QString(
                                             "W pozycjach korekty faktury VAT %1 nr 1/2026 na innym stanowisku w "
                                             "międzyczasie zmieniono: 1 (Woda).")
                                             .arg(kfz ? "zakupu" : "sprzedaży");
        f.odmowa[Inne::Zmienia_zaplate] =
            QString("Do dokumentu zaksięgowano w międzyczasie zapłatę %1 3/2026").arg(kfz ? "KP" : "KW");
        rownolegle::Sprawdz_forme(f);
    }
}

// The set-off a new sales correction shows is booked as shown: the invoice asks 24,60 by transfer;
// the correction refunds 12,30 and sets it off against what the invoice has open. Paid meanwhile on
// another workstation in part or in full, the save refuses naming the set-off it would book now,
// and writes nothing; paid less than leaves the set-off whole, it is stored.
TEST(Korekta_rownolegla, TheSetOffIsBookedAsTheFormShowedIt) {
    struct Przypadek {
        const char* zaplata;  // booked on the invoice meanwhile; empty: none
        const char* odmowa;   // empty: stored
    };
    const Przypadek przypadki[] = {
        {"", ""},
        {"10", ""},  // 14,60 still open covers the set-off of 12,30
        {"20",
         "Otwarta kwota faktury nr 5/2026 zmieniła się w międzyczasie na innym stanowisku: z fakturą zostanie "
         "rozliczone 4,60 zł, a nie 12,30 zł, jak pokazuje korekta. Otwórz korektę ponownie !"},
        {"24.6",
         "Otwarta kwota faktury nr 5/2026 zmieniła się w międzyczasie na innym stanowisku: z fakturą zostanie "
         "rozliczone 0,00 zł, a nie 12,30 zł, jak pokazuje korekta. Otwórz korektę ponownie !"},
    };
    for (const bool serwer : {false, true}) {
        if (serwer && !testdb::server().available) continue;
        for (const Przypadek& c : przypadki) {
            SCOPED_TRACE(QString("%1, paid %2").arg(serwer ? "server" : "embedded", c.zaplata).toStdString());
            const QString baza = serwer ? testdb::freshServerCopy() : testdb::freshCopy();
            const db::ConnectParams p = serwer ? testdb::serverParams(baza) : testdb::localParams(baza);
            db::Connection glowne, inne;
            glowne.attach(p);
            inne.attach(p);
            {
                db::Transaction t(glowne), t2(inne);
                Stanowisko s{glowne, t, "ABC", "TESTKOMP", "N"}, o{inne, t2, "XYZ", "INNYKOMP", "N"};
                t.start();
                const rownolegle::Dokument_testowy x = rownolegle::Zapisz_dokument_testowy(s, "FS");
                // Not paid: the whole amount open, by transfer.
                Wykonaj(s, "delete from L_KASA");
                Wykonaj(s, "update L_ZALEG set WART_ZAL = 24.6");
                Wykonaj(s, "update L_DOKUMENTY set ZAP = 0, DOZAP = 24.6, NR_FO = 2");
                t.commit();
                // The form opens on the invoice and its line goes from 2 to 1.
                t.start();
                const Faktura_korygowana fa = Czytaj_fakture_korygowana(s, int(x.id_dok), Typ_kfs);
                Wczytaj_korekte(s, int(x.id_dok), 0);
                Pozycja_korekty l{Linie_obszaru(s).at(0), 1};
                l.Zmiana_ilosci_3(1);
                Zapisz_pozycje_korekty(s, l.l);
                t.commit();
                EXPECT_EQ(fa.otwarte, K("24.6"));
                if (*c.zaplata) {
                    t2.start();
                    Zajmij_zaleglosc(o, int(x.id_dok));
                    Wykonaj(o,
                            "insert into L_KASA (ID_DOK, TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART, Z_DOK)"
                            " values (:D, 'KP', 2026, 3, '2026-03-11', 2, '2/2026', :W, 'N')",
                            {{"D", x.id_dok}, {"W", c.zaplata}});
                    Przelicz_zaleglosc(o, int(x.id_dok));
                    t2.commit();
                }
                const QStringList przed = rownolegle::Zrzut_dokumentu(s);
                t.commit();
                Korekta_do_zapisu k;
                k.typ = Typ_kfs, k.id_faktury = int(x.id_dok), k.nr_dok = 1, k.data = k.dzis = "2026-03-12";
                k.godz = "12:00", k.forma = Forma_przelew_dok, k.termin = "2026-03-26";
                k.otwarte_faktury = fa.otwarte;
                QString odmowa;
                t.start();
                try {
                    Zapisz_korekte(s, k, {true, false});
                    t.commit();
                } catch (const msg::Odmowa& e) {
                    odmowa = e.tekst();
                    t.rollback();
                }
                EXPECT_EQ(odmowa, c.odmowa);
                const QStringList po = rownolegle::Zrzut_dokumentu(s);
                if (*c.odmowa) {
                    EXPECT_EQ(po, przed);
                } else {
                    // The set-off of 12,30 stored with the correction; the invoice has that much less open.
                    EXPECT_EQ(Liczba(s, "select cast(WART_KOMP * 100 as integer) from L_ZALEG where ID_DOK <> :D",
                                     {{"D", x.id_dok}}),
                              1230);
                    EXPECT_EQ(Suma_kwot(s, "select WART_ZAL from L_ZALEG where ID_DOK = :D", {{"D", x.id_dok}}),
                              K("24.6") - K("12.3") - K(*c.zaplata ? c.zaplata : "0"));
                }
                t.commit();
            }
            inne.detach();
            glowne.detach();
        }
    }
}
