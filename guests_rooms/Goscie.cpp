/*
 * Keeps the person records in L_GOSCIE: checks what a dialog holds, inserts, updates, deletes or
 * hides the row, and builds the SQL of the guest list and the occupant picker. A save runs the
 * checks first, then turns Dane_goscia into one parameter set that insert and update share, so a
 * new column has to be added there and in both statements. Functions that touch the database work
 * in the Stanowisko's transaction and none commits, so the caller decides whether several steps
 * stand or fall together. Failed checks leave through msg::odmow instead of a return value. The
 * picker functions at the end write to the work table L_POZOB, not to the person.
 */
#include "guests_rooms/Goscie.h"

#include "core/Dokumenty.h"
#include "core/Sprawdzanie.h"
#include "core/Ustawienia.h"
#include "core/Zaokraglanie.h"
#include "guests_rooms/Firmy.h"
#include "platform/messages/Odmowa.h"

#include <QStringList>

#include <algorithm>
#include <map>

namespace {

// Built once, on the first call. K_P_GO and PESEL are as wide as their blank masks in Goscie.h, 6
// and 11 characters.
const std::map<QString, int>& szerokosci() {
    static const std::map<QString, int> m = {
        {"NAZWA_GO", 40},   {"K_P_GO", 6}, {"MIASTO_GO", 30}, {"ULICA_GO", 30},   {"NR_GO", 10},
        {"TEL_GO", 20},     {"PESEL", 11}, {"NR_DOK", 20},    {"MIEJSCE_UR", 30}, {"IMIE_OJCA", 20},
        {"IMIE_MATKI", 20}, {"UWAGI", 50}, {"MAIL", 60}};
    return m;
}

// Tells whether a masked field was filled in. A blank one still holds its mask, such as "  -   ",
// so isEmpty() would take it for content.
bool ma_cyfre(const QString& t) {
    return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); });
}

void sprawdz_nazwe(const Dane_goscia& g) {
    if (g.nazwa.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwisko i imię gościa !"));
}

// Each entry gives the field's label, its column and the typed value. The two keys are treated
// differently: company 0 means none and skips the lookup, while the country is checked in every
// case.
void sprawdz_wartosci(Stanowisko& st, const Dane_goscia& g) {
    Sprawdz_teksty(st, QStringLiteral("L_GOSCIE"),
                   {{QStringLiteral("Nazwisko i imię"), QStringLiteral("NAZWA_GO"), g.nazwa},
                    {QStringLiteral("Kod pocztowy"), QStringLiteral("K_P_GO"), g.kod_pocztowy},
                    {QStringLiteral("Miasto"), QStringLiteral("MIASTO_GO"), g.miasto},
                    {QStringLiteral("Ulica"), QStringLiteral("ULICA_GO"), g.ulica},
                    {QStringLiteral("Nr"), QStringLiteral("NR_GO"), g.nr},
                    {QStringLiteral("Tel."), QStringLiteral("TEL_GO"), g.tel},
                    {QStringLiteral("PESEL"), QStringLiteral("PESEL"), g.pesel},
                    {QStringLiteral("Nr dok."), QStringLiteral("NR_DOK"), g.nr_dok},
                    {QStringLiteral("Miejsce urodz."), QStringLiteral("MIEJSCE_UR"), g.miejsce_ur},
                    {QStringLiteral("Imię ojca"), QStringLiteral("IMIE_OJCA"), g.imie_ojca},
                    {QStringLiteral("Imię matki"), QStringLiteral("IMIE_MATKI"), g.imie_matki},
                    {QStringLiteral("Uwagi"), QStringLiteral("UWAGI"), g.uwagi},
                    {QStringLiteral("E-mail"), QStringLiteral("MAIL"), g.mail}});
    Sprawdz_date(QStringLiteral("Data urodz."), g.data_ur, true);
    if (g.id_fi != 0)
        Sprawdz_klucz(st, QStringLiteral("Firma"), QStringLiteral("L_FIRMY"), QStringLiteral("ID_FI"), g.id_fi);
    Sprawdz_klucz(st, QStringLiteral("Kraj"), QStringLiteral("L_KRAJE"), QStringLiteral("ID_KR"), g.id_kr);
}

// The values that insert and update have in common. CZ_LIST is not among them, so an update can't
// alter it and wstaw_goscia adds it on its own. The document kind goes from its name to NR_RODZ
// here, which means a query, and a refusal when the name is unknown.
db::Params wartosci_goscia(Stanowisko& st, const Dane_goscia& g) {
    return {{"NAZWA_GO", g.nazwa},
            {"K_P_GO", g.kod_pocztowy},
            {"MIASTO_GO", g.miasto},
            {"ULICA_GO", g.ulica},
            {"NR_GO", g.nr},
            {"TEL_GO", g.tel},
            {"PESEL", g.pesel},
            {"ID_FI", g.id_fi},
            {"RODZ_DOK", Rodzaj_dokumentu(st, g.rodzaj_dok)},
            {"NR_DOK", g.nr_dok.toUpper()},
            {"ID_KR", g.id_kr},
            {"DATA_UR", g.data_ur},
            {"MIEJSCE_UR", g.miejsce_ur},
            {"IMIE_OJCA", g.imie_ojca},
            {"IMIE_MATKI", g.imie_matki},
            {"NR_TK", g.nr_tk},
            {"UWAGI", g.uwagi},
            {"MAIL", g.mail}};
}

// Inserts without checking, so callers run the checks first. The company and group mark come as
// arguments and override those in g, because Dodaj_goscia_z_firma binds the person to a company
// that g doesn't know yet.
int wstaw_goscia(Stanowisko& st, const Dane_goscia& g, int id_fi, bool z_grupy) {
    Dane_goscia w = g;
    w.id_fi = id_fi;
    db::Params p = wartosci_goscia(st, w);
    // The list shows CZ_LIST '' and 'G' and no other value, so a new person is visible either way.
    p.emplace_back("CZ_LIST", z_grupy ? "G" : "");
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "insert into L_GOSCIE (NAZWA_GO,K_P_GO,MIASTO_GO,ULICA_GO,NR_GO,TEL_GO,PESEL,ID_FI,RODZ_DOK,NR_DOK,"
        "ID_KR,DATA_UR,F,MIEJSCE_UR,IMIE_OJCA,IMIE_MATKI,NR_TK,CZ_LIST,UWAGI,MAIL,NIP_GO) values (:NAZWA_GO,"
        " :K_P_GO, :MIASTO_GO, :ULICA_GO, :NR_GO, :TEL_GO, :PESEL, :ID_FI, :RODZ_DOK, :NR_DOK, :ID_KR,"
        " :DATA_UR, 'W', :MIEJSCE_UR, :IMIE_OJCA, :IMIE_MATKI, :NR_TK, :CZ_LIST, :UWAGI, :MAIL, '')"
        " returning ID_GO");
    q.bind(p);
    q.execute();
    return int(q.asInt("ID_GO"));
}

}  // namespace

