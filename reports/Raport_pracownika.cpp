/*
 * Collects the cash documents of one user or of all users between two moments, writes them to the
 * area's work tables and lays them out on the shared cash report form. Przygotuj_raport_prac
 * checks the input, builds one condition text with its parameters, and uses both for the two sums
 * and for the list, so the totals and the lines cover the same documents. The returned struct
 * holds what the printout needs; Raport_prac_do_wydruku does not read the work tables back.
 */
#include "reports/Raport_pracownika.h"

#include "cash/Stan_kasy.h"
#include "platform/messages/Odmowa.h"

#include <QRegularExpression>

namespace {

// Accepts 00:00 to 23:59 with both digits of the hour. The leading zero matters because hours are
// compared as texts: "9:30" would sort after "10:00".
bool godzina(const QString& g) {
    static const QRegularExpression wzor(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$"));
    return wzor.match(g).hasMatch();
}

}  // namespace

std::vector<Pracownik> Pracownicy(Stanowisko& st) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The code as second key keeps users of the same name in a fixed order. A null name fails the
    // comparison too, so such users are left out.
    q.setSql(QStringLiteral("select KOD_UZYT, NAME from UZYTKOWNICY where NAME <> '' order by NAME, KOD_UZYT"));
    q.open();
    std::vector<Pracownik> p;
    for (; !q.eof(); q.next()) p.push_back({q.asString("KOD_UZYT"), q.asString("NAME")});
    return p;
}

