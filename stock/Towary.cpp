/*
 * Checks and writes the rows of L_TOWARY, builds the conditions of its lists, and copies an
 * article into a work line of TEMP_01 or TEMP_02. A save goes through one chain: sprawdz refuses
 * bad input, wartosci turns the dialog's data into parameters, and z_kodem wraps the write. An
 * edit needs Czytaj_artykul_do_edycji to have run when its dialog opened, because popraw compares
 * the row with that read before anything else. A refusal through msg::odmow does not return, so
 * the lines after a check work on data that passed it.
 */
#include "stock/Towary.h"

#include "stock/Kalkulacja_cen.h"

#include "core/Bledy_bazy.h"
#include "core/Ustawienia_dokumentow.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <utility>

// The same letters are written out in czytaj_biezacy and select the counter in
// Licznik_listy_towarow, so a change of a letter has to be made in all three places.
QString Typ_artykulu(Rodzaj_artykulu r) {
    return r == Rodzaj_artykulu::Towar ? QStringLiteral("T") : QStringLiteral("U");
}

// Because the letter differs from that of a current row, the list condition on TYP_TW and
// czytaj_biezacy both leave the article out, while its row and code stay in the table.
QString Typ_wycofanego(Rodzaj_artykulu r) {
    return r == Rodzaj_artykulu::Towar ? QStringLiteral("X") : QStringLiteral("Y");
}

namespace {
bool towar(Rodzaj_artykulu r) { return r == Rodzaj_artykulu::Towar; }

// The dialogs' checks in their order; id_tw: the edited row, 0 for a new one.
[[noreturn]] void kod_zajety(Rodzaj_artykulu r) {
    // Both texts name goods and services together because a code is unique over the whole table: a
    // service cannot take the code of a good. Only the order of the words follows the kind.
    msg::odmow(towar(r) ? QStringLiteral("Istnieje już towar lub usługa o takim kodzie !")
                        : QStringLiteral("Istnieje już usługa lub towar o takim kodzie !"));
}

// Another workstation may save the same code between the check and the write: the unique key
// refuses it, and the user reads the same refusal as for a code taken earlier.
template <class F>
auto z_kodem(Rodzaj_artykulu r, F&& zapis) {
    try {
        // The result of the write is passed through, which lets popraw test the number of updated
        // rows.
        return zapis();
    } catch (const db::Error& e) {
        // kod_zajety does not return, so the rethrow below is reached only by errors other than a
        // taken key.
        if (Zajety_klucz(e)) kod_zajety(r);
        throw;
    }
}

// Stops at the first failed check, so the order decides which message the user reads when several
// fields are wrong. The database is asked last, after the checks that need only d and the
// settings.
void sprawdz(Stanowisko& st, Rodzaj_artykulu r, int id_tw, const Dane_artykulu& d) {
    if (d.kod.trimmed().isEmpty())
        msg::odmow(towar(r) ? QStringLiteral("Musisz podać kod towaru !")
                            : QStringLiteral("Musisz podać kod usługi !"));
    if (d.nazwa.trimmed().isEmpty())
        msg::odmow(towar(r) ? QStringLiteral("Musisz podać nazwę towaru !")
                            : QStringLiteral("Musisz podać nazwę usługi !"));
    // A price of zero passes, only one below it is refused. All four prices are tested for both
    // kinds, before wartosci drops the purchase prices of a service.
    for (const Kwota* cena : {&d.zak_n, &d.zak_b, &d.sp_n, &d.sp_b})
        if (*cena < Kwota{}) msg::odmow(Komunikat_ujemnej_ceny);
    // A service whose code the settings give as the joined, hotel, parking or deposit service may
    // not carry the flag itself. Goods skip the test, as wartosci gives them L = 'N' whatever
    // d.polacz says.
    if (!towar(r) && d.polacz) {
        for (const QString* kod :
             {&Kod_uslugi_laczonej, &Kod_uslugi_hotelowej, &Kod_uslugi_parkingu, &Kod_uslugi_depozytu})
            if (!kod->isEmpty() && d.kod == *kod)
                msg::odmow(QStringLiteral("Dla tej usługi funkcja POŁĄCZ nie jest dostępna !"));
    }
    // Withdrawn rows keep their codes.
    if (Liczba(st,
               QStringLiteral("select count(*) from L_TOWARY where KOD_TW = %1 and ID_TW <> :ID_TW")
                   .arg(Parametr_tekstu(":KOD", d.kod)),
               {{"KOD", d.kod}, {"ID_TW", id_tw}}) > 0)
        kod_zajety(r);
}

// Shared by the insert and the update, with the parameters named after the columns. Dodaj_artykul
// appends TYP_TW, popraw appends ID_TW and takes L out for a good, so a new column has to be added
// here and in both statements.
db::Params wartosci(Rodzaj_artykulu r, const Dane_artykulu& d) {
    // A service has no purchase prices.
    const Kwota zak_n = towar(r) ? d.zak_n : Kwota();
    const Kwota zak_b = towar(r) ? d.zak_b : Kwota();
    return {{"KOD_TW", d.kod},
            {"NAZWA_TW", d.nazwa},
            {"SWW_TW", d.sww},
            {"JED_TW", d.jednostka},
            {"CENA_ZAK_N", zak_n.parametr()},
            {"CENA_ZAK_B", zak_b.parametr()},
            {"CENA_SP_N", d.sp_n.parametr()},
            {"CENA_SP_B", d.sp_b.parametr()},
            {"KOD_VAT", d.kod_vat},
            {"VAT_P", d.vat_p},
            {"ID_GR", d.id_gr},
            {"UWAGI", d.uwagi},
            {"L", !towar(r) && d.polacz ? QStringLiteral("T") : QStringLiteral("N")}};
}
}  // namespace

