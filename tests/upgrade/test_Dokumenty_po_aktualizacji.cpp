// A database of every frozen schema form, filled as that form could hold it and brought up by the
// upgrade chain, saves a new document of every kind and edits an old one through the document
// engines; registers, open items and ZAP/DOZAP as a bookkeeper computes them.
#include "cash/Kasa.h"
#include "cash/Naleznosci.h"
#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Procedury.h"
#include "core/Stanowisko.h"
#include "core/Teksty.h"
#include "corrections/Korekty.h"
#include "documents/Faktury.h"
#include "documents/Faktury_zakupu.h"
#include "documents/Paragony.h"
#include "platform/messages/Odmowa.h"
#include "tests/support/schema_history/Wersje_schematu.h"

#include <functional>
#include <ostream>

// Texts shown as text in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const Kwota& k, std::ostream* os) { *os << k.tekst().toStdString(); }

namespace {

using namespace wersje;

Kwota K(const char* t) { return Kwota::z_tekstu(t); }

// What every form since 2.03 holds: a company, a guest, a room, a stay with an advance, a service
// at 100,00 net / 123,00 gross, and of every kind a document with its lines, VAT rows, open item
// and payment rows dated its day (own rows to the upgrade's guess), all of 2026-03-01:
//  901 FS cash 123,00;  902 FS transfer 123,00 with a later KP 50,00 (73,00 open);
//  903 PA cash 61,50;   904 PA transfer 123,00 (open) and 905 the FS made from it;
//  906 FZ cash 246,00;  907 FS cash 246,00 and 908 its KFS of -1 refunded in cash;
//  909 FZ cash 246,00 and 910 its KFZ of -1 refunded in cash; KP 40,00 and KW 15,00 of the company.
QString Dokumenty_starej_postaci() {
    QString s =
        "insert into L_FIRMY (ID_FI, NAZWA_FI_1, NIP_FI, MIASTO_FI) values (901, 'Hotelarz', '123', 'Kraków')???\n"
        "insert into L_GOSCIE (ID_GO, NAZWA_GO, MIASTO_GO) values (901, 'Jan Kowalski', 'Łódź')???\n"
        "insert into L_POKOJE (NR_POK, MIEJSCA) values (901, 2)???\n"
        "insert into L_POBYT (ID_PB, DATA_ROZ, DATA_ZAK, ID_GO, ZAL, ROK, NR_PB, CALY_NR_PB) values (901,"
        " '2026-03-01', '2026-03-03', 901, 100, 2026, 1, '1/2026')???\n"
        "insert into L_TOWARY (ID_TW, TYP_TW, KOD_TW, NAZWA_TW, JED_TW, KOD_VAT, VAT_P) values (901, 'U', 'NOC-T',"
        " 'Nocleg', 'doba', 'A', 23)???\n";
    struct Dok {
        int id;
        const char* typ;
        int nr, ilosc, nr_fo, id_kor;
        const char *zap, *dozap, *cena, *status;
        const char* zaleg;  // type and amount of the open item, or "" for none
    };
    const Dok dok[] = {
        {901, "FS", 1, 1, 1, 0, "123", "0", "N", "N", "N 0"},  {902, "FS", 2, 1, 2, 0, "0", "123", "N", "N", "N 73"},
        {903, "PA", 1, 1, 1, 0, "61.5", "0", "B", "N", "N 0"}, {904, "PA", 2, 1, 2, 0, "123", "0", "B", "N", "N 123"},
        {905, "FS", 3, 1, 2, 904, "0", "123", "B", "P", ""},   {906, "FZ", 1, 2, 1, 0, "246", "0", "N", "N", "Z 0"},
        {907, "FS", 4, 2, 1, 0, "246", "0", "N", "N", "N 0"},  {908, "KFS", 1, -1, 1, 907, "123", "0", "N", "N", "Z 0"},
        {909, "FZ", 2, 2, 1, 0, "246", "0", "N", "N", "Z 0"},  {910, "KFZ", 1, -1, 1, 909, "123", "0", "N", "N", "N 0"},
    };
    for (const Dok& d : dok) {
        // The cash receipt's line is half a night (61,50); every other line is of whole nights.
        const bool pol = d.id == 903;
        const QString n = pol ? "50" : QString::number(100 * d.ilosc), v = pol ? "11.5" : QString::number(23 * d.ilosc),
                      b = pol ? "61.5" : QString::number(123 * d.ilosc);
        s += QString(
                 "insert into L_DOKUMENTY (ID_DOK, TYP_DOK, ROK, MIESIAC, NR_DOK, CALY_NR, ID_FI, ID_KOR, DATA_WST,"
                 " GODZ_WST, DATA_SPR, CENA_WST, WART_NU, WART_VU, WART_BU, ZAP, DOZAP, NR_FO, KOD_UZYT, ODB, STATUS,"
                 " DF, NR_ORYGIN) values (%1, '%2', 2026, 3, %3, '%3/2026', 901, %4, '2026-03-01', '10:00',"
                 " '2026-03-01', '%5', %6, %7, %8, %9, %10, %11, 'ADM', 'Jan Nowak', '%12', '%13', 'DOST/%1')???\n")
                 .arg(d.id)
                 .arg(d.typ)
                 .arg(d.nr)
                 .arg(d.id_kor)
                 .arg(d.cena, n, v, b, d.zap, d.dozap)
                 .arg(d.nr_fo)
                 .arg(d.status, QString(d.status) == "P" ? "F" : "");
        // A correction's line is the change of the invoice's line (its key in NR_POZ_KOR).
        s += QString(
                 "insert into L_POZDOK (ID_POZDOK, ID_DOK, NR_POZ, NR_POZ_KOR, ID_TW, ILOSC, WART_JN, WART_JB,"
                 " KOD_VAT, VAT_P, WART_NU, WART_VU, WART_BU, F) values (%1, %1, 1, %2, 901, %3, %4, %5, 'A', 23,"
                 " %6, %7, %8, '%9')???\n")
                 .arg(d.id)
                 .arg(QString(d.typ).startsWith('K') ? d.id_kor : 0)
                 .arg(pol ? 1 : d.ilosc)
                 .arg(pol ? "50" : "100", pol ? "61.5" : "123", n, v, b, d.id == 905 ? "*" : "");
        s += QString(
                 "insert into L_PTU (ID_DOK, KOD_VAT, VAT_P, WART_N, WART_V, WART_B) values (%1, 'A', 23, %2, %3,"
                 " %4)???\n")
                 .arg(d.id)
                 .arg(n, v, b);
        if (*d.zaleg)
            s += QString(
                     "insert into L_ZALEG (ID_NZ, ID_DOK, TYP_NZ, WART_ZAL, DATA_ZAP) values (%1, %1, '%2', %3,"
                     " '2026-03-15')???\n")
                     .arg(d.id)
                     .arg(QString(d.zaleg).section(' ', 0, 0), QString(d.zaleg).section(' ', 1));
    }
    struct Kasa {
        int id, id_dok, id_pb;
        const char *typ, *data, *wart;
    };
    const Kasa kasa[] = {
        {901, 901, 0, "KP", "2026-03-01", "123"},  {902, 902, 0, "KP", "2026-03-20", "50"},
        {903, 903, 0, "KP", "2026-03-01", "61.5"}, {906, 906, 0, "KW", "2026-03-01", "246"},
        {907, 907, 0, "KP", "2026-03-01", "246"},  {908, 908, 0, "KW", "2026-03-01", "123"},
        {909, 909, 0, "KW", "2026-03-01", "246"},  {910, 910, 0, "KP", "2026-03-01", "123"},
        {911, 0, 0, "KP", "2026-03-01", "40"},     {912, 0, 0, "KW", "2026-03-01", "15"},
        {913, 0, 901, "KP", "2026-03-01", "100"},
    };
    for (const Kasa& k : kasa)
        s += QString(
                 "insert into L_KASA (ID_KASA, ROK, MIESIAC, ID_DOK, ID_PB, TYP_DK, DATA, NR_DK, CALY_NR_DK, ID_FI,"
                 " WART, KOD_UZYT, ODB, P, GODZ) values (%1, 2026, 3, %2, %3, '%4', '%5', %1, '%1/2026', 901, %6,"
                 " 'ADM', 'Jan Nowak', '', '10:00')???\n")
                 .arg(k.id)
                 .arg(k.id_dok)
                 .arg(k.id_pb)
                 .arg(k.typ, k.data, k.wart);
    return s;
}

class Po_aktualizacji : public Baza_postaci {
protected:
    static Stanowisko st() { return {Proc->IBDatabase1, Proc->IBTransaction1, "ADM", "TESTKOMP", "N"}; }
    static void sql(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.execute();
    }
    static QStringList kolumna(const QString& s, const db::Params& p = {}) {
        Proc->IBTransaction1.ensureStarted();
        db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
        q.setSql(s);
        q.bind(p);
        q.open();
        QStringList out;
        for (bool row = !q.isEmpty(); row; row = q.next()) out << q.asString(q.fieldName(0)).trimmed();
        return out;
    }
    // One unit of work as a window runs it: committed, or rolled back with the refusal's text.
    static QString zapisz(const std::function<void(Stanowisko&)>& praca) {
        Stanowisko s = st();
        Proc->IBTransaction1.ensureStarted();
        try {
            praca(s);
            Proc->IBTransaction1.commit();
        } catch (const msg::Odmowa& o) {
            Proc->IBTransaction1.rollback();
            return o.tekst();
        } catch (const std::exception& e) {
            Proc->IBTransaction1.rollback();
            return QString("error: ") + e.what();
        }
        return {};
    }
    // The document's payment rows, its open item and ZAP/DOZAP: "KP 123,00 | N 0,00 | 123,00/0,00".
    static QString stan(int id_dok) {
        const db::Params d{{"D", id_dok}};
        QStringList kasa;
        for (const QString& w :
             kolumna("select TYP_DK || ' ' || WART from L_KASA where ID_DOK = :D order by TYP_DK, WART", d))
            kasa << w.section(' ', 0, 0) + ' ' + Kwota::z_tekstu(w.section(' ', 1)).tekst();
        QStringList zaleg;
        for (const QString& w : kolumna("select TYP_NZ || ' ' || WART_ZAL from L_ZALEG where ID_DOK = :D", d))
            zaleg << w.section(' ', 0, 0) + ' ' + Kwota::z_tekstu(w.section(' ', 1)).tekst();
        const QString zap = kolumna("select ZAP || ' ' || DOZAP from L_DOKUMENTY where ID_DOK = :D", d).value(0);
        return QString("%1 | %2 | %3/%4")
            .arg(kasa.join(", "), zaleg.join(", "), Kwota::z_tekstu(zap.section(' ', 0, 0)).tekst(),
                 Kwota::z_tekstu(zap.section(' ', 1)).tekst());
    }
    // The till: KP less KW of every cash document.
    static Kwota kasa() {
        Stanowisko s = st();
        Proc->IBTransaction1.ensureStarted();
        return Saldo_kasy(s, false);
    }
    // The work area as the contents editor leaves it: one line of n nights (100,00 / 123,00 each).
    static void linie(int n) {
        sql("delete from TEMP_01 where KOMP = 'TESTKOMP'");
        sql("insert into TEMP_01 (KOMP, NR_POZ, ID_TW, ILOSC, WART_JN, WART_JB, KOD_VAT, VAT_P, WART_NU, WART_BU,"
            " WART_VU, F) values ('TESTKOMP', 1, 901, :N, 100, 123, 'A', 23, :NU, :BU, :VU, '')",
            {{"N", n}, {"NU", 100 * n}, {"BU", 123 * n}, {"VU", 23 * n}});
    }
    // The lines an edit loaded, taken to n nights.
    static void zmien_linie(int n) {
        sql("update TEMP_01 set ILOSC = :N, WART_NU = :NU, WART_BU = :BU, WART_VU = :VU where KOMP = 'TESTKOMP'",
            {{"N", n}, {"NU", 100 * n}, {"BU", 123 * n}, {"VU", 23 * n}});
    }

