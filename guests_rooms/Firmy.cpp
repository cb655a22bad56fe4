/*
 * Reads, checks, saves, archives and deletes the companies in L_FIRMY, builds the SQL of their
 * list, and hands a chosen company to the form that asked for it. Adding and editing share the
 * same checks and the same set of bound values; an edit from a form is first compared with what
 * Odczyt_firmy read. A choice also leaves its result in the globals Wybrana_firma and
 * Sposob_liczenia. No function here calls commit, so the caller finishes the transaction.
 */
#include "guests_rooms/Firmy.h"

#include "core/Sprawdzanie.h"

#include "core/Filtr_listy.h"
#include "core/Osoby_firmy.h"
#include "core/Ustawienia.h"
#include "platform/messages/Odmowa.h"

#include <algorithm>
#include <map>

// Starts at 1, the value of a company without the detal flag; each accepted choice in
// Wybierz_firme overwrites it with 1 or 2.
int Sposob_liczenia = 1;

namespace {

const std::map<QString, int>& szerokosci() {
    static const std::map<QString, int> m = {{"NAZWA_FI_1", 80}, {"NAZWA_FI_2", 80}, {"KOD_FI", 20},   {"K_P_FI", 6},
                                             {"MIASTO_FI", 30},  {"ULICA_FI", 30},   {"NR_FI", 10},    {"TEL_FI", 20},
                                             {"NIP_FI", 20},     {"FAX_FI", 20},     {"KONTO", 50},    {"BANK", 50},
                                             {"MAIL", 60},       {"WWW", 60},        {"UWAGI_FI", 250}};
    return m;
}

// False for an empty text, so a postal code left as a bare "-" counts as not given, while "00-950"
// passes.
bool ma_cyfre(const QString& t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

// The names here must match the placeholders of both the insert and the update, so a new column
// has to be added in all three places. ARCH and UWAGI_FI are absent, which is why an edit leaves
// the archive flag and the notes as they were.
db::Params wartosci_firmy(const Dane_firmy& f) {
    return {{"NAZWA_FI_1", f.nazwa_1},
            {"NAZWA_FI_2", f.nazwa_2},
            {"KOD_FI", f.kod.toUpper()},
            {"K_P_FI", f.kod_pocztowy},
            {"MIASTO_FI", f.miasto},
            {"ULICA_FI", f.ulica},
            {"NR_FI", f.nr},
            {"TEL_FI", f.tel},
            {"NIP_FI", f.nip},
            {"FAX_FI", f.fax},
            {"KONTO", f.konto},
            {"BANK", f.bank},
            {"DETAL", f.detal ? "T" : "N"},
            {"MAIL", f.mail},
            {"WWW", f.www}};
}

// RDB$DATABASE holds a single row, so the query returns one row when a document or cash entry
// points to the company and none otherwise.
bool ma_odwolania(Stanowisko& st, int id_fi) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "select first 1 1 from RDB$DATABASE where exists (select 1 from L_DOKUMENTY where ID_FI = :ID)"
        " or exists (select 1 from L_KASA where ID_FI = :ID)");
    q.bind({{"ID", id_fi}});
    q.open();
    return !q.isEmpty();
}

}  // namespace

// Gives 0 for a column missing from the map, such as DETAL. The name must match in case: "MAIL"
// gives 60, "mail" gives 0.
int Szerokosc_kolumny_firmy(const QString& kolumna) {
    const auto it = szerokosci().find(kolumna);
    return it == szerokosci().end() ? 0 : it->second;
}