int Dodaj_artykul(Stanowisko& st, Rodzaj_artykulu r, const Dane_artykulu& d) {
    sprawdz(st, r, 0, d);
    db::Params p = wartosci(r, d);
    p.emplace_back("TYP_TW", Typ_artykulu(r));
    // The insert runs on a query of its own, not through Wykonaj, because the key of the new row
    // has to be read from it.
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("insert into L_TOWARY (TYP_TW, KOD_TW, NAZWA_TW, SWW_TW, JED_TW, CENA_ZAK_N, CENA_ZAK_B,"
                       " CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, ID_GR, UWAGI, L) values (:TYP_TW, :KOD_TW,"
                       " :NAZWA_TW, :SWW_TW, :JED_TW, :CENA_ZAK_N, :CENA_ZAK_B, :CENA_SP_N, :CENA_SP_B, :KOD_VAT,"
                       " :VAT_P, :ID_GR, :UWAGI, :L) returning ID_TW"));
    q.bind(p);
    // Only the execution is wrapped, as this is where the unique key can refuse the row.
    z_kodem(r, [&] { q.execute(); });
    // The key comes from the insert itself, so a row added by another workstation at the same
    // moment cannot be mistaken for this one.
    return int(q.asInt("ID_TW"));
}

namespace {
// The settings that name an article by its code, as the settings window labels them.
struct Kod_w_ustawieniach {
    // Table and column are put into the SQL text by sprawdz_ustawienia, not bound, so they have to
    // stay constants of this list.
    const char* tabela;
    const char* kolumna;
    const char* opis;
};
// One more entry is enough to protect one more setting. When several settings name the same
// article, the refusal quotes the first of them in this order.
const Kod_w_ustawieniach Kody_w_ustawieniach[] = {
    {"SYSTEM", "KOD_PB", "Kod usługi hotelowej"},
    {"SYSTEM", "KOD_PARK", "Kod usługi dla parkingu"},
    {"SYSTEM", "KOD_DEP", "Kod usługi depozytu"},
    {"SYSTEM", "KOD_WZ", "Kod usługi dla wyżywienia"},
    {"SYSTEM", "KOD_TEL", "Kod usługi połączeń tel."},
    {"SYSTEM_2", "USLUGA_L1", "Kod usługi łączonej"},
    {"SYSTEM_2", "KOD_GASTRO_1", "Kod usł. gastr. dla stawki 1"},
    {"SYSTEM_2", "KOD_GASTRO_2", "Kod usł. gastr. dla stawki 2"},
    {"SYSTEM_2", "KOD_GASTRO_3", "Kod usł. gastr. dla stawki 3"},
};

// An article the settings name (a settlement bills by it) is neither deleted nor withdrawn, nor
// given another code: the setting would name nothing.
void sprawdz_ustawienia(Stanowisko& st, Rodzaj_artykulu r, int id_tw, bool zmiana_kodu = false) {
    // The join reads the code stored in L_TOWARY, not the typed one, so on a change of code it
    // tests the old code, which is the one the setting would lose. Both sides are trimmed, so
    // padding does not hide a match, and a null setting matches no article.
    for (const Kod_w_ustawieniach& k : Kody_w_ustawieniach)
        if (Liczba(st,
                   QStringLiteral("select count(*) from L_TOWARY T join %1 S on trim(S.%2) = trim(T.KOD_TW)"
                                  " where T.ID_TW = :ID_TW")
                       .arg(QLatin1String(k.tabela), QLatin1String(k.kolumna)),
                   {{"ID_TW", id_tw}}) > 0)
            msg::odmow(QStringLiteral("%1 nie można %2: ustawienia programu podają %3 jako \"%4\".")
                           .arg(zmiana_kodu ? (towar(r) ? QStringLiteral("Kodu tego towaru")
                                                        : QStringLiteral("Kodu tej usługi"))
                                            : (towar(r) ? QStringLiteral("Tego towaru") : QStringLiteral("Tej usługi")),
                                zmiana_kodu ? QStringLiteral("zmienić") : QStringLiteral("usunąć"),
                                towar(r) ? QStringLiteral("go") : QStringLiteral("ją"), QString::fromUtf8(k.opis)));
}
}  // namespace

