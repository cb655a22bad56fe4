/*
 * Moves the object's statistical data between the single GUS row and the program. Reading copies
 * the row into a Dane_gus; saving takes a Formularz_gus, turns its chosen texts back into codes
 * through the two dictionaries and updates the row. The dictionaries are queried afresh on each
 * call, so a save looks up names in what the database holds at that moment. The queries opened
 * here run on the connection and transaction of the Stanowisko passed in.
 */
#include "reports/Dane_gus.h"

#include "core/Sprawdzanie.h"
#include "platform/messages/Odmowa.h"

const QStringList& Wojewodztwa() {
    static const QStringList lista = {QStringLiteral("dolnośląskie"),  QStringLiteral("kujawsko-pomorskie"),
                                      QStringLiteral("lubelskie"),     QStringLiteral("lubuskie"),
                                      QStringLiteral("łódzkie"),       QStringLiteral("małopolskie"),
                                      QStringLiteral("mazowieckie"),   QStringLiteral("opolskie"),
                                      QStringLiteral("pomorskie"),     QStringLiteral("podkarpackie"),
                                      QStringLiteral("podlaskie"),     QStringLiteral("świętokrzyskie"),
                                      QStringLiteral("śląskie"),       QStringLiteral("warmińsko-mazurskie"),
                                      QStringLiteral("wielkopolskie"), QStringLiteral("zachodnio-pomorskie")};
    return lista;
}

namespace {
// Index 0 is January. Reading and saving both go through this table, so a month keeps the same
// column in both directions.
const char* const Kolumny_miesiecy[12] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12"};

// The query must give the integer code first and the name second, because the columns are read by
// position. An empty table gives an empty dictionary.
Slownik_gus slownik(Stanowisko& st, const QString& sql) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(sql);
    q.open();
    Slownik_gus wynik;
    for (; !q.eof(); q.next()) wynik.emplace_back(q.value(0).toInt(), q.value(1).toString());
    return wynik;
}
}  // namespace

Dane_gus Czytaj_dane_gus(Stanowisko& st) {
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select * from GUS"));
    q.open();
    // Checked before any field is read. If the table had several rows, the first one returned
    // would be used.
    if (q.eof()) throw msg::Odmowa(QStringLiteral("Brak danych obiektu dla GUS-u w bazie danych."));
    Dane_gus d;
    d.nazwa_obiektu = q.value("NAZWA_OBIEKTU").toString();
    d.nazwa_w = q.value("NAZWA_W").toString();
    d.powiat = q.value("POWIAT").toString();
    d.miasto_gmina = q.value("MIASTO_GMINA").toString();
    d.miejscowosc = q.value("MIEJSCOWOSC").toString();
    d.ulica_nr = q.value("ULICA_NR").toString();
    d.k_p = q.value("K_P").toString();
    d.poczta = q.value("POCZTA").toString();
    d.regon = q.value("REGON").toString();
    d.rodzaj_obiektu = q.value("RODZAJ_OBIEKTU").toInt();
    d.kategoria = q.value("KATEGORIA").toInt();
    d.sezonowosc = q.value("SEZONOWOSC").toInt();
    // Exactly "T" counts as ticked; any other content, "N" included, reads as false.
    for (int m = 0; m < 12; ++m) d.miesiace[size_t(m)] = q.value(Kolumny_miesiecy[m]).toString() == "T";
    return d;
}

Slownik_gus Rodzaje_obiektow(Stanowisko& st) {
    return slownik(st, QStringLiteral("select KOD_RODZ, NAZWA_RODZ from OBIEKTY"));
}

Slownik_gus Kategorie_obiektow(Stanowisko& st) {
    return slownik(st, QStringLiteral("select KOD_KAT, NAZWA_KAT from KATEGORIE"));
}

// Stops at the first match, unlike Kod_nazwy, so the two differ when a dictionary has duplicates.
QString Nazwa_kodu(const Slownik_gus& slownik, int kod) {
    for (const auto& [k, nazwa] : slownik)
        if (k == kod) return nazwa;
    return {};
}

