/*
 * Keeps a workstation's board plan in TEMP_09, prices it or stored plans, and lets a planner edit
 * it week by week. The helpers at the top turn meal indexes and part letters into column names and
 * conditions shared by the queries. Przygotuj_plan creates the day rows; the default plan and the
 * planner then only update them. In Planer, przejdz loads a week into dni_, edits stay in memory,
 * and Zapisz_tydzien must write them before another week replaces them. Days travel as yyyy-MM-dd
 * text, whose alphabetical order is date order, so plain string comparisons are enough.
 */
#include "reservations/Wyzywienie.h"

#include "core/Ustawienia.h"
#include "platform/db/Database.h"
#include "platform/messages/Odmowa.h"

#include <QDate>

#include <algorithm>
#include <stdexcept>

namespace wyzywienie {

namespace {

QDate data_z(const QString& t) { return QDate::fromString(t, QStringLiteral("yyyy-MM-dd")); }
QString tekst(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Rows of a part: "L" and "P" their own STR, anything else every row.
QString warunek_czesci(const QString& czesc, const QString& alias = {}) {
    // The letter is put into the SQL text only after matching one of these two constants. The
    // alias must bring its own dot, as in "T.", which gives " and T.STR = 'L'".
    if (czesc == QLatin1String("L") || czesc == QLatin1String("P"))
        return QStringLiteral(" and %1STR = '%2'").arg(alias, czesc);
    return {};
}

QString druga_czesc(const QString& czesc) {
    if (czesc == QLatin1String("L")) return QStringLiteral("P");
    if (czesc == QLatin1String("P")) return QStringLiteral("L");
    return czesc;
}

QString lista_kolumn() {
    QStringList k;
    for (int i = 0; i < kIlosci; ++i) k << Kolumna(i);
    return k.join(QStringLiteral(", "));
}

// Adds one day to the plan through the procedure, with all three counts passed as zero. POM2
// carries the workstation key that the other queries match as KOMP.
void zerowy_dzien(Stanowisko& st, const QString& data) {
    st.transakcja.ensureStarted();
    db::executeProcedure(st.polaczenie, st.transakcja, QStringLiteral("ZEROWANIE_WYZ"),
                         {{QStringLiteral("A"), 0},
                          {QStringLiteral("B"), 0},
                          {QStringLiteral("C"), 0},
                          {QStringLiteral("POM1"), data},
                          {QStringLiteral("POM2"), st.komp},
                          {QStringLiteral("POM3"), QString()}});
}

bool tak(const QString& s) { return s == QLatin1String("T"); }

}  // namespace

// Even k is the whole portion and odd k the half portion of meal k / 2. For k = 5 that gives 5 / 2
// + 1 = 3 and the suffix B, so MENU_3B.
QString Kolumna(int k) {
    return QStringLiteral("MENU_%1%2").arg(k / 2 + 1).arg(k % 2 ? QStringLiteral("B") : QString());
}

// The position here is the meal index n used throughout: n has its counts at 2n and 2n + 1 and its
// charged flag in PL_(n+1). Obiad, at 1, uses MENU_2, MENU_2B and PL_2. Reordering the captions
// would put them beside other meals' counts.
const QStringList& Posilki() {
    static const QStringList p = {QStringLiteral("Śniadanie"), QStringLiteral("Obiad"), QStringLiteral("Kolacja"),
                                  QStringLiteral("Obiadokol."), QStringLiteral("Prowiant")};
    return p;
}

const QStringList& Dni_tygodnia() {
    static const QStringList d = {QStringLiteral("Poniedziałek"), QStringLiteral("Wtorek"), QStringLiteral("Środa"),
                                  QStringLiteral("Czwartek"),     QStringLiteral("Piątek"), QStringLiteral("Sobota"),
                                  QStringLiteral("Niedziela")};
    return d;
}

// Qt numbers weekdays from 1 for Monday to 7 for Sunday, so a Monday moves by 0 days and a Sunday
// by -6.
QString Poniedzialek(const QString& data) {
    const QDate d = data_z(data);
    return tekst(d.addDays(1 - d.dayOfWeek()));
}

QString Dzien_po(const QString& data, int dni) { return tekst(data_z(data).addDays(dni)); }

// Takes a snapshot: settings changed later do not reach a structure already returned. The three
// pointer tables must keep the meal order of Posilki, as one index n reads them all.
Ustawienia_wyz Ustawienia_z_kopii() {
    Ustawienia_wyz u;
    const QString* a[] = {&Wyz_1A, &Wyz_2A, &Wyz_3A, &Wyz_4A, &Wyz_5A};
    const QString* b[] = {&Wyz_1B, &Wyz_2B, &Wyz_3B, &Wyz_4B, &Wyz_5B};
    const QString* o[] = {&Ob_sn, &Ob_ob, &Ob_ko, &Ob_oc, &Ob_pr};
    for (int n = 0; n < kPosilkow; ++n) {
        u.dzien_1[size_t(n)] = tak(*a[n]);
        u.dzien_2[size_t(n)] = tak(*b[n]);
        u.obowiazkowy[size_t(n)] = tak(*o[n]);
    }
    u.kalkulacja = tak(Kalkulacja_wyzywienia);
    return u;
}

// The charge of one day row T of a plan: each count times its meal's price when charged.
static QString skladniki_kosztu() {
    // Each row holds the price columns for whole and half portions, in meal order. For n = 1 and p
    // = 1 the term is T.MENU_2B * iif(T.PL_2 <> 0, 1, 0) * coalesce(S.OB_P, 0), so an unset price
    // adds nothing. The text needs a query that names its day rows T and its price row S.
    static const char* ceny[kPosilkow][2] = {
        {"SN_C", "SN_P"}, {"OB_C", "OB_P"}, {"KO_C", "KO_P"}, {"OC_C", "OC_P"}, {"PR_C", "PR_P"}};
    QStringList skladniki;
    for (int n = 0; n < kPosilkow; ++n)
        for (int p = 0; p < 2; ++p)
            skladniki << QStringLiteral("T.%1 * iif(T.PL_%2 <> 0, 1, 0) * coalesce(S.%3, 0)")
                             .arg(Kolumna(2 * n + p))
                             .arg(n + 1)
                             .arg(QLatin1String(ceny[n][p]));
    return skladniki.join(QStringLiteral(" + "));
}

Kwota Koszt_wyzywienia(Stanowisko& st, const QString& czesc, bool kalkulacja) {
    if (!kalkulacja) return {};
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select cast(sum(%1) * 100 as bigint) GROSZE"
                            " from TEMP_09 T cross join (select first 1 * from SYSTEM_2) S"
                            " where T.KOMP = :KOMP")
                 .arg(skladniki_kosztu()) +
             warunek_czesci(czesc, QStringLiteral("T.")));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    q.fetchAll();
    // A sum over no rows still returns one row, holding NULL, so an empty plan is caught by the
    // null test and costs 0.
    const qint64 gr = q.isEmpty() || q.isNull(QStringLiteral("GROSZE")) ? 0 : q.asInt(QStringLiteral("GROSZE"));
    q.close();
    return Kwota::z_groszy(gr);
}

