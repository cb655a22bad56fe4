/*
 * Takes guests' items in under a running number, books their return and lays out the printed
 * confirmation. A deposit starts with ZWROT 'N'; for its return Czytaj_depozyt_do_zwrotu accepts
 * only that state, and Zwroc_depozyt can compare that reading with the row before setting 'T'. The
 * confirmation passes through three steps: Czytaj_potwierdzenie gathers the texts from the
 * database, Uklad_potwierdzenia_depozytu places them in a report, and
 * Potwierdzenie_depozytu_do_druku turns the report into a document. The last two work only on the
 * struct, without the database.
 */
#include "services/Depozyt.h"

#include "core/Numeracja.h"
#include "core/Sprawdzanie.h"
#include "platform/messages/Odmowa.h"
#include "services/Gosc_uslugi.h"

namespace uslugi {

Zapisany_depozyt Zapisz_depozyt(Stanowisko& st, const Nowy_depozyt& d) {
    if (d.nr_pok <= 0) msg::odmow("Musisz wybrać pokój !!!");
    if (d.id_ob <= 0) msg::odmow("Musisz wybrać gościa !!!");
    // Both stored keys come from this row: the stay is the one the occupant belongs to, never a
    // value carried over from the dialog.
    const Gosc_pokoju gosc = Gosc_do_zapisu(st, d.nr_pok, d.id_ob);
    // These checks stand before the number is drawn, so a refused date or text does not leave the
    // number guard taken for an entry that is not written.
    Sprawdz_date(QStringLiteral("Od"), d.data_roz);
    Sprawdz_date(QStringLiteral("Do"), d.data_zak);
    Sprawdz_tekst(st, QStringLiteral("Opis"), QStringLiteral("L_DEPOZYT"), QStringLiteral("DEPOZYT"), d.opis);

    // Drawn under the number guard, which stays taken until the unit commits: no two deposits
    // can get one number, and a number once used (deleted deposits too) is never given again.
    Zapisany_depozyt z;
    z.nr_dep = numeracja::Nastepny_nr_depozytu(st);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "insert into L_DEPOZYT (ID_PB, ID_OB, DEPOZYT, DEP_PL, NR_DEP, ZWROT, PRZYJAL, DATA_ROZ, DATA_ZAK, STATUS)"
        " values (:ID_PB, :ID_OB, :DEPOZYT, :DEP_PL, :NR_DEP, 'N', :PRZYJAL, :DATA_ROZ, :DATA_ZAK, 'D')"
        " returning ID_DEP");
    // PRZYJAL holds the user's code, not the name; Sql_depozyty finds the name by joining it to
    // KOD_UZYT.
    q.bind({{"ID_PB", gosc.id_pb},
            {"ID_OB", gosc.id_ob},
            {"DEPOZYT", d.opis},
            {"DEP_PL", QString(d.platny ? "T" : "N")},
            {"NR_DEP", z.nr_dep},
            {"PRZYJAL", st.kod_uzytkownika},
            {"DATA_ROZ", d.data_roz},
            {"DATA_ZAK", d.data_zak}});
    q.execute();
    // The insert hands back its new key through "returning", so it is read from the same query
    // without a second select.
    z.id_dep = int(q.asInt("ID_DEP"));
    return z;
}

Odczyt_formularza Czytaj_depozyt_do_zwrotu(Stanowisko& st, int id_dep) {
    st.transakcja.ensureStarted();
    Odczyt_formularza o;
    // The last argument is an SQL expression that names the record, "Depozyt nr 12" for number 12.
    // Without coalesce a null NR_DEP would make the whole text null.
    o.Czytaj_rekord(st, "rekord", "L_DEPOZYT", "ID_DEP", id_dep, "'Depozyt nr ' || coalesce(NR_DEP, 0)");
    // Existence is tested first, because the count below is 0 both for a missing deposit and for a
    // returned one, and the two get different messages.
    if (o.Wiersze("rekord").empty()) msg::odmow("Nie ma takiego depozytu !");
    if (Liczba(st, "select count(*) from L_DEPOZYT where ID_DEP = :ID and ZWROT = 'N'", {{"ID", id_dep}}) == 0)
        msg::odmow("Ten depozyt został już wydany !");
    return o;
}

void Zwroc_depozyt(Stanowisko& st, int id_dep, const Odczyt_formularza* odczyt) {
    st.transakcja.ensureStarted();
    // The reference keeps the chosen vector alive to the end of the function, the empty one too.
    // With no rows in it the messages fall back to the plain name "Depozyt".
    const auto& w = odczyt ? odczyt->Wiersze("rekord") : std::vector<Wiersz_odczytany>{};
    const Nazwa_rekordu n{w.empty() ? QStringLiteral("Depozyt") : w.front().opis, Nazwa_rekordu::Meski};
    // Must precede the update, whose only condition is the key: on a deposit already returned it
    // would replace the WYDAL recorded earlier.
    if (odczyt) odczyt->Sprawdz_rekord(st, n, "rekord");
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("update L_DEPOZYT set ZWROT = 'T', WYDAL = :WYDAL where ID_DEP = :ID");
    q.bind({{"WYDAL", st.kod_uzytkownika}, {"ID", id_dep}});
    Chroniony_zapis(n.Zmieniony(), [&] { q.execute(); });
}

