// Sales invoices: the save in its three modes, the edit, the delete, the information read and
// what the list reads, each as one unit of work.
#include "documents/Faktury.h"

#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Teksty.h"
#include "core/Trojki.h"
#include "documents/Paragony.h"
#include "documents/Zawartosc.h"
#include "platform/db/Script.h"
#include "platform/messages/Odmowa.h"
#include "tests/documents/Dokument_rownolegly.h"
#include "tests/stays/PobytyFixture.h"

#include <QFile>

#include <atomic>
#include <barrier>
#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

Kwota K(const char* t) { return Kwota::z_tekstu(t); }

class Faktury : public PobytyTest {
protected:
    void SetUp() override {
        PobytyTest::SetUp();
        st().sposob_numeracji = "N";
        dzis_ = Data_dzis();
        sql("insert into LOCK (KOD_UZYT, KOMP) values ('ADM', :K)", {{"K", Nazwa_komputera}});
        firma_ = company("Hotelarz Sp. z o.o.", "N");
        towar_ = good("Woda", 10);
    }
    int company(const QString& nazwa, const QString& detal) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_FIRMY (NAZWA_FI_1, NIP_FI, MIASTO_FI, DETAL) values (:N, '123', 'Kraków', :D)"
            " returning ID_FI");
        q.bind({{"N", nazwa}, {"D", detal}});
        q.execute();
        return int(q.asInt("ID_FI"));
    }
    int good(const QString& nazwa, int stan) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, KOD_VAT, VAT_P, STAN_TW) values ('T', :N, :N, 'A',"
            " 23, :S) returning ID_TW");
        q.bind({{"N", nazwa}, {"S", stan}});
        q.execute();
        return int(q.asInt("ID_TW"));
    }
    // One work line of the area: quantity of the good at 100,00 net / 123,00 gross a piece.
    void line(int nr, double ilosc, const QString& komp = Nazwa_komputera) {
        const Kwota n = Kwota::iloczyn(ilosc, K("100")), b = Kwota::iloczyn(ilosc, K("123"));
        sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU,"
            " WART_VU, F) values (:K, :NR, :TW, :IL, 100, 123, 'A', 23, :N, :B, :V, '')",
            {{"K", komp},
             {"NR", nr},
             {"TW", towar_},
             {"IL", ilosc},
             {"N", n.parametr()},
             {"B", b.parametr()},
             {"V", (b - n).parametr()}});
    }
    qint64 stock() { return number("select cast(STAN_TW as integer) from L_TOWARY where ID_TW = :T", {{"T", towar_}}); }
    // A new invoice as the form leaves it after the contents editor closed: paid by the payment form.
    Nowa_faktura form(const QString& forma, Kwota brutto = K("123"), Kwota zaliczka = {}) {
        Nowa_faktura f;
        f.nr_dok = Przygotuj_nowa_fakture(st(), dzis_);
        line(1, 1);
        f.data = f.dzis = f.termin = dzis_;
        f.godz = "10:15";
        f.id_fi = firma_;
        f.sposob = 1;
        f.forma = forma;
        f.zaplacono = Zmiana_formy({brutto, {}, {}, zaliczka, forma}, forma).zaplacono;
        f.odb = "Jan Nowak";
        f.nr_karty = forma == Forma_karta_dok ? "4111" : "";
        return f;
    }
    QString refusal(const std::function<void()>& f) {
        try {
            f();
        } catch (const msg::Odmowa& o) {
            return o.tekst();
        }
        return {};
    }
    QStringList rows(const QString& s, const db::Params& p = {}) { return column(s, "R", p); }
    QStringList cash_rows(int id_dok) {
        return rows(
            "select TYP_DK || ' ' || cast(WART * 100 as bigint) || ' ' || coalesce(ID_PB, 0) || ' ' ||"
            " coalesce(TYTUL, '') as R from L_KASA where ID_DOK = :D order by ID_KASA",
            {{"D", id_dok}});
    }
    // Everything a save, edit or delete may write.
    QStringList written() {
        QStringList s;
        for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_PTU", "L_ZALEG", "L_KART"})
            s << QString("%1 %2").arg(t).arg(number(QString("select count(*) from ") + t));
        s << rows(
            "select ID_KASA || TYP_DK || cast(WART * 100 as bigint) || coalesce(ID_DOK, 0) || '/' ||"
            " coalesce(ID_PB, 0) as R from L_KASA order by ID_KASA");
        s << rows("select ID_TW || ':' || cast(STAN_TW as integer) as R from L_TOWARY order by ID_TW");
        s << rows("select ID_PB || ':' || coalesce(ID_DOK, 0) as R from L_POBYT order by ID_PB");
        s << rows("select KOMP || ':' || FS as R from LOCK order by KOMP");
        return s;
    }
    // A stay its settlement marked settled, with an advance: what a settlement hands the invoice.
    int advance_stay(const QString& zal, int ilosc_pozycji = 0, int nr = 3) {
        Pb p;
        p.nr = nr, p.rok = 2024, p.zal = zal;
        p.rozlicz = "T";
        const int pb = stay(p);
        cash(pb, "KP", zal);
        if (ilosc_pozycji > 0) {
            sql("insert into L_POZPB (ID_PB, NR_POZ, ID_TW, ILOSC) values (:PB, 1, :TW, :IL)",
                {{"PB", pb}, {"TW", towar_}, {"IL", ilosc_pozycji}});
            sql("update L_TOWARY set STAN_TW = STAN_TW - :IL where ID_TW = :TW",
                {{"IL", ilosc_pozycji}, {"TW", towar_}});
        }
        return pb;
    }
    void force_failure_at_release() {
        commit();
        sql("create exception TEST_AWARIA 'awaria'");
        commit();
        sql("create trigger TEST_AWARIA_LOCK for LOCK before update as begin"
            " if (new.FS = 0 and old.FS <> 0) then exception TEST_AWARIA; end");
        commit();
    }

    QString dzis_;
    int firma_ = 0, towar_ = 0;
    Warunki_faktury w_;
};

TEST(Pola_faktury, PaymentFieldRules) {
    struct Przypadek {
        const char* opis;
        const char *brutto, *taksa, *zap, *zal;
        const char* forma;  // a change of the form, or "" for leaving "Zapłacono:"
        const char *zap_po, *poz_po;
    };
    const Przypadek przypadki[] = {
        {"typed above the amount to pay", "100", "2", "500", "0", "", "102", "0"},
        {"typed below the advance", "100", "0", "10", "40", "", "40", "60"},
        {"advance above the amount to pay", "100", "0", "0", "150", "", "100", "0"},
        {"transfer pays the advance", "100", "0", "100", "40", "przelew", "40", "60"},
        {"transfer without advance", "100", "0", "100", "0", "przelew", "0", "100"},
        {"cash pays all", "100", "5", "0", "0", "gotówka", "105", "0"},
        {"card pays all", "100", "0", "0", "30", "karta", "100", "0"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Platnosc_faktury f{K(p.brutto), K(p.taksa), K(p.zap), K(p.zal), "gotówka"};
        f = *p.forma ? Zmiana_formy(f, QString::fromUtf8(p.forma)) : Zmiana_zaplaty(f);
        EXPECT_EQ(f.zaplacono, K(p.zap_po));
        EXPECT_EQ(f.pozostaje(), K(p.poz_po));
    }
    // A lower fee caps what was paid.
    Platnosc_faktury f{K("100"), K("10"), K("110"), {}, "gotówka"};
    f = Zmiana_taksy(f, K("2"));
    EXPECT_EQ(f.zaplacono, K("102"));
    EXPECT_EQ(Komunikat_do_pobrania(K("123")), "Należy pobrać od klienta 123,00 zł !");
    EXPECT_EQ(Komunikat_do_pobrania(K("-27")), "Należy zwrócić klientowi 27,00 zł !");
    EXPECT_EQ(Komunikat_do_pobrania({}), "");
}

// An ordinary invoice in each payment form: the document, its open item, card and cash rows, lines,
// VAT rows and stock, and the held number released.
TEST_F(Faktury, OrdinaryInvoiceInEachPaymentForm) {
    struct Przypadek {
        QString forma;
        qint64 zap, dozap;
        bool kp, karta;
        QString pobrac;
    };
    const Przypadek przypadki[] = {
        {"gotówka", 12300, 0, true, false, "Należy pobrać od klienta 123,00 zł !"},
        {"przelew", 0, 12300, false, false, ""},
        {"karta", 12300, 0, false, true, "Należy pobrać od klienta 123,00 zł !"},
    };
    qint64 stan = stock();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.forma.toStdString());
        sql("delete from TEMP_01");
        const Nowa_faktura f = form(p.forma);
        EXPECT_EQ(number("select FS from LOCK where KOMP = :K", {{"K", Nazwa_komputera}}), f.nr_dok);
        const Wynik_faktury w = Zapisz_fakture(st(), f, w_);
        EXPECT_EQ(w.caly_nr, QString("%1/%2").arg(f.nr_dok).arg(dzis_.left(4)));
        EXPECT_EQ(Komunikat_do_pobrania(w.do_pobrania), p.pobrac);
        const db::Params d{{"D", w.id_dok}};
        EXPECT_EQ(
            rows("select TYP_DOK || ROK || '-' || MIESIAC || ' ' || CENA_WST || STATUS || trim(coalesce(DF, '')) ||"
                 " ' ' || cast(WART_NU * 100 as bigint) || '/' || cast(WART_BU * 100 as bigint) || '/' ||"
                 " cast(WART_VU * 100 as bigint) || ' ' || cast(ZAP * 100 as bigint) || '/' ||"
                 " cast(DOZAP * 100 as bigint) || ' ' || NR_FO || ' ' || DATA_SPR || ' ' || ODB as R"
                 " from L_DOKUMENTY where ID_DOK = :D",
                 d),
            QStringList{QString("FS%1-%2 NN 10000/12300/2300 %3/%4 %5 %6 Jan Nowak")
                            .arg(dzis_.left(4))
                            .arg(dzis_.mid(5, 2).toInt())
                            .arg(p.zap)
                            .arg(p.dozap)
                            .arg(Numer_formy_platnosci(p.forma))
                            .arg(dzis_)});
        EXPECT_EQ(number("select cast(WART_ZAL * 100 as bigint) from L_ZALEG where ID_DOK = :D", d), p.dozap);
        EXPECT_EQ(rows("select cast(WART * 100 as bigint) || ' ' || NR_KARTY || ' ' || ODB_K || ' ' || Z_DOK as R"
                       " from L_KART where ID_DOK = :D",
                       d),
                  p.karta ? QStringList{"12300 4111 Jan Nowak T"} : QStringList{});
        EXPECT_EQ(cash_rows(w.id_dok),
                  p.kp ? QStringList{"KP 12300 0 Zapłata do dokumentu FS nr " + w.caly_nr} : QStringList{});
        EXPECT_EQ(rows("select NR_POZ || ' ' || trim(coalesce(F, '')) || cast(ILOSC as integer) as R from L_POZDOK"
                       " where ID_DOK = :D",
                       d),
                  QStringList{"1 1"});
        EXPECT_EQ(rows("select KOD_VAT || cast(WART_N * 100 as bigint) || '/' || cast(WART_V * 100 as bigint) as R"
                       " from L_PTU where ID_DOK = :D",
                       d),
                  QStringList{"A10000/2300"});
        EXPECT_EQ(stock(), --stan);
        EXPECT_EQ(number("select FS from LOCK where KOMP = :K", {{"K", Nazwa_komputera}}), 0);
    }
}

