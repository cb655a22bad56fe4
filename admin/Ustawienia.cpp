/*
 * Loads the settings rows into a map keyed by column name, lets a form change them through typed
 * setters, then checks and writes them back. One column list drives loading, text checks and
 * saving, so a column added there takes part in all three. Money is held as whole grosze in
 * between and converted where it meets the database. A save first compares the rows with what was
 * read, then validates, then updates the tables, and may run a procedure last. The remaining
 * functions translate stored letters to form choices and back.
 */
#include "admin/Ustawienia.h"

#include "core/Sprawdzanie.h"
#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
using R = Rodzaj_ustawienia;

const QStringList& tabele() {
    static const QStringList t = {QStringLiteral("SYSTEM"), QStringLiteral("SYSTEM_2"), QStringLiteral("TEMP")};
    return t;
}

// Shared null value, so that wartosc can return a reference even for a column without an entry.
const QVariant Brak;
}  // namespace

const std::vector<Kolumna_ustawien>& Kolumny_ustawien() {
    // Built once, on first use. The value map and the update parameters use the column name alone,
    // so a name may occur in one table only; the same name in two tables would make them share one
    // value. The kind decides how a field is read and bound.
    static const std::vector<Kolumna_ustawien> k = [] {
        std::vector<Kolumna_ustawien> v = {
            {"SYSTEM", "ROZ_D", R::Tekst},          {"SYSTEM", "ZAK_D", R::Tekst},
            {"SYSTEM", "KOD_PB", R::Tekst},         {"SYSTEM", "KOD_TEL", R::Tekst},
            {"SYSTEM", "KOD_PARK", R::Tekst},       {"SYSTEM", "KOD_DEP", R::Tekst},
            {"SYSTEM", "KOD_WZ", R::Tekst},         {"SYSTEM", "PORT", R::Liczba},
            {"SYSTEM", "UW_FA", R::Tekst},          {"SYSTEM", "NR_MIES", R::Tekst},
            {"SYSTEM", "DODATKI_2", R::Tekst},      {"SYSTEM", "ST_UJEM", R::Tekst},
            {"SYSTEM", "DRUK_FISK", R::Tekst},      {"SYSTEM", "DR_FA_FISK", R::Tekst},
            {"SYSTEM", "DODATKI_1", R::Tekst},      {"SYSTEM", "GR_CEN", R::Liczba},
            {"SYSTEM", "PROWIZJA", R::Kwota},       {"SYSTEM", "TK_1", R::Kwota},
            {"SYSTEM", "TK_2", R::Kwota},           {"SYSTEM", "TK_3", R::Kwota},
            {"SYSTEM", "NR_TK", R::Liczba},         {"SYSTEM", "POWT_FISK", R::Tekst},
            {"SYSTEM_2", "ARCH_ZAK", R::Tekst},     {"SYSTEM_2", "INFO_PLAT", R::Tekst},
            {"SYSTEM_2", "UWAGI_DOK", R::Tekst},    {"SYSTEM_2", "USLUGA_L1", R::Tekst},
            {"SYSTEM_2", "CENA_OSNOC", R::Kwota},   {"SYSTEM_2", "ROZL_OSNOC", R::Tekst},
            {"SYSTEM_2", "STARE_REZ", R::Tekst},    {"SYSTEM_2", "OVERBOOK", R::Tekst},
            {"SYSTEM_2", "KON_PARK", R::Tekst},     {"SYSTEM_2", "KON_DEP", R::Tekst},
            {"SYSTEM_2", "CENTRALA", R::Tekst},     {"SYSTEM_2", "PORT_CENTR", R::Liczba},
            {"SYSTEM_2", "PR_GASTRO", R::Tekst},    {"SYSTEM_2", "VAT_GASTRO_1", R::Tekst},
            {"SYSTEM_2", "KOD_GASTRO_1", R::Tekst}, {"SYSTEM_2", "VAT_GASTRO_2", R::Tekst},
            {"SYSTEM_2", "KOD_GASTRO_2", R::Tekst}, {"SYSTEM_2", "VAT_GASTRO_3", R::Tekst},
            {"SYSTEM_2", "KOD_GASTRO_3", R::Tekst}, {"SYSTEM_2", "KL_DETAL", R::Tekst},
        };
        for (const char* c : {"WYZ_1A", "WYZ_2A", "WYZ_3A", "WYZ_4A", "WYZ_5A", "WYZ_1B", "WYZ_2B", "WYZ_3B", "WYZ_4B",
                              "WYZ_5B", "DANE_KART", "ODSW", "DRUK_UWAGI_PA", "DRUK_UWAGI_FA", "DRUK_KOD_KR"})
            v.push_back({"SYSTEM_2", c, R::Tekst});
        v.push_back({"SYSTEM_2", "ROZMIAR_K", R::Liczba});
        for (const char* c : {"SN_C", "OB_C", "KO_C", "OC_C", "PR_C", "SN_P", "OB_P", "KO_P", "OC_P", "PR_P"})
            v.push_back({"SYSTEM_2", c, R::Kwota});
        for (const char* c : {"KALK_WYZ", "PREC_WYZ", "ZWLOKA_TK", "OB_SN", "OB_OB", "OB_KO", "OB_OC", "OB_PR"})
            v.push_back({"SYSTEM_2", c, R::Tekst});
        for (const char* c : {"PL_SN", "PL_OB", "PL_KO", "PL_OC", "PL_PR"}) v.push_back({"SYSTEM_2", c, R::Liczba});
        v.push_back({"SYSTEM_2", "TAKSA_DOK", R::Tekst});
        v.push_back({"TEMP", "UZYT", R::Tekst});
        v.push_back({"TEMP", "DF_KOMP", R::Tekst});
        return v;
    }();
    return k;
}