Raport_pracownika Przygotuj_raport_prac(Stanowisko& st, const QString& kod_uzyt, const Okres_godzinowy& o,
                                        const QString& dzis) {
    if (!godzina(o.od_godz) || !godzina(o.do_godz)) throw msg::Odmowa(QStringLiteral("Nieprawidłowa godzina !"));
    // The day stands before the hour in the compared text, so the hours decide just when the days
    // are equal: 14:00 to 10:00 is refused on one day and accepted across two.
    if (o.od_dnia + o.od_godz > o.do_dnia + o.do_godz) throw msg::Odmowa(QStringLiteral("Nieprawidłowy okres !"));
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);

    QString nazwa = Wszyscy_pracownicy;
    // The name is read again by code, since the user may have been deleted after the list was
    // filled. It goes into the report's title.
    if (!kod_uzyt.isEmpty()) {
        q.setSql(QStringLiteral("select NAME from UZYTKOWNICY where KOD_UZYT = :K"));
        q.bind({{QStringLiteral("K"), kod_uzyt}});
        q.open();
        if (q.eof())
            throw msg::Odmowa(QStringLiteral("Wybrany pracownik został usunięty. Wybierz go jeszcze raz z listy."));
        nazwa = q.asString("NAME");
        q.close();
    }

    Raport_pracownika r;
    q.setSql(QStringLiteral("select first 1 LINIA_1, LINIA_2, LINIA_3, MIASTO from FIRMA"));
    q.open();
    QString miasto;
    // Without a FIRMA row the owner's lines and the city stay empty, and the report is still made.
    if (!q.eof()) {
        r.firma = {q.asString("LINIA_1"), q.asString("LINIA_2"), q.asString("LINIA_3")};
        miasto = q.asString("MIASTO");
    }
    q.close();

    // Days and hours compare as texts; a document without an hour counts only on the days between.
    QString okres = o.od_dnia < o.do_dnia ? QStringLiteral(
                                                "((K.DATA = :OD and K.GODZ >= :OG) or (K.DATA > :OD and K.DATA"
                                                " < :DO) or (K.DATA = :DO and K.GODZ <= :DG))")
                                          : QStringLiteral("(K.DATA = :OD and K.GODZ >= :OG and K.GODZ <= :DG)");
    // DO must stay the third entry, because the one-day case below removes it by position. The
    // employee's code is appended at the end and so does not move it.
    db::Params p{{QStringLiteral("OD"), o.od_dnia},
                 {QStringLiteral("OG"), o.od_godz},
                 {QStringLiteral("DO"), o.do_dnia},
                 {QStringLiteral("DG"), o.do_godz}};
    if (!kod_uzyt.isEmpty()) {
        // Added to the shared condition, so the filter reaches both sums and the list.
        okres += QStringLiteral(" and K.KOD_UZYT = :K");
        p.push_back({QStringLiteral("K"), kod_uzyt});
    }
    if (o.od_dnia == o.do_dnia) p.erase(p.begin() + 2);  // :DO unused
    r.przychod = Suma_kwot(st, "select sum(K.WART) from L_KASA K where K.TYP_DK = 'KP' and " + okres, p);
    r.rozchod = Suma_kwot(st, "select sum(K.WART) from L_KASA K where K.TYP_DK = 'KW' and " + okres, p);

    // A document with a company key shows the company's name, otherwise the guest's; the
    // conditions in the joins keep the two apart. The joins are outer ones, so a document whose
    // company, guest, invoice or user is not found still appears, with empty texts. The document
    // key settles the order within the same hour.
    q.setSql(QStringLiteral(
                 "select K.DATA, K.TYP_DK, K.CALY_NR_DK, K.WART, K.TYTUL,"
                 " coalesce(case when K.ID_FI <> 0 then F.NAZWA_FI_1 else G.NAZWA_GO end, '') as NAZWA,"
                 " coalesce(D.TYP_DOK, '') as TYP_DOK, coalesce(D.CALY_NR, '') as CALY_NR, coalesce(U.NAME, '') as NAME"
                 " from L_KASA K"
                 " left join L_FIRMY F on K.ID_FI <> 0 and F.ID_FI = K.ID_FI"
                 " left join L_GOSCIE G on K.ID_FI = 0 and G.ID_GO = K.ID_GO"
                 " left join L_DOKUMENTY D on K.ID_DOK <> 0 and D.ID_DOK = K.ID_DOK"
                 " left join UZYTKOWNICY U on U.KOD_UZYT = K.KOD_UZYT"
                 " where K.TYP_DK in ('KP', 'KW') and ") +
             okres + QStringLiteral(" order by K.TYP_DK, K.DATA, K.GODZ, K.ID_KASA"));
    q.bind(p);
    q.open();
    // The rows are all fetched first, which gives their number, and are then visited by position.
    for (int i = 0, n = q.fetchAll(); i < n; ++i) {
        q.seek(i);
        // The nine texts follow the order AA to II used by the insert and the printout. The name
        // is cut to 38 characters.
        r.wiersze.push_back({q.asString("DATA"), q.asString("TYP_DK").trimmed(), q.asString("CALY_NR_DK"),
                             q.asString("NAZWA").left(38), Kwota::z_pola(q, QStringLiteral("WART")).tekst(),
                             q.asString("TYP_DOK").trimmed(), q.asString("CALY_NR"), q.asString("TYTUL"),
                             q.asString("NAME")});
    }
    q.close();

    r.b = miasto + " " + dzis;
    r.c = "Raport kasowy  -  " + nazwa;
    r.i = "za okres od  " + o.od_dnia + " godz. " + o.od_godz + "  do  " + o.do_dnia + " godz. " + o.do_godz;

    const db::Params komp{{QStringLiteral("KOMP"), st.komp}};
    const QStringList pola{"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    // Clearing the area's lines first keeps a repeated preparation from doubling them.
    Wykonaj(st, QStringLiteral("delete from TEMP_08 where KOMP = :KOMP"), komp);
    for (const QStringList& w : r.wiersze) {
        db::Params pw = komp;
        // Texts and field names pair by index, so each row must have nine texts.
        for (int i = 0; i < pola.size(); ++i) pw.push_back({pola[i], w[i]});
        Wykonaj(st,
                QStringLiteral("insert into TEMP_08 (KOMP, AA, BB, CC, DD, EE, FF, GG, HH, II) values (:KOMP, :AA, :BB,"
                               " :CC, :DD, :EE, :FF, :GG, :HH, :II)"),
                pw);
    }
    Wykonaj(st, QStringLiteral("delete from TEMP_07 where KOMP = :KOMP"), komp);
    // One header row per area. F takes a zero amount, as the printout does in the same place, and
    // G the difference: takings of 500 and payments of 120 give 380.
    Wykonaj(
        st,
        QStringLiteral("insert into TEMP_07 (I, B, C, D, E, F, G, KOMP) values (:I, :B, :C, :D, :E, :F, :G, :KOMP)"),
        {{QStringLiteral("I"), r.i},
         {QStringLiteral("B"), r.b},
         {QStringLiteral("C"), r.c},
         {QStringLiteral("D"), r.przychod.tekst()},
         {QStringLiteral("E"), r.rozchod.tekst()},
         {QStringLiteral("F"), Kwota().tekst()},
         {QStringLiteral("G"), r.stan().tekst()},
         {QStringLiteral("KOMP"), st.komp}});
    return r;
}

report::Document Raport_prac_do_wydruku(const Raport_pracownika& r) {
    const QStringList pola{"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II"};
    report::TableRows rows(pola, r.wiersze);
    // The header texts come from the struct and are the same values that went to TEMP_07.
    return report::layout(Uklad_raportu_kasowego(r.firma, r.b, r.c, r.i, r.przychod.tekst(), r.rozchod.tekst(),
                                                 Kwota().tekst(), r.stan().tekst()),
                          &rows);
}