// Refusals: the message, and nothing written.
TEST_F(Faktury, RefusalsWriteNothing) {
    commit();
    sql("insert into L_DOKUMENTY (TYP_DOK, ROK, MIESIAC, NR_DOK, DATA_WST) values ('FS', :R, :M, 9, '2000-01-01')",
        {{"R", dzis_.left(4).toInt()}, {"M", dzis_.mid(5, 2).toInt()}});
    commit();
    struct Przypadek {
        const char* opis;
        std::function<void(Nowa_faktura&)> zmiana;
        QString komunikat;
    };
    const int pb = advance_stay("150");
    commit();
    const Przypadek przypadki[] = {
        {"no buyer", [](Nowa_faktura& f) { f.id_fi = 0; }, "Musisz wybrać firmę !"},
        {"card without number", [](Nowa_faktura& f) { f.nr_karty.clear(); }, "Musisz podać nr karty płatniczej !"},
        {"card without receiver", [](Nowa_faktura& f) { f.odb.clear(); },
         "Musisz podać nazwisko odbierającego fakturę !"},
        {"card below the advance",
         [pb](Nowa_faktura& f) {
             f.rozliczenie = {{pb}, 0};
         },
         "Zaliczka była większa od kwoty do zapłaty ! Zwrotu nadpłaty nie można dokonać na kartę !!!"},
        {"number taken meanwhile", [](Nowa_faktura& f) { f.nr_dok = 9; },
         "Dokument FS o takim numerze już istnieje !!!"},
        {"typed payment form", [](Nowa_faktura& f) { f.forma = "czek"; }, "Wybierz formę płatności z listy !"},
        {"stock short", [](Nowa_faktura& f) { f.sposob = 1; }, Komunikat_brak_towaru},
        // The document's value is at fault, not what is paid of it.
        {"lines below zero", [](Nowa_faktura&) {}, Komunikat_ujemna_wartosc_faktury},
        {"number 0", [](Nowa_faktura& f) { f.nr_dok = 0; },
         "Pole „Nr dokumentu” musi zawierać liczbę większą od zera !"},
        {"number -3", [](Nowa_faktura& f) { f.nr_dok = -3; },
         "Pole „Nr dokumentu” musi zawierać liczbę większą od zera !"},
        {"a day the calendar has not", [](Nowa_faktura& f) { f.data = "2031-02-30"; },
         "Pole „Data” musi zawierać istniejącą datę (RRRR-MM-DD) z lat 1901–2099 !"},
        {"a year outside the suite's", [](Nowa_faktura& f) { f.termin = "1899-12-31"; },
         "Pole „Termin płatności” musi zawierać istniejącą datę (RRRR-MM-DD) z lat 1901–2099 !"},
        {"buyer that does not exist", [](Nowa_faktura& f) { f.id_fi = 999999; },
         "Pole „Firma” wskazuje pozycję 999999, której nie ma w bazie !"},
        {"negative climate fee", [](Nowa_faktura& f) { f.taksa = K("-1"); }, Komunikat_ujemna_taksa},
        {"receiver beyond its column", [](Nowa_faktura& f) { f.odb = QString(41, u'ł'); },
         "Pole „Odbiorca” może mieć najwyżej 40 znaków !"},
        {"control character", [](Nowa_faktura& f) { f.uwagi = QString("a") + QChar(0) + "b"; },
         "Pole „Uwagi” zawiera znaki sterujące, których nie można zapisać !"},
    };
    w_.dane_karty_wymagane = true;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        Nowa_faktura f = form(Forma_karta_dok);
        if (QString(p.opis) == "stock short") line(2, 10);
        if (QString(p.opis) == "lines below zero") line(2, -3);
        commit();
        const QStringList przed = written();
        p.zmiana(f);
        EXPECT_EQ(refusal([&] { Zapisz_fakture(st(), f, w_); }), p.komunikat);
        Proc->IBTransaction1.rollback();
        EXPECT_EQ(written(), przed);
        sql("delete from TEMP_01");
    }
    // With negative stock allowed the shortage is no refusal.
    w_.ujemne_stany = true;
    Nowa_faktura f = form(Forma_gotowka_dok);
    line(2, 10);
    Zapisz_fakture(st(), f, w_);
    EXPECT_EQ(stock(), -1);
}

// From a settlement: the stay's goods go back to stock and out again with the invoice, its advance
// rows get the invoice's key and the stay its document key; only what was paid beyond the advance
// is booked.
TEST_F(Faktury, FromSettlementBindsTheStayAndBooksTheDifference) {
    const int pb = advance_stay("100", 1);
    ASSERT_EQ(stock(), 9);
    struct Przypadek {
        QString forma;
        QStringList kasa;
        QString pobrac;
        qint64 zaleg;
    };
    const Przypadek przypadki[] = {
        {"gotówka",
         {"KP 10000 %1 ", "KP 2300 0 Zapłata do dokumentu FS nr %2"},
         "Należy pobrać od klienta 23,00 zł !",
         0},
        {"przelew", {"KP 10000 %1 "}, "", 2300},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.forma.toStdString());
        // The stay settled and unbound again for each case: a stay bound to a document is refused.
        sql("update L_KASA set ID_DOK = 0");
        sql("update L_POBYT set ID_DOK = 0 where ID_PB = :P", {{"P", pb}});
        sql("delete from TEMP_01");
        Nowa_faktura f = form(p.forma, K("123"), K("100"));
        f.rozliczenie = {{pb}, 0};
        const Wynik_faktury w = Zapisz_fakture(st(), f, w_);
        QStringList kasa;
        for (QString r : p.kasa) kasa << r.replace("%1", QString::number(pb)).replace("%2", w.caly_nr);
        EXPECT_EQ(cash_rows(w.id_dok), kasa);
        EXPECT_EQ(Komunikat_do_pobrania(w.do_pobrania), p.pobrac);
        EXPECT_EQ(number("select ID_DOK from L_POBYT where ID_PB = :P", {{"P", pb}}), w.id_dok);
        EXPECT_EQ(number("select cast(WART_ZAL * 100 as bigint) from L_ZALEG where ID_DOK = :D", {{"D", w.id_dok}}),
                  p.zaleg);
        EXPECT_EQ(stock(), 9);  // the stay's good returned, the invoice's taken
    }
}

// A transfer invoice whose advance exceeds it is accepted and pays the difference back by bank.
TEST_F(Faktury, AdvanceAboveATransferInvoiceIsRefundedByBank) {
    const int pb = advance_stay("150");
    Nowa_faktura f = form(Forma_przelew_dok, K("123"), K("150"));
    f.rozliczenie = {{pb}, 0};
    const Wynik_faktury w = Zapisz_fakture(st(), f, w_);
    EXPECT_EQ(cash_rows(w.id_dok), QStringList({QString("KP 15000 %1 ").arg(pb),
                                                "BW 2700 0 Zwrot nadpłaty do dokumentu FS nr " + w.caly_nr}));
    EXPECT_EQ(Komunikat_do_pobrania(w.do_pobrania), "Należy zwrócić klientowi 27,00 zł !");
    EXPECT_EQ(number("select cast(ZAP * 100 as bigint) from L_DOKUMENTY where ID_DOK = :D", {{"D", w.id_dok}}), 12300);
}