Kwota Koszt_planow_rezerwacji(Stanowisko& st, const QList<int>& rezerwacje, bool kalkulacja) {
    // The empty list has to leave here, because "in ()" is not valid SQL.
    if (!kalkulacja || rezerwacje.isEmpty()) return {};
    QStringList klucze, sumy;
    for (int id : rezerwacje) klucze << QString::number(id);
    for (int k = 0; k < kIlosci; ++k) sumy << QStringLiteral("sum(%1) %1").arg(Kolumna(k));
    // Taking the maximum of the flags makes a meal charged for the joined day if one plan charged
    // it. With 2 breakfasts charged in one plan and 3 uncharged in another, the day counts 5
    // charged breakfasts. The sums and flags keep their column names, so skladniki_kosztu fits
    // this subquery as it fits TEMP_09.
    for (int n = 1; n <= kPosilkow; ++n) sumy << QStringLiteral("max(iif(PL_%1 <> 0, 1, 0)) PL_%1").arg(n);
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select cast(sum(%1) * 100 as bigint) GROSZE"
                            " from (select DATA, %2 from L_WYZYW where MENU = 'R' and ID_REZ in (%3) group by DATA) T"
                            " cross join (select first 1 * from SYSTEM_2) S")
                 .arg(skladniki_kosztu(), sumy.join(QStringLiteral(", ")), klucze.join(u',')));
    q.open();
    q.fetchAll();
    const qint64 gr = q.isEmpty() || q.isNull(QStringLiteral("GROSZE")) ? 0 : q.asInt(QStringLiteral("GROSZE"));
    q.close();
    return Kwota::z_groszy(gr);
}