// A column missing from the table gives 0, not an error.
int Szerokosc_kolumny_goscia(const QString& kolumna) {
    const auto it = szerokosci().find(kolumna);
    return it == szerokosci().end() ? 0 : it->second;
}

// Uses the list's full statement because Dane_goscia_z also reads the joined names. CZ_LIST is not
// tested, so a hidden person can still be read.
Dane_goscia Czytaj_goscia(Stanowisko& st, int id_go) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Lista_gosci_z + " where L_GOSCIE.ID_GO = :ID");
    q.bind({{"ID", id_go}});
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Tej osoby nie ma już w bazie !"));
    return Dane_goscia_z(q);
}

// No name means kind 1 without asking the database.
int Rodzaj_dokumentu(Stanowisko& st, const QString& nazwa) {
    if (nazwa.isEmpty()) return 1;
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select NR_RODZ from DOK_TOZ where NAZWA_DOK = " + Parametr_tekstu(":NAZWA", nazwa));
    q.bind({{"NAZWA", nazwa}});
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Nie ma takiego rodzaju dokumentu !"));
    return int(q.asInt("NR_RODZ"));
}

QStringList Nazwy_rodzajow_dokumentu(Stanowisko& st) {
    // Makes sure a transaction is running, so the names can be read before other work has begun
    // one.
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql("select NAZWA_DOK from DOK_TOZ");
    q.open();
    QStringList nazwy;
    for (int i = 0, n = q.fetchAll(); i < n; ++i) nazwy << q.value(i, 0).toString();
    return nazwy;
}

int Dodaj_goscia(Stanowisko& st, const Dane_goscia& g) {
    sprawdz_nazwe(g);
    sprawdz_wartosci(st, g);
    return wstaw_goscia(st, g, g.id_fi, g.z_grupy);
}

