/*
 * Reads, saves, corrects, deletes and totals the cash and bank documents of L_KASA, and supplies
 * the statement texts and sort columns of their registers. A document typed in a dialog has its
 * counterparty, number, date and values checked and its number confirmed before it is written,
 * while a document booked by other windows takes the next number of its kind instead. The work
 * runs in the transaction of the Stanowisko passed in and is not committed here, so the caller
 * ends the unit of work. What the user can put right is thrown as msg::Odmowa, an unknown kind of
 * document as std::invalid_argument.
 */
#include "cash/Kasa.h"

#include "core/Bledy_bazy.h"
#include "core/Numeracja.h"
#include "core/Platnosci_dokumentu.h"
#include "core/Sprawdzanie.h"
#include "core/Teksty.h"
#include "platform/messages/Odmowa.h"

#include <QDate>
#include <QThread>

#include <chrono>

#include <functional>

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Ends without a comma because kontrahent() puts one before each column it adds. S_NR_MIES is
// renamed to NR_MIES, the name Sortowanie_kasy hands to the list.
const QString Kolumny_kasy = QStringLiteral(
    "select L_KASA.ID_KASA, L_KASA.ROK, L_KASA.MIESIAC, L_KASA.ID_DOK, L_KASA.ID_REZ, L_KASA.ID_PB, L_KASA.TYP_DK,"
    " L_KASA.DATA, L_KASA.NR_DK, L_KASA.CALY_NR_DK, L_KASA.ID_FI, L_KASA.WART, L_KASA.KOD_UZYT, L_KASA.ODB,"
    " L_KASA.TYTUL, L_KASA.UWAGI, L_KASA.P, L_KASA.GODZ, L_KASA.ID_GO, L_KASA.SZUKAJ_KS,"
    " L_KASA.S_NR_MIES as NR_MIES, L_KASA.S_KONTR");

// The counterparty's columns, the first `ile` of them: the company's when ID_FI is not 0, else the
// guest's.
QString kontrahent(int ile) {
    // Each row holds the company's column, the guest's column and the common name. The order
    // matters: the light statement takes the first four rows, so moving a row changes what it can
    // search, and `ile` must not exceed the six rows here.
    const char* kolumny[][3] = {
        {"NAZWA_FI_1", "NAZWA_GO", "NAZWA"}, {"NIP_FI", "NIP_GO", "NIP"}, {"MIASTO_FI", "MIASTO_GO", "MIASTO"},
        {"ULICA_FI", "ULICA_GO", "ULICA"},   {"NR_FI", "NR_GO", "NR"},    {"K_P_FI", "K_P_GO", "K_P"}};
    QString s;
    // With `ile` 1 this adds one column, NAZWA, taken from NAZWA_FI_1 or NAZWA_GO. The coalesce
    // turns a counterparty that is missing into an empty text instead of null.
    for (int i = 0; i < ile; ++i)
        s += QStringLiteral(", coalesce(case when L_KASA.ID_FI <> 0 then L_FIRMY.%1 else L_GOSCIE.%2 end, '') as %3")
                 .arg(QLatin1String(kolumny[i][0]), QLatin1String(kolumny[i][1]), QLatin1String(kolumny[i][2]));
    return s;
}

// The two joins exclude each other through ID_FI, so a company document never picks up a guest
// even when its ID_GO is set. Left joins keep a document in the register when its counterparty's
// row is gone.
const QString Kontrahenci_kasy = QStringLiteral(
    " from L_KASA"
    " left join L_FIRMY on L_KASA.ID_FI <> 0 and L_FIRMY.ID_FI = L_KASA.ID_FI"
    " left join L_GOSCIE on L_KASA.ID_FI = 0 and L_GOSCIE.ID_GO = L_KASA.ID_GO");

}  // namespace

