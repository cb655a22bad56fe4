/*
 * Ties each user right to the controls it governs and reads which rights a user holds. Prawa is
 * the fixed table, and Prawa_uzytkownika goes through it to know which columns to look at in the
 * user's rows. The first letter of a right's name says which of the three BLOKADA tables keeps it,
 * so the name serves as column name, as table selector and as the entry in the returned set.
 * Nothing here touches a window; the caller gets only the names of the rights held.
 */
#include "core/Uprawnienia.h"

#include "core/Procedury.h"
#include "core/Ustawienia.h"

#include <map>

// Each row gives the right's column, its box number in the rights editor and the controls bound to
// it. The box numbers do not follow the order of the rows: B1 has 3, between A2 with 2 and A3 with
// 4. They are 1-69 and 82-102, each used once, which makes the 90 rights. A new right needs a free
// number, a column of the same name in the table of its letter, and a place within its letter's
// group.
const std::vector<Prawo>& Prawa() {
    // Built on the first call and kept to the program's end, so references to its rows stay valid.
    // Window and control names are plain text that the compiler cannot check: a control renamed in
    // its window must be renamed here too, letter for letter, including short forms such as "Usu1"
    // and "Pocz1". One right may span windows: A5 binds two controls in TRezerwa and two in
    // TOkno_gl.
    static const std::vector<Prawo> prawa = {
        {"A1", 1, {{"TFirmy", "Nowygo1"}, {"TFirmy", "Dodawaj"}}},
        {"A2", 2, {{"TFirmy", "Popraw1"}, {"TFirmy", "Edytuj"}}},
        {"A3", 4, {{"TGoscie", "Nowygo1"}, {"TGoscie", "Dodawaj"}}},
        {"A4", 5, {{"TGoscie", "Popraw1"}, {"TGoscie", "Edytuj"}}},
        {"A5",
         7,
         {{"TRezerwa", "Nowygo1"}, {"TRezerwa", "Dodawaj"}, {"TOkno_gl", "Nowa_rez"}, {"TOkno_gl", "Nowarezerwacja1"}}},
        {"A6", 8, {{"TRezerwa", "Popraw1"}, {"TRezerwa", "Edytuj"}, {"TOkno_gl", "Edycjarezerwacji1"}}},
        {"A7",
         10,
         {{"TPobyt", "Nowygo1"}, {"TPobyt", "Dodawaj"}, {"TOkno_gl", "Nowy_pobyt"}, {"TOkno_gl", "Nowypobyt1"}}},
        {"A8", 11, {{"TPobyt", "Zakocz1"}, {"TPobyt", "Wyjezdzaj"}, {"TOkno_gl", "Zakoczeniepobytu1"}}},
        {"A9", 12, {{"TPobyt", "Popraw1"}, {"TPobyt", "Edytuj"}, {"TOkno_gl", "Edycjapobytu1"}}},
        {"A10", 15, {{"TFaktury", "Nowygo1"}, {"TFaktury", "Dodawaj"}, {"TOkno_gl", "Nowa_fakt"}}},
        {"A11", 18, {{"TParagony", "Nowygo1"}, {"TParagony", "Dodawaj"}, {"TOkno_gl", "Nowy_parag"}}},
        {"A12", 34, {{"TKp", "Nowygo1"}, {"TKp", "Dodawaj"}}},
        {"A13", 37, {{"TKw", "Nowygo1"}, {"TKw", "Dodawaj"}}},
        {"A14", 40, {{"TBp", "Nowygo1"}, {"TBp", "Dodawaj"}}},
        {"A15", 43, {{"TBw", "Nowygo1"}, {"TBw", "Dodawaj"}}},
        {"A16", 54, {{"TDepozyt", "Nowydepozyt1"}, {"TDepozyt", "Nowy"}}},
        {"A17", 55, {{"TDepozyt", "Usuwaniedepozytu1"}, {"TDepozyt", "Usuwaj"}}},
        {"A18", 56, {{"TParking", "Pocztekparkowania1"}, {"TParking", "Nowy"}}},
        // The menu's "&Usuń" (and its Delete key) goes with the button.
        {"A19", 57, {{"TParking", "Koniecparkowania1"}, {"TParking", "Usuwanie"}, {"TParking", "Usuwanie1"}}},
        {"A20",
         58,
         {{"TPobyt", "Rozliczpobyt1"},
          {"TPobyt", "Rozliczaj"},
          {"TPobyt", "Rozliczwiele1"},
          {"TPobyt", "Rozliczaj2"},
          {"TOkno_gl", "Rozliczeniepobytu1"},
          {"TOkno_gl", "Rozliczwiele1"}}},
        {"A21", 67, {{"TKor_fs", "Nowygo1"}, {"TKor_fs", "Dodawaj"}}},
        {"A22", 82, {{"TKor_fz", "Nowygo1"}, {"TKor_fz", "Dodawaj"}}},
        {"A23", 93, {{"TPyt_wiele", "Button3"}}},
        {"A24", 94, {{"TPyt_wiele", "Button4"}}},
        {"A25", 95, {{"TBar", "Nowapozycja1"}, {"TBar", "Dodawaj"}}},
        {"A26", 96, {{"TBar", "Popraw1"}, {"TBar", "Edytuj"}}},
        {"A27", 98, {{"TTel", "Nowapozycja1"}, {"TTel", "Dodawaj"}}},
        {"A28", 99, {{"TTel", "Popraw1"}, {"TTel", "Edytuj"}}},
        {"B1", 3, {{"TFirmy", "Usu1"}, {"TFirmy", "Usuwaj"}}},
        {"B2", 6, {{"TGoscie", "Usu1"}, {"TGoscie", "Usuwaj"}}},
        {"B3", 9, {{"TRezerwa", "Usu1"}, {"TRezerwa", "Usuwaj"}, {"TOkno_gl", "Usuniecierezerwcji1"}}},
        {"B4", 13, {{"TPobyt", "Usu1"}, {"TPobyt", "Usuwaj"}, {"TOkno_gl", "Usuniciepobytu1"}}},
        {"B5", 16, {{"TFaktury", "Popraw1"}, {"TFaktury", "Edytuj"}}},
        {"B6", 19, {{"TParagony", "Popraw1"}, {"TParagony", "Edytuj"}}},
        {"B7", 21, {{"TTowary", "Nowygo1"}, {"TTowary", "Dodawaj"}}},
        {"B8", 22, {{"TTowary", "Popraw1"}, {"TTowary", "Edytuj"}}},
        {"B9", 23, {{"TTowary", "Usu1"}, {"TTowary", "Usuwaj"}}},
        {"B10", 24, {{"TUslugi", "Nowygo1"}, {"TUslugi", "Dodawaj"}}},
        {"B11", 25, {{"TUslugi", "Popraw1"}, {"TUslugi", "Edytuj"}}},
        {"B12", 26, {{"TUslugi", "Usu1"}, {"TUslugi", "Usuwaj"}}},
        {"B13", 27, {{"TGrupy", "Nowygo1"}, {"TGrupy", "Dodawaj"}}},
        {"B14", 30, {{"TOkno_gl", "Raportdobowy1"}}},
        {"B15", 31, {{"TOkno_gl", "Raportokresowy1"}}},
        {"B16", 32, {{"TNalez", "Rozlicz1"}, {"TNalez", "Rozliczenie"}}},
        {"B17", 33, {{"TNalez_kart", "Rozlicz1"}, {"TNalez_kart", "Rozliczenie"}}},
        {"B18", 35, {{"TKp", "Popraw1"}, {"TKp", "Edytuj"}}},
        {"B19", 38, {{"TKw", "Popraw1"}, {"TKw", "Edytuj"}}},
        {"B20", 41, {{"TBp", "Popraw1"}, {"TBp", "Edytuj"}}},
        {"B21", 44, {{"TBw", "Popraw1"}, {"TBw", "Edytuj"}}},
        {"B22", 49, {{"TFaktury_za", "Nowygo1"}, {"TFaktury_za", "Dodawaj"}}},
        {"B23", 50, {{"TFaktury_za", "Popraw1"}, {"TFaktury_za", "Edytuj"}}},
        {"B24", 52, {{"TZobow", "Rozlicz1"}, {"TZobow", "Rozliczenie"}}},
        {"B25", 66, {{"TOkno_gl", "Archiwizacja1"}}},
        {"B26", 68, {{"TKor_fs", "Popraw1"}, {"TKor_fs", "Edytuj"}}},
        {"B27", 69, {{"TKor_fs", "Usu1"}, {"TKor_fs", "Usuwaj"}}},
        {"B28", 83, {{"TKor_fz", "Popraw1"}, {"TKor_fz", "Edytuj"}}},
        {"B29", 84, {{"TKor_fz", "Usu1"}, {"TKor_fz", "Usuwaj"}}},
        {"B30", 91, {{"TPobyt", "Podziel1"}, {"TPobyt", "Podziel"}, {"TOkno_gl", "Podzielpobyt1"}}},
        {"B31", 92, {{"TPobyt", "Pocz1"}, {"TPobyt", "Polacz"}, {"TOkno_gl", "Poczpobyt1"}}},
        {"B32", 97, {{"TBar", "Usu1"}, {"TBar", "Usuwaj"}}},
        {"B33", 100, {{"TTel", "Usu1"}, {"TTel", "Usuwaj"}}},
        {"B34", 101, {{"TRezerwa", "Podziel1"}, {"TRezerwa", "Podziel"}, {"TOkno_gl", "Podzielrezerwacj1"}}},
        {"B35", 102, {{"TRezerwa", "Pocz1"}, {"TRezerwa", "Polacz"}, {"TOkno_gl", "Poczrezerwacj1"}}},
        {"C1", 14, {{"TPokoje", "Popraw1"}, {"TPokoje", "Edytuj"}}},
        {"C2", 17, {{"TFaktury", "Usu1"}, {"TFaktury", "Usuwaj"}}},
        {"C3", 20, {{"TParagony", "Usu1"}, {"TParagony", "Usuwaj"}}},
        {"C4", 28, {{"TGrupy", "Edycja1"}, {"TGrupy", "Edytuj"}}},
        {"C5", 29, {{"TGrupy", "Usu1"}, {"TGrupy", "Usuwaj"}}},
        {"C6", 36, {{"TKp", "Usu1"}, {"TKp", "Usuwaj"}}},
        {"C7", 39, {{"TKw", "Usu1"}, {"TKw", "Usuwaj"}}},
        {"C8", 42, {{"TBp", "Usu1"}, {"TBp", "Usuwaj"}}},
        {"C9", 45, {{"TBw", "Usu1"}, {"TBw", "Usuwaj"}}},
        {"C10", 46, {{"TOkno_gl", "Ustawieniasystemowe1"}, {"TOkno_gl", "DanedlaGUSu1"}}},
        {"C11", 47, {{"TOkno_gl", "StawkiVAT1"}}},
        {"C12", 48, {{"TOkno_gl", "Uytkownicy1"}}},
        {"C13", 51, {{"TFaktury_za", "Usu1"}, {"TFaktury_za", "Usuwaj"}}},
        {"C14", 53, {{"TOkno_gl", "Kontrolastanwmagazynowych1"}}},
        {"C15", 59, {{"TOkno_gl", "Archiwum1"}}},
        {"C16", 60, {{"TOkno_gl", "Bezczynnoobiektu1"}}},
        {"C17", 61, {{"TOkno_gl", "SprawozdanieKT1dlaGUS1"}}},
        {"C18", 62, {{"TPokoje", "Dodajnowypokj1"}, {"TPokoje", "Dodawaj"}}},
        {"C19", 63, {{"TPokoje", "Usu1"}, {"TPokoje", "Usuwaj"}}},
        {"C20", 64, {{"TOkno_gl", "Waciciel1"}}},
        {"C21", 65, {{"TOkno_gl", "S1"}}},
        {"C22", 85, {{"TOkno_gl", "Statystykaoboeniaobiektu1"}}},
        {"C23", 86, {{"TOkno_gl", "Wykresobrotwobiektu1"}}},
        {"C24", 87, {{"TOkno_gl", "Raportwyywienia1"}}},
        {"C25", 88, {{"TOkno_gl", "Raportopatyklimatycznej1"}}},
        {"C26", 89, {{"TOkno_gl", "RejestrVAT1"}}},
        {"C27", 90, {{"TOkno_gl", "Sprzedazakupwgasortymentu1"}}},
    };
    return prawa;
}