// From a receipt: status 'P', the receipt as ID_KOR, registered, the receipt's date of sale, the lines
// with their fiscal marks, no stock and no cash moved; a second invoice from it is refused.
TEST_F(Faktury, FromReceiptTakesItsLinesAndMovesNothing) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(
        "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, DATA_WST, DATA_SPR, NR_FO, STATUS, DF, WART_BU)"
        " values ('PA', 2024, 4, '2024-03-01', '2024-03-01', 3, 'N', 'F', 246) returning ID_DOK");
    q.execute();
    const int pa = int(q.asInt("ID_DOK"));
    line(1, 2, "PARAGON");
    sql("update TEMP_01 set F = '*' where KOMP = 'PARAGON'");
    sql("execute procedure KOP_ZAWART_BAZA(:A, 0, 0, 'L_POZDOK', 'PARAGON', '')", {{"A", pa}});
    sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (:A, 'N', 0, '2024-03-15')", {{"A", pa}});
    sql("insert into L_KART (ID_DOK, WART, NR_KARTY, ODB_K, Z_DOK) values (:A, 246, '5500', 'Anna Lis', 'T')",
        {{"A", pa}});
    sql("insert into L_KASA (ID_DOK, TYP_DK, WART) values (:A, 'KP', 246)", {{"A", pa}});

    const Paragon_faktury r = Wczytaj_paragon_do_faktury(st(), pa);
    EXPECT_EQ(r.brutto, K("246"));
    EXPECT_EQ(r.forma, "karta");
    EXPECT_EQ(r.termin, "2024-03-15");
    EXPECT_EQ(r.nr_karty + "/" + r.odb_karty, "5500/Anna Lis");
    const qint64 stan = stock();
    Nowa_faktura f;
    f.nr_dok = Przygotuj_nowa_fakture(st(), dzis_);
    Wczytaj_paragon_do_faktury(st(), pa);  // the preparation emptied the lines
    f.data = f.dzis = dzis_;
    f.termin = r.termin;
    f.id_fi = firma_;
    f.forma = r.forma;
    f.zaplacono = K("246");
    f.nr_karty = r.nr_karty, f.odb = r.odb_karty;
    f.z_paragonu = {pa, r.data_sprzedazy};
    const Wynik_faktury w = Zapisz_fakture(st(), f, w_);
    EXPECT_EQ(w.do_pobrania, Kwota());
    EXPECT_EQ(rows("select STATUS || DF || ' ' || ID_KOR || ' ' || DATA_SPR || ' ' || CENA_WST || ' ' ||"
                   " cast(WART_BU * 100 as bigint) as R from L_DOKUMENTY where ID_DOK = :D",
                   {{"D", w.id_dok}}),
              QStringList{QString("PF %1 2024-03-01 B 24600").arg(pa)});
    EXPECT_EQ(rows("select F as R from L_POZDOK where ID_DOK = :D", {{"D", w.id_dok}}), QStringList{"*"});
    EXPECT_EQ(stock(), stan);
    EXPECT_TRUE(cash_rows(w.id_dok).isEmpty());
    // Its payment history is the receipt's.
    const Historia_platnosci h = Platnosci_faktury(st(), w.id_dok);
    ASSERT_EQ(h.wiersze.size(), 1u);
    EXPECT_EQ(h.wiersze[0].wart, K("246"));
    EXPECT_EQ(refusal([&] { Wczytaj_paragon_do_faktury(st(), pa); }),
              "Z tego paragonu faktura została już wystawiona !!!");
    f.nr_dok = Przygotuj_nowa_fakture(st(), dzis_);
    EXPECT_EQ(refusal([&] { Zapisz_fakture(st(), f, w_); }), "Z tego paragonu faktura została już wystawiona !!!");
}

// An edit rewrites the header, lines and the invoice's own payment rows; the stay's advance and a
// later card settlement of the receivable survive it; a corrected invoice is neither edited nor
// deleted.
TEST_F(Faktury, EditKeepsStayAdvancesAndLaterCardRows) {
    const int pb = advance_stay("100");
    Nowa_faktura f = form(Forma_karta_dok, K("123"), K("100"));
    f.rozliczenie = {{pb}, 0};
    const int id = Zapisz_fakture(st(), f, w_).id_dok;
    EXPECT_EQ(rows("select cast(WART * 100 as bigint) || Z_DOK as R from L_KART where ID_DOK = :D", {{"D", id}}),
              QStringList{"2300T"});
    sql("insert into L_KART (ID_DOK, WART, NR_KARTY) values (:D, 5, 'PÓŹNIEJ')", {{"D", id}});
    const qint64 stan = stock();

    const Dane_faktury d = Przygotuj_edycje_faktury(st(), id);
    EXPECT_EQ(d.forma, "karta");
    EXPECT_EQ(d.nr_karty, "4111");
    line(2, 1);  // one more piece: 246,00
    Poprawiona_faktura e;
    e.id_dok = id, e.nr_dok = d.nr_dok, e.data = dzis_, e.godz = "11:00", e.id_fi = firma_, e.sposob = 1;
    e.forma = Forma_gotowka_dok, e.zaplacono = K("246"), e.termin = dzis_, e.odb = "Jan Nowak";
    const Wynik_faktury w = Popraw_fakture(st(), e, w_);
    // The form's 246,00 paid in all: the advance's 100,00, the later card's 5,00 and 141,00 now.
    EXPECT_EQ(cash_rows(id),
              QStringList({QString("KP 10000 %1 ").arg(pb), "KP 14100 0 Zapłata do dokumentu FS nr " + w.caly_nr}));
    EXPECT_EQ(rows("select NR_KARTY as R from L_KART where ID_DOK = :D", {{"D", id}}), QStringList{"PÓŹNIEJ"});
    EXPECT_EQ(rows("select cast(WART_BU * 100 as bigint) || ' ' || NR_FO || ' ' || cast(ZAP * 100 as bigint) as R"
                   " from L_DOKUMENTY where ID_DOK = :D",
                   {{"D", id}}),
              QStringList{"24600 1 24600"});
    EXPECT_EQ(number("select count(*) from L_POZDOK where ID_DOK = :D", {{"D", id}}), 2);
    EXPECT_EQ(stock(), stan - 1);
    // Paid less by transfer now: the own row carries only what is beyond the advance.
    Przygotuj_edycje_faktury(st(), id);
    e.forma = Forma_przelew_dok, e.zaplacono = K("100");
    Popraw_fakture(st(), e, w_);
    EXPECT_EQ(cash_rows(id), QStringList{QString("KP 10000 %1 ").arg(pb)});
    EXPECT_EQ(number("select cast(WART_ZAL * 100 as bigint) from L_ZALEG where ID_DOK = :D", {{"D", id}}), 14100);

    // The later card payment was made by this buyer: the buyer stays.
    Poprawiona_faktura inny = e;
    inny.id_fi = company("Inna", "N");
    EXPECT_EQ(refusal([&] { Popraw_fakture(st(), inny, w_); }),
              "Do tej faktury zaksięgowano już zapłaty: karta 5,00. Nabywcy nie można zmienić.");

    sql("insert into L_DOKUMENTY (TYP_DOK, ID_KOR) values ('KFS', :D)", {{"D", id}});
    EXPECT_EQ(refusal([&] { Przygotuj_edycje_faktury(st(), id); }), Korekta_nie_modyfikowac);
    EXPECT_EQ(refusal([&] { Popraw_fakture(st(), e, w_); }), Korekta_nie_modyfikowac);
    EXPECT_EQ(refusal([&] { Usun_fakture(st(), id); }), Korekta_nie_usunac);
}

// A settlement invoice of 246,00 with a stay's advance of 100,00, paid in cash (own KP 146,00),
// edited: the advance stays paid whatever the edit says; only an amount below it gives part back.
// ZAP, DOZAP, the registers and the open item by hand.
TEST_F(Faktury, AnEditNeverRefundsAnAdvanceItDidNotLower) {
    struct Przypadek {
        const char* opis;
        const char* forma;
        int linie;              // pieces after the edit (123,00 each)
        const char* zaplacono;  // typed; empty: as the form proposes
        QStringList wlasne;     // own rows after it
        qint64 otwarte, zap, dozap;
    };
    const Przypadek przypadki[] = {
        {"unchanged", "gotówka", 2, "", {"KP 14600"}, 0, 24600, 0},
        {"only the form changed to transfer", "przelew", 2, "", {}, 14600, 10000, 14600},
        {"paid typed below the advance", "gotówka", 2, "50", {}, 14600, 10000, 14600},
        {"amount up", "gotówka", 3, "246", {"KP 14600"}, 12300, 24600, 12300},
        {"amount down", "gotówka", 1, "", {"KP 2300"}, 0, 12300, 0},
    };
    sql("update L_TOWARY set STAN_TW = 100 where ID_TW = :T", {{"T", towar_}});
    int nr = 10;
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const int pb = advance_stay("100", 0, ++nr);
        Nowa_faktura f = form(Forma_gotowka_dok, K("246"), K("100"));
        line(2, 1);
        f.rozliczenie = {{pb}, 0};
        const int id = Zapisz_fakture(st(), f, w_).id_dok;
        ASSERT_EQ(cash_rows(id).size(), 2);
        const QString wlasny_przed = rows(
                                         "select ID_KASA || ' ' || NR_DK as R from L_KASA where ID_DOK = :D and"
                                         " Z_DOK = 'T'",
                                         {{"D", id}})
                                         .value(0);

        const Dane_faktury d = Przygotuj_edycje_faktury(st(), id);
        EXPECT_EQ(d.zaplacono_obce, K("100"));
        sql("delete from TEMP_01 where KOMP = :K and NR_POZ > :N", {{"K", Nazwa_komputera}, {"N", c.linie}});
        for (int i = 3; i <= c.linie; ++i) line(i, 1);
        // The form's field rules with what it read.
        Platnosc_faktury p{Kwota::iloczyn(c.linie, K("123")), d.taksa, d.brutto + d.taksa - d.zaleglosc,
                           d.zaplacono_obce, d.forma};
        if (QString(c.forma) != d.forma) p = Zmiana_formy(p, c.forma);
        p = Zmiana_zaplaty(p);
        Poprawiona_faktura e;
        e.id_dok = id, e.nr_dok = d.nr_dok, e.data = dzis_, e.godz = "11:00", e.id_fi = firma_, e.sposob = 1;
        e.forma = c.forma, e.termin = dzis_, e.odb = "Jan Nowak", e.odczyt = d.odczyt;
        // A typed amount reaches the save as typed: the save keeps the advance paid by itself.
        e.zaplacono = *c.zaplacono ? K(c.zaplacono) : p.zaplacono;
        Popraw_fakture(st(), e, w_);
        commit();
        QStringList wlasne;
        for (const QString& r : cash_rows(id))
            if (!r.endsWith(QString(" %1 ").arg(pb))) wlasne << r.section(' ', 0, 1);
        EXPECT_EQ(wlasne, c.wlasne) << "no refund of the advance";
        EXPECT_EQ(cash_rows(id).first(), QString("KP 10000 %1 ").arg(pb));
        if (!c.wlasne.isEmpty())
            EXPECT_EQ(
                rows("select ID_KASA || ' ' || NR_DK as R from L_KASA where ID_DOK = :D and Z_DOK = 'T'", {{"D", id}})
                    .value(0),
                wlasny_przed)
                << "the own row keeps its key and number";
        EXPECT_EQ(number("select cast(WART_ZAL * 100 as bigint) from L_ZALEG where ID_DOK = :D", {{"D", id}}),
                  c.otwarte);
        EXPECT_EQ(number("select cast(ZAP * 100 as bigint) from L_DOKUMENTY where ID_DOK = :D", {{"D", id}}), c.zap);
        EXPECT_EQ(number("select cast(DOZAP * 100 as bigint) from L_DOKUMENTY where ID_DOK = :D", {{"D", id}}),
                  c.dozap);
    }
}