// Built at program start from the constants above; within one source file these are initialised in
// the order they are written, so both statements must stay below Kolumny_kasy and
// Kontrahenci_kasy.
const QString Lista_kasy_z = Kolumny_kasy + kontrahent(6) + ", coalesce(UZYTKOWNICY.NAME, '') as NAME" +
                             Kontrahenci_kasy + " left join UZYTKOWNICY on UZYTKOWNICY.KOD_UZYT = L_KASA.KOD_UZYT";
// Lacks NR, K_P and NAME, which Wiersz_kasy_z reads, so a whole Wiersz_kasy has to come from
// Lista_kasy_z.
const QString Lista_kasy_lekka_z = Kolumny_kasy + kontrahent(4) + Kontrahenci_kasy;

QString Licznik_listy_kasy(const QString& typ, int rok) {
    // The kind goes between quotes in the SQL text and is not bound, so this check has to come
    // before the text is built. KP and 2024 give L_KASA_ILE_ZBIERZ('KP', 2024).
    if (!numeracja::Typ_kasy(typ))
        throw std::invalid_argument(("Nieznany rodzaj dokumentu kasowego: " + typ).toStdString());
    return QStringLiteral("select ILE from L_KASA_ILE_ZBIERZ('%1', %2)").arg(typ).arg(rok);
}

namespace {

void sprawdz_typ(const QString& typ) {
    if (!numeracja::Typ_kasy(typ))
        throw std::invalid_argument(("Nieznany rodzaj dokumentu kasowego: " + typ).toStdString());
}

// The number as an int: " 12 " gives 12 and "007" gives 7, while an empty text, "0", "-3", "1a" or
// a value too large for an int is refused.
int numer(const QString& tekst) {
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    if (!ok || n < 1) throw msg::Odmowa(Komunikat_numer_kasy);
    return n;
}

// Callers cut ROK and MIESIAC out of the text by position, so the form must be exact: "2024-07-15"
// gives 2024 from the first four characters and 7 from the two starting at position 5.
void sprawdz_date(const QString& data) {
    if (data.trimmed().isEmpty()) throw msg::Odmowa(QStringLiteral("Musisz podać datę dokumentu !"));
    if (!QDate::fromString(data, QStringLiteral("yyyy-MM-dd")).isValid())
        throw msg::Odmowa(QStringLiteral("Nieprawidłowa data dokumentu: %1 !").arg(data));
}

// What the dialog typed, before anything is written: texts that fit their columns (never cut),
// an amount above zero where the document's own amount is written, a date of the suite's years.
void sprawdz_wartosci(Stanowisko& st, const QString& typ, const Dokument_kasowy& d, bool z_kwota) {
    Sprawdz_date(QStringLiteral("Data"), d.data);
    if (z_kwota) Sprawdz_kwote_dodatnia(QStringLiteral("Kwota"), d.wart);
    const bool przychod = typ == QLatin1String("KP") || typ == QLatin1String("BP");
    Sprawdz_teksty(st, QStringLiteral("L_KASA"),
                   {{przychod ? QStringLiteral("Wpłacił") : QStringLiteral("Pobrał"), QStringLiteral("ODB"), d.odb},
                    {QStringLiteral("Tytułem"), QStringLiteral("TYTUL"), d.tytul},
                    {QStringLiteral("Uwagi"), QStringLiteral("UWAGI"), d.uwagi}});
}

// `id` is the document being saved, 0 for a new one. Anything other than GOOD is itself the text
// of the refusal and goes to the user unchanged.
void potwierdz_numer(Stanowisko& st, const QString& typ, const QString& data, int n, int id) {
    const QString wynik = numeracja::Potwierdz_nr_kasy(st, typ, data, n, id);
    if (wynik != QLatin1String("GOOD")) throw msg::Odmowa(wynik);
}

// Takes the number as text, not as an int, so the zeros typed in front reach the numbering.
// Without a row in SYSTEM the addition is empty.
QString pelny_numer(Stanowisko& st, const QString& numer, const QString& data) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select DODATKI_2 from SYSTEM"));
    q.open();
    const QString dodatek = q.isEmpty() ? QString() : q.asString(QStringLiteral("DODATKI_2")).trimmed();
    return numeracja::Pelny_numer(st.sposob_numeracji, numer.trimmed(), data, dodatek);
}

