/*
 * Reads receipts for their windows, fills the work area with their lines, deletes them and builds
 * part of the document search. Viewing, editing and invoicing all end in Czytaj_paragon; the
 * latter two first refuse a receipt that Jest_korekta reports as already used, and only then
 * replace the work lines. The receipt routines work in the transaction of the Stanowisko they are
 * given, while the search uses the one held by Proc.
 */
#include "documents/Paragony.h"

#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Zapytania.h"
#include "documents/Zawartosc.h"
#include "platform/messages/Odmowa.h"

int Wybrany_paragon = 0;

// indexOf gives -1 for an unknown text, which becomes 0; "przelew" at index 1 becomes 2. The order
// of Formy_platnosci therefore fixes the stored codes, and the match is exact, including case.
int Numer_formy(const QString& forma) { return int(Formy_platnosci.indexOf(forma)) + 1; }

Dane_paragonu Czytaj_paragon(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // Otworz returns the number of rows, so 0 means the receipt is gone. The Z_DOK test sits in
    // the join rather than in the where clause, which keeps receipts without a card row.
    if (Otworz(q,
               "select D.ID_DOK, D.NR_DOK, D.CALY_NR, D.DATA_SPR, D.UWAGI, D.WART_NU, D.WART_BU, D.TAKSA_KL, D.DF, "
               "F.NAZWA_FO, Z.DATA_ZAP, K.NR_KARTY, K.ODB_K from ((L_DOKUMENTY D left join FORMY F on F.NR_FO = "
               "D.NR_FO) left join L_ZALEG Z on Z.ID_DOK = D.ID_DOK) left join L_KART K on K.ID_DOK = D.ID_DOK and "
               "K.Z_DOK = 'T' "
               "where D.ID_DOK = :ID_DOK",
               {{"ID_DOK", id_dok}}) == 0)
        throw msg::Odmowa(QStringLiteral("Ten paragon już nie istnieje."), msg::Kind::Warning);
    Dane_paragonu d;
    d.id_dok = id_dok;
    d.nr_dok = int(q.asInt("NR_DOK"));
    d.caly_nr = q.asString("CALY_NR").trimmed();
    d.data_spr = q.asString("DATA_SPR").trimmed();
    d.uwagi = q.asString("UWAGI");
    d.netto = Kwota::z_pola(q, "WART_NU");
    d.brutto = Kwota::z_pola(q, "WART_BU");
    d.taksa = Kwota::z_pola(q, "TAKSA_KL");
    d.df = q.asString("DF").trimmed();
    // Trimmed because karta() compares the whole text, and trailing blanks would make a card
    // payment look like another form.
    d.forma = q.asString("NAZWA_FO").trimmed();
    d.termin = q.asString("DATA_ZAP").trimmed();
    d.nr_karty = q.asString("NR_KARTY").trimmed();
    d.wlasciciel = q.asString("ODB_K").trimmed();
    return d;
}

// The mark is read before the values, so a change landing between the two leads to a refusal at
// save instead of being overwritten unnoticed. The work area is replaced last, after the receipt
// has passed its checks.
Dane_paragonu Przygotuj_edycje_paragonu(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    Odczyt_formularza odczyt;
    Czytaj_dokument_formularza(st, odczyt, id_dok);
    Dane_paragonu d = Czytaj_paragon_do_poprawy(st, id_dok);
    d.odczyt = std::move(odczyt);
    Wczytaj_pozycje_paragonu(st, id_dok);
    return d;
}

// Lines left from another document must go first, otherwise a later save would store them with
// this receipt.
void Wczytaj_pozycje_paragonu(Stanowisko& st, int id_dok) {
    Wyczysc_pozycje_obszaru(st);
    Wczytaj_pozycje(st, id_dok, QStringLiteral("L_POZDOK"));
}

std::vector<Pobyt_dokumentu> Pobyty_dokumentu(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    const int n = Otworz(q, "select ID_PB, CALY_NR_PB from L_POBYT where ID_DOK = :ID_DOK", {{"ID_DOK", id_dok}});
    std::vector<Pobyt_dokumentu> w;
    // The query already stands on the first row after opening, so each row is taken before next().
    // With no stays n is 0 and the list comes back empty.
    for (int i = 0; i < n; ++i, q.next()) w.push_back({int(q.asInt("ID_PB")), q.asString("CALY_NR_PB").trimmed()});
    return w;
}

QString Tekst_pobytow_dokumentu(const std::vector<Pobyt_dokumentu>& pobyty) {
    QStringList nr;
    for (const Pobyt_dokumentu& p : pobyty) nr << p.caly_nr;
    return QStringLiteral("Ten dokument został wystawiony dla następujących pobytów:\n") +
           nr.join(QStringLiteral(", "));
}

// Jest_korekta also answers whether an invoice was made from the receipt. Testing it first leaves
// the work area untouched on refusal.
Dane_paragonu Paragon_do_faktury(Stanowisko& st, int id_dok) {
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Paragon_z_faktura, msg::Kind::Warning);
    Dane_paragonu d = Czytaj_paragon(st, id_dok);
    Wczytaj_pozycje_paragonu(st, id_dok);
    return d;
}

Dane_paragonu Czytaj_paragon_do_poprawy(Stanowisko& st, int id_dok) {
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Paragon_z_faktura_popraw, msg::Kind::Warning);
    return Czytaj_paragon(st, id_dok);
}