// Another workstation between the edit form's opening and its save: a payment booked or removed
// on the invoice, or the invoice gone, refuses the save and nothing is written.
TEST_F(Faktury, AnEditSavedAfterItsPaymentsChangedIsRefused) {
    const int pb = advance_stay("5", 0, 9);
    commit();
    db::Connection inny;
    inny.attach(testdb::localParams(path));
    auto inne = [&](const QString& s, db::Params p) {
        db::Transaction t(inny);
        db::Query q(inny, t);
        q.setSql(s);
        if (s.contains(":PB")) p.push_back({"PB", pb});
        q.bind(p);
        q.execute();
        t.commit();
    };
    struct Przypadek {
        const char* opis;
        const char* sql;
        const char* odmowa;
    };
    const Przypadek przypadki[] = {
        {"a later payment booked",
         "insert into L_KASA (ID_DOK, TYP_DK, ROK, MIESIAC, DATA, NR_DK, CALY_NR_DK, WART) values (:D, 'BP', 2024, 3,"
         " '2024-03-20', 5, '5/2024', 5)",
         "Do dokumentu zaksięgowano w międzyczasie zapłatę BP 5/2024: otwórz go ponownie."},
        {"its own payment deleted", "delete from L_KASA where ID_DOK = :D",
         "Z dokumentu usunięto w międzyczasie zapłatę KP "},
        {"an advance bound", "update L_KASA set ID_DOK = :D where ID_PB = :PB",
         "Do dokumentu zaksięgowano w międzyczasie zapłatę KP "},
        {"the invoice deleted", "delete from L_DOKUMENTY where ID_DOK = :D",
         "Dokument nie istnieje - został usunięty na innym stanowisku !"},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        Nowa_faktura f = form(Forma_przelew_dok);
        f.zaplacono = K("7.80");
        const int id = Zapisz_fakture(st(), f, w_).id_dok;
        commit();
        const Dane_faktury d = Przygotuj_edycje_faktury(st(), id);
        commit();
        inne(c.sql, {{"D", id}});
        const QStringList przed = written();
        Poprawiona_faktura e;
        e.id_dok = id, e.nr_dok = d.nr_dok, e.data = dzis_, e.godz = "11:00", e.id_fi = firma_, e.sposob = 1;
        e.forma = d.forma, e.termin = dzis_, e.odb = "Jan Nowak", e.odczyt = d.odczyt;
        e.zaplacono = d.brutto - d.zaleglosc;
        EXPECT_TRUE(refusal([&] { Popraw_fakture(st(), e, w_); }).startsWith(c.odmowa));
        Proc->IBTransaction1.rollback();
        EXPECT_EQ(written(), przed);
    }
    inny.detach();
}

// An invoice made from a transfer receipt is paid as the receipt's item says, through its edits.
TEST_F(Faktury, AnInvoiceFromAReceiptKeepsWhatItsReceiptHasPaid) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(
        "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, DATA_WST, DATA_SPR, NR_FO, STATUS, DF, WART_BU, ZAP)"
        " values ('PA', 2024, 4, '2024-03-01', '2024-03-01', 2, 'N', 'F', 29.97, 29.97) returning ID_DOK");
    q.execute();
    const int pa = int(q.asInt("ID_DOK"));
    sql("insert into L_ZALEG (ID_DOK, TYP_NZ, WART_POCZ, WART_ZAL, DATA_ZAP) values (:A, 'N', 29.97, 29.97,"
        " '2024-03-15')",
        {{"A", pa}});
    line(1, 1, "PARAGON");
    sql("update TEMP_01 set WART_JB = 29.97, WART_BU = 29.97, WART_NU = 24.37, WART_VU = 5.60 where KOMP = 'PARAGON'");
    sql("execute procedure KOP_ZAWART_BAZA(:A, 0, 0, 'L_POZDOK', 'PARAGON', '')", {{"A", pa}});
    Nowa_faktura f;
    f.nr_dok = Przygotuj_nowa_fakture(st(), dzis_);
    const Paragon_faktury r = Wczytaj_paragon_do_faktury(st(), pa);
    EXPECT_EQ(r.zaplacono, Kwota());
    f.data = f.dzis = dzis_;
    f.termin = r.termin;
    f.id_fi = firma_;
    f.forma = r.forma;
    f.zaplacono = K("29.97");  // whatever the form proposes
    f.z_paragonu = {pa, r.data_sprzedazy};
    const int id = Zapisz_fakture(st(), f, w_).id_dok;
    auto zap = [&] {
        return rows(
                   "select cast(ZAP * 100 as bigint) || ' ' || cast(DOZAP * 100 as bigint) as R from L_DOKUMENTY"
                   " where ID_DOK = :D",
                   {{"D", id}})
            .value(0);
    };
    EXPECT_EQ(zap(), "0 2997");
    auto edit = [&] {
        const Dane_faktury d = Przygotuj_edycje_faktury(st(), id);
        Poprawiona_faktura e;
        e.id_dok = id, e.nr_dok = d.nr_dok, e.data = dzis_, e.godz = "11:00", e.id_fi = firma_, e.sposob = 1;
        e.forma = d.forma, e.termin = dzis_, e.odczyt = d.odczyt;
        e.zaplacono = d.brutto + d.taksa - d.zaleglosc;
        e.taksa = K("5");  // the receipt's fee is inside its amount: a fee typed is not added
        Popraw_fakture(st(), e, w_);
        commit();
        return d;
    };
    EXPECT_EQ(edit().zaplacono, Kwota());
    EXPECT_EQ(zap(), "0 2997");
    // 10,00 of the receipt paid: the next edit shows and stores it.
    sql("insert into L_KASA (ID_DOK, TYP_DK, WART) values (:A, 'BP', 10)", {{"A", pa}});
    sql("update L_ZALEG set WART_ZAL = 19.97 where ID_DOK = :A", {{"A", pa}});
    commit();
    EXPECT_EQ(edit().zaplacono, K("10"));
    EXPECT_EQ(zap(), "1000 1997");
    EXPECT_EQ(number("select count(*) from L_KASA where ID_DOK = :D", {{"D", id}}), 0);
    // The receipt paid meanwhile: the form's paid amount is stale, its save refused.
    const Dane_faktury d = Przygotuj_edycje_faktury(st(), id);
    commit();
    sql("insert into L_KASA (ID_DOK, TYP_DK, CALY_NR_DK, WART) values (:A, 'KP', '8/2024', 1)", {{"A", pa}});
    commit();
    Poprawiona_faktura e;
    e.id_dok = id, e.nr_dok = d.nr_dok, e.data = dzis_, e.godz = "11:00", e.id_fi = firma_, e.sposob = 1;
    e.forma = d.forma, e.termin = dzis_, e.odczyt = d.odczyt, e.zaplacono = d.zaplacono;
    EXPECT_EQ(refusal([&] { Popraw_fakture(st(), e, w_); }),
              "Do dokumentu zaksięgowano w międzyczasie zapłatę KP 8/2024: otwórz go ponownie.");
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(zap(), "1000 1997");
}

// Delete: the document and its rows gone, the stay's advance unbound and kept, the stay without
// its document, stock restored.
TEST_F(Faktury, DeleteUnbindsAdvancesAndRestoresStock) {
    const int pb = advance_stay("100");
    const qint64 stan = stock();
    Nowa_faktura f = form(Forma_gotowka_dok, K("123"), K("100"));
    f.rozliczenie = {{pb}, 0};
    const int id = Zapisz_fakture(st(), f, w_).id_dok;
    EXPECT_EQ(stock(), stan - 1);
    Usun_fakture(st(), id);
    const db::Params d{{"D", id}};
    for (const char* t : {"L_DOKUMENTY", "L_POZDOK", "L_PTU", "L_ZALEG", "L_KART", "L_KASA"})
        EXPECT_EQ(number(QString("select count(*) from %1 where ID_DOK = :D").arg(t), d), 0) << t;
    EXPECT_EQ(
        rows("select TYP_DK || cast(WART as integer) || '/' || ID_DOK as R from L_KASA where ID_PB = :P", {{"P", pb}}),
        QStringList{"KP100/0"});
    EXPECT_EQ(number("select coalesce(ID_DOK, -9) from L_POBYT where ID_PB = :P", {{"P", pb}}), 0);
    EXPECT_EQ(stock(), stan);
}