// Empty both for a key of 0 or less and for a key that names no company; the callers refuse either
// as a missing counterparty.
QString nazwa_firmy(Stanowisko& st, int id_fi) {
    if (id_fi <= 0) return {};
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select NAZWA_FI_1 from L_FIRMY where ID_FI = :ID"));
    q.bind(QStringLiteral("ID"), id_fi);
    q.open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("NAZWA_FI_1"));
}

// Whose documents count as money in and out of the till or the account.
std::pair<QString, QString> rodzaje(bool bank) {
    // Money in comes first and money out second; Saldo_kasy unpacks the pair in that order and
    // subtracts the second from the first.
    return bank ? std::pair{QStringLiteral("BP"), QStringLiteral("BW")}
                : std::pair{QStringLiteral("KP"), QStringLiteral("KW")};
}

}  // namespace

const QStringList& Typy_kasy() {
    static const QStringList t = {"KP", "KW", "BP", "BW"};
    return t;
}

bool Przychod_kasy(const QString& typ) { return typ == QLatin1String("KP") || typ == QLatin1String("BP"); }
bool Bankowy(const QString& typ) { return typ == QLatin1String("BP") || typ == QLatin1String("BW"); }

Wiersz_kasy Czytaj_dokument_kasowy(Stanowisko& st, int id_kasa) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(Lista_kasy_z + QStringLiteral(" where L_KASA.ID_KASA = :ID"));
    q.bind(QStringLiteral("ID"), id_kasa);
    q.open();
    if (q.isEmpty()) throw msg::Odmowa(Komunikat_brak_dokumentu_kasy);
    return Wiersz_kasy_z(q, Kwota::z_pola(q, QStringLiteral("WART")));
}

int Dodaj_dokument_kasowy(Stanowisko& st, const QString& typ, const Dokument_kasowy& d, const QString& czas) {
    sprawdz_typ(typ);
    st.transakcja.ensureStarted();
    if (nazwa_firmy(st, d.id_fi).trimmed().isEmpty()) throw msg::Odmowa(Komunikat_brak_kontrahenta);
    const int n = numer(d.numer);
    sprawdz_date(d.data);
    sprawdz_wartosci(st, typ, d, true);
    // Comes after sprawdz_date because the date decides the period in which the number must be
    // free.
    potwierdz_numer(st, typ, d.data, n, 0);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "insert into L_KASA (ROK, MIESIAC, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT, ODB,"
        " TYTUL, UWAGI, P) values (:ROK, :MIESIAC, :TYP, :DATA, :GODZ, :NR, :CALY, :FI, :WART, :KOD, :ODB,"
        " :TYTUL, :UWAGI, '') returning ID_KASA"));
    q.bind({{QStringLiteral("ROK"), d.data.left(4).toInt()},
            {QStringLiteral("MIESIAC"), d.data.mid(5, 2).toInt()},
            {QStringLiteral("TYP"), typ},
            {QStringLiteral("DATA"), d.data},
            {QStringLiteral("GODZ"), czas},
            {QStringLiteral("NR"), n},
            {QStringLiteral("CALY"), pelny_numer(st, d.numer, d.data).left(25)},
            {QStringLiteral("FI"), d.id_fi},
            {QStringLiteral("WART"), d.wart.parametr()},
            {QStringLiteral("KOD"), st.kod_uzytkownika},
            {QStringLiteral("ODB"), d.odb},
            {QStringLiteral("TYTUL"), d.tytul},
            {QStringLiteral("UWAGI"), d.uwagi}});
    q.execute();
    const int id = int(q.asInt(QStringLiteral("ID_KASA")));
    // Passing 0 releases the hold. It follows the insert so that the number stays held until a row
    // carries it.
    numeracja::Zablokuj_numer(st, typ, 0);
    return id;
}