const QVariant& Ustawienia_tabel::wartosc(const QString& kolumna) const {
    const auto it = wartosci_.find(kolumna);
    return it == wartosci_.end() ? Brak : it->second;
}

QString Ustawienia_tabel::tekst(const QString& kolumna) const { return wartosc(kolumna).toString(); }

int Ustawienia_tabel::liczba(const QString& kolumna, int domyslna) const {
    const QVariant& v = wartosc(kolumna);
    // Only a null or unknown column gives the default; a stored 0 comes back as 0.
    return v.isNull() ? domyslna : v.toInt();
}

// A null column reads as zero, since an empty variant converts to 0.
Kwota Ustawienia_tabel::kwota(const QString& kolumna) const { return Kwota::z_groszy(wartosc(kolumna).toLongLong()); }

void Ustawienia_tabel::ustaw_tekst(const QString& kolumna, const QString& wartosc) {
    // The lookup adds a null entry for a column not seen before, so the test below treats it like
    // a null column.
    QVariant& v = wartosci_[kolumna];
    if (v.isNull() && wartosc.isEmpty()) return;
    v = wartosc;
}

// Has no null test, unlike the other two setters: a 0 set on a null column is saved as 0.
void Ustawienia_tabel::ustaw_liczbe(const QString& kolumna, int wartosc) { wartosci_[kolumna] = wartosc; }

void Ustawienia_tabel::ustaw_kwote(const QString& kolumna, Kwota wartosc) {
    QVariant& v = wartosci_[kolumna];
    if (v.isNull() && wartosc == Kwota()) return;
    v = wartosc.grosze();
}

Wybory_ustawien Wczytaj_wybory_ustawien(Stanowisko& st) {
    Wybory_ustawien w;
    st.transakcja.ensureStarted();
    for (const auto& [sql, lista] : {std::pair{"select KOD_VAT from L_VAT", &w.vat},
                                     std::pair{"select NAME from UZYTKOWNICY where KOD_UZYT <> ' '", &w.uzytkownicy}}) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QLatin1String(sql));
        q.open();
        // Each query returns a single column, taken by position because its name differs between
        // the two.
        for (; !q.eof(); q.next()) *lista << q.asString(q.fieldName(0));
    }
    return w;
}

Ustawienia_tabel Wczytaj_tabele_ustawien(Stanowisko& st) {
    Ustawienia_tabel u;
    st.transakcja.ensureStarted();
    // What the save is booked against, before the values: each table one row.
    for (const QString& tabela : tabele()) {
        QStringList kolumny;
        for (const Kolumna_ustawien& k : Kolumny_ustawien())
            if (tabela == QLatin1String(k.tabela)) kolumny << QLatin1String(k.kolumna);
        // The table holds one row, so a constant serves as its key and the condition lets
        // everything through.
        u.odczyt.Czytaj(st, tabela, tabela, QStringLiteral("1"), QStringLiteral("1 = 1"), {}, {}, kolumny);
    }
    // The values must be read second. If another save lands between the two reads, the recorded
    // state is the older one and our save is refused; in the reverse order old values would pass
    // the comparison and overwrite the newer ones.
    for (const QString& tabela : tabele()) {
        db::Query q(st.polaczenie, st.transakcja);
        q.setSql(QStringLiteral("select * from ") + tabela);
        q.open();
        if (q.isEmpty()) continue;
        for (const Kolumna_ustawien& k : Kolumny_ustawien()) {
            if (tabela != QLatin1String(k.tabela)) continue;
            const QString nazwa = QLatin1String(k.kolumna);
            // The entry is created even for a null field and then left null, which is what the
            // setters test for.
            QVariant& v = u.wartosci_[nazwa];
            if (q.isNull(nazwa)) continue;
            switch (k.rodzaj) {
            case R::Tekst: v = q.asString(nazwa); break;
            case R::Liczba: v = int(q.asInt(nazwa)); break;
            case R::Kwota: v = Kwota::z_pola(q, nazwa).grosze(); break;
            }
        }
    }
    return u;
}