TEST_F(Faktury, InformationHistoryAndStays) {
    Nowa_faktura f = form(Forma_gotowka_dok);
    const Wynik_faktury w = Zapisz_fakture(st(), f, w_);
    sql("update L_DOKUMENTY set CALY_NR = '5/2024' where ID_DOK = :D", {{"D", w.id_dok}});
    const Historia_platnosci h = Platnosci_faktury(st(), w.id_dok);
    EXPECT_EQ(h.naglowek, "FS 5/2024       Wartość: 123,00 zł");
    ASSERT_EQ(h.wiersze.size(), 1u);
    EXPECT_EQ(h.wiersze[0].typ, "KP");

    sql("delete from TEMP_01");
    const Informacja_faktury i = Info_faktura(st(), w.id_dok);
    EXPECT_EQ(i.d.nazwa_fi, "Hotelarz Sp. z o.o.");
    EXPECT_EQ(i.do_zaplaty, K("123"));
    EXPECT_EQ(i.d.forma, "gotówka");
    EXPECT_EQ(number("select count(*) from TEMP_01 where KOMP = :K", {{"K", Nazwa_komputera}}), 1);

    EXPECT_TRUE(Pobyty_faktury(st(), w.id_dok).numery.isEmpty());
    for (int nr : {7, 8}) {
        Pb p;
        p.nr = nr, p.rok = 2024, p.id_dok = w.id_dok;
        stay(p);
    }
    EXPECT_EQ(Komunikat_pobytow(Pobyty_faktury(st(), w.id_dok).numery),
              "Ten dokument został wystawiony dla następujących pobytów:\n7/2024, 8/2024");
}

// A failure at the last statement of a save leaves stock, cash rows and the held number as before.
TEST_F(Faktury, FailureAtTheLastStatementLeavesEverythingAsBefore) {
    const int pb = advance_stay("50", 1);
    Nowa_faktura f = form(Forma_gotowka_dok, K("123"), K("50"));
    f.rozliczenie = {{pb}, 0};
    force_failure_at_release();
    const QStringList przed = written();
    EXPECT_THROW(Zapisz_fakture(st(), f, w_), db::Error);
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(written(), przed);
}

// Two workstations saving invoices at once never share a number.
TEST_F(Faktury, TwoWorkstationsNeverShareANumber) {
    commit();
    std::atomic<int> saved{0}, refused{0};
    auto worker = [&](const QString& komp) {
        try {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", komp, "N"};
            tr.ensureStarted();
            db::Query q(c, tr);
            q.setSql("insert into LOCK (KOD_UZYT, KOMP) values ('ADM', :K)");
            q.bind("K", komp);
            q.execute();
            tr.commit();
            for (int i = 0; i < 200; ++i) {
                Nowa_faktura f;
                f.data = f.dzis = f.termin = dzis_;
                f.id_fi = firma_;
                f.forma = Forma_gotowka_dok;
                f.zaplacono = K("12,30");
                try {
                    f.nr_dok = Przygotuj_nowa_fakture(s, dzis_);
                    tr.commit();
                    q.setSql(
                        "insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P,"
                        " WART_NU, WART_BU, WART_VU) values (:K, 1, 0, 1, 10, 12.3, 'A', 23, 10, 12.3, 2.3)");
                    tr.ensureStarted();
                    q.bind("K", komp);
                    q.execute();
                    Zapisz_fakture(s, f, w_);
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
    std::thread a(worker, "STAN_A");
    std::thread b(worker, "STAN_B");
    a.join();
    b.join();
    EXPECT_EQ(saved + refused, 400);
    EXPECT_GT(saved.load(), 300);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS'"), saved.load());
    EXPECT_EQ(number("select count(distinct NR_DOK) from L_DOKUMENTY where TYP_DOK = 'FS'"), saved.load());
    EXPECT_EQ(number("select count(*) from L_KASA"), saved.load());
    EXPECT_EQ(number("select count(distinct NR_DK) from L_KASA"), saved.load());
}

// The rows whose kept company texts differ from what the plain join gives: a document's company
// name and find text, a company's find text.
qint64 staleKeptTexts(const std::function<qint64(const QString&)>& number) {
    const QString fi = "coalesce(F.NAZWA_FI_1, '') || coalesce(F.NAZWA_FI_2, '') || ";
    return number(
               "select count(*) from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI"
               " where D.S_NAZWA_FI is distinct from F.NAZWA_FI_1 or D.S_SZUKAJ is distinct from (" +
               fi +
               "coalesce(F.MIASTO_FI, '') || coalesce(F.ULICA_FI, '') || coalesce(F.TEL_FI, '')"
               " || coalesce(F.NIP_FI, '') || coalesce(F.FAX_FI, '') || coalesce(D.CALY_NR, '')"
               " || coalesce(D.DATA_SPR, '') || coalesce(D.UWAGI, ''))") +
           number("select count(*) from L_FIRMY F where F.S_SZUKAJ is distinct from (" + fi +
                  "coalesce(F.KOD_FI, '') || coalesce(F.MIASTO_FI, '') || coalesce(F.ULICA_FI, '')"
                  " || coalesce(F.TEL_FI, '') || coalesce(F.NIP_FI, '') || coalesce(F.FAX_FI, '')"
                  " || coalesce(F.UWAGI_FI, ''))");
}

// The rows of L_DOKUMENTY_TRI that differ from the distinct three-letter pieces, upper-cased, of each
// sales invoice's and correction's own texts after the last two letters of its company's, as the
// plain join gives them (none wholly inside the sale date), and those of L_FIRMY_TRI that differ from the pieces of
// each company's part of those texts; besides that count, nonzero when both tables hold pieces (so that empty tables
// cannot pass). `queued`: the documents whose pieces wait in TROJKI_ZALEGLE are left out (a find takes them whole).
std::pair<qint64, qint64> stalePieces(const std::function<qint64(const QString&)>& number, bool queued = false) {
    const QString own = "(coalesce(D.CALY_NR, '') || coalesce(D.DATA_SPR, '') || coalesce(D.UWAGI, ''))";
    const QString firm =
        "(coalesce(F.NAZWA_FI_1, '') || coalesce(F.NAZWA_FI_2, '') || coalesce(F.MIASTO_FI, '')"
        " || coalesce(F.ULICA_FI, '') || coalesce(F.TEL_FI, '') || coalesce(F.NIP_FI, '') || coalesce(F.FAX_FI, ''))";
    // The text from the company's last two letters, less the pieces wholly inside the sale date: the
    // text up to the date's second letter (all of it without a date) and from its ninth.
    const QString tail = "right(" + firm + " || " + own + ", char_length(" + own + ") + 2)";
    const QString notes = "char_length(coalesce(D.UWAGI, ''))";
    const QString parts = "(select D.ID_DOK, iif(D.DATA_SPR is null, " + tail + ", left(" + tail + ", char_length(" +
                          tail + ") - " + notes + " - 8)) as A, iif(D.DATA_SPR is null, '', right(" + tail + ", " +
                          notes +
                          " + 2)) as B from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI"
                          " where D.TYP_DOK in ('FS', 'KFS', 'KFZ')) S";
    const QString expected = "select S.ID_DOK, P.TRI from " + parts +
                             " left join TROJKI_TEKSTU(S.A) P on 1 = 1 where P.TRI is not null union select S.ID_DOK,"
                             " P.TRI from " +
                             parts + " left join TROJKI_TEKSTU(S.B) P on 1 = 1 where P.TRI is not null";
    // A company's: those of its part of the documents' texts.
    const QString companies = "select distinct F.ID_FI, P.TRI from L_FIRMY F left join TROJKI_TEKSTU(" + firm +
                              ") P on 1 = 1 where P.TRI is not null";
    const QString waiting = queued ? " and coalesce(X.ID_DOK, E.ID_DOK) not in (select ID from TROJKI_ZALEGLE"
                                     " where TABELA = 'L_DOKUMENTY_TRI')"
                                   : "";
    return {number("select count(*) from (" + expected +
                   ") E full join L_DOKUMENTY_TRI X on X.ID_DOK = E.ID_DOK and X.TRI = E.TRI"
                   " where (X.ID_DOK is null or E.ID_DOK is null)" +
                   waiting) +
                number("select count(*) from (" + companies +
                       ") E full join L_FIRMY_TRI X on X.ID_FI = E.ID_FI and X.TRI = E.TRI"
                       " where X.ID_FI is null or E.ID_FI is null"),
            number("select count(*) from L_DOKUMENTY_TRI") * number("select count(*) from L_FIRMY_TRI")};
}

// A document keeps its company's name (the list's order by company) and the texts its list's find
// searches, a company the texts the company list's find searches: every edit keeps them as the
// plain join gives them, for documents of a company, of none, of a missing one and without one.
TEST_F(Faktury, KeptCompanyTextsFollowEveryEdit) {
    const int a = company("Alfa", "N"), b = company("Beta", "N");
    const QString doc =
        "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_SPR, UWAGI, ID_FI) values (:D, :T, 2024,"
        " :D, :D || '/2024', '2024-01-02', 'uwagi ' || :D, :F)";
    struct Edit {
        const char* what;
        QString sql;
        db::Params p;
    };
    const std::vector<Edit> edits = {
        {"invoices saved", doc, {{"D", 9001}, {"T", "FS"}, {"F", a}}},
        {"", doc, {{"D", 9002}, {"T", "KFS"}, {"F", b}}},
        {"", doc, {{"D", 9003}, {"T", "FS"}, {"F", 0}}},
        {"", doc, {{"D", 9004}, {"T", "FS"}, {"F", 777}}},
        {"", doc, {{"D", 9005}, {"T", "PA"}, {"F", QVariant()}}},
        {"", doc, {{"D", 9006}, {"T", "KFZ"}, {"F", a}}},
        {"", doc, {{"D", 9007}, {"T", "PZ"}, {"F", b}}},
        {"receipt's notes", "update L_DOKUMENTY set UWAGI = 'paragon' where ID_DOK = 9005", {}},
        {"receipt made an invoice", "update L_DOKUMENTY set TYP_DOK = 'FS' where ID_DOK = 9005", {}},
        {"invoice made a receipt", "update L_DOKUMENTY set TYP_DOK = 'PA' where ID_DOK = 9003", {}},
        {"company renamed", "update L_FIRMY set NAZWA_FI_1 = 'Alfa nowa' where ID_FI = :F", {{"F", a}}},
        {"second name", "update L_FIRMY set NAZWA_FI_2 = 'druga' where ID_FI = :F", {{"F", a}}},
        {"code", "update L_FIRMY set KOD_FI = 'KOD' where ID_FI = :F", {{"F", a}}},
        {"city", "update L_FIRMY set MIASTO_FI = 'Łódź' where ID_FI = :F", {{"F", b}}},
        {"street", "update L_FIRMY set ULICA_FI = 'Długa' where ID_FI = :F", {{"F", b}}},
        {"phone", "update L_FIRMY set TEL_FI = '555' where ID_FI = :F", {{"F", a}}},
        {"tax number", "update L_FIRMY set NIP_FI = '999' where ID_FI = :F", {{"F", a}}},
        {"fax", "update L_FIRMY set FAX_FI = '444' where ID_FI = :F", {{"F", b}}},
        {"company notes", "update L_FIRMY set UWAGI_FI = 'stały klient' where ID_FI = :F", {{"F", a}}},
        {"name cleared", "update L_FIRMY set NAZWA_FI_1 = null where ID_FI = :F", {{"F", b}}},
        {"document's company changed", "update L_DOKUMENTY set ID_FI = :F where ID_DOK = 9001", {{"F", b}}},
        {"document's number, date and notes",
         "update L_DOKUMENTY set CALY_NR = '77/2024', DATA_SPR = '2024-02-03', UWAGI = null where ID_DOK = 9002",
         {}},
        {"a company added for the key a document names",
         "insert into L_FIRMY (ID_FI, NAZWA_FI_1, MIASTO_FI) values (777, 'Późna', 'Gdańsk')",
         {}},
        {"company key changed", "update L_FIRMY set ID_FI = 778 where ID_FI = 777", {}},
        {"company removed", "delete from L_FIRMY where ID_FI = :F", {{"F", a}}},
    };
    // Each edit's documents wait for their pieces in the queue; once written they are the plain join's.
    for (const Edit& e : edits) {
        sql(e.sql, e.p);
        EXPECT_EQ(staleKeptTexts([&](const QString& q) { return number(q); }), 0)
            << e.what << " " << e.sql.toStdString();
        EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }, true).first, 0)
            << e.what << " " << e.sql.toStdString();
        Proc->IBTransaction1.commitRetaining();
        EXPECT_GE(Uzupelnij_trojki(Proc->IBDatabase1), 0);
        const auto [stale, held] = stalePieces([&](const QString& q) { return number(q); });
        EXPECT_EQ(stale, 0) << e.what << " " << e.sql.toStdString();
        EXPECT_GT(held, 0);
        EXPECT_EQ(number("select count(*) from TROJKI_ZALEGLE"), 0);
    }
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where S_NAZWA_FI = 'Alfa nowa'"), 0);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where S_SZUKAJ containing 'łódź'"), 3);
    // Receipts and stock documents keep none; the invoices and corrections all keep theirs.
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI X join L_DOKUMENTY D on D.ID_DOK = X.ID_DOK"
                     " where D.TYP_DOK not in ('FS', 'KFS', 'KFZ')"),
              0);
    EXPECT_EQ(number("select count(distinct ID_DOK) from L_DOKUMENTY_TRI"), 5);
    sql("delete from L_DOKUMENTY where ID_DOK = 9002");
    Proc->IBTransaction1.commitRetaining();
    EXPECT_GE(Uzupelnij_trojki(Proc->IBDatabase1), 0);
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }).first, 0) << "document removed";
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI where ID_DOK = 9002"), 0);
}

