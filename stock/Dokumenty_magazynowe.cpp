/*
 * Saves, edits, loads and prints the four kinds of warehouse document, whose differences come from
 * one table of Opis_dok_mag. Both saves run the same path: totals taken from the work lines,
 * checks of the data, the number and the stock, then the stock movement, and the replacement of
 * the stored lines after it. The work lines live in TEMP_01 under st.komp, filled by
 * Wczytaj_dok_mag and copied back by zapisz_pozycje. Printing reads the header and lines into
 * ready texts, places them in a report layout and hands both to report::layout.
 */
#include "stock/Dokumenty_magazynowe.h"

#include "core/Dokumenty.h"
#include "core/Numeracja.h"
#include "core/Osoby_firmy.h"
#include "core/Slownie.h"
#include "core/Sprawdzanie.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"
#include "stock/Stany.h"

#include <QDate>

#include <vector>

QString Opis_dok_mag::nie_istnieje() const {
    return "Dokument " + typ + " nie istnieje - został usunięty na innym stanowisku !";
}

// The table is static, so the returned reference stays valid after the call and callers may keep
// it.
const Opis_dok_mag& Rodzaj_mag(int rodzaj) {
    static const Opis_dok_mag rodzaje[] = {
        {Druk_pz, QStringLiteral("PZ"), 1, true, QStringLiteral("Przyjęcie zewnętrzne nr ")},
        {Druk_wz, QStringLiteral("WZ"), -1, true, QStringLiteral("Wydanie zewnętrzne nr ")},
        {Druk_pw, QStringLiteral("PW"), 1, false, QStringLiteral("Przychód wewnętrzny nr ")},
        {Druk_rw, QStringLiteral("RW"), -1, false, QStringLiteral("Rozchód wewnętrzny nr ")},
    };
    // The rows must stay in the order of the Druk_ numbers, because the index is the number less
    // one: 3 gives row 2, the PW.
    return rodzaj >= Druk_pz && rodzaj <= Druk_rw ? rodzaje[rodzaj - 1] : rodzaje[0];
}