void Sprawdz_kody_uslug(Stanowisko& st, const Ustawienia_tabel& u) {
    static const std::vector<std::pair<const char*, const char*>> kody = {
        {"KOD_PB", "Musisz wybrać inny kod usługi hotelowej !"},
        {"KOD_TEL", "Musisz wybrać inny kod usługi połączeń telefonicznych !"},
        {"KOD_PARK", "Musisz wybrać inny kod usługi dla parkingu !"},
        {"KOD_DEP", "Musisz wybrać inny kod usługi depozytu !"},
        {"USLUGA_L1", "Musisz wybrać inny kod usługi łączonej !"},
        {"KOD_WZ", "Musisz wybrać inny kod usługi dla wyżywienia !"},
    };
    // The order of the list decides which message appears when several codes are marked.
    for (const auto& [kolumna, komunikat] : kody) {
        const QString kod = u.tekst(QLatin1String(kolumna));
        if (kod.isEmpty()) continue;
        if (Liczba(st,
                   QStringLiteral("select count(*) from L_TOWARY where TYP_TW = 'U' and L = 'T' and KOD_TW = %1")
                       .arg(Parametr_tekstu(":KOD", kod)),
                   {{"KOD", kod}}) > 0)
            msg::odmow(QString::fromUtf8(komunikat));
    }
}

void Sprawdz_dobe_hotelowa(Ustawienia_tabel& u) {
    // Hours take one or two digits, minutes exactly two: "9:00" and " 9 : 05 " match, "9:5" does
    // not. The range is tested after the match, so "24:00" fits the pattern but is refused below.
    static const QRegularExpression wzor(QStringLiteral("^\\s*(\\d{1,2})\\s*:\\s*(\\d{2})\\s*$"));
    QString godziny[2];
    const std::pair<const char*, const char*> pola[2] = {{"ROZ_D", "początku"}, {"ZAK_D", "końca"}};
    for (int i = 0; i < 2; ++i) {
        const QString kolumna = QLatin1String(pola[i].first);
        const QString t = u.tekst(kolumna);
        // A field left blank may still hold its colon, so ":" alone counts as blank. The stored
        // text becomes empty while the comparison uses "00:00".
        if (QString(t).remove(u':').trimmed().isEmpty()) {
            u.ustaw_tekst(kolumna, QString());
            godziny[i] = QStringLiteral("00:00");
            continue;
        }
        const auto m = wzor.match(t);
        if (!m.hasMatch() || m.captured(1).toInt() > 23 || m.captured(2).toInt() > 59)
            msg::odmow(Zla_godzina_doby.arg(QString::fromUtf8(pola[i].second)));
        godziny[i] = QStringLiteral("%1:%2").arg(m.captured(1).toInt(), 2, 10, QChar(u'0')).arg(m.captured(2));
        u.ustaw_tekst(kolumna, godziny[i]);
    }
    // Both texts are now five characters with leading zeros, so comparing them as text compares
    // the times. ROZ_D "14:00" with ZAK_D "12:00" passes, as do equal hours; "10:00" with "12:00"
    // is refused. A blank ROZ_D is refused with any ZAK_D later than "00:00".
    if (godziny[0] < godziny[1]) msg::odmow(Doba_przed_koncem_poprzedniej);
}