// Stops at the first missing field, so the order of the tests decides which message the user sees.
// The second name line, house number, phone, fax, mail, site and bank data may stay empty.
void Sprawdz_firme(const Dane_firmy& f) {
    if (f.kod.isEmpty()) msg::odmow(QStringLiteral("Musisz podać kod firmy !"));
    if (f.nazwa_1.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę firmy !"));
    if (!ma_cyfre(f.kod_pocztowy)) msg::odmow(QStringLiteral("Musisz podać kod pocztowy !"));
    if (f.miasto.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę miasta !"));
    if (f.ulica.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę ulicy !"));
    if (f.nip.isEmpty()) msg::odmow(QStringLiteral("Musisz podać NIP !"));
}

namespace {
// Pairs each text with its label and its column for the check. DETAL is left out because it is
// written only as T or N, and the notes because these saves don't write them.
void sprawdz_wartosci(Stanowisko& st, const Dane_firmy& f) {
    Sprawdz_teksty(st, QStringLiteral("L_FIRMY"),
                   {{QStringLiteral("Kod firmy"), QStringLiteral("KOD_FI"), f.kod},
                    {QStringLiteral("NIP"), QStringLiteral("NIP_FI"), f.nip},
                    {QStringLiteral("Nazwa firmy"), QStringLiteral("NAZWA_FI_1"), f.nazwa_1},
                    {QStringLiteral("Nazwa c.d."), QStringLiteral("NAZWA_FI_2"), f.nazwa_2},
                    {QStringLiteral("Kod pocztowy"), QStringLiteral("K_P_FI"), f.kod_pocztowy},
                    {QStringLiteral("Miasto"), QStringLiteral("MIASTO_FI"), f.miasto},
                    {QStringLiteral("Ulica"), QStringLiteral("ULICA_FI"), f.ulica},
                    {QStringLiteral("Nr"), QStringLiteral("NR_FI"), f.nr},
                    {QStringLiteral("Tel."), QStringLiteral("TEL_FI"), f.tel},
                    {QStringLiteral("Fax"), QStringLiteral("FAX_FI"), f.fax},
                    {QStringLiteral("E-mail"), QStringLiteral("MAIL"), f.mail},
                    {QStringLiteral("WWW"), QStringLiteral("WWW"), f.www},
                    {QStringLiteral("Konto"), QStringLiteral("KONTO"), f.konto},
                    {QStringLiteral("Bank"), QStringLiteral("BANK"), f.bank}});
}
}  // namespace

Dane_firmy Czytaj_firme(Stanowisko& st, int id_fi) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select * from L_FIRMY where ID_FI = :ID");
    q.bind({{"ID", id_fi}});
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Tej firmy nie ma już w bazie !"));
    Dane_firmy f;
    f.id_fi = int(q.asInt("ID_FI"));
    f.kod = q.asString("KOD_FI");
    f.nip = q.asString("NIP_FI");
    // Only an exact "T" sets the flag; any other content reads as false.
    f.detal = q.asString("DETAL") == "T";
    f.nazwa_1 = q.asString("NAZWA_FI_1");
    f.nazwa_2 = q.asString("NAZWA_FI_2");
    f.kod_pocztowy = q.asString("K_P_FI");
    f.miasto = q.asString("MIASTO_FI");
    f.ulica = q.asString("ULICA_FI");
    f.nr = q.asString("NR_FI");
    f.tel = q.asString("TEL_FI");
    f.fax = q.asString("FAX_FI");
    f.mail = q.asString("MAIL");
    f.www = q.asString("WWW");
    f.konto = q.asString("KONTO");
    f.bank = q.asString("BANK");
    f.arch = q.asString("ARCH");
    f.uwagi = q.asString("UWAGI_FI");
    return f;
}

// The checks run before the insert, so a refused company leaves no row. ARCH is fixed to 'N' in
// the statement, and the key comes back through the returning clause; f.id_fi isn't used.
int Dodaj_firme(Stanowisko& st, const Dane_firmy& f) {
    Sprawdz_firme(f);
    sprawdz_wartosci(st, f);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "insert into L_FIRMY (NAZWA_FI_1, NAZWA_FI_2, KOD_FI, K_P_FI, MIASTO_FI, ULICA_FI, NR_FI, TEL_FI,"
        " NIP_FI, FAX_FI, KONTO, BANK, DETAL, ARCH, MAIL, WWW) values (:NAZWA_FI_1, :NAZWA_FI_2, :KOD_FI,"
        " :K_P_FI, :MIASTO_FI, :ULICA_FI, :NR_FI, :TEL_FI, :NIP_FI, :FAX_FI, :KONTO, :BANK, :DETAL, 'N',"
        " :MAIL, :WWW) returning ID_FI");
    q.bind(wartosci_firmy(f));
    q.execute();
    return int(q.asInt("ID_FI"));
}

// Overwrites all the form's columns without looking at what others saved meanwhile; the overload
// taking an Odczyt_formularza adds that comparison. The row is picked by the id_fi argument, not
// by f.id_fi.
void Popraw_firme(Stanowisko& st, int id_fi, const Dane_firmy& f) {
    Sprawdz_firme(f);
    sprawdz_wartosci(st, f);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "update L_FIRMY set NAZWA_FI_1 = :NAZWA_FI_1, NAZWA_FI_2 = :NAZWA_FI_2, KOD_FI = :KOD_FI,"
        " K_P_FI = :K_P_FI, MIASTO_FI = :MIASTO_FI, ULICA_FI = :ULICA_FI, NR_FI = :NR_FI, TEL_FI = :TEL_FI,"
        " NIP_FI = :NIP_FI, FAX_FI = :FAX_FI, KONTO = :KONTO, BANK = :BANK, DETAL = :DETAL, MAIL = :MAIL,"
        " WWW = :WWW where ID_FI = :ID");
    db::Params p = wartosci_firmy(f);
    p.emplace_back("ID", id_fi);
    q.bind(p);
    q.execute();
}