void Czytaj_artykul_do_edycji(Stanowisko& st, int id_tw, Odczyt_formularza& odczyt) {
    st.transakcja.ensureStarted();
    // Drops what an earlier opening left, so that one odczyt can serve dialog after dialog.
    odczyt.Wyczysc();
    // The expression builds the name used in refusals: type 'T' with code A gives "Towar A", types
    // 'U' and 'Y' give "Usługa A". nazwa_artykulu tells the grammatical gender from the first word
    // and looks the row up as "rekord", so both have to agree with it.
    odczyt.Czytaj_rekord(
        st, QStringLiteral("rekord"), QStringLiteral("L_TOWARY"), QStringLiteral("ID_TW"), id_tw,
        QStringLiteral("trim(case when TYP_TW in ('U', 'Y') then 'Usługa' else 'Towar' end) || ' ' || trim(KOD_TW)"),
        {"TYP_TW", "KOD_TW", "NAZWA_TW", "SWW_TW", "JED_TW", "CENA_ZAK_N", "CENA_ZAK_B", "CENA_SP_N", "CENA_SP_B",
         "KOD_VAT", "VAT_P", "ID_GR", "UWAGI", "L"});
}

namespace {
// The article as its dialog read it and the refusals name it.
Nazwa_rekordu nazwa_artykulu(const Odczyt_formularza& o) {
    // The gender is needed because the Polish verb follows the noun ("został", "została"). A read
    // without a row falls back to a plain "Towar", masculine.
    const auto& w = o.Wiersze(QStringLiteral("rekord"));
    const QString opis = w.empty() ? QStringLiteral("Towar") : w.front().opis;
    return {opis, opis.startsWith(QStringLiteral("Usługa")) ? Nazwa_rekordu::Zenski : Nazwa_rekordu::Meski};
}

// The save; a conflict the engine reports on the way is refused in the dialog's words.
void popraw(Stanowisko& st, Rodzaj_artykulu r, int id_tw, const Dane_artykulu& d) {
    // Before anything else: the article as the dialog read it, held to the end of the save.
    d.odczyt.Sprawdz_rekord(st, nazwa_artykulu(d.odczyt), QStringLiteral("rekord"));
    // Comes after the comparison, so a user whose data is out of date learns that first, not some
    // detail about the typed values.
    sprawdz(st, r, id_tw, d);
    // A count above 0 means that the code really changes. "is distinct from" also counts a stored
    // null as different, where <> would yield null and miss the row. An article named in the
    // settings can therefore still get a new price or name, as long as its code stays.
    if (Liczba(st,
               QStringLiteral("select count(*) from L_TOWARY where ID_TW = :ID_TW and trim(KOD_TW) is distinct from"
                              " trim(%1)")
                   .arg(Parametr_tekstu(":KOD", d.kod)),
               {{"ID_TW", id_tw}, {"KOD", d.kod}}) > 0)
        sprawdz_ustawienia(st, r, id_tw, true);
    db::Params p = wartosci(r, d);
    p.emplace_back("ID_TW", id_tw);
    const QString l = towar(r) ? QString() : QStringLiteral(", L = :L");
    // wartosci puts L in the list for both kinds, so the search finds it and erase gets a valid
    // position. It is removed because the statement for a good has no :L.
    if (towar(r)) p.erase(std::find_if(p.begin(), p.end(), [](const auto& v) { return v.first == "L"; }));
    // Zero updated rows mean that the article is gone, and the save is refused instead of ending
    // as if it had worked.
    if (z_kodem(r, [&] {
            return Wykonaj(
                st,
                QStringLiteral("update L_TOWARY set KOD_TW = :KOD_TW, NAZWA_TW = :NAZWA_TW, SWW_TW = :SWW_TW,"
                               " JED_TW = :JED_TW, CENA_ZAK_N = :CENA_ZAK_N, CENA_ZAK_B = :CENA_ZAK_B,"
                               " CENA_SP_N = :CENA_SP_N, CENA_SP_B = :CENA_SP_B, KOD_VAT = :KOD_VAT,"
                               " VAT_P = :VAT_P, ID_GR = :ID_GR, UWAGI = :UWAGI%1 where ID_TW = :ID_TW")
                    .arg(l),
                p);
        }) == 0)
        msg::odmow(towar(r) ? QStringLiteral("Tego towaru już nie ma !") : QStringLiteral("Tej usługi już nie ma !"));
}
}  // namespace

