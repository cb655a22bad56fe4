/*
 * Builds the statement for the lists of open items in L_ZALEG, settles one item by cash, transfer
 * or card, and prints the lists. The helper naleznosc decides whether an item is a receivable or a
 * payable, and headings, allowed payment forms and document types follow from it.
 * Rozlicz_zaleglosc locks the item, reads it again, checks the request against the open value it
 * then holds, writes either an L_KART row or a cash document, and recomputes the open value last.
 * A card payment recorded here stays open until it is settled with the bank in
 * cash/Nalez_kart.cpp.
 */
#include "cash/Naleznosci.h"

#include "cash/Kasa.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <QDate>

#include <stdexcept>

// L_FIRMY and FORMY are reached through the document, so L_DOKUMENTY has to be joined before them.
const QString Lista_zaleglosci_z = QStringLiteral(
    "select L_ZALEG.ID_NZ, L_ZALEG.ID_DOK, L_ZALEG.TYP_NZ, L_ZALEG.WART_ZAL, L_ZALEG.DATA_ZAP, L_ZALEG.PRZETER,"
    " L_ZALEG.KOD_UZYT, L_DOKUMENTY.TYP_DOK, L_DOKUMENTY.CALY_NR, L_DOKUMENTY.NR_ORYGIN, L_DOKUMENTY.ID_FI,"
    " L_FIRMY.NAZWA_FI_1, FORMY.NAZWA_FO from L_ZALEG"
    " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_ZALEG.KOD_UZYT"
    " left join L_DOKUMENTY on L_DOKUMENTY.ID_DOK = L_ZALEG.ID_DOK"
    " left join FORMY on FORMY.NR_FO = L_DOKUMENTY.NR_FO"
    " left join L_FIRMY on L_FIRMY.ID_FI = L_DOKUMENTY.ID_FI");

// The sort text becomes part of the SQL, so it must be valid after "order by". ID_NZ is added to
// give equal rows a fixed order: "L_ZALEG.DATA_ZAP DESC" becomes "order by L_ZALEG.DATA_ZAP DESC,
// L_ZALEG.ID_NZ". With an empty sort text there is no order clause at all.
QString Zapytanie_zaleglosci(bool przeterminowane, const QString& sortowanie) {
    QString s = Lista_zaleglosci_z + " where (" + Warunek_zaleglosci;
    if (przeterminowane) s += " and " + Warunek_przeterminowanych;
    s += ")";
    if (!sortowanie.isEmpty()) s += " order by " + sortowanie + ", L_ZALEG.ID_NZ";
    return s;
}

namespace {

// Everything except "Z" counts as a receivable, an empty type included. Trimming lets a value
// padded with blanks compare correctly.
bool naleznosc(const QString& typ_nz) { return typ_nz.trimmed() != QLatin1String("Z"); }

// Reads the query's current row, which must come from Lista_zaleglosci_z, as the columns are
// looked up by name.
void odczytaj(const db::Query& q, Pozycja_zaleglosci& p) {
    auto t = [&](const char* pole) { return q.asString(QLatin1String(pole)); };
    p.id_nz = int(q.asInt(QStringLiteral("ID_NZ")));
    p.id_dok = int(q.asInt(QStringLiteral("ID_DOK")));
    p.id_fi = int(q.asInt(QStringLiteral("ID_FI")));
    p.typ_nz = t("TYP_NZ").trimmed();
    // Trimmed because Druga_linia_zaleglosci compares it with the exact codes "KFZ" and "FZ".
    p.typ_dok = t("TYP_DOK").trimmed();
    p.caly_nr = t("CALY_NR");
    p.nr_orygin = t("NR_ORYGIN");
    p.nazwa_fi = t("NAZWA_FI_1");
    p.nazwa_fo = t("NAZWA_FO");
    p.data_zap = t("DATA_ZAP");
    p.przeter = t("PRZETER");
    p.wart_zal = Kwota::z_pola(q, QStringLiteral("WART_ZAL"));
}

}  // namespace