// Asks for more than Dodaj_goscia does, since the same data also becomes a company: postal code,
// town and street are required. The company goes in first because the person's row needs its key.
// An unknown document kind is refused only in wstaw_goscia, when the company is already inserted,
// so on a refusal the caller has to roll back.
Gosc_z_firma Dodaj_goscia_z_firma(Stanowisko& st, const Dane_goscia& g) {
    sprawdz_nazwe(g);
    if (!ma_cyfre(g.kod_pocztowy)) msg::odmow(QStringLiteral("Musisz podać kod pocztowy !"));
    if (g.miasto.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę miasta !"));
    if (g.ulica.isEmpty()) msg::odmow(QStringLiteral("Musisz podać nazwę ulicy !"));
    Dane_goscia bez_firmy = g;  // the person is bound to the company made here, not to the field's
    // With 0 the company lookup in sprawdz_wartosci is skipped.
    bez_firmy.id_fi = 0;
    sprawdz_wartosci(st, bez_firmy);
    Dane_firmy f;
    f.nazwa_1 = g.nazwa;
    // The code column is shorter than a person's name.
    f.kod = g.nazwa.toUpper().left(Szerokosc_kolumny_firmy("KOD_FI"));
    f.kod_pocztowy = g.kod_pocztowy;
    f.miasto = g.miasto;
    f.ulica = g.ulica;
    f.nr = g.nr;
    f.tel = g.tel;
    // A person's record has no NIP to copy, so the column gets a row of dashes.
    f.nip = QStringLiteral("-------------");
    // A retail client, so picking this company later sets the gross price basis (2).
    f.detal = true;
    Gosc_z_firma w;
    w.id_fi = Dodaj_firme(st, f);
    w.id_go = wstaw_goscia(st, g, w.id_fi, false);
    return w;
}

// Writes without comparing the row with what the dialog read; the overload taking an
// Odczyt_formularza does that and then calls this one.
void Popraw_goscia(Stanowisko& st, int id_go, const Dane_goscia& g) {
    sprawdz_nazwe(g);
    sprawdz_wartosci(st, g);
    db::Params p = wartosci_goscia(st, g);
    p.emplace_back("ID", id_go);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        "update L_GOSCIE set NAZWA_GO = :NAZWA_GO, K_P_GO = :K_P_GO, MIASTO_GO = :MIASTO_GO,"
        " ULICA_GO = :ULICA_GO, NR_GO = :NR_GO, TEL_GO = :TEL_GO, PESEL = :PESEL, ID_FI = :ID_FI,"
        " RODZ_DOK = :RODZ_DOK, NR_DOK = :NR_DOK, ID_KR = :ID_KR, DATA_UR = :DATA_UR,"
        " MIEJSCE_UR = :MIEJSCE_UR, IMIE_OJCA = :IMIE_OJCA, IMIE_MATKI = :IMIE_MATKI, NR_TK = :NR_TK,"
        " UWAGI = :UWAGI, MAIL = :MAIL where ID_GO = :ID");
    q.bind(p);
    q.execute();
}

// CZ_LIST is read although the save doesn't write it, so hiding the person while the dialog is
// open counts as a change. The record is filed under "G", and Popraw_goscia must ask for it by the
// same mark.
Odczyt_formularza Odczyt_goscia(Stanowisko& st, int id_go) {
    static const QStringList kolumny = {"ID_GO",   "NAZWA_GO",   "K_P_GO",    "MIASTO_GO",  "ULICA_GO", "NR_GO",
                                        "TEL_GO",  "PESEL",      "ID_FI",     "RODZ_DOK",   "NR_DOK",   "ID_KR",
                                        "DATA_UR", "MIEJSCE_UR", "IMIE_OJCA", "IMIE_MATKI", "NR_TK",    "CZ_LIST",
                                        "UWAGI",   "MAIL",       "NIP_GO"};
    Odczyt_formularza o;
    o.Czytaj_rekord(st, QStringLiteral("G"), QStringLiteral("L_GOSCIE"), QStringLiteral("ID_GO"), id_go,
                    QStringLiteral("NAZWA_GO"), kolumny);
    return o;
}

void Popraw_goscia(Stanowisko& st, int id_go, const Dane_goscia& g, const Odczyt_formularza& odczyt) {
    const std::vector<Wiersz_odczytany>& w = odczyt.Wiersze(QStringLiteral("G"));
    // Refusals name the person as read, not as retyped in the dialog; the typed name serves only
    // when nothing was read.
    const Nazwa_rekordu n{QStringLiteral("Gość ") + (w.empty() ? g.nazwa : w.front().opis.trimmed()),
                          Nazwa_rekordu::Meski};
    // The comparison and the update share one guarded block, comparison first: after the update
    // the row would differ from the reading through our own write.
    Chroniony_zapis(n.Zmieniony(), [&] {
        odczyt.Sprawdz_rekord(st, n, QStringLiteral("G"));
        Popraw_goscia(st, id_go, g);
    });
}