// Collects the rights from one query per BLOKADA table, all in the transaction of `st`, which is
// started if need be and left open for the caller. The result is built anew on each call, so a
// change of rights shows only when this is called again. The code "ADM" gets no special treatment
// here: its rights come from the tables like those of other users. Database errors are not caught
// and go to the caller.
QSet<QString> Prawa_uzytkownika(Stanowisko& st, const QString& kod_uzytkownika) {
    QSet<QString> prawa;
    st.transakcja.ensureStarted();
    // The names must keep their length, as the letter at index 8 is used below to pick the
    // columns.
    for (const char* tabela : {"BLOKADA_A", "BLOKADA_B", "BLOKADA_C"}) {
        db::Query q(st.polaczenie, st.transakcja);
        // A table name cannot be a bound parameter, so it is put into the text, from the fixed
        // list above only. The user's code is bound, so a quote in it cannot change the statement.
        q.setSql(QStringLiteral("select * from %1 where KOD_UZYT = :KOD").arg(QLatin1String(tabela)));
        q.bind(QStringLiteral("KOD"), kod_uzytkownika);
        q.open();
        // No row in this table adds nothing, but the other two are still read.
        if (q.isEmpty()) continue;
        // Of "BLOKADA_B", index 8 is "B", so only B1-B35 are asked of that row; without this test
        // the query would be asked for columns that belong to the other tables. The value is
        // trimmed because a fixed-width column comes padded with blanks: "1 " grants the right,
        // while "0" or blanks leave it out. Only the row the query stands on after opening is
        // read.
        for (const Prawo& p : Prawa())
            if (QLatin1Char(p.kolumna[0]) == QLatin1Char(tabela[8]) &&
                q.asString(QLatin1String(p.kolumna)).trimmed() == QLatin1String("1"))
                prawa.insert(QLatin1String(p.kolumna));
    }
    // Empty for a code found in none of the tables, so an unknown user holds no right.
    return prawa;
}