// Reads without locking. Rozlicz_zaleglosc calls it only after taking the row, so that the values
// cannot change under it.
Pozycja_zaleglosci Czytaj_zaleglosc(Stanowisko& st, int id_nz) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Lista_zaleglosci_z + QStringLiteral(" where L_ZALEG.ID_NZ = :ID"));
    q.bind(QStringLiteral("ID"), id_nz);
    q.open();
    if (q.isEmpty()) throw msg::Odmowa(Komunikat_brak_zaleglosci);
    Pozycja_zaleglosci p;
    odczytaj(q, p);
    return p;
}

QString Naglowek_zaleglosci(const Pozycja_zaleglosci& p) {
    return (naleznosc(p.typ_nz) ? QStringLiteral("Należność do ") : QStringLiteral("Zobowiązanie do ")) + p.typ_dok +
           " " + p.caly_nr;
}

Linia_dostawcy Druga_linia_zaleglosci(const Pozycja_zaleglosci& p) {
    const bool n = naleznosc(p.typ_nz);
    // Type and direction must agree: KFZ only as a receivable, FZ only as a payable. Any other
    // pair, such as an FZ that is a receivable, gives an empty line that is not red.
    if (p.typ_dok != (n ? QLatin1String("KFZ") : QLatin1String("FZ"))) return {};
    if (p.nr_orygin.trimmed().isEmpty())
        return {n ? QStringLiteral("Brak nr kor. f-ry dost. !") : QStringLiteral("Brak nr f-ry dost. !"), true};
    return {(n ? QStringLiteral("Nr kor. f-ry dost.: ") : QStringLiteral("Nr f-ry dost.: ")) + p.nr_orygin, false};
}

// Also serves as the check in Rozlicz_zaleglosc, which compares the chosen form with these exact
// texts; a changed word must be changed there too.
QStringList Formy_rozliczenia(const QString& typ_nz) {
    QStringList f{QStringLiteral("gotówka"), QStringLiteral("przelew")};
    if (naleznosc(typ_nz)) f << Forma_karta;
    return f;
}

// Only the upper end is capped: with 100,00 due, 120,00 becomes 100,00 and 80,00 stays. Zero or a
// negative amount passes through and is refused by Rozlicz_zaleglosc.
Kwota Kwota_zaplaty(Kwota wpisana, Kwota do_zaplaty) { return wpisana > do_zaplaty ? do_zaplaty : wpisana; }