// Trims the plan to the period, then extends it at both ends, leaving counts on the days kept.
// With rows for the 3rd to the 5th and a stay from the 2nd to the 6th, zero rows are added for the
// 2nd and the 6th. The remaining rows are taken to be consecutive, since only their first and last
// day are looked at.
void Przygotuj_plan(Stanowisko& st, const QString& przyjazd, const QString& wyjazd) {
    if (wyjazd < przyjazd) msg::odmow(QStringLiteral("Złe ustawienie daty !!!"));
    Wykonaj(st, QStringLiteral("delete from TEMP_09 where KOMP = :KOMP and (DATA < :OD or DATA > :DO)"),
            {{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("OD"), przyjazd}, {QStringLiteral("DO"), wyjazd}});
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select min(DATA) PIERWSZY, max(DATA) OSTATNI from TEMP_09 where KOMP = :KOMP"));
    q.bind(QStringLiteral("KOMP"), st.komp);
    q.open();
    q.fetchAll();
    const QString pierwszy = q.asString(QStringLiteral("PIERWSZY"));
    const QString ostatni = q.asString(QStringLiteral("OSTATNI"));
    q.close();
    // No first day means that no row survived the trimming, so there are no ends to extend and the
    // whole period is filled.
    if (pierwszy.isEmpty()) {
        for (QString d = przyjazd; d <= wyjazd; d = Dzien_po(d, 1)) zerowy_dzien(st, d);
        return;
    }
    for (QString d = przyjazd; d < pierwszy; d = Dzien_po(d, 1)) zerowy_dzien(st, d);
    for (QString d = Dzien_po(ostatni, 1); d <= wyjazd; d = Dzien_po(d, 1)) zerowy_dzien(st, d);
}

void Wyzywienie_domyslne(Stanowisko& st, const QString& przyjazd, const QString& wyjazd, int dorosli, int dzieci,
                         const Ustawienia_wyz& u) {
    const int noce = int(data_z(przyjazd).daysTo(data_z(wyjazd)));
    // The departure day is included, so two nights give three passes: first-day settings, either
    // setting, last-day settings. With no nights the only pass has i == 0, and the first-day
    // settings win.
    for (int i = 0; i <= noce; ++i) {
        QStringList ustaw;
        db::Params p{{QStringLiteral("KOMP"), st.komp},
                     {QStringLiteral("D"), Dzien_po(przyjazd, i)},
                     {QStringLiteral("A"), dorosli},
                     {QStringLiteral("C"), dzieci}};
        for (int n = 0; n < kPosilkow; ++n) {
            const bool dzien = i == 0      ? u.dzien_1[size_t(n)]
                               : i == noce ? u.dzien_2[size_t(n)]
                                           : u.dzien_1[size_t(n)] || u.dzien_2[size_t(n)];
            if (u.obowiazkowy[size_t(n)] && dzien)
                ustaw << Kolumna(2 * n) + QStringLiteral(" = :A") << Kolumna(2 * n + 1) + QStringLiteral(" = :C");
            else if (n == 0)
                ustaw << QStringLiteral("MENU_1 = 0, MENU_1B = 0");
        }
        Wykonaj(st, QStringLiteral("update TEMP_09 set %1 where KOMP = :KOMP and DATA = :D").arg(ustaw.join(u',')), p);
    }
}

// ---------------------------------------------------------------- the planner

QString Planer::Czesc() const {
    // A closed planner also answers "C". That letter adds no condition in warunek_czesci, so such
    // queries cover rows of every part.
    return tag_ == 5 ? QStringLiteral("L") : tag_ == 6 ? QStringLiteral("P") : QStringLiteral("C");
}

void Planer::Zeruj_tydzien() {
    for (Dzien& d : dni_) d.ilosc.fill(0);
}

// Sets dates and the in-period marks without touching counts. Zapisz_tydzien skips days that are
// not marked, so the days of a week that fall outside the booking are never written.
void Planer::Ustaw_tydzien(const QString& poniedzialek) {
    for (int d = 0; d < kDni; ++d) {
        dni_[size_t(d)].data = Dzien_po(poniedzialek, d);
        dni_[size_t(d)].wlaczony = pierwszy_ <= dni_[size_t(d)].data && dni_[size_t(d)].data <= ostatni_;
    }
}