// Left joins keep a deposit in the list even when its taker, occupant or guest has no row; only
// the names are then null.
QString Sql_depozyty() {
    return "select L_DEPOZYT.*, UZYTKOWNICY.NAME, L_GOSCIE.NAZWA_GO from L_DEPOZYT"
           " left join UZYTKOWNICY on L_DEPOZYT.PRZYJAL = UZYTKOWNICY.KOD_UZYT"
           " left join L_OBSADA on L_DEPOZYT.ID_OB = L_OBSADA.ID_OB"
           " left join L_GOSCIE on L_OBSADA.ID_GO = L_GOSCIE.ID_GO";
}

Potwierdzenie_depozytu Czytaj_potwierdzenie(Stanowisko& st, int id_dep) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The left joins let a confirmation be read although the occupant or the guest is gone; only a
    // missing deposit is refused.
    q.setSql(
        "select D.NR_DEP, D.DEPOZYT, D.DATA_ROZ, D.DATA_ZAK, O.NR_POK, G.NAZWA_GO from L_DEPOZYT D"
        " left join L_OBSADA O on O.ID_OB = D.ID_OB left join L_GOSCIE G on G.ID_GO = O.ID_GO where D.ID_DEP = :ID");
    q.bind("ID", id_dep);
    q.open();
    if (q.eof()) msg::odmow("Nie ma takiego depozytu !");
    Potwierdzenie_depozytu p;
    p.nr_dep = int(q.asInt("NR_DEP"));
    p.przedmiot = q.asString("DEPOZYT");
    p.od = q.asString("DATA_ROZ");
    p.do_ = q.asString("DATA_ZAK");
    p.nr_pok = int(q.asInt("NR_POK"));
    p.gosc = q.asString("NAZWA_GO");
    q.close();
    q.setSql("select first 1 LINIA_1, LINIA_2, LINIA_3 from FIRMA");
    q.open();
    // Three entries are added in either case, blank ones when FIRMA has no row, so the header
    // keeps its three lines.
    for (const char* k : {"LINIA_1", "LINIA_2", "LINIA_3"}) p.naglowek << (q.eof() ? QString() : q.asString(k));
    return p;
}

QString Tytul_depozytu(int nr_dep) { return QStringLiteral("DEPOZYT nr ") + QString::number(nr_dep); }

report::Report Uklad_potwierdzenia_depozytu(const Potwierdzenie_depozytu& p) {
    using namespace report;
    const Font naglowek{QStringLiteral("Arial CE"), 10};
    const Font numer{QStringLiteral("Arial CE"), 14, true};
    const Font kropki{QStringLiteral("Arial CE"), 10};
    const Font podpis{QStringLiteral("Arial CE"), 7};
    const QString linia(53, u'.');

    Report r;
    r.name = QStringLiteral("Potwierdzenie depozytu");
    // The margins are set before bodyWidth is asked for, since the widths below are taken from the
    // page as it stands at that moment.
    r.page.left = r.page.top = r.page.right = r.page.bottom = 10;
    const double szer = r.page.bodyWidth();
    const double polowa = szer / 2;
    // Draws one copy with its top at y, all offsets being relative to it. The item's box starts at
    // y + 8 and is 13 high, so it ends at y + 21, just above the guest's line at y + 22; a higher
    // box would run into that line.
    auto egzemplarz = [&](double y) {
        r.title.elements.push_back(label(0, y, Tytul_depozytu(p.nr_dep), numer));
        // What was left, by whom and when, on each copy.
        // The item may be long: up to three lines, smaller print rather than a cut.
        r.title.elements.push_back(
            memo(0, y + 8, szer, 13, QStringLiteral("Przedmiot: ") + p.przedmiot, naglowek, false));
        // The room is added only for a positive number, so a deposit without a known room prints
        // the guest alone.
        r.title.elements.push_back(label(
            0, y + 22,
            QStringLiteral("Gość: ") + p.gosc + (p.nr_pok > 0 ? QStringLiteral(", pokój %1").arg(p.nr_pok) : QString()),
            naglowek, Align::Left, szer));
        r.title.elements.push_back(
            label(0, y + 27, QStringLiteral("Okres: od %1 do %2").arg(p.od, p.do_), naglowek, Align::Left, szer));
        r.title.elements.push_back(label(0, y + 34, linia, kropki, Align::Center, polowa));
        r.title.elements.push_back(label(polowa, y + 34, linia, kropki, Align::Center, polowa));
        r.title.elements.push_back(
            label(0, y + 39, QStringLiteral("Podpis składającego depozyt"), podpis, Align::Center, polowa));
        r.title.elements.push_back(
            label(polowa, y + 39, QStringLiteral("Podpis przyjmującego depozyt"), podpis, Align::Center, polowa));
    };
    for (int i = 0; i < p.naglowek.size(); ++i)
        r.title.elements.push_back(label(0, i * 5.0, p.naglowek[i], naglowek, Align::Left, szer));
    // The header lines start at 0, 5 and 10, so the first copy begins below them at 20 and its
    // last caption stands at 59, above the divider at 70. The second copy starts at 75 and its
    // last caption stands at 114, within the height of 120.
    egzemplarz(20);
    r.title.elements.push_back(line(0, 70, szer, 70, 0.3));  // divides the two copies
    egzemplarz(75);
    r.title.height = 120;
    return r;
}

report::Document Potwierdzenie_depozytu_do_druku(const Potwierdzenie_depozytu& p) {
    return report::layout(Uklad_potwierdzenia_depozytu(p));
}

}  // namespace uslugi