// Two workstations at once: one saves documents of two companies while the other renames a third
// company and saves its documents, and a third writes the pieces the saves leave for later; none
// waits for or fails on the others, a document whose pieces are not the plain join's is always
// queued, and once the queue is written every kept text and piece is the plain join's.
TEST_F(Faktury, TwoWorkstationsSavingAndRenamingAtOnceKeepTheTexts) {
    const int a = company("Alfa", "N"), b = company("Beta", "N"), c = company("Gamma", "N");
    commit();
    std::atomic<int> failed{0};
    auto worker = [&](int first, const std::vector<int>& firmy, int rename) {
        try {
            db::Connection con;
            con.attach(testdb::localParams(path));
            db::Transaction tr(con);
            db::Query q(con, tr);
            for (int i = 0; i < 40; ++i) {
                tr.start();
                q.setSql(
                    "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI) values (:D, 'FS', 2024, :D,"
                    " :D || '/2024', :F)");
                q.bind({{"D", first + i}, {"F", firmy[size_t(i) % firmy.size()]}});
                q.execute();
                if (rename) {
                    q.setSql("update L_FIRMY set NAZWA_FI_1 = 'Gamma ' || :I, MIASTO_FI = 'M' || :I where ID_FI = :F");
                    q.bind({{"I", i}, {"F", rename}});
                    q.execute();
                }
                tr.commit();
            }
            con.detach();
        } catch (const std::exception& e) {
            ++failed;
            ADD_FAILURE() << e.what();
        }
    };
    std::atomic<bool> saved{false};
    std::atomic<int> written{0};
    std::thread pieces([&] {
        db::Connection con;
        con.attach(testdb::localParams(path));
        while (!saved) written += std::max(Uzupelnij_trojki(con, 7), 0);
        con.detach();
    });
    std::thread x(worker, 10000, std::vector<int>{a, b}, 0), y(worker, 20000, std::vector<int>{c}, c);
    x.join();
    y.join();
    saved = true;
    pieces.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_GT(written.load(), 0);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where ID_DOK >= 10000"), 80);
    EXPECT_EQ(staleKeptTexts([&](const QString& q) { return number(q); }), 0);
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }, true).first, 0);
    EXPECT_GE(Uzupelnij_trojki(Proc->IBDatabase1, 1000), 0);
    EXPECT_EQ(number("select count(*) from TROJKI_ZALEGLE"), 0);
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }).first, 0);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where S_NAZWA_FI = 'Gamma 39'"), 40);
}

// The pieces written before the sale date's were left out (every piece of the text) are cut by the
// upgrade to what the writer writes now, for documents with and without a date or notes, a number
// and a company that end in digits, notes that hold a date, a short company; receipts keep none.
TEST_F(Faktury, PiecesWrittenWithTheDateAreCutByTheUpgradeToTheWritersOnes) {
    const int a = company("Alfa", "N"), b = company("B", "N");
    sql("update L_FIRMY set TEL_FI = '2026' where ID_FI = :A", {{"A", a}});
    struct Dok {
        int id;
        const char *typ, *nr, *data, *uwagi;
        int firma;
    };
    const Dok dokumenty[] = {
        {40001, "FS", "1/2026", "2026-03-07", nullptr, a},
        {40002, "FS", "2/2026", "2026-03-07", "termin 2026-03-05", a},
        {40003, "FS", "3/2026", nullptr, "bez daty 2026-03", a},
        {40004, "KFS", "03-07/2026", "2026-03-07", "07-2", b},
        {40005, "FS", "5", "2026-12-31", "1", b},
        {40006, "KFZ", "6/2026", "2025-01-01", nullptr, 0},
        {40007, "PA", "7/2026", "2026-03-07", "paragon", a},
    };
    for (const Dok& d : dokumenty)
        sql("insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, DATA_SPR, UWAGI, ID_FI)"
            " values (:I, :T, 2026, :I, :N, :D, :U, :F)",
            {{"I", d.id},
             {"T", d.typ},
             {"N", d.nr},
             {"D", d.data ? QVariant(d.data) : QVariant()},
             {"U", d.uwagi ? QVariant(d.uwagi) : QVariant()},
             {"F", d.firma}});
    commit();
    EXPECT_GT(Uzupelnij_trojki(Proc->IBDatabase1, 1000), 0);
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }).first, 0);
    const qint64 now = number("select count(*) from L_DOKUMENTY_TRI");
    // 2026-03-07 inside: "6-0" and "-07" are not the document's pieces; "26-" reaches the number.
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI where ID_DOK = 40001 and TRI in ('6-0', '-07')"), 0);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI where ID_DOK = 40001 and TRI = '620'"), 1);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI where ID_DOK = 40002 and TRI = '6-0'"), 1);

    // As the writer wrote them before: every piece of the text from the company's last two letters.
    sql("delete from L_DOKUMENTY_TRI");
    sql("insert into L_DOKUMENTY_TRI (ID_DOK, TRI) select distinct D.ID_DOK, P.TRI from L_DOKUMENTY D"
        " left join TROJKI_TEKSTU(right(D.S_SZUKAJ, char_length(coalesce(D.CALY_NR, '') || coalesce(D.DATA_SPR, '')"
        " || coalesce(D.UWAGI, '')) + 2)) P on 1 = 1 where D.TYP_DOK in ('FS', 'KFS', 'KFZ') and P.TRI is not null");
    commit();
    ASSERT_GT(number("select count(*) from L_DOKUMENTY_TRI"), now);
    ASSERT_GT(stalePieces([&](const QString& q) { return number(q); }).first, 0);
    {
        // The upgrade's cut (its procedure and index are the create scripts' own).
        QFile f(qEnvironmentVariable("WIRU_SOURCE_DIR") + "/sql/upgrade/231.sql");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList cut = db::splitScript(QString::fromUtf8(f.readAll()), "???");
        cut.removeIf(
            [](const QString& st) { return !st.contains("delete from L_DOKUMENTY_TRI where ID_DOK = :ID and"); });
        ASSERT_EQ(cut.size(), 1);
        commit();
        db::runScript(Proc->IBDatabase1, Proc->IBTransaction1, cut.front(), "???");
        commit();
    }
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }).first, 0);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI"), now);
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY_TRI where ID_DOK = 40007"), 0);
}