namespace {

// Text that does not parse in this format, or names a day the calendar lacks, gives an invalid
// QDate and so false.
bool poprawna_data(const QString& tekst) {
    return QDate::fromString(Data_z_pola(tekst), QStringLiteral("yyyy-MM-dd")).isValid();
}

// An answer other than "GOOD" is itself the text shown to the user. okres differs by caller: a new
// document passes today, an edit passes the document's own date. id_dok is 0 for a document that
// has no key yet.
void sprawdz_numer(Stanowisko& st, const Opis_dok_mag& r, const QString& okres, int nr, int id_dok) {
    const QString wynik = numeracja::Potwierdz_nr_dokumentu(st, r.typ, okres, nr, id_dok);
    if (wynik != QLatin1String("GOOD")) throw msg::Odmowa(wynik);
}

// Tests the company by the name shown in the dialog; the key behind it is looked up later, in
// sprawdz_wartosci.
void sprawdz_dane(const Opis_dok_mag& r, const Dane_dok_mag& d) {
    if (r.z_firma && d.nazwa_firmy.trimmed().isEmpty()) throw msg::Odmowa(Komunikat_brak_firmy);
    if (!poprawna_data(d.data)) throw msg::Odmowa(QStringLiteral("Zła data dokumentu !"));
}

// What the dialog and the contents editor hold, before anything is written: a number above zero,
// a date of the suite's years, an existing company, texts that fit their columns (never cut)
// and lines of quantities above zero (a negative issue would raise the stock).
void sprawdz_wartosci(Stanowisko& st, const Opis_dok_mag& r, const Dane_dok_mag& d) {
    Sprawdz_liczbe_dodatnia(r.typ + QStringLiteral(" nr"), d.nr_dok);
    Sprawdz_date(QStringLiteral("z dnia"), Data_z_pola(d.data));
    // PW and RW skip this, as their id_fi is not stored: wartosci_firmy writes 0 for them.
    if (r.z_firma)
        Sprawdz_klucz(st, QStringLiteral("Firma"), QStringLiteral("L_FIRMY"), QStringLiteral("ID_FI"), d.id_fi);
    // A field that the kind does not store is passed as empty, so that text left in it cannot
    // refuse the save. The labels follow the dialog, where the person of a PZ is "Wystawił" and
    // that of a WZ is "Odebrał".
    Sprawdz_teksty(
        st, QStringLiteral("L_DOKUMENTY"),
        {{r.typ == QLatin1String("PZ") ? QStringLiteral("Wystawił") : QStringLiteral("Odebrał"), QStringLiteral("ODB"),
          r.z_firma ? d.odb : QString()},
         {QStringLiteral("Nr dok dost."), QStringLiteral("NR_ORYGIN"), r.z_nr_dostawcy() ? d.nr_orygin : QString()},
         {QStringLiteral("Uwagi"), QStringLiteral("UWAGI"), d.uwagi}});
    // Finds the lowest line number with a bad quantity, so the message names the first one. Rows
    // numbered 0 and rows without an article are left out; with number 0 excluded, a result of 0
    // can stand for "no bad line".
    const qint64 zla = Liczba(st,
                              QStringLiteral("select first 1 NR_POZ from TEMP_01 where KOMP = :KOMP and NR_POZ <> 0"
                                             " and ID_TW is not null and not (ILOSC > 0) order by NR_POZ"),
                              {{"KOMP", st.komp}});
    if (zla != 0) msg::odmow(QStringLiteral("Ilość w pozycji nr %1 musi być większa od zera !").arg(zla));
}

// The goods held for the save; an issue that negative stock may not follow is checked under them.
void sprawdz_stany(Stanowisko& st, const Opis_dok_mag& r, const Dane_dok_mag& d, int id_dok) {
    Zablokuj_towary(st, id_dok);
    // Receipts and issues allowed to go below zero stop at the first two conditions, so the stock
    // is compared only for an issue that must be covered.
    if (r.wydanie() && !d.ujemne_stany && !Stany_pokrywaja_wydanie(st, id_dok))
        throw msg::Odmowa(Komunikat_brak_towaru_mag);
}

// The dialog's data with the totals of the lines the save stores (net basis), never the totals
// the contents window last handed back.
Dane_dok_mag z_sumami_linii(Stanowisko& st, Dane_dok_mag d) {
    // d is a copy, so the caller's data keeps the totals it came with.
    const Sumy_zawartosci s = Pokaz_sumy_zawartosci(st, 1, QStringLiteral("C"));
    d.netto = s.netto;
    d.brutto = s.brutto;
    return d;
}

// The lines of the work area become the document's lines.
void zapisz_pozycje(Stanowisko& st, int id_dok) {
    // The old lines go and the work lines are copied in whole, so nothing is matched line by line.
    // Must come after Przesun_stany_o_zmiane, which needs the old lines still stored to find the
    // difference. For a new document the delete finds no rows.
    Wykonaj(st, QStringLiteral("delete from L_POZDOK where ID_DOK = :ID"), {{"ID", id_dok}});
    Procedura(st, QStringLiteral("KOP_ZAWART_BAZA"), id_dok, 0, 0, QStringLiteral("L_POZDOK"), st.komp);
}

// The company and the person go with the kinds that have them; the others leave them empty.
db::Params wartosci_firmy(const Opis_dok_mag& r, const Dane_dok_mag& d) {
    // The insert and the update both name these three parameters, so they are always bound, with 0
    // or empty text for a kind without them.
    return {{"ID_FI", r.z_firma ? d.id_fi : 0},
            {"ODB", r.z_firma ? d.odb : QString()},
            {"NR_ORYGIN", r.z_nr_dostawcy() ? d.nr_orygin : QString()}};
}

}  // namespace