Wiersz_kasy Przygotuj_edycje_kasy(Stanowisko& st, int id_kasa, Odczyt_formularza& odczyt) {
    st.transakcja.ensureStarted();
    // Drops what an earlier opening of the dialog read, so the save is compared with this reading
    // alone.
    odczyt.Wyczysc();
    // The name "rekord" is the one popraw and nazwa_dokumentu look up, so the three must agree.
    // The SQL expression builds the description used in refusals, such as "Dokument KP nr 7/2024";
    // without the coalesce a null full number would make the whole description null.
    odczyt.Czytaj_rekord(st, QStringLiteral("rekord"), QStringLiteral("L_KASA"), QStringLiteral("ID_KASA"), id_kasa,
                         QStringLiteral("'Dokument ' || trim(TYP_DK) || ' nr ' || trim(coalesce(CALY_NR_DK, ''))"),
                         {"TYP_DK", "DATA", "NR_DK", "ROK", "MIESIAC", "CALY_NR_DK", "ID_FI", "WART", "KOD_UZYT", "ODB",
                          "TYTUL", "UWAGI", "ID_DOK", "ID_REZ", "ID_PB", "ID_GO", "P", "Z_DOK"});
    return Czytaj_dokument_kasowy(st, id_kasa);
}

namespace {
// The document as its dialog read it and the refusals name it.
Nazwa_rekordu nazwa_dokumentu(const Odczyt_formularza& o) {
    const auto& w = o.Wiersze(QStringLiteral("rekord"));
    return {w.empty() ? QStringLiteral("Dokument") : w.front().opis, Nazwa_rekordu::Meski};
}

// The save; a conflict the engine reports on the way is refused in the dialog's words.
void popraw(Stanowisko& st, int id_kasa, const Dokument_kasowy& d) {
    // The kind and the ties come from the row as stored, not from the dialog, so the dialog's data
    // cannot decide which columns are open to change.
    const Wiersz_kasy w = Czytaj_dokument_kasowy(st, id_kasa);
    // Before it is written: the document as the dialog read it.
    d.odczyt.Sprawdz_rekord(st, nazwa_dokumentu(d.odczyt), QStringLiteral("rekord"));
    const bool powiazany = w.powiazany();
    // A tied document may belong to a guest and have ID_FI 0, so its name comes from the joined
    // row; looking it up among the companies would refuse it.
    const QString nazwa = powiazany ? w.nazwa : nazwa_firmy(st, d.id_fi);
    if (nazwa.trimmed().isEmpty()) throw msg::Odmowa(Komunikat_brak_kontrahenta);
    const int n = numer(d.numer);
    sprawdz_date(d.data);
    sprawdz_wartosci(st, w.typ, d, !powiazany);
    // The document's own key is passed so that keeping its present number does not count as a
    // clash.
    potwierdz_numer(st, w.typ, d.data, n, id_kasa);
    QString sql = QStringLiteral(
        "update L_KASA set DATA = :DATA, NR_DK = :NR, ROK = :ROK, MIESIAC = :MIESIAC, CALY_NR_DK = :CALY,"
        " TYTUL = :TYTUL, UWAGI = :UWAGI");
    // A date moved from 2024-12-30 to 2025-01-02 changes ROK to 2025 and MIESIAC to 1, so the
    // document passes to the register of the other year.
    db::Params p{{QStringLiteral("DATA"), d.data},
                 {QStringLiteral("NR"), n},
                 {QStringLiteral("ROK"), d.data.left(4).toInt()},
                 {QStringLiteral("MIESIAC"), d.data.mid(5, 2).toInt()},
                 {QStringLiteral("CALY"), pelny_numer(st, d.numer, d.data).left(25)},
                 {QStringLiteral("TYTUL"), d.tytul},
                 {QStringLiteral("UWAGI"), d.uwagi},
                 {QStringLiteral("ID"), id_kasa}};
    // The extra columns and their parameters are added together, and the where clause is joined on
    // only after them, because the set list may still grow here.
    if (!powiazany) {
        sql += QStringLiteral(", ID_FI = :FI, WART = :WART, KOD_UZYT = :KOD, ODB = :ODB");
        p.insert(p.end(), {{QStringLiteral("FI"), d.id_fi},
                           {QStringLiteral("WART"), d.wart.parametr()},
                           {QStringLiteral("KOD"), st.kod_uzytkownika},
                           {QStringLiteral("ODB"), d.odb}});
    }
    Wykonaj(st, sql + QStringLiteral(" where ID_KASA = :ID"), p);
}
}  // namespace