// Two workstations write the queue at once, in runs of a few rows: one writes at a time, a run
// that meets the other's writes nothing and fails nothing, and once the queue drains each queued
// row was taken exactly once and every document holds its pieces once.
TEST_F(Faktury, TwoWritersOfThePiecesAtOnceTakeEachQueuedRowOnce) {
    const int a = company("Alfa", "N");
    sql(QString("execute block as declare i integer = 0; begin"
                " while (i < 24) do begin"
                "  insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI, UWAGI)"
                "  values (30000 + :i, 'FS', 2024, :i, :i || '/2024', %1, 'uwagi ' || :i); i = i + 1; end end")
            .arg(a));
    // Each document queued ten times over, as repeated saves leave it.
    sql("insert into TROJKI_ZALEGLE (TABELA, ID) select 'L_DOKUMENTY_TRI', D.ID_DOK from L_DOKUMENTY D"
        " cross join (select first 9 ID_DOK from L_DOKUMENTY where ID_DOK >= 30000) N where D.ID_DOK >= 30000");
    commit();
    const qint64 queued = number("select count(*) from TROJKI_ZALEGLE");
    ASSERT_EQ(queued, 240);

    // While one run holds the writer's row the other's writes nothing and does not fail.
    {
        db::Connection con;
        con.attach(testdb::localParams(path));
        db::Transaction tr(con);
        tr.start();
        db::Query q(con, tr);
        q.setSql("select ZAPISANE from TROJKI_UZUPELNIJ(1)");
        q.open();
        ASSERT_EQ(q.value(0).toInt(), 1);
        q.close();
        db::Connection other;
        other.attach(testdb::localParams(path));
        EXPECT_EQ(Uzupelnij_trojki(other, 50), 0);
        tr.rollback();
        EXPECT_EQ(number("select count(*) from TROJKI_ZALEGLE"), queued);
    }

    std::atomic<qint64> written{0};
    std::atomic<int> failed{0};
    auto writer = [&](int ile) {
        db::Connection con;
        con.attach(testdb::localParams(path));
        db::Transaction tr(con);
        db::Query q(con, tr);
        for (qint64 left = 1; left > 0;) {
            const int n = Uzupelnij_trojki(con, ile);
            if (n < 0)
                ++failed;
            else
                written += n;
            tr.start();
            q.setSql("select count(*) from TROJKI_ZALEGLE");
            q.open();
            left = q.value(0).toLongLong();
            q.close();
            tr.commit();
        }
    };
    std::thread x(writer, 3), y(writer, 5);
    x.join();
    y.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(written.load(), queued);
    EXPECT_EQ(number("select count(*) from TROJKI_ZALEGLE"), 0);
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }).first, 0);
    EXPECT_EQ(number("select count(*) from (select ID_DOK, TRI from L_DOKUMENTY_TRI group by ID_DOK, TRI"
                     " having count(*) > 1)"),
              0);
}

// The main window's writer runs each turn on a thread and an attachment of its own: the caller goes
// on at once, and a database out of reach is only a turn that wrote nothing. Its turns share the
// attachment, so no attachment ends between them (an end makes every workstation read again which
// attachments live).
TEST_F(Faktury, TheQueueIsWrittenAwayFromTheCallersThread) {
    const int a = company("Alfa", "N");
    sql(QString("execute block as declare i integer = 0; begin"
                " while (i < 30) do begin"
                "  insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, NR_DOK, CALY_NR, ID_FI)"
                "  values (30000 + :i, 'FS', 2024, :i, :i || '/2024',  %1); i = i + 1; end end")
            .arg(a));
    commit();
    const qint64 queued = number("select count(*) from TROJKI_ZALEGLE");
    const qint64 ends = number("select gen_id(GEN_KONIEC_POLACZEN, 0) from RDB$DATABASE");
    Pisarz_trojek pisarz;
    ASSERT_TRUE(pisarz.Tura(testdb::localParams(path), 20));
    EXPECT_EQ(pisarz.Czekaj(), std::min<qint64>(queued, 20));
    ASSERT_TRUE(pisarz.Tura(testdb::localParams(path), 1000));
    EXPECT_EQ(pisarz.Czekaj(), queued - std::min<qint64>(queued, 20));
    EXPECT_FALSE(pisarz.W_toku());
    EXPECT_EQ(number("select count(*) from TROJKI_ZALEGLE"), 0);
    EXPECT_EQ(stalePieces([&](const QString& q) { return number(q); }).first, 0);
    EXPECT_EQ(number("select gen_id(GEN_KONIEC_POLACZEN, 0) from RDB$DATABASE"), ends);
    db::ConnectParams gone = testdb::localParams(path);
    gone.database += ".brak";
    ASSERT_TRUE(pisarz.Tura(gone));
    EXPECT_EQ(pisarz.Czekaj(), -1);
    // The next turn on a database in reach attaches again.
    sql("update L_DOKUMENTY set UWAGI = 'x' where ID_DOK = 30000");
    commit();
    ASSERT_TRUE(pisarz.Tura(testdb::localParams(path)));
    EXPECT_EQ(pisarz.Czekaj(), 1);
}

}  // namespace

// A receipt an invoice was made from is corrected no more, as it is not deleted; a receipt
// corrected while the invoice's form was open refuses the invoice's save, nothing written.
TEST_F(Faktury, AReceiptAndItsInvoiceNeverDisagree) {
    Proc->IBTransaction1.ensureStarted();
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    q.setSql(
        "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, DATA_WST, DATA_SPR, NR_FO, STATUS, DF, WART_BU, ZAP)"
        " values ('PA', 2024, 4, '2024-03-01', '2024-03-01', 1, 'N', 'F', 29.97, 29.97) returning ID_DOK");
    q.execute();
    const int pa = int(q.asInt("ID_DOK"));
    line(1, 1, "PARAGON");
    sql("update TEMP_01 set WART_JB = 29.97, WART_BU = 29.97, WART_NU = 24.37, WART_VU = 5.60 where KOMP = 'PARAGON'");
    sql("execute procedure KOP_ZAWART_BAZA(:A, 0, 0, 'L_POZDOK', 'PARAGON', '')", {{"A", pa}});
    commit();
    Nowa_faktura f;
    f.nr_dok = Przygotuj_nowa_fakture(st(), dzis_);
    const Paragon_faktury r = Wczytaj_paragon_do_faktury(st(), pa);
    f.data = f.dzis = dzis_;
    f.termin = dzis_;
    f.id_fi = firma_;
    f.forma = r.forma;
    f.zaplacono = K("29.97");
    f.z_paragonu = {pa, r.data_sprzedazy, r.odcisk};
    commit();
    // Its line corrected on another workstation meanwhile.
    sql("update L_POZDOK set ILOSC = 2, WART_BU = 59.94 where ID_DOK = :A", {{"A", pa}});
    commit();
    EXPECT_EQ(refusal([&] { Zapisz_fakture(st(), f, w_); }), Paragon_zmieniony);
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS'"), 0);
    sql("update L_POZDOK set ILOSC = 1, WART_BU = 29.97 where ID_DOK = :A", {{"A", pa}});
    commit();
    Wczytaj_paragon_do_faktury(st(), pa);
    Zapisz_fakture(st(), f, w_);
    commit();
    EXPECT_EQ(number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS' and ID_KOR = :A", {{"A", pa}}), 1);

    EXPECT_EQ(refusal([&] { Czytaj_paragon_do_poprawy(st(), pa); }), Paragon_z_faktura_popraw);
    Wczytaj_pozycje_paragonu(st(), pa);
    Naglowek_paragonu n;
    n.nr = "4";
    n.data_spr = n.termin = "2024-03-01";
    n.forma = "gotówka";
    EXPECT_EQ(refusal([&] { Zapisz_poprawiony_paragon(st(), pa, n); }), Paragon_z_faktura_popraw);
    Proc->IBTransaction1.rollback();
    EXPECT_EQ(
        number("select count(*) from L_DOKUMENTY where ID_DOK = :A and WART_BU = 29.97 and NR_FO = 1", {{"A", pa}}), 1);
}

// A receipt corrected on one workstation while an invoice is made from it on another, both saved
// at once, round after round: exactly one of the two saves goes through, the other is refused in
// Polish with nothing written, and the invoice, when there is one, is the receipt as it stands.
TEST_F(Faktury, AReceiptCorrectedWhileAnInvoiceIsMadeFromItAtOnce) {
    constexpr int kRundy = 12;
    int faktury = 0, poprawione = 0;
    QStringList odmowy;
    for (int i = 0; i < kRundy; ++i) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(
            "insert into L_DOKUMENTY (TYP_DOK, ROK, NR_DOK, DATA_WST, DATA_SPR, NR_FO, STATUS, DF, WART_NU, WART_BU,"
            " ZAP) values ('PA', 2024, :NR, '2024-03-01', '2024-03-01', 1, 'N', 'F', 100, 123, 123) returning ID_DOK");
        q.bind("NR", 100 + i);
        q.execute();
        const int pa = int(q.asInt("ID_DOK"));
        sql("delete from TEMP_01 where KOMP = 'PARAGON'");
        line(1, 1, "PARAGON");
        sql("execute procedure KOP_ZAWART_BAZA(:A, 0, 0, 'L_POZDOK', 'PARAGON', '')", {{"A", pa}});
        commit();
        std::barrier razem(2);
        QString wynik[2];
        auto stanowisko = [&](int k) {
            db::Connection c;
            c.attach(testdb::localParams(path));
            db::Transaction tr(c);
            Stanowisko s{c, tr, "ADM", Nazwa_komputera + (k ? ".8" : ".7"), "N"};
            std::function<void()> zapisz;
            Nowa_faktura f;
            Naglowek_paragonu n;
            try {
                if (k == 0) {
                    // The invoice's form: the receipt picked, its lines in the form's area.
                    f.nr_dok = Przygotuj_nowa_fakture(s, dzis_);
                    Paragon_do_faktury(s, pa);
                    const Paragon_faktury r = Wczytaj_paragon_do_faktury(s, pa);
                    f.data = f.dzis = f.termin = dzis_;
                    f.godz = "10:15";
                    f.id_fi = firma_;
                    f.forma = r.forma;
                    f.z_paragonu = {pa, r.data_sprzedazy, r.odcisk};
                    zapisz = [&] { Zapisz_fakture(s, f, w_); };
                } else {
                    // The receipt's edit form: two pieces instead of one.
                    Czytaj_paragon_do_poprawy(s, pa);
                    Wczytaj_pozycje_paragonu(s, pa);
                    Wykonaj(s,
                            "update TEMP_01 set ILOSC = 2, WART_NU = 200, WART_BU = 246, WART_VU = 46 where KOMP = :K",
                            {{"K", s.komp}});
                    n.nr = QString::number(100 + i);
                    n.data_spr = n.termin = "2024-03-01";
                    n.forma = "gotówka";
                    zapisz = [&] { Zapisz_poprawiony_paragon(s, pa, n); };
                }
                tr.commit();
            } catch (const std::exception& e) {
                wynik[k] = QString("read: ") + e.what();
            }
            razem.arrive_and_wait();
            if (!zapisz) return;
            try {
                zapisz();
                tr.commit();
                wynik[k] = "ok";
            } catch (const msg::Odmowa& o) {
                tr.rollback();
                wynik[k] = o.tekst();
            } catch (const db::Error& e) {
                tr.rollback();
                wynik[k] = "DB: " + e.message();
            }
            c.detach();
        };
        std::thread a(stanowisko, 0), b(stanowisko, 1);
        a.join();
        b.join();
        SCOPED_TRACE((wynik[0] + " | " + wynik[1]).toStdString());
        EXPECT_EQ(int(wynik[0] == "ok") + int(wynik[1] == "ok"), 1);
        for (const QString& w : wynik)
            if (w != "ok") odmowy << w;
        const qint64 fs = number("select count(*) from L_DOKUMENTY where TYP_DOK = 'FS' and ID_KOR = :A", {{"A", pa}});
        const qint64 pa_bu = number("select WART_BU * 100 from L_DOKUMENTY where ID_DOK = :A", {{"A", pa}});
        if (wynik[0] == "ok") {
            ++faktury;
            EXPECT_EQ(fs, 1);
            EXPECT_EQ(pa_bu, 12300);
            EXPECT_EQ(number("select WART_BU * 100 from L_DOKUMENTY where ID_KOR = :A", {{"A", pa}}), pa_bu);
        } else {
            ++poprawione;
            EXPECT_EQ(fs, 0);
            EXPECT_EQ(pa_bu, 24600);
        }
        commit();
    }
    odmowy.removeDuplicates();
    std::printf("faktury: %d, poprawione paragony: %d, odmowy: %s\n", faktury, poprawione,
                odmowy.join(" | ").toUtf8().constData());
    // The invoice's save is told what the receipt's left; the receipt's that an invoice has it now,
    // or that it is being saved this moment.
    const QStringList polskie = {
        Paragon_zmieniony, Paragon_zajety, Paragon_z_faktura_popraw,
        "Dokument jest w tej chwili zmieniany na innym stanowisku. Spróbuj ponownie za chwilę."};
    for (const QString& o : odmowy) EXPECT_TRUE(polskie.contains(o)) << o.toStdString();
}