void Popraw_artykul(Stanowisko& st, Rodzaj_artykulu r, int id_tw, const Dane_artykulu& d) {
    // The words for a conflict are made from the dialog's read before the save starts, so naming
    // the article needs no query after a failure.
    Chroniony_zapis(nazwa_artykulu(d.odczyt).Zmieniony(), [&] { popraw(st, r, id_tw, d); });
}

Usuniecie_artykulu Usun_artykul(Stanowisko& st, Rodzaj_artykulu r, int id_tw) {
    sprawdz_ustawienia(st, r, id_tw);
    const db::Params id = {{"ID_TW", id_tw}};
    bool uzywany = false;
    // One hit is enough, so each query asks for a first row only and the loop ends at the first
    // table that has one. TEMP_01 and TEMP_02 are searched without KOMP, so a line in the open
    // document of any workstation counts.
    for (const char* tabela : {"L_POZDOK", "L_POZPB", "INWENT", "TEMP_01", "TEMP_02"}) {
        if (Liczba(st, QStringLiteral("select first 1 1 from %1 where ID_TW = :ID_TW").arg(tabela), id) > 0) {
            uzywany = true;
            break;
        }
    }
    if (!uzywany) {
        Wykonaj(st, QStringLiteral("delete from L_TOWARY where ID_TW = :ID_TW"), id);
        return Usuniecie_artykulu::Usuniety;
    }
    // The row stays, so the lines that hold its ID_TW still find it. The new letter comes from r,
    // not from the row, so the caller has to pass the true kind: a good passed as Usluga would
    // become 'Y'.
    Wykonaj(st, QStringLiteral("update L_TOWARY set TYP_TW = :TYP where ID_TW = :ID_TW"),
            {{"TYP", Typ_wycofanego(r)}, {"ID_TW", id_tw}});
    return Usuniecie_artykulu::Wycofany;
}

// ---- The lists ----