Wynik_rozliczenia Rozlicz_zaleglosc(Stanowisko& st, const Rozliczenie_zaleglosci& r, const QString& czas) {
    // Needs no data, so it is tested before a transaction is started or a row locked.
    if (r.kwota <= Kwota()) throw msg::Odmowa(Komunikat_kwota_zaplaty);
    st.transakcja.ensureStarted();
    // The item first: a second settlement of it waits here until this one is done.
    Pozycja_zaleglosci p;
    Ponawiaj_przy_konflikcie(
        [&] {
            // The query is local to the lambda, so each run of it begins with a new one.
            db::Query q(st.polaczenie, st.transakcja);
            // The Firebird row lock lasts until the transaction ends, which keeps the item still
            // through the checks and writes below.
            q.setSql(QStringLiteral("select ID_NZ from L_ZALEG where ID_NZ = :ID with lock"));
            q.bind(QStringLiteral("ID"), r.id_nz);
            q.open();
            if (q.isEmpty()) throw msg::Odmowa(Komunikat_brak_zaleglosci);
        },
        QStringLiteral("Ta pozycja jest właśnie rozliczana na innym stanowisku. Spróbuj ponownie za chwilę."));
    p = Czytaj_zaleglosc(st, r.id_nz);
    // The open value returned here replaces the one just read. Both the limit check and the
    // remainder below are based on it.
    p.wart_zal = Zajmij_zaleglosc(st, p.id_dok);
    const bool n = naleznosc(p.typ_nz);
    // Besides unknown texts this stops a card payment for a payable, as "karta" is offered for
    // receivables only.
    if (!Formy_rozliczenia(p.typ_nz).contains(r.forma)) throw msg::Odmowa(Komunikat_forma_rozliczenia);
    const bool karta = r.forma == Forma_karta;
    // Card number and person are required for a card alone; the other forms accept an empty
    // person.
    if (karta && r.nr_karty.trimmed().isEmpty()) throw msg::Odmowa(Komunikat_nr_karty);
    if (karta && r.osoba.trimmed().isEmpty()) throw msg::Odmowa(Komunikat_odbierajacy);
    // Checks the calendar as well as the pattern: "2024-02-30" is refused.
    if (!QDate::fromString(r.data, QStringLiteral("yyyy-MM-dd")).isValid())
        throw msg::Odmowa(QStringLiteral("Nieprawidłowa data rozliczenia: %1 !").arg(r.data));
    // Paying exactly the open value is allowed. If 100,00 is open and the window also showed
    // 100,00, a payment of 120,00 is simply too high and gets the first message. If the window
    // showed 150,00, the item has changed since and the second message is given; it is also used
    // when the window's value is unset.
    if (r.kwota > p.wart_zal) {
        // Another workstation only where the item moved since the window read it.
        if (r.otwarte_w_oknie && *r.otwarte_w_oknie == p.wart_zal)
            throw msg::Odmowa(QStringLiteral("Kwota zapłaty przekracza kwotę do zapłaty: do zapłaty pozostało "
                                             "tylko %1 zł !")
                                  .arg(p.wart_zal.tekst()));
        throw msg::Odmowa(QStringLiteral("Na innym stanowisku rozliczono już część tej pozycji: do zapłaty pozostało "
                                         "tylko %1 zł !")
                              .arg(p.wart_zal.tekst()));
    }

    Wynik_rozliczenia w;
    // A card books no cash document now. The BP follows when Rozlicz_platnosc_karta settles the
    // payment with the bank.
    if (karta) {
        w.typ = Forma_karta;
        db::Query q(st.polaczenie, st.transakcja);
        // ARCH is written as 'N' because the printed list of card payments selects exactly that
        // value. "returning" hands back the new key without a second query.
        q.setSql(QStringLiteral(
            "insert into L_KART (ID_DOK, WART, NR_KARTY, DATA, KOD_UZYT, ODB_K, ARCH) values (:DOK, :WART, :NR, :DATA,"
            " :KOD, :ODB, 'N') returning ID_PL"));
        // Number and person are trimmed first and then cut to 20 and 40 characters, so leading
        // blanks use up none of that length.
        q.bind({{QStringLiteral("DOK"), p.id_dok},
                {QStringLiteral("WART"), r.kwota.parametr()},
                {QStringLiteral("NR"), r.nr_karty.trimmed().left(20)},
                {QStringLiteral("DATA"), r.data},
                {QStringLiteral("KOD"), st.kod_uzytkownika},
                {QStringLiteral("ODB"), r.osoba.trimmed().left(40)}});
        q.execute();
        w.id = int(q.asInt(QStringLiteral("ID_PL")));
    } else {
        // Formy_rozliczenia has admitted three forms and the card is handled above, so whatever is
        // not cash here is a transfer.
        const bool gotowka = r.forma == QStringLiteral("gotówka");
        // Money coming in for a receivable is KP in cash or BP by transfer; money going out for a
        // payable is KW or BW.
        w.typ = n ? (gotowka ? QStringLiteral("KP") : QStringLiteral("BP"))
                  : (gotowka ? QStringLiteral("KW") : QStringLiteral("BW"));
        Zapis_kasy z;
        z.typ = w.typ;
        z.data = r.data;
        z.czas = czas;
        z.id_dok = p.id_dok;
        z.id_fi = p.id_fi;
        z.wart = r.kwota;
        // A payable is quoted by the supplier's number, NR_ORYGIN, a receivable by the document's
        // own CALY_NR.
        z.tytul = QStringLiteral("Zapłata do dokumentu ") + p.typ_dok + " nr " + (n ? p.caly_nr : p.nr_orygin);
        z.odb = r.osoba.trimmed();
        w.id = Ksieguj_dokument_kasowy(st, z);
    }
    // The open value follows from the document's amount and every payment, this one in it.
    Przelicz_zaleglosc(st, p.id_dok);
    Wykonaj(st, QStringLiteral("update L_ZALEG set KOD_UZYT = :KOD where ID_NZ = :ID"),
            {{QStringLiteral("KOD"), st.kod_uzytkownika}, {QStringLiteral("ID"), r.id_nz}});
    // Cannot be negative, since a larger payment was refused above: 150,00 open less 50,00 paid
    // leaves 100,00.
    w.pozostaje = p.wart_zal - r.kwota;
    return w;
}