    // ---- the engines as their forms call them

    QString nowa_faktura(const QString& forma, int n, int& id) {
        return zapisz([&](Stanowisko& s) {
            Nowa_faktura f;
            f.nr_dok = Przygotuj_nowa_fakture(s, dzis);
            linie(n);
            f.data = f.dzis = f.termin = dzis;
            f.godz = "10:15";
            f.id_fi = 901;
            f.forma = forma;
            f.zaplacono = Zmiana_formy({Kwota::iloczyn(n, K("123")), {}, {}, {}, forma}, forma).zaplacono;
            f.odb = "Jan Nowak";
            id = Zapisz_fakture(s, f, {}).id_dok;
        });
    }
    // An edit of a sales invoice: n nights (0 keeps its lines) in `forma` ("" keeps it), "Zapłacono:"
    // as the form's rules leave it.
    QString edytuj_fakture(int id, int n, const QString& forma) {
        Dane_faktury d;
        const QString blad = zapisz([&](Stanowisko& s) { d = Przygotuj_edycje_faktury(s, id); });
        if (!blad.isEmpty()) return blad;
        if (n > 0) zmien_linie(n);
        Proc->IBTransaction1.commit();
        return zapisz([&](Stanowisko& s) {
            const Kwota brutto = n > 0 ? Kwota::iloczyn(n, K("123")) : d.brutto;
            Platnosc_faktury p{brutto, d.taksa, d.brutto + d.taksa - d.zaleglosc, d.zaplacono_obce, d.forma};
            const QString f = forma.isEmpty() ? d.forma : forma;
            if (f != d.forma) p = Zmiana_formy(p, f);
            p = Zmiana_zaplaty(p);
            Poprawiona_faktura e;
            e.id_dok = id, e.nr_dok = d.nr_dok, e.data = d.data_wst, e.godz = "11:00", e.id_fi = d.id_fi;
            e.sposob = d.cena_wst == "N" ? 1 : 2;
            e.taksa = d.taksa, e.zaplacono = p.zaplacono, e.forma = f, e.termin = d.termin, e.odb = d.odb;
            e.uwagi = d.uwagi, e.odczyt = d.odczyt;
            Popraw_fakture(s, e, {});
        });
    }
    QString nowy_paragon(const QString& forma, int n, int& id) {
        return zapisz([&](Stanowisko& s) {
            linie(n);
            Naglowek_paragonu h;
            h.nr = QString::number(numeracja::Nastepny_nr_dokumentu(s, "PA", dzis));
            h.data_spr = h.termin = dzis;
            h.netto = Kwota::iloczyn(n, K("100"));
            h.brutto = Kwota::iloczyn(n, K("123"));
            h.forma = forma;
            id = Zapisz_nowy_paragon(s, h, {}, dzis).id_dok;
        });
    }
    QString edytuj_paragon(int id, int n, const QString& forma) {
        return zapisz([&](Stanowisko& s) {
            const Dane_paragonu d = Przygotuj_edycje_paragonu(s, id);
            Naglowek_paragonu h;
            h.nr = QString::number(d.nr_dok);
            h.data_spr = d.data_spr;
            h.termin = d.termin.isEmpty() ? d.data_spr : d.termin;
            h.netto = n > 0 ? Kwota::iloczyn(n, K("100")) : d.netto;
            h.brutto = n > 0 ? Kwota::iloczyn(n, K("123")) : d.brutto;
            h.taksa = d.taksa;
            h.forma = forma.isEmpty() ? d.forma : forma;
            h.uwagi = d.uwagi;
            h.odczyt = d.odczyt;
            if (n > 0) zmien_linie(n);
            Zapisz_poprawiony_paragon(s, id, h);
        });
    }
    QString faktura_z_paragonu(int pa, int& id) {
        return zapisz([&](Stanowisko& s) {
            Nowa_faktura f;
            f.nr_dok = Przygotuj_nowa_fakture(s, dzis);
            const Paragon_faktury r = Wczytaj_paragon_do_faktury(s, pa);
            f.data = f.dzis = dzis;
            f.termin = r.termin;
            f.id_fi = 901;
            f.forma = r.forma;
            f.zaplacono = r.zaplacono;
            f.odb = "Jan Nowak";
            f.z_paragonu = {pa, r.data_sprzedazy};
            id = Zapisz_fakture(s, f, {}).id_dok;
        });
    }
    Dane_faktury_zakupu zakup(const QString& forma, int n, const QString& zaplacono) {
        Dane_faktury_zakupu d;
        d.data = dzis;
        d.termin = dzis;
        d.id_fi = 901;
        d.nazwa_firmy = "Hotelarz";
        d.nr_orygin = "FV 7/2026";
        d.forma = forma;
        d.netto = Kwota::iloczyn(n, K("100"));
        d.do_zaplaty = Kwota::iloczyn(n, K("123"));
        d.zaplacono = Zaplacono_po_zmianie(zaplacono, d.do_zaplaty, {}, true);
        return d;
    }
    QString nowa_fz(const QString& forma, int n, int& id) {
        return zapisz([&](Stanowisko& s) {
            linie(n);
            Dane_faktury_zakupu d = zakup(forma, n, forma == Forma_gotowka_fz ? "999999" : "0");
            d.nr_dok = numeracja::Nastepny_nr_dokumentu(s, "FZ", dzis);
            id = Zapisz_nowa_fakture_zakupu(s, d, dzis, "12:00").id_dok;
        });
    }
    QString edytuj_fz(int id, int n, const QString& forma) {
        return zapisz([&](Stanowisko& s) {
            const Faktura_zakupu_do_okna f = Wczytaj_fakture_zakupu(s, id, true);
            if (n > 0) zmien_linie(n);
            Dane_faktury_zakupu d;
            d.nr_dok = f.nr_dok;
            d.data = f.data_spr;
            d.termin = f.termin;
            d.id_fi = f.id_fi;
            d.nazwa_firmy = f.nazwa_fi;
            d.odb = f.odb, d.uwagi = f.uwagi, d.nr_orygin = f.nr_orygin;
            d.forma = forma.isEmpty() ? f.forma : forma;
            d.netto = n > 0 ? Kwota::iloczyn(n, K("100")) : f.netto;
            d.do_zaplaty = n > 0 ? Kwota::iloczyn(n, K("123")) : f.brutto;
            // As shown: the amount less what is open; a new form pays as its rule says.
            d.zaplacono = f.brutto - f.pozostaje;
            if (d.forma != f.forma) d.zaplacono = Zaplacono_dla_formy(d.forma, d.do_zaplaty, d.zaplacono);
            d.odczyt = f.odczyt;
            Zapisz_edycje_faktury_zakupu(s, id, d);
        });
    }
    // A correction of invoice fa taking its line to `po` nights, refunded or paid in `forma` in full
    // (cash) or not at all (transfer); kor 0 a new one, else the edit of kor.
    QString korekta(const QString& typ, int fa, int kor, double po, const QString& forma, int& id) {
        return zapisz([&](Stanowisko& s) {
            Korekta_do_zapisu k;
            k.typ = typ;
            k.id_faktury = fa;
            k.godz = "10:15";
            k.odb = "Jan Nowak";
            k.dzis = dzis;
            if (kor == 0) {
                k.nr_dok = Przygotuj_nowa_korekte(s, typ, dzis);
                k.data = k.termin = dzis;
                k.nr_orygin = "KOR-1/26";
            } else {
                Czytaj_dokument_formularza(s, k.odczyt, kor);
                const Dane_korekty d = Czytaj_korekte(s, kor);
                k.nr_dok = d.nr_dok;
                k.data = d.data_spr;
                k.termin = d.termin.isEmpty() ? d.data_spr : d.termin;
                k.nr_orygin = d.nr_orygin;
                k.uwagi = d.uwagi;
            }
            Wczytaj_korekte(s, fa, kor);
            Pozycja_korekty p{Linie_obszaru(s).at(0), 1};
            p.Zmiana_ilosci_3(po);
            Zapisz_pozycje_korekty(s, p.l);
            k.forma = forma;
            k.zaplacono = forma == "gotówka" ? (p.l.brutto[2] - p.l.brutto[0]).modul() : Kwota();
            id = kor == 0 ? Zapisz_korekte(s, k, {}).id_dok : (Popraw_korekte(s, kor, k, {}), kor);
        });
    }