QString Kolumna_sortowania_towarow(const QString& w) {
    // The descending forms are pairs of their own because the whole text is compared, direction
    // included.
    static const std::pair<QString, QString> pary[] = {{"NAZWA_GR", "S_NAZWA_GR"},
                                                       {"NAZWA_GR DESC", "S_NAZWA_GR DESC"}};
    for (const auto& [pole, order] : pary) {
        if (w == pole) return order;
        if (w == order) return pole;
    }
    return w;
}

QString Licznik_listy_towarow(Rodzaj_artykulu r) {
    // coalesce turns the null sum of a letter without counter rows into 0.
    return QStringLiteral("select coalesce(sum(ILE), 0) from LISTY_ILE_ZBIERZ('L_TOWARY') where ARCH = '%1'")
        .arg(Typ_artykulu(r));
}

QStringList Stany_filtru_towarow(bool ujemne_stany) {
    // Zbuduj_filtr_towarow compares these texts word for word; a word changed only here would
    // leave that choice without any condition.
    QStringList s = {QStringLiteral("Dodatnie"), QStringLiteral("Zerowe")};
    if (ujemne_stany) s << QStringLiteral("Ujemne");
    return s;
}

// The group and free-text conditions name GRUPY, so they work only in a statement that joins it:
// Lista_towarow_z, not the lean twin. With nothing switched on, the result is empty.
Warunek_listy Zbuduj_filtr_towarow(const Ustawienia_filtru_towarow& u) {
    Warunek_listy w;
    if (u.grupa) {
        w.sql += " and (GRUPY.NAZWA_GR = " + Parametr_tekstu(":T_GRUPA", u.nazwa_grupy) + ")";
        w.wartosci.emplace_back("T_GRUPA", u.nazwa_grupy);
    }
    if (u.stan) {
        if (u.tekst_stanu == QStringLiteral("Dodatnie"))
            w.sql += QStringLiteral(" and (L_TOWARY.STAN_TW > 0)");
        else if (u.tekst_stanu == QStringLiteral("Zerowe"))
            w.sql += QStringLiteral(" and (L_TOWARY.STAN_TW = 0)");
        else if (u.tekst_stanu == QStringLiteral("Ujemne"))
            w.sql += QStringLiteral(" and (L_TOWARY.STAN_TW < 0)");
    }
    if (u.dowolnie) {
        // Typing "ab" binds "%ab%", which finds the text anywhere in a column. One parameter,
        // bound once, serves all five tests. A null column, such as the group of an article
        // without one, leaves its own test unknown but does not stop another from matching.
        const QString wzor = "%" + u.tekst_dowolny + "%";
        const QString p = Parametr_tekstu(":T_TEKST", wzor);
        QStringList testy;
        for (const char* k :
             {"L_TOWARY.KOD_TW", "L_TOWARY.NAZWA_TW", "L_TOWARY.SWW_TW", "GRUPY.NAZWA_GR", "L_TOWARY.UWAGI"})
            testy << "(" + QString(k) + " like " + p + ")";
        w.sql += " and (" + testy.join(" or ") + ")";
        w.wartosci.emplace_back("T_TEKST", wzor);
    }
    return w;
}

// ---- The pickers ----

namespace {
// What a picker copies from an article into a work line, as it stood at the moment of the pick.
struct Artykul {
    QString typ;
    Kwota zak_n, zak_b, sp_n, sp_b;
    QString kod_vat;
    QVariant vat_p;
    QString uwagi;
};

// The current article id_tw; a withdrawn or missing one is refused.
Artykul czytaj_biezacy(Stanowisko& st, int id_tw) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select TYP_TW, CENA_ZAK_N, CENA_ZAK_B, CENA_SP_N, CENA_SP_B, KOD_VAT, VAT_P, UWAGI"
                       " from L_TOWARY where ID_TW = :ID_TW"));
    q.bind("ID_TW", id_tw);
    q.open();
    // A missing row gives an empty type, which fails the same test as 'X' or 'Y', so one refusal
    // covers both cases.
    const QString typ = q.isEmpty() ? QString() : q.asString("TYP_TW");
    if (typ != QLatin1String("T") && typ != QLatin1String("U"))
        msg::odmow(QStringLiteral("Tego towaru lub usługi nie ma już na liście !"));
    return {typ,
            Kwota::z_pola(q, "CENA_ZAK_N"),
            Kwota::z_pola(q, "CENA_ZAK_B"),
            Kwota::z_pola(q, "CENA_SP_N"),
            Kwota::z_pola(q, "CENA_SP_B"),
            q.asString("KOD_VAT"),
            q.value("VAT_P"),
            q.asString("UWAGI")};
}
}  // namespace