int Kod_nazwy(const Slownik_gus& slownik, const QString& nazwa) {
    int kod = 0;
    // There is no early exit: a later row with the same name overwrites the code found before it.
    for (const auto& [k, n] : slownik)
        if (n == nazwa) kod = k;
    return kod;
}

void Zapisz_dane_gus(Stanowisko& st, const Formularz_gus& f) {
    const Dane_gus& d = f.dane;
    Sprawdz_teksty(st, QStringLiteral("GUS"),
                   {{QStringLiteral("Nazwa obiektu"), QStringLiteral("NAZWA_OBIEKTU"), d.nazwa_obiektu},
                    {QStringLiteral("Województwo"), QStringLiteral("NAZWA_W"), d.nazwa_w},
                    {QStringLiteral("Powiat"), QStringLiteral("POWIAT"), d.powiat},
                    {QStringLiteral("Miasto (Gmina)"), QStringLiteral("MIASTO_GMINA"), d.miasto_gmina},
                    {QStringLiteral("Miejscowość"), QStringLiteral("MIEJSCOWOSC"), d.miejscowosc},
                    {QStringLiteral("Ulica / nr"), QStringLiteral("ULICA_NR"), d.ulica_nr},
                    {QStringLiteral("Kod pocztowy"), QStringLiteral("K_P"), d.k_p},
                    {QStringLiteral("Poczta"), QStringLiteral("POCZTA"), d.poczta},
                    {QStringLiteral("REGON"), QStringLiteral("REGON"), d.regon}});
    // The text ends with a comma because the month columns and REGON are appended below. There is
    // no where clause, so the update relies on GUS holding a single row.
    QString sql = QStringLiteral(
        "update GUS set NAZWA_OBIEKTU = :NAZWA_OBIEKTU, NAZWA_W = :NAZWA_W, POWIAT = :POWIAT, "
        "MIASTO_GMINA = :MIASTO_GMINA, MIEJSCOWOSC = :MIEJSCOWOSC, ULICA_NR = :ULICA_NR, K_P = :K_P, "
        "POCZTA = :POCZTA, RODZAJ_OBIEKTU = :RODZAJ, KATEGORIA = :KATEGORIA, SEZONOWOSC = :SEZONOWOSC, ");
    // The codes come from the texts in f; d.rodzaj_obiektu, d.kategoria and d.sezonowosc are
    // ignored here. A text absent from its dictionary is stored as 0, and any seasonality text
    // other than Sezonowy_tekst as 1.
    db::Params p = {{"NAZWA_OBIEKTU", d.nazwa_obiektu},
                    {"NAZWA_W", d.nazwa_w},
                    {"POWIAT", d.powiat},
                    {"MIASTO_GMINA", d.miasto_gmina},
                    {"MIEJSCOWOSC", d.miejscowosc},
                    {"ULICA_NR", d.ulica_nr},
                    {"K_P", d.k_p},
                    {"POCZTA", d.poczta},
                    {"RODZAJ", Kod_nazwy(Rodzaje_obiektow(st), f.rodzaj)},
                    {"KATEGORIA", Kod_nazwy(Kategorie_obiektow(st), f.kategoria)},
                    {"SEZONOWOSC", f.sezonowosc == Sezonowy_tekst ? 2 : 1},
                    {"REGON", d.regon}};
    for (int m = 0; m < 12; ++m) {
        const QString kol = QString::fromLatin1(Kolumny_miesiecy[m]);
        // For m = 0 this appends "M1 = :M1, ", and the parameter pushed next carries the same name
        // "M1".
        sql += kol + " = :" + kol + ", ";
        p.push_back({kol, d.miesiace[size_t(m)] ? QStringLiteral("T") : QStringLiteral("N")});
    }
    // REGON comes last and without a comma, which closes the list left open by the loop.
    sql += QStringLiteral("REGON = :REGON");
    Wykonaj(st, sql, p);
}