Zapisany_dok_mag Zapisz_nowy_dok_mag(Stanowisko& st, int rodzaj, const Dane_dok_mag& dane, const QString& dzis,
                                     const QString& czas) {
    const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
    // Everything below works on d and not on dane, so the amounts stored in the row agree with the
    // lines stored beside it.
    const Dane_dok_mag d = z_sumami_linii(st, dane);
    sprawdz_dane(r, d);
    sprawdz_wartosci(st, r, d);
    const QString data = Data_z_pola(d.data);
    // Checked for the period of today, even when the document carries another date.
    sprawdz_numer(st, r, dzis, d.nr_dok, 0);
    sprawdz_stany(st, r, d, 0);
    Zapisany_dok_mag w;
    // The full number comes from the document's date, while ROK and MIESIAC below come from today:
    // a document dated 2024-01-31 and entered on 2024-02-01 gets MIESIAC 2 but a number built from
    // the January date.
    w.caly_nr = numeracja::Pelny_numer(st, QString::number(d.nr_dok), data);
    {
        db::Query q(st.polaczenie, st.transakcja);
        // Two parameters fill two columns each: :DATA goes to DATA_WST and DATA_SPR, :BRUTTO to
        // WART_BU and ZAP, so the paid amount starts equal to the gross total. returning hands
        // back the new key without a second query.
        q.setSql(QStringLiteral(
            "insert into L_DOKUMENTY (ROK, MIESIAC, TYP_DOK, ID_FI, DATA_WST, GODZ_WST, DATA_SPR, NR_DOK, CALY_NR,"
            " CENA_WST, WART_NU, WART_BU, WART_VU, KOD_UZYT, ODB, UWAGI, NR_FO, NR_ORYGIN, STATUS, ZAP, DF, ZN)"
            " values (:ROK, :MIESIAC, :TYP, :ID_FI, :DATA, :GODZ, :DATA, :NR_DOK, :CALY_NR, 'N', :NETTO, :BRUTTO,"
            " :VAT, :KOD_UZYT, :ODB, :UWAGI, 1, :NR_ORYGIN, 'N', :BRUTTO, '', '') returning ID_DOK"));
        // The year and month are cut by position, so dzis has to be "yyyy-MM-dd": "2024-03-15"
        // gives 2024 and 3. VAT is taken as gross less net, so the three stored amounts always add
        // up.
        db::Params p{{"ROK", dzis.left(4).toInt()},
                     {"MIESIAC", dzis.mid(5, 2).toInt()},
                     {"TYP", r.typ},
                     {"DATA", data},
                     {"GODZ", czas},
                     {"NR_DOK", d.nr_dok},
                     {"CALY_NR", w.caly_nr},
                     {"NETTO", d.netto.parametr()},
                     {"BRUTTO", d.brutto.parametr()},
                     {"VAT", (d.brutto - d.netto).parametr()},
                     {"KOD_UZYT", st.kod_uzytkownika},
                     {"UWAGI", d.uwagi}};
        for (auto& f : wartosci_firmy(r, d)) p.push_back(f);
        q.bind(p);
        q.execute();
        w.id_dok = int(q.asInt("ID_DOK"));
    }
    // The new key has no stored lines yet, so the difference is the whole quantity: 5 pieces raise
    // the stock by 5 on a receipt and lower it by 5 on an issue, by the sign in r.znak. Copying
    // the lines first would leave no difference to move.
    Przesun_stany_o_zmiane(st, w.id_dok, r.znak);
    zapisz_pozycje(st, w.id_dok);
    // Number 0 releases the number this login holds, and it is done last, once the row that uses
    // the number is written.
    numeracja::Zablokuj_numer(st, r.typ, 0);
    return w;
}