void Popraw_dokument_kasowy(Stanowisko& st, int id_kasa, const Dokument_kasowy& d) {
    Chroniony_zapis(nazwa_dokumentu(d.odczyt).Zmieniony(), [&] { popraw(st, id_kasa, d); });
}

void Usun_dokument_kasowy(Stanowisko& st, int id_kasa) {
    st.transakcja.ensureStarted();
    // The row is taken first: a second delete of it waits for this one and then finds it gone.
    bool jest = false, oznaczony = false;
    int id_dok = 0;
    // Only reads and locks the row, and assigns the results afresh, so repeating it is harmless. A
    // missing row just ends the work, and the refusal is thrown after the retries.
    Ponawiaj_przy_konflikcie(
        [&] {
            db::Query q(st.polaczenie, st.transakcja);
            q.setSql(QStringLiteral("select ID_DOK, P from L_KASA where ID_KASA = :ID with lock"));
            q.bind(QStringLiteral("ID"), id_kasa);
            q.open();
            jest = !q.isEmpty();
            if (!jest) return;
            id_dok = int(q.asInt(QStringLiteral("ID_DOK")));
            oznaczony = !q.asString(QStringLiteral("P")).trimmed().isEmpty();
        },
        Komunikat_konfliktu);
    if (!jest) throw msg::Odmowa(Komunikat_brak_dokumentu_kasy);
    // The document's open item learns its amount before the row goes, then gives the row's
    // payment or refund back in its own direction.
    if (id_dok > 0 && !oznaczony) Zajmij_zaleglosc(st, id_dok);
    Wykonaj(st, QStringLiteral("delete from L_KASA where ID_KASA = :ID"), {{QStringLiteral("ID"), id_kasa}});
    // Must keep the same condition as the step before the delete. With ID_DOK 12 and an empty P,
    // item 12 is taken, the row goes and item 12 is recalculated without it; with P set to K only
    // the delete runs.
    if (id_dok > 0 && !oznaczony) Przelicz_zaleglosc(st, id_dok);
}

Kwota Saldo_kasy(Stanowisko& st, bool bank, const QString& do_dnia) {
    const auto [wplata, wyplata] = rodzaje(bank);
    // A sum over no rows is null, so each side has its own coalesce and an empty register gives 0.
    // KP of 100 and 50 with a KW of 30 give 120.
    QString sql = QStringLiteral(
        "select coalesce(sum(case when TYP_DK = :WPL then WART else 0 end), 0)"
        " - coalesce(sum(case when TYP_DK = :WYP then WART else 0 end), 0) from L_KASA where TYP_DK in (:WPL2, :WYP2)");
    db::Params p{{QStringLiteral("WPL"), wplata},
                 {QStringLiteral("WYP"), wyplata},
                 {QStringLiteral("WPL2"), wplata},
                 {QStringLiteral("WYP2"), wyplata}};
    if (!do_dnia.isEmpty()) {
        sql += QStringLiteral(" and DATA <= :DO");
        p.push_back({QStringLiteral("DO"), do_dnia});
    }
    return Suma_kwot(st, sql, p);
}