Wstawiona_pozycja Wstaw_pozycje_dokumentu(Stanowisko& st, int id_tw, Ceny_pozycji ceny, int pokazane) {
    const Artykul a = czytaj_biezacy(st, id_tw);
    Wstawiona_pozycja w;
    w.usluga = a.typ == QLatin1String("U");
    const db::Params obszar = {{"KOMP", st.komp}};
    // Asked before the insert, since afterwards the new line would find itself. A repetition is
    // only reported to the caller; the line is added all the same.
    w.powtorzona = Liczba(st, QStringLiteral("select first 1 1 from TEMP_01 where KOMP = :KOMP and ID_TW = :ID_TW"),
                          {{"KOMP", st.komp}, {"ID_TW", id_tw}}) > 0;
    // Also before the insert: with three lines in the area the new one gets number 4, the same as
    // when the caller passes 3.
    if (pokazane < 0)
        pokazane = int(Liczba(st, QStringLiteral("select count(*) from TEMP_01 where KOMP = :KOMP"), obszar));
    w.nr_poz = pokazane + 1;
    // A service takes its sale prices even when purchase prices are asked for, because it is saved
    // without the latter.
    const bool zakup = !w.usluga && ceny == Ceny_pozycji::Zakupu;
    Wykonaj(st,
            QStringLiteral("insert into TEMP_01 (KOMP, NR_POZ, NR_POZ_KOR, ID_TW, WART_JN, KOD_VAT, WART_JB, VAT_P,"
                           " UWAGI_POZ, F) values (:KOMP, :NR_POZ, 0, :ID_TW, :WART_JN, :KOD_VAT, :WART_JB, :VAT_P,"
                           " :UWAGI_POZ, '')"),
            {{"KOMP", st.komp},
             {"NR_POZ", w.nr_poz},
             {"ID_TW", id_tw},
             {"WART_JN", (zakup ? a.zak_n : a.sp_n).parametr()},
             {"KOD_VAT", a.kod_vat},
             {"WART_JB", (zakup ? a.zak_b : a.sp_b).parametr()},
             {"VAT_P", a.vat_p},
             {"UWAGI_POZ", a.uwagi}});
    return w;
}

int Wstaw_pozycje_korekty(Stanowisko& st, int id_tw) {
    const Artykul a = czytaj_biezacy(st, id_tw);
    // czytaj_biezacy lets services through, so the rule that a correction takes goods only is kept
    // here.
    if (a.typ != QLatin1String("T")) msg::odmow(QStringLiteral("Do korekty można dodać tylko towar !"));
    const int nr_poz =
        int(Liczba(st, QStringLiteral("select max(NR_POZ) from TEMP_02 where KOMP = :KOMP"), {{"KOMP", st.komp}})) + 1;
    // KOD_VAT and VAT_P are bound once and fill both the _1 and the _3 columns, so the new line
    // starts with the same rate before and after the correction.
    Wykonaj(st,
            QStringLiteral("insert into TEMP_02 (KOMP, ID_POZDOK, NR_POZ, NR_POZ_KOR, ID_TW, KOD_VAT_1, VAT_P_1,"
                           " UWAGI_POZ, F, WART_JN_3, KOD_VAT_3, WART_JB_3, VAT_P_3)"
                           " values (:KOMP, 0, :NR_POZ, 1, :ID_TW, :KOD_VAT, :VAT_P, '', '', :WART_JN, :KOD_VAT,"
                           " :WART_JB, :VAT_P)"),
            {{"KOMP", st.komp},
             {"NR_POZ", nr_poz},
             {"ID_TW", id_tw},
             {"KOD_VAT", a.kod_vat},
             {"VAT_P", a.vat_p},
             {"WART_JN", a.sp_n.parametr()},
             {"WART_JB", a.sp_b.parametr()}});
    return nr_poz;
}