namespace {
// The edit's save; a conflict the engine reports on the way is refused below in the form's words.
void zapisz_edycje(Stanowisko& st, int rodzaj, int id_dok, const Dane_dok_mag& dane) {
    const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
    const Dane_dok_mag d = z_sumami_linii(st, dane);
    sprawdz_dane(r, d);
    sprawdz_wartosci(st, r, d);
    const QString data = Data_z_pola(d.data);
    Sprawdz_zmiane_dokumentu(st, id_dok);
    // The kind is part of the condition, so a key that belongs to a document of another kind is
    // refused as not existing.
    if (Liczba(st, QStringLiteral("select count(*) from L_DOKUMENTY where ID_DOK = :ID and TYP_DOK = :TYP"),
               {{"ID", id_dok}, {"TYP", r.typ}}) == 0)
        throw msg::Odmowa(r.nie_istnieje());
    // Before any row is written: what the dialog read is what is booked against.
    Sprawdz_dokument_formularza(st, dane.odczyt);
    // Unlike a new save, the period is that of the document's date, and id_dok tells the check
    // which document the number belongs to.
    sprawdz_numer(st, r, data, d.nr_dok, id_dok);
    // The goods locked here stay held for the receipt test below, which reads the same stock.
    // There a good cut from 10 to 6 with 3 in stock gives 3 + 6 - 10 = -1 and is refused; with 4
    // in stock it gives 0 and passes. A good removed from the lines counts as a new quantity of 0.
    sprawdz_stany(st, r, d, id_dok);
    // A receipt lowered below what was issued of it since is refused as its deletion is: a good
    // whose quantity falls and whose stock would go below zero.
    if (!r.wydanie() && !d.ujemne_stany &&
        Liczba(st,
               QStringLiteral(
                   "select count(*) from (select W.STAN_TW, (select sum(P.ILOSC) from L_POZDOK P where P.ID_DOK ="
                   " :ID_DOK and P.ID_TW = W.ID_TW) as STARE, coalesce((select sum(T.ILOSC) from TEMP_01 T where"
                   " T.KOMP = :KOMP and T.ID_TW = W.ID_TW), 0) as NOWE from L_TOWARY W where W.TYP_TW in ('T', 'X')"
                   " and W.ID_TW in (select ID_TW from L_POZDOK where ID_DOK = :ID_DOK)) where NOWE < STARE and"
                   " coalesce(STAN_TW, 0) + NOWE - STARE < 0"),
               {{"KOMP", st.komp}, {"ID_DOK", id_dok}}) > 0)
        throw msg::Odmowa(Komunikat_edycja_ponizej_zera);
    // The stock first, while the old lines are still stored.
    Przesun_stany_o_zmiane(st, id_dok, r.znak);
    // Year and month follow the document's date here, so moving it from 2024-01-31 to 2024-02-01
    // changes MIESIAC from 1 to 2 and builds the full number again.
    db::Params p{{"ROK", data.left(4).toInt()},
                 {"MIESIAC", data.mid(5, 2).toInt()},
                 {"DATA", data},
                 {"NR_DOK", d.nr_dok},
                 {"CALY_NR", numeracja::Pelny_numer(st, QString::number(d.nr_dok), data)},
                 {"NETTO", d.netto.parametr()},
                 {"BRUTTO", d.brutto.parametr()},
                 {"VAT", (d.brutto - d.netto).parametr()},
                 {"KOD_UZYT", st.kod_uzytkownika},
                 {"UWAGI", d.uwagi},
                 {"ID", id_dok}};
    for (auto& f : wartosci_firmy(r, d)) p.push_back(f);
    Wykonaj(st,
            QStringLiteral("update L_DOKUMENTY set ROK = :ROK, MIESIAC = :MIESIAC, ID_FI = :ID_FI, DATA_SPR = :DATA,"
                           " NR_DOK = :NR_DOK, CALY_NR = :CALY_NR, WART_NU = :NETTO, WART_BU = :BRUTTO,"
                           " WART_VU = :VAT, KOD_UZYT = :KOD_UZYT, ODB = :ODB, UWAGI = :UWAGI, NR_FO = 1,"
                           " NR_ORYGIN = :NR_ORYGIN where ID_DOK = :ID"),
            p);
    zapisz_pozycje(st, id_dok);
    numeracja::Zablokuj_numer(st, r.typ, 0);
}
}  // namespace

void Zapisz_edycje_dok_mag(Stanowisko& st, int rodzaj, int id_dok, const Dane_dok_mag& dane) {
    // The conflict message is built from what the dialog read, before the save itself starts.
    Chroniony_zapis(Komunikat_zmiany_dokumentu(dane.odczyt), [&] { zapisz_edycje(st, rodzaj, id_dok, dane); });
}

Dok_mag_do_okna Wczytaj_dok_mag(Stanowisko& st, int rodzaj, int id_dok, bool edycja) {
    const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
    Dok_mag_do_okna p;
    // Read before the fields below, so that a change made between the two reads differs from this
    // record and is refused at the save, not overwritten unseen.
    if (edycja) Czytaj_dokument_formularza(st, p.odczyt, id_dok, 0);
    {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(
            QStringLiteral("select D.*, F.NAZWA_FI_1, F.NIP_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI from L_DOKUMENTY D"
                           " left join L_FIRMY F on F.ID_FI = D.ID_FI where D.ID_DOK = :ID and D.TYP_DOK = :TYP"));
        q.bind({{"ID", id_dok}, {"TYP", r.typ}});
        q.open();
        // Thrown before the work area is cleared further down, so a refused document leaves the
        // previous work lines in place.
        if (q.isEmpty()) throw msg::Odmowa(r.nie_istnieje());
        p.id_dok = id_dok;
        p.nr_dok = int(q.asInt("NR_DOK"));
        p.caly_nr = q.asString("CALY_NR");
        p.data_spr = q.asString("DATA_SPR");
        p.id_fi = int(q.asInt("ID_FI"));
        p.nazwa_fi = q.asString("NAZWA_FI_1");
        p.nip_fi = q.asString("NIP_FI");
        p.miasto_fi = q.asString("MIASTO_FI");
        p.ulica_fi = q.asString("ULICA_FI");
        p.nr_fi = q.asString("NR_FI");
        p.nr_orygin = q.asString("NR_ORYGIN");
        p.odb = q.asString("ODB");
        p.uwagi = q.asString("UWAGI");
        p.netto = Kwota::z_pola(q, "WART_NU");
        p.brutto = Kwota::z_pola(q, "WART_BU");
    }
    if (r.z_firma) p.osoby = Osoby_firmy(st, p.id_fi);
    // The area has to be emptied first, or the lines of the document opened before would mix with
    // the ones copied in and be saved with them.
    Wyczysc_pozycje_obszaru(st);
    // The reverse of the copy in zapisz_pozycje: from L_POZDOK into the work area of st.komp.
    Procedura(st, QStringLiteral("KOP_BAZA_ZAWART"), id_dok, 0, 0, QStringLiteral("L_POZDOK"), st.komp);
    return p;
}