// Works in both directions: "NAZWA DESC" becomes "S_KONTR DESC" and back again. Both number
// columns return to CALY_NR_DK whatever the numbering mode, and a column not named here, such as
// DATA, passes unchanged.
QString Sortowanie_kasy(const QString& wartosc, const QString& sposob) {
    static const QString desc = QStringLiteral(" DESC");
    // The suffix includes its leading space, so chopping it leaves the bare column name for the
    // comparisons below.
    const bool malejaco = wartosc.endsWith(desc);
    const QString pole = malejaco ? wartosc.chopped(desc.size()) : wartosc;
    QString wynik = pole;
    if (pole == QLatin1String("CALY_NR_DK"))
        wynik = numeracja::Miesieczna(sposob) ? QStringLiteral("NR_MIES") : QStringLiteral("NR_DK");
    else if (pole == QLatin1String("NR_DK") || pole == QLatin1String("NR_MIES"))
        wynik = QStringLiteral("CALY_NR_DK");
    else if (pole == QLatin1String("NAZWA"))
        wynik = QStringLiteral("S_KONTR");
    else if (pole == QLatin1String("S_KONTR"))
        wynik = QStringLiteral("NAZWA");
    return malejaco ? wynik + desc : wynik;
}

void Ponawiaj_przy_konflikcie(const std::function<void()>& praca, const QString& komunikat) {
    // The deadline is set once, at the call, so all the attempts share the ten seconds; the steady
    // clock keeps a change of the system time from moving it.
    if (!Ponawiaj_do(praca, std::chrono::steady_clock::now() + std::chrono::seconds(10))) throw msg::Odmowa(komunikat);
}

// Does not look up the company or check the amount; those are for the caller to settle. The date
// is checked first because the next number and the full number are worked out from it.
int Ksieguj_dokument_kasowy(Stanowisko& st, const Zapis_kasy& z) {
    sprawdz_typ(z.typ);
    sprawdz_date(z.data);
    st.transakcja.ensureStarted();
    const int nr = numeracja::Nastepny_nr_kasy(st, z.typ, z.data);
    const QString caly = pelny_numer(st, QString::number(nr), z.data).left(25);
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral(
        "insert into L_KASA (ROK, MIESIAC, ID_DOK, TYP_DK, DATA, GODZ, NR_DK, CALY_NR_DK, ID_FI, WART, KOD_UZYT,"
        " TYTUL, P, ODB, UWAGI) values (:ROK, :MIESIAC, :DOK, :TYP, :DATA, :GODZ, :NR, :CALY, :FI, :WART, :KOD,"
        " :TYTUL, :P, :ODB, '') returning ID_KASA"));
    // Title and payer are cut to 50 and 40 characters here, where the dialogs' saves refuse a text
    // that is too long.
    q.bind({{QStringLiteral("ROK"), z.data.left(4).toInt()},
            {QStringLiteral("MIESIAC"), z.data.mid(5, 2).toInt()},
            {QStringLiteral("DOK"), z.id_dok},
            {QStringLiteral("TYP"), z.typ},
            {QStringLiteral("DATA"), z.data},
            {QStringLiteral("GODZ"), z.czas},
            {QStringLiteral("NR"), nr},
            {QStringLiteral("CALY"), caly},
            {QStringLiteral("FI"), z.id_fi},
            {QStringLiteral("WART"), z.wart.parametr()},
            {QStringLiteral("KOD"), st.kod_uzytkownika},
            {QStringLiteral("TYTUL"), z.tytul.left(50)},
            {QStringLiteral("P"), z.p},
            {QStringLiteral("ODB"), z.odb.left(40)}});
    q.execute();
    return int(q.asInt(QStringLiteral("ID_KASA")));
}