// Header values and lines are joined with '|', the fields of one line with '/'. A null is written
// as "~" to differ from an empty text. Line keys are part of the print, so lines stored again
// under new keys change it even when goods and amounts are equal. Notes are not compared, and a
// missing receipt gives an empty string.
QString Odcisk_paragonu(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    QStringList w;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select D.DATA_SPR, D.WART_NU, D.WART_BU, D.TAKSA_KL, D.NR_FO from L_DOKUMENTY D where D.ID_DOK = :ID");
    q.bind("ID", id_dok);
    q.open();
    if (q.isEmpty()) return {};
    for (int i = 0; i < q.fieldCount(); ++i)
        w << (q.isNull(q.fieldName(i)) ? QStringLiteral("~") : q.asString(q.fieldName(i)));
    q.close();
    // Sorted by key, so unchanged lines give the same text on every call.
    q.setSql(
        "select ID_POZDOK, ID_TW, ILOSC, WART_JB, WART_BU, KOD_VAT, UPUST_KW from L_POZDOK where ID_DOK = :ID"
        " order by ID_POZDOK");
    q.bind("ID", id_dok);
    q.open();
    for (; !q.eof(); q.next()) {
        QStringList l;
        for (int i = 0; i < q.fieldCount(); ++i)
            l << (q.isNull(q.fieldName(i)) ? QStringLiteral("~") : q.asString(q.fieldName(i)));
        w << l.join(u'/');
    }
    return w.join(u'|');
}

// The goods are locked and returned to stock while L_POZDOK still holds the lines, since both
// steps find them through the document's id. The receipt row goes last, after everything that
// refers to it.
void Usun_paragon(Stanowisko& st, int id_dok) {
    Sprawdz_zmiane_dokumentu(st, id_dok);
    if (Jest_korekta(st, id_dok)) throw msg::Odmowa(Paragon_z_faktura_usun, msg::Kind::Warning);
    const db::Params p{{"ID_DOK", id_dok}};
    Zablokuj_towary_z(st, QStringLiteral("select ID_TW from L_POZDOK where ID_DOK = :ID_DOK"), p);
    Procedura_z_odmowa(st, "AKT_STANOW", id_dok, 1, 1);
    Usun_platnosci_dokumentu(st, id_dok);
    Usun_ptu(st, id_dok);
    Usun_pozycje_dokumentu(st, id_dok);
    Usun_dokument(st, id_dok);
}

std::pair<QString, db::Params> Dokumenty_firm_z_tekstem(const QString& tekst) {
    // A document's text holds `tekst` beyond its own pieces only where its company's part holds the
    // whole text or ends in a start of it of three letters or more (a shorter start is among the
    // document's pieces). Such a company holds the text's first three letters: those companies are
    // read by that piece (L_FIRMY_TRI) and their texts compared, upper-cased as the database does.
    db::Query q(Proc->IBDatabase1, Proc->IBTransaction1);
    Proc->IBTransaction1.ensureStarted();
    // Both sides are upper-cased by the database, so the comparison below follows one set of
    // letter rules.
    q.setSql(QStringLiteral(
        "select F.ID_FI, upper(coalesce(C.NAZWA_FI_1, '') || coalesce(C.NAZWA_FI_2, '') || coalesce(C.MIASTO_FI, '')"
        " || coalesce(C.ULICA_FI, '') || coalesce(C.TEL_FI, '') || coalesce(C.NIP_FI, '')"
        " || coalesce(C.FAX_FI, '')) as J, upper(cast(:DOK_TXT as type of column L_DOKUMENTY.S_SZUKAJ)) as T"
        " from L_FIRMY_TRI F join L_FIRMY C on C.ID_FI = F.ID_FI"
        " where F.TRI = upper(cast(:DOK_TRI as type of column L_DOKUMENTY.S_SZUKAJ))"));
    q.bind({{"DOK_TXT", tekst}, {"DOK_TRI", tekst.left(3)}});
    q.open();
    QStringList firmy;
    for (bool dalej = !q.isEmpty(); dalej; dalej = q.next()) {
        const QString j = q.asString("J"), t = q.asString("T");
        bool ma = j.contains(t);
        // Looks for a match that begins in the company's part and runs on into the document's own
        // texts. For "ABC123", a company text ending in "ABC" matches at k = 3. The full length is
        // left out because contains() has already covered it.
        for (qsizetype k = 3; k < t.size() && !ma; ++k) ma = j.endsWith(QStringView(t).left(k));
        if (ma) firmy << QString::number(q.asInt("ID_FI"));
    }
    // An empty statement means no company qualifies; the caller must not run it.
    if (firmy.isEmpty()) return {};
    // Keys, not typed text: written into the statement, up to what a list of values may hold; more
    // companies are read by the piece again (their documents are many: the text counts as common).
    if (firmy.size() > 1000)
        return {QStringLiteral("select D.ID_DOK from L_FIRMY_TRI F left join L_DOKUMENTY D on D.ID_FI = F.ID_FI"
                               " where F.TRI = upper(cast(:DOK_TRI as type of column L_DOKUMENTY.S_SZUKAJ))"
                               " and D.ID_DOK is not null"),
                {{"DOK_TRI", tekst.left(3)}}};
    // Companies 12 and 45 give "in (12,45)"; nothing is left to bind, hence the empty values.
    return {QStringLiteral("select D.ID_DOK from L_DOKUMENTY D where D.ID_FI in (%1)").arg(firmy.join(u',')), {}};
}