// ---- The warehouse document printout ----

namespace {

// Texts ready to print, so that uklad needs no database. sprzedawca and nabywca stay empty for PW
// and RW.
struct Naglowek_druku {
    QStringList linie;  // the owner's header lines
    QString miejsce, data, tytul, nr_dostawcy;
    QString caly_nr;
    QStringList sprzedawca, nabywca;
    QString razem, slownie_zl, slownie_gr, wystawil, odebral;
};

// Gives five lines whatever the values, so an address part that is missing leaves its line with
// the bare prefix and the rows below do not move up.
QStringList blok(const QString& n1, const QString& n2, const QString& kp, const QString& miasto, const QString& ulica,
                 const QString& nr, const QString& nip) {
    return {n1, n2, kp + " " + miasto, "ul." + ulica + " " + nr, "NIP: " + nip};
}

Naglowek_druku czytaj_naglowek(Stanowisko& st, const Opis_dok_mag& r, int id_dok, bool kopia) {
    Naglowek_druku n;
    QStringList wlasciciel;
    db::Query f(st.polaczenie, st.transakcja);
    f.setSql(QStringLiteral("select * from FIRMA"));
    f.open();
    // Without a row in FIRMA the print still goes on: the header lines, the place and the owner's
    // block stay empty.
    if (!f.isEmpty()) {
        for (int i = 1; i <= 7; ++i) n.linie << f.asString(QStringLiteral("LINIA_%1").arg(i));
        n.miejsce = f.asString("MIEJSCE");
        wlasciciel = blok(f.asString("NAZWA_1"), f.asString("NAZWA_2"), f.asString("K_P"), f.asString("MIASTO"),
                          f.asString("ULICA"), f.asString("NR"), f.asString("NIP"));
    }
    db::Query q(st.polaczenie, st.transakcja);
    // Left joins keep the document when its company or its user is no longer found; their texts
    // then come out empty.
    q.setSql(QStringLiteral(
        "select D.*, F.NAZWA_FI_1, F.NAZWA_FI_2, F.K_P_FI, F.MIASTO_FI, F.ULICA_FI, F.NR_FI, F.NIP_FI, U.NAME"
        " from L_DOKUMENTY D left join L_FIRMY F on F.ID_FI = D.ID_FI"
        " left join UZYTKOWNICY U on U.KOD_UZYT = D.KOD_UZYT where D.ID_DOK = :ID and D.TYP_DOK = :TYP"));
    q.bind({{"ID", id_dok}, {"TYP", r.typ}});
    q.open();
    if (q.isEmpty()) throw msg::Odmowa(r.nie_istnieje());
    n.data = "Data wystawienia: " + q.asString("DATA_SPR");
    // Trimmed because Przygotuj_wydruk_dok_mag builds the file name from it; the title below takes
    // the number as stored.
    n.caly_nr = q.asString("CALY_NR").trimmed();
    n.tytul = r.tytul + q.asString("CALY_NR") + (kopia ? "  kopia" : "  oryginał");
    const QString nr_orygin = q.asString("NR_ORYGIN").trimmed();
    if (r.z_nr_dostawcy() && !nr_orygin.isEmpty()) n.nr_dostawcy = "Nr dokumentu dostawcy: " + nr_orygin;
    if (r.z_firma) {
        const QStringList firma =
            blok(q.asString("NAZWA_FI_1"), q.asString("NAZWA_FI_2"), q.asString("K_P_FI"), q.asString("MIASTO_FI"),
                 q.asString("ULICA_FI"), q.asString("NR_FI"), q.asString("NIP_FI"));
        n.sprzedawca = r.wydanie() ? wlasciciel : firma;
        n.nabywca = r.wydanie() ? firma : wlasciciel;
    }
    const Kwota razem = Kwota::z_pola(q, "WART_BU");
    n.razem = razem.tekst();
    n.slownie_zl = Kwota_slownie(razem.modul().tekst());
    n.slownie_gr = Grosze_slownie(razem.modul().tekst());
    // The warehouse takes a receipt and gives an issue: the user signs for that side, the
    // document's person (none for PW and RW) for the other.
    const QString uzytkownik = q.asString("NAME");
    const QString osoba = r.z_firma ? q.asString("ODB") : QString();
    n.wystawil = r.wydanie() ? uzytkownik : osoba;
    n.odebral = r.wydanie() ? osoba : uzytkownik;
    return n;
}

// The lines as printed: the quantity, the net unit price after the discount per
// unit, the rate ("zw." or "ex" by the code's VAT type), VAT and gross value.
std::vector<QStringList> czytaj_pozycje(Stanowisko& st, int id_dok) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "select P.NR_POZ, P.ILOSC, P.WART_JN, P.UPUST_KW, P.KOD_VAT, P.VAT_P, P.WART_BU, P.WART_VU, W.NAZWA_TW,"
        " W.JED_TW, W.SWW_TW, W.UWAGI from L_POZDOK P left join L_TOWARY W on W.ID_TW = P.ID_TW"
        " where P.ID_DOK = :ID order by P.NR_POZ"));
    q.bind("ID", id_dok);
    q.open();
    const int n = q.fetchAll();
    std::vector<QStringList> wiersze;
    for (int i = 0; i < n; ++i) {
        q.seek(i);
        // The VAT type is looked up by the line's code, while the percentage printed for the other
        // types is the one stored on the line.
        const QString typ = Typ_vat(st, q.asString("KOD_VAT").trimmed());
        QString vat;
        if (typ == QLatin1String("Z"))
            vat = QStringLiteral("zw.");
        else if (typ == QLatin1String("X"))
            vat = QStringLiteral("ex");
        else
            vat = Kwota::z_pola(q, "VAT_P").tekst();
        // The order of these ten texts is a contract: it has to match the names given to TableRows
        // in Przygotuj_wydruk_dok_mag. The WART_JN place carries the price after discount, not the
        // stored column: 10.00 with a discount of 1.50 prints 8.50.
        wiersze.push_back({q.asString("NR_POZ"), q.asString("NAZWA_TW"), q.asString("UWAGI"), q.asString("JED_TW"),
                           q.asString("SWW_TW"), Tekst_ilosci_mag(q.asString("ILOSC")),
                           (Kwota::z_pola(q, "WART_JN") - Kwota::z_pola(q, "UPUST_KW")).tekst(), vat,
                           Kwota::z_pola(q, "WART_VU").tekst(), Kwota::z_pola(q, "WART_BU").tekst()});
    }
    return wiersze;
}