// The list is the columns an edit writes plus ID_FI and ARCH, so a column added to the update
// belongs here too. The "F" key must stay the same as in the saving overload, which looks the row
// up by it.
Odczyt_formularza Odczyt_firmy(Stanowisko& st, int id_fi) {
    static const QStringList kolumny = {"ID_FI",    "NAZWA_FI_1", "NAZWA_FI_2", "KOD_FI", "K_P_FI", "MIASTO_FI",
                                        "ULICA_FI", "NR_FI",      "TEL_FI",     "NIP_FI", "FAX_FI", "KONTO",
                                        "BANK",     "DETAL",      "ARCH",       "MAIL",   "WWW"};
    Odczyt_formularza o;
    o.Czytaj_rekord(st, QStringLiteral("F"), QStringLiteral("L_FIRMY"), QStringLiteral("ID_FI"), id_fi,
                    QStringLiteral("NAZWA_FI_1"), kolumny);
    return o;
}

void Popraw_firme(Stanowisko& st, int id_fi, const Dane_firmy& f, const Odczyt_formularza& odczyt) {
    const std::vector<Wiersz_odczytany>& w = odczyt.Wiersze(QStringLiteral("F"));
    // Messages use the description kept from the reading, so a user who has just retyped the name
    // still sees the company under the one it was opened with. The typed name serves only when no
    // row was read.
    const Nazwa_rekordu n{QStringLiteral("Firma ") + (w.empty() ? f.nazwa_1 : w.front().opis.trimmed()),
                          Nazwa_rekordu::Zenski};
    Chroniony_zapis(n.Zmieniony(), [&] {
        // The comparison must come before the update; afterwards the row would already hold this
        // user's own new values.
        odczyt.Sprawdz_rekord(st, n, QStringLiteral("F"));
        Popraw_firme(st, id_fi, f);
    });
}

Usuwanie_firmy Sposob_usuwania_firmy(Stanowisko& st, int id_fi) {
    return ma_odwolania(st, id_fi) ? Usuwanie_firmy::Archiwizuj : Usuwanie_firmy::Usun;
}