// Takes u by value: the hours normalised on the way go to the tables but do not reach the caller's
// object. The checks come before the first update, so a refused value leaves all three tables
// unwritten.
bool Zapisz_tabele_ustawien(Stanowisko& st, Ustawienia_tabel u) {
    st.transakcja.ensureStarted();
    const QString zmienione = QStringLiteral(
        "Ustawienia programu zostały w międzyczasie zmienione na innym stanowisku. Otwórz okno ponownie !");
    u.odczyt.Sprawdz(
        st, [&](const std::vector<Roznica_odczytu>&) { return zmienione; },
        QStringLiteral("Ustawienia programu są właśnie zapisywane na innym stanowisku. Spróbuj ponownie za chwilę."));
    Sprawdz_kody_uslug(st, u);
    Sprawdz_dobe_hotelowa(u);
    // Every text fits its column before anything is written.
    for (const Kolumna_ustawien& k : Kolumny_ustawien())
        if (k.rodzaj == R::Tekst)
            Sprawdz_tekst(st, QLatin1String(k.kolumna), QLatin1String(k.tabela), QLatin1String(k.kolumna),
                          u.tekst(QLatin1String(k.kolumna)));
    // Each table gets one update that sets all its listed columns, changed or not. Parameters bear
    // the column's own name, giving pairs such as ROZ_D = :ROZ_D.
    for (const QString& tabela : tabele()) {
        QStringList pola;
        db::Params p;
        for (const Kolumna_ustawien& k : Kolumny_ustawien()) {
            if (tabela != QLatin1String(k.tabela)) continue;
            const QString nazwa = QLatin1String(k.kolumna);
            pola << nazwa + QStringLiteral(" = :") + nazwa;
            const QVariant& v = u.wartosc(nazwa);
            // Amounts sit in the map as grosze and must be converted before binding; a null amount
            // takes the other branch and stays null.
            if (k.rodzaj == R::Kwota && !v.isNull())
                p.push_back({nazwa, Kwota::z_groszy(v.toLongLong()).parametr()});
            else
                p.push_back({nazwa, v});
        }
        Chroniony_zapis(zmienione, [&] {
            Wykonaj(st, QStringLiteral("update %1 set %2").arg(tabela, pola.join(QStringLiteral(", "))), p);
        });
    }
    // Overbooking still has its value from before this save, so the procedure runs only on a
    // change to "T". If that copy were not refreshed afterwards, the next save with "T" would run
    // the procedure again.
    if (u.tekst(QStringLiteral("OVERBOOK")) != QLatin1String("T") || Overbooking == QLatin1String("T")) return false;
    Procedura_z_odmowa(st, QStringLiteral("OVERBOOKING"));
    return true;
}

QString Tak_nie(const QString& wartosc) {
    return wartosc == QLatin1String("T") ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

QString Z_tak_nie(const QString& tekst) {
    return tekst == QLatin1String("Tak") ? QStringLiteral("T") : QStringLiteral("N");
}

// The position in the letter string carries the meaning: 0 to 5 are the yearly patterns 1 to 6, 6
// to 8 the monthly patterns 4 to 6. "D" at 4 gives pattern 5 yearly; "X" at 7 gives 7 - 2 = 5
// monthly. Empty or longer text is treated like an unknown letter.
Wzor_numeracji Wzor_z_litery(const QString& litera) {
    static const QString litery = QStringLiteral("NKLMDETXY");
    const qsizetype i = litera.size() == 1 ? litery.indexOf(litera.at(0)) : -1;
    if (i < 0) return {};
    if (i < 6) return {int(i) + 1, false};
    return {int(i) - 2, true};
}

QString Litera_wzoru(int wzor, bool miesieczna) {
    static const char* const roczne[] = {"N", "K", "L", "M", "D", "E"};
    static const char* const miesieczne[] = {"T", "X", "Y"};
    if (wzor < 1 || wzor > 6) return {};
    // The monthly letters start at pattern 4, so pattern 5 takes index 1, "X". This must stay the
    // inverse of Wzor_z_litery, or a saved choice would reopen as another one.
    if (miesieczna && wzor >= 4) return QLatin1String(miesieczne[wzor - 4]);
    return QLatin1String(roczne[wzor - 1]);
}

// Patterns 1 and 4 have no text box, so the boxes 1 to 4 fall to patterns 2, 3, 5 and 6.
int Pole_dodatku(int wzor) {
    switch (wzor) {
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return 0;
    }
}

// A text and its letter share an index with "BTNC" in the two functions below. Reordering or
// extending this list means changing both letter strings too.
const QStringList& Sposoby_rozliczania() {
    static const QStringList s = {QStringLiteral("brak"), QStringLiteral("wg osobonoclegów"),
                                  QStringLiteral("wg cen pokoi"), QStringLiteral("cena ustalona")};
    return s;
}

QString Tekst_sposobu_rozliczania(const QString& litera) {
    static const QString litery = QStringLiteral("BTNC");
    const qsizetype i = litera.size() == 1 ? litery.indexOf(litera.at(0)) : -1;
    // "T" is at index 1 and gives the second text, "wg osobonoclegów".
    return i < 0 ? QString() : Sposoby_rozliczania().at(i);
}

QString Litera_sposobu_rozliczania(const QString& tekst) {
    const qsizetype i = Sposoby_rozliczania().indexOf(tekst);
    // An unknown text has index -1, which is replaced by 0, the place of B, so the access stays in
    // range.
    return QString(QStringLiteral("BTNC").at(i < 0 ? 0 : i));
}