    void SetUp() override {
        Baza_postaci::SetUp();
        if (HasFatalFailure()) return;
        Wykonaj(stara, Dokumenty_starej_postaci());
        // A form that marks a document's own payment rows: its program marked them at the save.
        if (Ma_kolumne(stara, "L_KASA", "Z_DOK"))
            Wykonaj(stara, "update L_KASA set Z_DOK = 'T' where ID_KASA in (901, 903, 906, 907, 908, 909, 910)???");
        // One that keeps what an open item asks: its program wrote it.
        if (Ma_kolumne(stara, "L_ZALEG", "WART_POCZ"))
            Wykonaj(stara,
                    "update L_ZALEG Z set WART_POCZ = (select abs(D.WART_BU) from L_DOKUMENTY D where D.ID_DOK ="
                    " Z.ID_DOK)???");
        Aktualizuj();
        if (HasFatalFailure()) return;
        dzis = Data_dzis();
        sql("insert into LOCK (KOD_UZYT, KOMP) values ('ADM', 'TESTKOMP')");
        Proc->IBTransaction1.commit();
    }
    QString dzis;
};

// Old documents edited unchanged keep every row; edited with another amount and payment form they
// book the difference; new documents of every kind save; the till adds up.
TEST_P(Po_aktualizacji, EveryDocumentKindSavesAndEditsThroughItsEngine) {
    if (HasFatalFailure()) return;
    // The till as the old program left it: 123 + 50 + 61,50 - 246 + 246 - 123 - 246 + 123 + 40 - 15 + 100.
    EXPECT_EQ(kasa(), K("113,50"));

    struct Stary {
        int id;
        const char* rodzaj;
        QString przed;  // as stored
        int n;          // nights after the edit
        const char* forma;
        QString po;
        QString bez_zmian = {};  // after an unchanged edit, when other than as stored
    };
    const Stary stare[] = {
        {901, "FS cash", "KP 123,00 | N 0,00 | 123,00/0,00", 2, "przelew", " | N 246,00 | 0,00/246,00"},
        // The old program left ZAP as issued; an edit counts the later KP as paid.
        {902, "FS transfer paid later", "KP 50,00 | N 73,00 | 0,00/123,00", 2, "gotówka",
         "KP 50,00, KP 196,00 | N 0,00 | 246,00/0,00", "KP 50,00 | N 73,00 | 50,00/73,00"},
        // A receipt's ZAP is its amount to pay, in every payment form.
        {903, "PA cash", "KP 61,50 | N 0,00 | 61,50/0,00", 1, "przelew", " | N 123,00 | 123,00/0,00"},
        // An invoice from a receipt keeps the receipt's lines and payment form: edited twice unchanged.
        {905, "FS from a receipt", " |  | 0,00/123,00", 0, "", " |  | 0,00/123,00"},
        {906, "FZ cash", "KW 246,00 | Z 0,00 | 246,00/0,00", 3, "przelew", " | Z 369,00 | 0,00/369,00"},
        {908, "KFS refunded in cash", "KW 123,00 | Z 0,00 | 123,00/0,00", 0, "przelew", " | Z 246,00 | 0,00/246,00"},
        {910, "KFZ refunded in cash", "KP 123,00 | N 0,00 | 123,00/0,00", 0, "przelew", " | N 246,00 | 0,00/246,00"},
    };
    auto edytuj = [&](const Stary& d, bool zmiana) -> QString {
        const QString forma = zmiana ? d.forma : "";
        const int n = zmiana ? d.n : 0;
        int id = 0;
        switch (d.id) {
        case 901:
        case 902:
        case 905: return edytuj_fakture(d.id, n, forma);
        case 903: return edytuj_paragon(d.id, n, forma);
        case 906: return edytuj_fz(d.id, n, forma);
        case 908: return korekta(Typ_kfs, 907, 908, zmiana ? 0 : 1, zmiana ? "przelew" : "gotówka", id);
        default: return korekta(Typ_kfz, 909, 910, zmiana ? 0 : 1, zmiana ? "przelew" : "gotówka", id);
        }
    };
    for (const Stary& d : stare) {
        SCOPED_TRACE(d.rodzaj);
        EXPECT_EQ(stan(d.id), d.przed) << "as upgraded";
        EXPECT_EQ(edytuj(d, false), "") << "unchanged";
        EXPECT_EQ(stan(d.id), d.bez_zmian.isEmpty() ? d.przed : d.bez_zmian) << "unchanged";
        EXPECT_EQ(edytuj(d, true), "") << "changed";
        EXPECT_EQ(stan(d.id), d.po) << "changed";
    }
    // The receipt an invoice was made from, paid 50,00 in cash on its item: the invoice's edit
    // takes ZAP/DOZAP from the receipt's item.
    EXPECT_EQ(stan(904), " | N 123,00 | 123,00/0,00");
    EXPECT_EQ(zapisz([&](Stanowisko& s) {
                  const int id_nz = kolumna("select ID_NZ from L_ZALEG where ID_DOK = 904").value(0).toInt();
                  Rozlicz_zaleglosc(s, {id_nz, K("50"), dzis, "gotówka", "", "Jan Nowak", {}}, "09:30");
              }),
              "");
    EXPECT_EQ(stan(904), "KP 50,00 | N 73,00 | 123,00/0,00");
    EXPECT_EQ(edytuj_fakture(905, 0, ""), "");
    EXPECT_EQ(stan(905), " |  | 50,00/73,00");
    // The company's KP edited to 45,00 and its KW to 10,00; the stay's advance stays as it was.
    for (const auto& [id_kasa, wart] : {std::pair{911, "45"}, std::pair{912, "10"}})
        EXPECT_EQ(zapisz([&](Stanowisko& s) {
                      const Wiersz_kasy w = Czytaj_dokument_kasowy(s, id_kasa);
                      Popraw_dokument_kasowy(
                          s, id_kasa, {QString::number(w.nr), w.data, w.id_fi, K(wart), w.odb, w.tytul, w.uwagi});
                  }),
                  "")
            << id_kasa;
    EXPECT_EQ(kolumna("select TYP_DK || ' ' || WART || ' ' || ID_PB || ' ' || ID_DOK from L_KASA where ID_KASA >= 911"
                      " order by ID_KASA"),
              QStringList({"KP 45.00 0 0", "KW 10.00 0 0", "KP 100.00 901 0"}));
    // Own cash rows gone or changed: -123 (901), +196 (902), -61,50 (903), +246 (906), +123 (908),
    // -123 (910); +50 on the receipt 904; +5 (KP 911), +5 (KW 912).
    EXPECT_EQ(kasa(), K("431"));

    // New documents of every kind, each edited unchanged (nothing moves) and some with a change.
    int id = 0;
    EXPECT_EQ(nowa_faktura(Forma_gotowka_dok, 2, id), "");
    const int fs = id;
    EXPECT_EQ(stan(fs), "KP 246,00 | N 0,00 | 246,00/0,00");
    EXPECT_EQ(edytuj_fakture(fs, 0, ""), "");
    EXPECT_EQ(stan(fs), "KP 246,00 | N 0,00 | 246,00/0,00");

    EXPECT_EQ(nowa_faktura(Forma_przelew_dok, 1, id), "");
    EXPECT_EQ(stan(id), " | N 123,00 | 0,00/123,00");
    EXPECT_EQ(edytuj_fakture(id, 0, ""), "");
    EXPECT_EQ(stan(id), " | N 123,00 | 0,00/123,00");
    EXPECT_EQ(edytuj_fakture(id, 2, Forma_gotowka_dok), "");
    EXPECT_EQ(stan(id), "KP 246,00 | N 0,00 | 246,00/0,00");

    EXPECT_EQ(nowy_paragon("gotówka", 1, id), "");
    EXPECT_EQ(stan(id), "KP 123,00 | N 0,00 | 123,00/0,00");
    EXPECT_EQ(edytuj_paragon(id, 0, ""), "");
    EXPECT_EQ(stan(id), "KP 123,00 | N 0,00 | 123,00/0,00");

    int pa = 0;
    EXPECT_EQ(nowy_paragon("przelew", 1, pa), "");
    EXPECT_EQ(stan(pa), " | N 123,00 | 123,00/0,00");
    EXPECT_EQ(faktura_z_paragonu(pa, id), "");
    EXPECT_EQ(stan(id), " |  | 0,00/123,00");
    EXPECT_EQ(edytuj_fakture(id, 0, ""), "");
    EXPECT_EQ(stan(id), " |  | 0,00/123,00");

    EXPECT_EQ(nowa_fz(Forma_gotowka_fz, 2, id), "");
    const int fz = id;
    EXPECT_EQ(stan(fz), "KW 246,00 | Z 0,00 | 246,00/0,00");
    EXPECT_EQ(edytuj_fz(fz, 0, ""), "");
    EXPECT_EQ(stan(fz), "KW 246,00 | Z 0,00 | 246,00/0,00");

    EXPECT_EQ(korekta(Typ_kfs, fs, 0, 1, "gotówka", id), "");
    EXPECT_EQ(stan(id), "KW 123,00 | Z 0,00 | 123,00/0,00");
    EXPECT_EQ(korekta(Typ_kfs, fs, id, 1, "gotówka", id), "");
    EXPECT_EQ(stan(id), "KW 123,00 | Z 0,00 | 123,00/0,00");

    EXPECT_EQ(korekta(Typ_kfz, fz, 0, 1, "gotówka", id), "");
    EXPECT_EQ(stan(id), "KP 123,00 | N 0,00 | 123,00/0,00");
    EXPECT_EQ(korekta(Typ_kfz, fz, id, 1, "gotówka", id), "");
    EXPECT_EQ(stan(id), "KP 123,00 | N 0,00 | 123,00/0,00");

    for (const char* typ : {"KP", "KW"})
        EXPECT_EQ(zapisz([&](Stanowisko& s) {
                      const QString nr = QString::number(numeracja::Nastepny_nr_kasy(s, typ, dzis));
                      Dodaj_dokument_kasowy(
                          s, typ, {nr, dzis, 901, K(QString(typ) == "KP" ? "30" : "20"), "Jan Nowak", "Zaliczka", ""},
                          "10:15");
                  }),
                  "")
            << typ;
    // 431 + 246 (FS) + 246 (FS transfer edited to cash) + 123 (PA) - 246 (FZ) - 123 (KFS) + 123 (KFZ)
    // + 30 - 20.
    EXPECT_EQ(kasa(), K("810"));
    // Every open item as the documents above left it: 246 (901) + 123 (903) + 73 (904, the receipt
    // of 905) + 369 (906) + 246 (908) + 246 (910) + 123 (the new transfer receipt).
    EXPECT_EQ(Kwota::z_tekstu(kolumna("select sum(WART_ZAL) from L_ZALEG").value(0)), K("1426"));
}

INSTANTIATE_TEST_SUITE_P(Wersje, Po_aktualizacji, ::testing::ValuesIn(Postacie()), Nazwa);

}  // namespace