report::Report uklad(const Naglowek_druku& n, bool z_firma, bool uwagi_pozycji) {
    using namespace report;
    Report r;
    r.name = QStringLiteral("Dokument magazynowy");
    const Font maly{QStringLiteral("Arial"), 8};
    const Font zwykly{QStringLiteral("Arial"), 9};
    const Font gruby{QStringLiteral("Arial"), 9, true};
    const Font naglowek{QStringLiteral("Arial"), 7, true};
    const Font podpis{QStringLiteral("Arial"), 9, false, true, true};

    // The taller title makes room for both companies: the buyer's five lines start at 59 and step
    // by 4, so the last is at 75, above the rule drawn at 86. Without companies the title text at
    // 34 is the last one, and the rule is at 48.
    r.title.height = z_firma ? 88 : 50;
    auto& t = r.title.elements;
    // Every text has its box: a long value shrinks inside it.
    for (int i = 0; i < n.linie.size(); ++i) t.push_back(label(0, 2 + i * 4, n.linie[i], maly, Align::Left, 118));
    t.push_back(label(120, 2, n.miejsce, zwykly, Align::Right, 70));
    t.push_back(label(120, 7, n.data, zwykly, Align::Right, 70));
    t.push_back(label(0, 34, n.tytul, Font{QStringLiteral("Arial"), 14, true}, Align::Center, 190));
    if (z_firma) {
        t.push_back(label(0, 41, n.nr_dostawcy, zwykly, Align::Center, 190));
        t.push_back(label(0, 48, QStringLiteral("Sprzedawca:"), podpis));
        t.push_back(label(100, 54, QStringLiteral("Nabywca:"), podpis));
        // The two blocks are staggered: the seller starts at 53 on the left, the buyer at 59 on
        // the right, each 5 below its heading.
        for (int i = 0; i < n.sprzedawca.size(); ++i)
            t.push_back(label(0, 53 + i * 4, n.sprzedawca[i], zwykly, Align::Left, 98));
        for (int i = 0; i < n.nabywca.size(); ++i)
            t.push_back(label(100, 59 + i * 4, n.nabywca[i], zwykly, Align::Left, 90));
    }
    t.push_back(line(0, r.title.height - 2, 190, r.title.height - 2));

    // One printed column: left edge, width, heading, index into pola and alignment of the values.
    // The columns must touch, each x being the previous x + w, and end at 190 (168 + 22), where
    // the right border is drawn.
    struct Kolumna {
        double x, w;
        const char* tytul;
        int pole;
        Align align;
    };
    // Fields of the rows: 0 NR_POZ, 1 NAZWA_TW, 2 UWAGI, 3 JED_TW, 4 SWW_TW, 5 ILOSC, 6 WART_JN,
    // 7 VAT_P, 8 WART_VU, 9 WART_BU. The last column prints the gross value, and says so.
    const Kolumna k[] = {
        {0, 8, "L.p.", 0, Align::Right},
        {8, 62, "Nazwa", 1, Align::Left},
        {70, 10, "J.m.", 3, Align::Center},
        {80, 22, "PKWiU/SWW", 4, Align::Left},
        {102, 16, "Ilość", 5, Align::Right},
        {118, 20, "Cena netto", 6, Align::Right},
        {138, 12, "Vat [%]", 7, Align::Right},
        {150, 18, "Vat", 8, Align::Right},
        {168, 22, "Wart. brutto", 9, Align::Right},
    };
    // The position of each name is what Kolumna::pole counts, so a name inserted in the middle
    // shifts the columns after it. UWAGI, index 2, has no column of its own.
    static const QStringList pola = {"NR_POZ", "NAZWA_TW", "UWAGI", "JED_TW",  "SWW_TW",
                                     "ILOSC",  "WART_JN",  "VAT_P", "WART_VU", "WART_BU"};
    r.columnHeader.height = 7;
    r.columnHeader.elements.push_back(frame(0, 0, 190, 7, 0.5));
    // The extra 4 hold the note's line under the article name.
    r.detail.height = uwagi_pozycji ? 9 : 5;
    for (const Kolumna& c : k) {
        r.columnHeader.elements.push_back(
            label(c.x + 0.5, 2, QString::fromUtf8(c.tytul), naglowek, Align::Center, c.w - 1));
        // The left edge is skipped because it is drawn elsewhere: by the frame in the heading and
        // by the line at 0 after this loop in the rows.
        if (c.x > 0) {
            r.columnHeader.elements.push_back(line(c.x, 0, c.x, 7));
            r.detail.elements.push_back(line(c.x, 0, c.x, r.detail.height));
        }
        r.detail.elements.push_back(field(c.x + 0.5, 0.5, pola[c.pole], zwykly, c.align, c.w - 1));
    }
    // The place repeats the "Nazwa" column by hand: 8.5 is its x of 8 plus the 0.5 margin, 61 its
    // width of 62 less 1. A change of that column has to be made here too.
    if (uwagi_pozycji) r.detail.elements.push_back(field(8.5, 4.5, QStringLiteral("UWAGI"), maly, Align::Left, 61));
    r.detail.elements.push_back(line(0, 0, 0, r.detail.height));
    r.detail.elements.push_back(line(190, 0, 190, r.detail.height));
    r.detail.elements.push_back(line(0, r.detail.height, 190, r.detail.height, 0.1));

    r.summary.height = 52;
    auto& s = r.summary.elements;
    s.push_back(line(0, 0, 190, 0, 0.5));
    s.push_back(label(120, 3, QStringLiteral("Razem:"), Font{QStringLiteral("Arial"), 12, true}, Align::Left, 19));
    s.push_back(label(140, 3, n.razem, Font{QStringLiteral("Arial"), 12, true}, Align::Right, 50));
    s.push_back(label(0, 11, QStringLiteral("Słownie:"), zwykly, Align::Left, 17));
    s.push_back(label(18, 11, n.slownie_zl, zwykly, Align::Left, 172));
    s.push_back(label(18, 15, n.slownie_gr, zwykly, Align::Left, 172));
    s.push_back(label(0, 24, QStringLiteral("Wystawił(a):"), zwykly, Align::Left, 21));
    s.push_back(label(22, 24, n.wystawil, zwykly, Align::Left, 86));
    s.push_back(label(110, 24, QStringLiteral("Odebrał(a):"), zwykly, Align::Left, 21));
    s.push_back(label(132, 24, n.odebral, zwykly, Align::Left, 58));
    s.push_back(label(0, 40, QStringLiteral("Podpis osoby upoważnionej"), maly));
    s.push_back(label(0, 44, QStringLiteral("do wystawienia dokumentu"), maly));
    s.push_back(label(110, 40, QStringLiteral("Podpis osoby upoważnionej"), maly));
    s.push_back(label(110, 44, QStringLiteral("do odebrania dokumentu"), maly));

    // These two bands serve a document that runs over more than one page: one text announces the
    // next page, the other opens it with the page number and the title again.
    r.continuedFooter.height = 6;
    r.continuedFooter.elements.push_back(label(0, 1, QStringLiteral("część dalsza na następnej stronie"),
                                               Font{QStringLiteral("Arial"), 8, false, false, true}, Align::Right,
                                               190));
    r.continuedHeader.height = 12;
    // With companies the title is held to 108, because "Dla:" starts at 110 on the same line.
    r.continuedHeader.elements = {
        pageNumber(0, 0, QStringLiteral("Strona %1"), maly),
        label(0, 0, QStringLiteral("część dalsza z poprzedniej strony"),
              Font{QStringLiteral("Arial"), 8, false, false, true}, Align::Right, 190),
        label(0, 4, n.tytul, gruby, Align::Left, z_firma ? 108 : 190),
    };
    // value(0) gives an empty text when the list is empty, which happens on a receipt when FIRMA
    // has no row.
    if (z_firma)
        r.continuedHeader.elements.push_back(label(110, 4, "Dla: " + n.nabywca.value(0), maly, Align::Left, 80));
    return r;
}

}  // namespace