// Fills only days that have a row; the others keep what they held, which is why przejdz zeroes the
// counts first. Each row found also overwrites platne_, so the flags shown are those of the last
// such day in the week.
void Planer::Wczytaj_tydzien(Stanowisko& st, const QString& poniedzialek) {
    const QString czesc = Czesc();
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    const QString sql = QStringLiteral(
                            "select first 1 %1, PL_1, PL_2, PL_3, PL_4, PL_5 from TEMP_09"
                            " where KOMP = :KOMP and DATA = :D")
                            .arg(lista_kolumn());
    for (int d = 0; d < kDni; ++d) {
        Dzien& dzien = dni_[size_t(d)];
        const QString data = Dzien_po(poniedzialek, d);
        q.setSql(sql + warunek_czesci(czesc));
        q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("D"), data}});
        q.open();
        q.fetchAll();
        if (q.isEmpty()) {
            q.close();
            continue;
        }
        Ilosci ta{};
        for (int k = 0; k < kIlosci; ++k) ta[size_t(k)] = std::clamp(int(q.asInt(Kolumna(k))), 0, kMaks);
        for (int n = 0; n < kPosilkow; ++n) platne_[size_t(n)] = q.asInt(QStringLiteral("PL_%1").arg(n + 1)) != 0;
        q.close();
        Ilosci druga{};
        if (Podzial()) {
            q.setSql(sql + warunek_czesci(druga_czesc(czesc)));
            q.bind({{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("D"), data}});
            q.open();
            q.fetchAll();
            if (!q.isEmpty())
                for (int k = 0; k < kIlosci; ++k) druga[size_t(k)] = int(q.asInt(Kolumna(k)));
            q.close();
        }
        for (int k = 0; k < kIlosci; ++k) {
            dzien.ilosc[size_t(k)] = ta[size_t(k)];
            // The day's total of both parts becomes the ceiling for this part. If 'L' has 2 and
            // 'P' has 1, the limit is 3, and raising 'L' to 3 leaves 0 for 'P' when the week is
            // stored. Outside split mode the second part is zero and the limit is not consulted.
            dzien.limit[size_t(k)] = ta[size_t(k)] + druga[size_t(k)];
        }
    }
}

void Planer::Zapisz_tydzien(Stanowisko& st) {
    const QString czesc = Czesc();
    // The charged flags belong to the whole plan, so this update has no day condition and reaches
    // weeks that are not shown. In split mode the flags are not written.
    if (!Podzial()) {
        db::Params p{{QStringLiteral("KOMP"), st.komp}};
        QStringList ustaw;
        for (int n = 0; n < kPosilkow; ++n) {
            ustaw << QStringLiteral("PL_%1 = :P%1").arg(n + 1);
            p.emplace_back(QStringLiteral("P%1").arg(n + 1), platne_[size_t(n)] ? 1 : 0);
        }
        Wykonaj(st, QStringLiteral("update TEMP_09 set %1 where KOMP = :KOMP").arg(ustaw.join(u',')), p);
    }
    for (const Dzien& d : dni_) {
        if (!d.wlaczony) continue;
        db::Params p{{QStringLiteral("KOMP"), st.komp}, {QStringLiteral("D"), d.data}};
        db::Params reszta = p;
        QStringList ustaw, ustaw_reszty;
        for (int k = 0; k < kIlosci; ++k) {
            ustaw << QStringLiteral("%1 = :K%2").arg(Kolumna(k)).arg(k);
            p.emplace_back(QStringLiteral("K%1").arg(k), d.ilosc[size_t(k)]);
            ustaw_reszty << QStringLiteral("%1 = :K%2").arg(Kolumna(k)).arg(k);
            // What this part does not take goes to the other one, which keeps the day's total
            // unchanged. Ustaw_ilosc refuses counts above the limit, so an edit cannot make this
            // difference negative.
            reszta.emplace_back(QStringLiteral("K%1").arg(k), d.limit[size_t(k)] - d.ilosc[size_t(k)]);
        }
        const QString sql = QStringLiteral("update TEMP_09 set %1 where KOMP = :KOMP and DATA = :D");
        Wykonaj(st, sql.arg(ustaw.join(u',')) + warunek_czesci(czesc), p);
        if (Podzial()) Wykonaj(st, sql.arg(ustaw_reszty.join(u',')) + warunek_czesci(druga_czesc(czesc)), reszta);
    }
}

void Planer::Otworz(Stanowisko& st, int tag, const QString& pierwszy, const QString& ostatni) {
    if (tag < 1 || tag > 6) throw std::invalid_argument("Planer::Otworz: tag");
    // Storing must come before tag_ changes, because the tag selects the rows written, and before
    // Przygotuj_plan, which may delete days of the week still shown.
    if (Otwarty()) Zapisz_tydzien(st);
    if (tag <= 4) Przygotuj_plan(st, pierwszy, ostatni);
    tag_ = tag;
    pierwszy_ = pierwszy;
    ostatni_ = ostatni;
    Zeruj_tydzien();
    for (Dzien& d : dni_) d.limit.fill(0);
    przejdz(st, Poniedzialek(pierwszy));
}