// Tests the references again instead of relying on an earlier Sposob_usuwania_firmy, since a
// document may have been added between that answer and the deletion.
void Usun_firme(Stanowisko& st, int id_fi) {
    if (ma_odwolania(st, id_fi)) msg::odmow(Komunikat_archiwum_firmy);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("delete from L_FIRMY where ID_FI = :ID");
    q.bind({{"ID", id_fi}});
    q.execute();
}

// The row stays, so documents and cash entries carrying its ID_FI still find their company.
void Archiwizuj_firme(Stanowisko& st, int id_fi) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("update L_FIRMY set ARCH = 'T' where ID_FI = :ID");
    q.bind({{"ID", id_fi}});
    q.execute();
}

// Each part starts with " and " so it can be appended to a condition, and with both switches off
// the result is empty. Texts travel as bound values: searching for "war" binds "%war%" once as
// F_TEKST, and that one parameter serves all the column tests joined by or.
Warunek_listy Zbuduj_filtr_firm(const Ustawienia_filtru_firm& u) {
    Warunek_listy w;
    if (u.miasto) {
        w.sql += " and (MIASTO_FI = " + Parametr_tekstu(":F_MIASTO", u.tekst_miasta) + ")";
        w.wartosci.emplace_back("F_MIASTO", u.tekst_miasta);
    }
    if (u.dowolnie) {
        const QString wzor = "%" + u.tekst_dowolny + "%";
        const QString p = Parametr_tekstu(":F_TEKST", wzor);
        QStringList testy;
        for (const char* k : {"KOD_FI", "NAZWA_FI_1", "NAZWA_FI_2", "K_P_FI", "MIASTO_FI", "ULICA_FI", "NR_FI",
                              "NIP_FI", "TEL_FI", "FAX_FI", "UWAGI_FI"})
            testy << "(" + QString(k) + " like " + p + ")";
        w.sql += " and (" + testy.join(" or ") + ")";
        w.wartosci.emplace_back("F_TEKST", wzor);
    }
    return w;
}

// sortowanie becomes part of the SQL text, because column names can't be bound. It must be a valid
// column list; an empty one would leave a bare "order by" that the database rejects.
QString Zapytanie_firm(const QString& filtr, const QString& sortowanie) {
    return Lista_firm_z + Gdzie_listy(Lista_firm_warunek, filtr) + " order by " + sortowanie;
}

QString Zapytanie_dokumentow_firmy() {
    return QStringLiteral(
        "select * from L_DOKUMENTY where L_DOKUMENTY.ID_FI = :ID_FI order by DATA_SPR,TYP_DOK,NR_DOK");
}

int Sposob_liczenia_firmy(bool detal) { return detal ? 2 : 1; }

bool Tryb_wyboru_firmy(int tryb) { return tryb >= 1 && tryb <= 18; }

// Modes 1 and 2 pass on just the name, 3 and 4 recalculate and then fill in the company and its
// persons, and 5 to 18 do the same without recalculating. For example, mode 3 with a detal company
// calls Przelicz_zawartosc(2), Wpisz_firme, then Wpisz_osoby. Any other mode changes nothing.
// Without a receiver the globals are still set.
void Wybierz_firme(Stanowisko& st, int tryb, const Firma_wybrana& firma, Odbiorca_firmy* odbiorca) {
    if (!Tryb_wyboru_firmy(tryb)) return;
    // Both globals are set before the receiver is called, so its methods already see the new
    // choice.
    Wybrana_firma = firma.id_fi;
    Sposob_liczenia = Sposob_liczenia_firmy(firma.detal);
    if (tryb <= 2) {
        if (odbiorca) odbiorca->Wpisz_nazwe_firmy(firma.nazwa);
        return;
    }
    if (odbiorca && tryb <= 4) odbiorca->Przelicz_zawartosc(Sposob_liczenia);
    if (odbiorca) odbiorca->Wpisz_firme(firma);
    const QStringList osoby = Osoby_firmy(st, firma.id_fi);
    if (odbiorca) odbiorca->Wpisz_osoby(osoby);
}