// ------------------------------------------------------------------ two workstations at one invoice

namespace faktura_rownolegla {

using rownolegle::Inne;

// The invoice's edit form: opened, line 1 set to `ilosc`, saved paid in full with its notes.
struct Edycja {
    Dane_faktury d;
    void otworz(Stanowisko& s, qint64 id, double ilosc) {
        d = Przygotuj_edycje_faktury(s, int(id));
        Ustaw_ilosc(s, 1, ilosc, 1);
    }
    void zapisz(Stanowisko& s, const QString& uwagi, Kwota zaplacono) {
        Poprawiona_faktura f;
        f.id_dok = d.id_dok, f.nr_dok = d.nr_dok, f.data = d.data_spr, f.godz = "11:00", f.id_fi = d.id_fi;
        f.sposob = 1, f.zaplacono = zaplacono, f.termin = d.termin, f.forma = Forma_gotowka_dok, f.odb = d.odb;
        f.uwagi = uwagi, f.odczyt = d.odczyt;
        Popraw_fakture(s, f, {});
    }
};

const QString kProgram = QStringLiteral("Faktura_innego_procesu.Program");

}  // namespace faktura_rownolegla

// The other workstation's process: WIRU_INNY_ZADANIE names what it does with which invoice.
TEST(Faktura_innego_procesu, Program) {
    if (!rownolegle::W_procesie()) GTEST_SKIP() << "only as another workstation's process";
    using namespace faktura_rownolegla;
    const QStringList z = rownolegle::Zadanie_procesu().split(' ');
    const qint64 id = z.value(1).toLongLong();
    db::Connection c;
    c.attach(rownolegle::Parametry_procesu());
    {
        db::Transaction t(c);
        Stanowisko o{c, t, "XYZ", "INNYKOMP", "N"};
        t.start();
        if (z[0] == "edytuje") {
            Edycja e;
            e.otworz(o, id, 4);
            e.zapisz(o, "inne", Kwota::z_tekstu("49,20"));
        } else if (z[0] == "usuwa") {
            Usun_fakture(o, int(id));
        } else if (z[0] == "linia") {
            rownolegle::Zmien_linie(o, id);
        } else if (z[0] == "zaplata") {
            rownolegle::Usun_zaplate(o, id);
        } else if (z[0] == "drukuje") {
            rownolegle::Oznacz_wydruk(o, id);
        } else if (z[0] == "trzyma") {
            rownolegle::Trzymaj_dokument(o, id);
            std::printf("TRZYMA\n");
            std::fflush(stdout);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        } else {
            FAIL() << "unknown task " << z[0].toStdString();
        }
        t.commit();
    }
    c.detach();
}

// The sales invoice's edit against another workstation's process: edits and saves first, deletes
// it, changes a line, deletes its payment, holds it, nothing; refused naming what changed, or
// stored as computed by hand (3 bottles: 30,00 net, 6,90 VAT, 36,90 paid by the same KP).
TEST(Faktura_rownolegla, AnEditBooksAgainstTheInvoiceItsFormRead) {
    using namespace faktura_rownolegla;
    rownolegle::Dokument_testowy x;
    Edycja e;
    rownolegle::Forma f;
    f.nazwa = "sales invoice";
    f.przygotuj = [&](Stanowisko& s) { x = rownolegle::Zapisz_dokument_testowy(s, "FS"); };
    f.otworz = [&](Stanowisko& s) { e.otworz(s, x.id_dok, 3); };
    f.zapisz = [&](Stanowisko& s) { e.zapisz(s, "po zmianie", Kwota::z_tekstu("36,90")); };
    auto proces = [&](const char* zadanie) {
        return [&, zadanie](Stanowisko&) {
            rownolegle::Wykonaj_proces(kProgram, QString("%1 %2").arg(zadanie).arg(x.id_dok));
        };
    };
    f.inne[Inne::Edytuje] = proces("edytuje");
    f.inne[Inne::Usuwa] = proces("usuwa");
    f.inne[Inne::Zmienia_wiersz] = proces("linia");
    f.inne[Inne::Zmienia_zaplate] = proces("zaplata");
    f.inne[Inne::Obok] = proces("drukuje");
    std::unique_ptr<QProcess> trzyma;
    f.trzymaj = [&](Stanowisko&) -> std::function<void()> {
        trzyma = rownolegle::Uruchom_proces(kProgram, "trzyma " + QString::number(x.id_dok));
        QByteArray w;
        while (!w.contains("TRZYMA") && trzyma->waitForReadyRead(30000)) w += trzyma->readAll();
        EXPECT_TRUE(w.contains("TRZYMA")) << w.toStdString();
        return [&] { EXPECT_TRUE(trzyma->waitForFinished(30000)); };
    };
    f.zrzut = rownolegle::Zrzut_dokumentu;
    auto zapisane = [&](const char* wydruk) {
        const QString d = QString::number(x.id_dok);
        return QStringList{"D FS 5 30.00 6.90 36.90 36.90 0.00 po zmianie",
                           QString("F FS ") + wydruk,
                           "P " + d + " 1 3.000 30.00 6.90 36.90 ",
                           "V " + d + " A 30.00 6.90 36.90",
                           "K KP 36.90 " + d + " T",
                           "Z " + d + " N 36.90 0.00",
                           "T WODA 7.000"};
    };
    // Printed meanwhile: the marks stay, on the line kept too.
    f.zapisane = [&] { return zapisane("|"); };
    f.zapisane_obok = [&] { return zapisane("F|*"); };
    f.odmowa[Inne::Edytuje] = "Faktura VAT sprzedaży nr 5/2026 została w międzyczasie zmieniona na innym stanowisku.";
    f.odmowa[Inne::Usuwa] = "Dokument nie istnieje - został usunięty na innym stanowisku !";
    f.odmowa[Inne::Zmienia_wiersz] =
        "W pozycjach faktury VAT sprzedaży nr 5/2026 na innym stanowisku w międzyczasie zmieniono: 1 (Woda).";
    f.odmowa[Inne::Zmienia_zaplate] = "Z dokumentu usunięto w międzyczasie zapłatę KP 1/2026: otwórz go ponownie.";
    rownolegle::Sprawdz_forme(f);
}