// The counts are cleared before loading so that nothing from the week just left remains on days
// without a row. The two marks tell whether the booking reaches beyond this week: for 2024-05-03
// to 2024-05-08 the first week runs from 04-29 to 05-05, so only the next one is available.
void Planer::przejdz(Stanowisko& st, const QString& poniedzialek) {
    const QString niedziela = Dzien_po(poniedzialek, 6);
    Zeruj_tydzien();
    poprzedni_ = pierwszy_ < poniedzialek;
    nastepny_ = ostatni_ > niedziela;
    Ustaw_tydzien(poniedzialek);
    Wczytaj_tydzien(st, poniedzialek);
}

void Planer::Ustaw_ilosc(int dzien, int k, int wartosc) {
    Dzien& d = dni_.at(size_t(dzien));
    // Both checks precede the assignment, so a refused value leaves the old count in place. The
    // dzien and k indexes are checked by at(), which throws when they are out of range.
    if (wartosc < 0 || wartosc > kMaks)
        msg::odmow(QStringLiteral("Liczba posiłków musi mieścić się w zakresie od 0 do %1 !").arg(kMaks));
    if (Podzial() && wartosc > d.limit.at(size_t(k)))
        msg::odmow(QStringLiteral("Obie części mają w dniu %1 razem %2 takich posiłków: więcej nie można tu wpisać !")
                       .arg(d.data)
                       .arg(d.limit[size_t(k)]));
    d.ilosc[size_t(k)] = wartosc;
}

void Planer::Ustaw_platne(int posilek, bool platny) { platne_.at(size_t(posilek)) = platny; }

void Planer::Nastepny_tydzien(Stanowisko& st) {
    Zapisz_tydzien(st);
    // Dzien_po returns a new string, so the Monday passed on is unaffected when przejdz overwrites
    // dni_.
    przejdz(st, Dzien_po(dni_[6].data, 1));
}

void Planer::Poprzedni_tydzien(Stanowisko& st) {
    Zapisz_tydzien(st);
    przejdz(st, Dzien_po(dni_[0].data, -7));
}

// Clears the shown counts and the rows together. The update has no day condition, so weeks that
// are not shown are cleared too.
void Planer::Czysc(Stanowisko& st) {
    Zeruj_tydzien();
    QStringList ustaw;
    for (int k = 0; k < kIlosci; ++k) ustaw << Kolumna(k) + QStringLiteral(" = 0");
    Wykonaj(st, QStringLiteral("update TEMP_09 set %1 where KOMP = :KOMP").arg(ustaw.join(u',')),
            {{QStringLiteral("KOMP"), st.komp}});
}

// Unlike Wyzywienie_domyslne, this ignores the compulsory setting and serves every meal that the
// day settings allow. The arrival takes the first-day settings, the last day its own, and the days
// between either; a one-day period uses the first-day settings.
void Planer::Wylicz(Stanowisko& st, int dorosli, int dzieci, const Ustawienia_wyz& u) {
    Czysc(st);
    const int n_dni = int(data_z(pierwszy_).daysTo(data_z(ostatni_)));
    for (int i = 0; i <= n_dni; ++i) {
        QStringList ustaw;
        for (int n = 0; n < kPosilkow; ++n) {
            const bool podany = i == 0       ? u.dzien_1[size_t(n)]
                                : i == n_dni ? u.dzien_2[size_t(n)]
                                             : u.dzien_1[size_t(n)] || u.dzien_2[size_t(n)];
            if (podany)
                ustaw << Kolumna(2 * n) + QStringLiteral(" = :A") << Kolumna(2 * n + 1) + QStringLiteral(" = :C");
        }
        // Czysc has already zeroed the day, so a day without served meals needs no update, and an
        // empty set list would not be valid SQL.
        if (ustaw.isEmpty()) continue;
        Wykonaj(st, QStringLiteral("update TEMP_09 set %1 where KOMP = :KOMP and DATA = :D").arg(ustaw.join(u',')),
                {{QStringLiteral("KOMP"), st.komp},
                 {QStringLiteral("D"), Dzien_po(pierwszy_, i)},
                 {QStringLiteral("A"), dorosli},
                 {QStringLiteral("C"), dzieci}});
    }
    // The rows were changed directly, so the shown week is read back from them; otherwise the next
    // store would write the zeros left by Czysc over the new counts.
    Wczytaj_tydzien(st, dni_[0].data);
}

void Planer::Zamknij(Stanowisko& st) {
    Zapisz_tydzien(st);
    // Cleared last, because the store reads the tag to choose the part it writes.
    tag_ = 0;
}

}  // namespace wyzywienie