// Takes the first six digits as year, month and day. "440514..." gives 1944-05-14; in "022708..."
// month 27 is over 20, so it gives 2002-07-08. The check digit is not tested here.
std::optional<QDate> Data_z_pesel(const QString& pesel) {
    if (pesel.size() != 11) return std::nullopt;
    // Only 0-9 pass: isDigit() would accept digits of other scripts, and toInt() tolerates spaces
    // and signs.
    for (QChar c : pesel)
        if (c < '0' || c > '9') return std::nullopt;
    const int rr = pesel.mid(0, 2).toInt(), mm = pesel.mid(2, 2).toInt(), dd = pesel.mid(4, 2).toInt();
    int rok = 0, miesiac = 0;
    if (mm >= 1 && mm <= 12) {
        rok = 1900 + rr;
        miesiac = mm;
    } else if (mm >= 21 && mm <= 32) {
        rok = 2000 + rr;
        miesiac = mm - 20;
    } else {
        return std::nullopt;
    }
    const QDate d(rok, miesiac, dd);
    // Drops days the month lacks, such as 30 February.
    if (!d.isValid()) return std::nullopt;
    return d;
}

// The order matters: a blank field ends as Pusty before the number is judged, and the database is
// asked only about a number that passed Sprawdz_pesel. A valid number may still come back without
// a date, when Data_z_pesel finds none.
Sprawdzenie_pesel Sprawdz_pesel_goscia(Stanowisko& st, const QString& pesel, int wlasny_id_go) {
    Sprawdzenie_pesel s;
    if (!ma_cyfre(pesel)) return s;
    if (Sprawdz_pesel(pesel) == 0) {
        s.wynik = Wynik_pesel::Nieprawidlowy;
        return s;
    }
    db::Query q(st.polaczenie, st.transakcja);
    // CZ_LIST is not tested, which is how hidden persons count as duplicates.
    q.setSql("select first 1 ID_GO from L_GOSCIE where (PESEL = :PESEL) and (ID_GO <> :ID)");
    q.bind({{"PESEL", pesel}, {"ID", wlasny_id_go}});
    q.open();
    if (!q.isEmpty()) {
        s.wynik = Wynik_pesel::Powtorzony;
        return s;
    }
    s.wynik = Wynik_pesel::Prawidlowy;
    s.data_ur = Data_z_pesel(pesel);
    return s;
}

Usuniecie_goscia Usun_goscia(Stanowisko& st, int id_go) {
    db::Query q(st.polaczenie, st.transakcja);
    // RDB$DATABASE has exactly one row, so the query returns a row when at least one table refers
    // to the person and none otherwise.
    q.setSql(
        "select first 1 1 from RDB$DATABASE where exists (select 1 from L_REZERWA where ID_GO = :ID)"
        " or exists (select 1 from L_POBYT where ID_GO = :ID)"
        " or exists (select 1 from L_OBSADA where ID_GO = :ID)"
        " or exists (select 1 from L_KASA where ID_GO = :ID)");
    q.bind({{"ID", id_go}});
    q.open();
    const bool odwolania = !q.isEmpty();
    db::Query w(st.polaczenie, st.transakcja);
    // Hiding keeps the row for the records that point to it. 'X' replaces a former 'G' too, and
    // Warunki_listy_gosci then leaves the person out.
    w.setSql(odwolania ? "update L_GOSCIE set CZ_LIST = 'X' where ID_GO = :ID"
                       : "delete from L_GOSCIE where ID_GO = :ID");
    w.bind({{"ID", id_go}});
    w.execute();
    return odwolania ? Usuniecie_goscia::Ukryty : Usuniecie_goscia::Usuniety;
}