// ---------------------------------------------------------------- the printed list

QString Kwota_bez_zer(Kwota k) {
    // The decimal comma stops the removal of zeros, so zeros of the whole part survive: "100,00"
    // becomes "100," and then "100", while "150,50" becomes "150,5".
    QString t = k.tekst();
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

namespace {

using namespace report;

struct Naglowek_firmy {
    QString linia_1, linia_2, linia_3, miasto;
};

// Expects the caller to have started the transaction. Without a FIRMA row the four texts are empty
// and the header lines print blank.
Naglowek_firmy naglowek_firmy(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3, MIASTO from FIRMA"));
    q.open();
    if (q.isEmpty()) return {};
    return {q.asString("LINIA_1"), q.asString("LINIA_2"), q.asString("LINIA_3"), q.asString("MIASTO")};
}

// `a` says which items are listed, `b` is town and date, `c` the title and `d` the total.
Report uklad_zaleglosci(const Naglowek_firmy& f, const QString& a, const QString& b, const QString& c,
                        const QString& d) {
    const Font arial10{QStringLiteral("Arial CE"), 10};
    const Font tytul{QStringLiteral("Times New Roman CE"), 14, true};
    const Font podtytul{QStringLiteral("Times New Roman CE"), 12};
    const Font razem{QStringLiteral("Times New Roman CE"), 12, true};
    const Font suma{QStringLiteral("Arial CE"), 12, true};
    const Font kolumna{QStringLiteral("Times New Roman CE"), 9, true};
    const Font lp{QStringLiteral("Arial"), 10, true};
    Report r;
    r.name = QStringLiteral("Należności / zobowiązania");
    const double szer = r.page.bodyWidth();

    // Every text has its column: a long value shrinks inside it instead of running into the next.
    auto& t = r.title;
    t.height = 32.5;
    t.elements = {label(0, 0, f.linia_1, arial10, Align::Left, 130),
                  label(0, 4.2, f.linia_2, arial10, Align::Left, 130),
                  label(0, 8.5, f.linia_3, arial10, Align::Left, 130),
                  label(132, 0, b, arial10, Align::Right, 188.3 - 132),
                  label(0, 14.8, c, tytul, Align::Center, szer),
                  label(0, 23.3, a, podtytul, Align::Center, 138),
                  label(140, 24.3, QStringLiteral("Razem:"), razem, Align::Left, 18),
                  label(158, 24.3, d, suma, Align::Right, szer - 158)};

    auto& h = r.columnHeader;
    h.height = 10.6;
    // Headings and detail fields are placed separately, so a column has to be moved in both.
    // TYP_DOK is indented under its heading, 45.5 against 43.7, yet both end at 65.1.
    h.elements = {line(0, 0, szer, 0, 0.5),
                  label(0, 3.2, QStringLiteral("L.p."), kolumna, Align::Right, 9.8),
                  label(19.1, 3.2, QStringLiteral("Termin pł."), kolumna, Align::Left, 23.6),
                  label(43.7, 3.2, QStringLiteral("Rodz.dok."), kolumna, Align::Left, 21.4),
                  label(66.1, 3.2, QStringLiteral("Nr dok."), kolumna, Align::Left, 24.6),
                  label(91.8, 3.2, QStringLiteral("Data spr./zak."), kolumna, Align::Left, 22),
                  label(114.8, 3.2, QStringLiteral("Kwota"), kolumna, Align::Right, 23.1),
                  line(0, 10.6, szer, 10.6, 0.5)};

    auto& det = r.detail;
    det.height = 6.35;
    // The WART_ZAL formatter parses the row's text back into an amount before dropping zeros, so
    // the rows must carry text that Kwota::z_tekstu can read. The total in the title keeps its two
    // decimals.
    det.elements = {rowNumber(0, 1.1, lp, Align::Right, 9.8),
                    field(19.1, 1.1, QStringLiteral("DATA_ZAP"), arial10, Align::Left, 23.6),
                    field(45.5, 1.1, QStringLiteral("TYP_DOK"), arial10, Align::Left, 19.6),
                    field(66.1, 1.1, QStringLiteral("CALY_NR"), arial10, Align::Left, 24.6),
                    field(91.8, 1.1, QStringLiteral("DATA_SPR"), arial10, Align::Left, 22),
                    field(114.8, 1.1, QStringLiteral("WART_ZAL"), arial10, Align::Right, 23.1,
                          [](const QString& v) { return Kwota_bez_zer(Kwota::z_tekstu(v)); }),
                    line(0, 6.35, szer, 6.35)};

    r.summary.height = 0.26;
    r.summary.elements = {line(0, 0, szer, 0)};
    return r;
}

}  // namespace

report::Document Wydruk_zaleglosci(Stanowisko& st, const QString& typ_nz, bool przeterminowane, const QString& dzis) {
    st.transakcja.ensureStarted();
    const bool n = naleznosc(typ_nz);
    const Naglowek_firmy f = naglowek_firmy(st);
    QString sql = QStringLiteral(
        "select L_ZALEG.ID_NZ, L_ZALEG.DATA_ZAP, L_DOKUMENTY.TYP_DOK, L_DOKUMENTY.CALY_NR, L_DOKUMENTY.DATA_SPR,"
        " L_ZALEG.WART_ZAL from L_ZALEG left join L_DOKUMENTY on L_DOKUMENTY.ID_DOK = L_ZALEG.ID_DOK"
        " where L_ZALEG.TYP_NZ = :TYP and L_ZALEG.WART_ZAL <> 0");
    // The type is rebuilt from `n`, so the query gets exactly "N" or "Z" whatever blanks came with
    // typ_nz.
    db::Params p{{QStringLiteral("TYP"), n ? QStringLiteral("N") : QStringLiteral("Z")}};
    if (przeterminowane) {
        // An item due on `dzis` itself is not overdue yet, and one without a due date does not
        // match. The test uses the date and not PRZETER, so it does not depend on when that column
        // was last recomputed.
        sql += QStringLiteral(" and L_ZALEG.DATA_ZAP < :DZIS");
        p.push_back({QStringLiteral("DZIS"), dzis});
    }
    sql += QStringLiteral(" order by L_ZALEG.DATA_ZAP, L_ZALEG.ID_NZ");
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.bind(p);
    q.open();
    std::vector<QStringList> wiersze;
    Kwota razem;
    for (int i = 0, ile = q.fetchAll(); i < ile; ++i) {
        q.seek(i);
        const Kwota k = Kwota::z_pola(q, QStringLiteral("WART_ZAL"));
        razem += k;
        // Same order as the column names given to TableRows below; swapping one side alone would
        // print values under the wrong headings.
        wiersze.push_back(
            {q.asString("DATA_ZAP"), q.asString("TYP_DOK"), q.asString("CALY_NR"), q.asString("DATA_SPR"), k.tekst()});
    }
    q.close();

    const QString a = przeterminowane ? QStringLiteral("przeterminowanych") : QStringLiteral("wszystkich");
    const QString b = f.miasto + " " + dzis;
    const QString c = n ? QStringLiteral("Lista należności") : QStringLiteral("Lista zobowiązań");
    const QString d = razem.tekst();
    // Nalez_kart.cpp fills the same TEMP_07 row for this KOMP, so the latest print of either list
    // replaces the earlier header.
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), {{QStringLiteral("KOMP"), st.komp}});
    Wykonaj(st, QStringLiteral("insert into TEMP_07 (A, B, C, D, KOMP) values (:A, :B, :C, :D, :KOMP)"),
            {{QStringLiteral("A"), a},
             {QStringLiteral("B"), b},
             {QStringLiteral("C"), c},
             {QStringLiteral("D"), d},
             {QStringLiteral("KOMP"), st.komp}});
    report::TableRows rows({QStringLiteral("DATA_ZAP"), QStringLiteral("TYP_DOK"), QStringLiteral("CALY_NR"),
                            QStringLiteral("DATA_SPR"), QStringLiteral("WART_ZAL")},
                           std::move(wiersze));
    return report::layout(uklad_zaleglosci(f, a, b, c, d), &rows);
}