QString Tekst_ilosci_mag(const QString& ilosc) {
    QString t = ilosc.trimmed();
    t.replace(u'.', u',');
    const int przecinek = t.indexOf(u',');
    // A whole number has no decimals to cut and goes straight to Formatuj_kwote: "3" becomes
    // "3,00".
    if (przecinek < 0) return Formatuj_kwote(t);
    while (t.size() - przecinek - 1 > 2 && t.endsWith(u'0')) t.chop(1);
    // The loop above drops end zeros but stops at two decimals: "3.000" comes here as "3,00" and
    // "2.500" as "2,50", both left to Formatuj_kwote. "2.125" keeps its third decimal and is
    // returned as it is, since formatting it as an amount could lose that digit.
    return t.size() - przecinek - 1 > 2 ? t : Formatuj_kwote(t);
}

report::Document Przygotuj_wydruk_dok_mag(Stanowisko& st, int rodzaj, int id_dok, bool kopia, bool uwagi_pozycji,
                                          const QString& dzis) {
    const Opis_dok_mag& r = Rodzaj_mag(rodzaj);
    // Read before the lines, so a document that is gone is refused before any layout work.
    const Naglowek_druku n = czytaj_naglowek(st, r, id_dok, kopia);
    // The names are matched by position with the texts from czytaj_pozycje, and uklad asks for its
    // fields by these names, so the three lists have to change together.
    report::TableRows wiersze(
        {"NR_POZ", "NAZWA_TW", "UWAGI", "JED_TW", "SWW_TW", "ILOSC", "WART_JN", "VAT_P", "WART_VU", "WART_BU"},
        czytaj_pozycje(st, id_dok));
    report::Report u = uklad(n, r.z_firma, uwagi_pozycji);
    u.fileName = Plik_wydruku(r.typ, n.caly_nr, dzis);
    // The layout gets the rows by pointer; they live until this function returns.
    return report::layout(u, &wiersze);
}