// With both switches off the result is empty and the list stays unfiltered. The town must match
// exactly, while the free text may stand anywhere in a column: "Kra" is searched as "%Kra%". That
// part names L_KRAJE, so the statement it is added to must join that table, as Lista_gosci_z does.
Warunek_listy Zbuduj_filtr_gosci(const Ustawienia_filtru_gosci& u) {
    Warunek_listy w;
    if (u.miasto) {
        w.sql += " and (MIASTO_GO = " + Parametr_tekstu(":G_MIASTO", u.tekst_miasta) + ")";
        w.wartosci.emplace_back("G_MIASTO", u.tekst_miasta);
    }
    if (u.dowolnie) {
        const QString wzor = "%" + u.tekst_dowolny + "%";
        // One placeholder serves all the column tests, so the value is bound once.
        const QString p = Parametr_tekstu(":G_TEKST", wzor);
        QStringList testy;
        for (const char* k : {"L_GOSCIE.NAZWA_GO", "L_KRAJE.NAZWA_KR", "L_GOSCIE.K_P_GO", "L_GOSCIE.MIASTO_GO",
                              "L_GOSCIE.ULICA_GO", "L_GOSCIE.NR_GO", "L_GOSCIE.TEL_GO", "L_GOSCIE.UWAGI"})
            testy << "(" + QString(k) + " like " + p + ")";
        w.sql += " and (" + testy.join(" or ") + ")";
        w.wartosci.emplace_back("G_TEKST", wzor);
    }
    return w;
}

// The placeholder :OBSZAR_LOK appears only for the occupant picker, so Parametry_listy_lokatorow
// belongs with that variant alone. The 'G' test comes before the bed test and exempts group
// members from it.
QString Warunki_listy_gosci(bool wybor_lokatora) {
    QString w = QStringLiteral("((L_GOSCIE.CZ_LIST = '') or (L_GOSCIE.CZ_LIST = 'G'))");
    if (wybor_lokatora)
        w += QStringLiteral(
            " and ((L_GOSCIE.CZ_LIST = 'G') or not exists"
            " (select 1 from L_POZOB where L_POZOB.ID_GO = L_GOSCIE.ID_GO and L_POZOB.KOMP = :OBSZAR_LOK))");
    return w;
}

db::Params Parametry_listy_lokatorow(const QString& obszar) { return {{QStringLiteral("OBSZAR_LOK"), obszar}}; }

// The person searched for is the occupant in L_OBSADA, while NAZWA_GO is the name of the person
// the stay itself is booked on, who may be someone else. Each matching occupancy row gives a line,
// so a stay with two of them shows twice.
QString Zapytanie_pobytow_goscia() {
    return QStringLiteral(
        "select L_OBSADA.NR_POK, L_POBYT.*, L_GOSCIE.NAZWA_GO"
        " from (L_OBSADA inner join L_POBYT on L_OBSADA.ID_PB = L_POBYT.ID_PB)"
        " inner join L_GOSCIE on L_POBYT.ID_GO = L_GOSCIE.ID_GO"
        " where L_OBSADA.ID_GO = :ID_GO order by L_POBYT.ID_PB");
}

// No value differs from a fee of zero: Obsadz_lokatora writes a zero but leaves the column alone
// when there is no value.
std::optional<Kwota> Oplata_taryfy(int nr_tk) {
    switch (nr_tk) {
    case 1: return Kwota::z_liczby(Taksa_1);
    case 2: return Kwota::z_liczby(Taksa_2);
    case 3: return Kwota::z_liczby(Taksa_3);
    default: return std::nullopt;
    }
}

int Obsadz_lokatora(Stanowisko& st, int pokoj, int slot, const Wybrany_gosc& gosc) {
    db::Params p = {{"POK", pokoj}, {"POZ", slot}, {"KOMP", st.komp}, {"ID", gosc.id_go}};
    const std::optional<Kwota> oplata = Oplata_taryfy(gosc.nr_tk);
    const bool z_oplata = oplata.has_value();
    // Bound only when the statement below contains :KWOTA; otherwise KWOTA_TK is not touched.
    if (z_oplata) p.emplace_back("KWOTA", oplata->parametr());
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QString("update L_POZOB set ID_GO = :ID%1 where ((NR_POK = :POK) and (POZ = :POZ) and (KOMP = :KOMP))")
                 .arg(z_oplata ? ", KWOTA_TK = :KWOTA" : ""));
    q.bind(p);
    q.execute();
    // Counted after the update, so the person just placed is included. ID_GO 0 marks a free slot,
    // and the count covers every room in this workstation's work rows, not just pokoj.
    db::Query ile(st.polaczenie, st.transakcja);
    ile.setSql("select count(*) as ILE from L_POZOB where ((ID_GO <> 0) and (KOMP = :KOMP))");
    ile.bind({{"KOMP", st.komp}});
    ile.open();
    return int(ile.asInt("ILE"));
}

// With 2 adults and 3 occupied slots the result is 3; with 3 adults and 1 slot it stays 3.
int Liczba_doroslych(int obecna, int zajete_miejsca) { return std::max(obecna, zajete_miejsca); }
