/*
 * Deletes one row or document chosen by a kind code, then refreshes the list registered for that
 * code. Usun admits only codes from the caption table, runs Usun_wiersze inside one
 * Jednostka_pracy and calls the refresh after it. Usun_wiersze prefers a handler registered for
 * the code; otherwise it picks a plain delete, a status change or usun_dokument, which reverses
 * stock before it removes the document. Two maps filled at run time hold the handlers and the
 * refreshes.
 */
#include "core/Usuwanie.h"

#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Ustawienia_dokumentow.h"
#include "platform/messages/Odmowa.h"

#include <map>

namespace {
// A static inside a function is built on first use, so a registration made during start-up finds
// the map ready whatever the order of initialisation.
std::map<QString, std::function<void()>>& odswiezanie() {
    static std::map<QString, std::function<void()>> m;
    return m;
}

std::map<QString, std::function<void(Stanowisko&, int)>>& usuwanie() {
    static std::map<QString, std::function<void(Stanowisko&, int)>> m;
    return m;
}

// Table and key column are joined into the SQL text, so callers pass literals; only the id is
// bound.
void usun_wiersz(Stanowisko& st, const QString& tabela, const QString& klucz, const QVariant& id) {
    Wykonaj_z_odmowa(st, "delete from " + tabela + " where " + klucz + " = :ID", {{"ID", id}});
}

// A sales or purchase document or a correction (with its VAT rows and payments), or a stock
// document: sign of the stock reversal. Each kind reverses its own stock and takes its own rows:
// a document is deleted only under its own kind's code.
void usun_dokument(Stanowisko& st, const QString& kod, int id, int znak, bool ptu_i_platnosci) {
    // Runs in the caller's transaction, so the checks see the same data as the deletions below.
    // The code after each msg::odmow counts on it not returning.
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(QStringLiteral("select TYP_DOK from L_DOKUMENTY where ID_DOK = :ID"));
    q.bind(QStringLiteral("ID"), id);
    q.open();
    if (q.isEmpty()) msg::odmow(QStringLiteral("Tego dokumentu już nie ma !"));
    if (const QString typ = q.asString(QStringLiteral("TYP_DOK")).trimmed(); typ != kod)
        msg::odmow(QStringLiteral("To jest dokument %1, nie %2 – nie można go usunąć jako %2 !").arg(typ, kod));
    q.close();
    // A later correction's "before" is the invoice as this one left it.
    if (kod == QLatin1String("KFS") || kod == QLatin1String("KFZ")) {
        // Corrections of one invoice share ID_KOR and come off newest first. With corrections 10,
        // 12 and 15, deleting 10 finds 12 and is refused with its number; deleting 15 finds none
        // and goes on.
        q.setSql(
            QStringLiteral("select first 1 K.CALY_NR from L_DOKUMENTY D join L_DOKUMENTY K on K.ID_KOR = D.ID_KOR and "
                           "K.TYP_DOK = D.TYP_DOK and K.ID_DOK > D.ID_DOK where D.ID_DOK = :ID order by K.ID_DOK"));
        q.bind(QStringLiteral("ID"), id);
        q.open();
        if (!q.isEmpty())
            msg::odmow(QStringLiteral("Do faktury wystawiono później korektę nr %1: usuń najpierw ją.")
                           .arg(q.asString(QStringLiteral("CALY_NR")).trimmed()));
        q.close();
    }
    // The goods are locked before their stock changes. The lines must still exist here, since this
    // select finds the goods through them; they are deleted only at the end.
    Zablokuj_towary_z(st, QStringLiteral("select ID_TW from L_POZDOK where ID_DOK = :ID"), {{"ID", id}});
    if (ptu_i_platnosci) Usun_platnosci_dokumentu(st, id);
    // The stock check that follows looks at the state after this reversal, so a refusal there
    // comes with stock already changed and relies on the caller's transaction being rolled back.
    Procedura_z_odmowa(st, "AKT_STANOW", id, znak, 1);
    // Taking back a receipt whose goods were issued since would leave them below zero; so would a
    // sales correction that took goods back (its quantities below zero).
    if (Ujemne_stany == QLatin1String("N") && Stan_ponizej_zera_po_cofnieciu(st, id, znak))
        msg::odmow(znak < 0 ? Komunikat_usuniecie_ponizej_zera : Komunikat_usuniecie_zwrotu_ponizej_zera);
    Usun_dokument(st, id);
    Usun_pozycje_dokumentu(st, id);
    if (ptu_i_platnosci) Usun_ptu(st, id);
}
}  // namespace

// Usun refuses a code that is not in this table, even one with a registered handler. The vector is
// static and constant, so pointers into it stay valid while the program runs.
const std::vector<Rodzaj_usuwania>& Rodzaje_usuwania() {
    static const std::vector<Rodzaj_usuwania> rodzaje = {
        {"BA", "Usuwanie pozycji", "Czy na pewno usunąć pozycję ?!"},
        {"TE", "Usuwanie pozycji", "Czy na pewno usunąć pozycję ?!"},
        {"ZAW_TE", "Usuwanie pozycji", "Czy na pewno usunąć pozycję ?!"},
        {"ZAW_BA", "Usuwanie pozycji", "Czy na pewno usunąć pozycję ?!"},
        {"KFS", "Usuwanie korekty faktury VAT sprzedaży", "Czy na pewno usunąć korektę ?!"},
        {"KFZ", "Usuwanie korekty faktury VAT zakupu", "Czy na pewno usunąć korektę ?!"},
        {"FS", "Usuwanie faktury VAT sprzedaży", "Czy na pewno usunąć fakturę ?!"},
        {"FZ", "Usuwanie faktury VAT zakupu", "Czy na pewno usunąć fakturę ?!"},
        {"PA", "Usuwanie paragonu", "Czy na pewno usunąć paragon ?!"},
        {"PW", "Usuwanie dokumentu PW", "Czy na pewno usunąć dokument ?!"},
        {"RW", "Usuwanie dokumentu RW", "Czy na pewno usunąć dokument ?!"},
        {"PZ", "Usuwanie dokumentu PZ", "Czy na pewno usunąć dokument ?!"},
        {"WZ", "Usuwanie dokumentu WZ", "Czy na pewno usunąć dokument ?!"},
        {"BUDZ", "Usuwanie budzenia", "Czy na pewno usunąć budzenie ?!"},
        {"PARK", "Usuwanie z parkingu", "Czy na pewno usunąć z parkingu ?!"},
        {"DEP", "Usuwanie depozytu", "Czy na pewno usunąć depozyt ?!"},
        {"FI", "Usuwanie firmy", "Czy na pewno usunąć firmę ?!"},
        {"GR", "Usuwanie grupy", "Czy na pewno usunąć grupę ?!"},
        {"KR", "Usuwanie kraju", "Czy na pewno usunąć kraj ?!"},
    };
    return rodzaje;
}

const Rodzaj_usuwania* Znajdz_rodzaj_usuwania(const QString& kod) {
    for (const Rodzaj_usuwania& r : Rodzaje_usuwania())
        if (r.kod == kod) return &r;
    return nullptr;
}

// A later registration for the same code replaces the earlier one. An empty function is erased
// rather than stored, because Usun_wiersze calls what it finds without testing it.
void Zarejestruj_usuwanie(const QString& kod, std::function<void(Stanowisko&, int id)> usun) {
    if (usun)
        usuwanie()[kod] = std::move(usun);
    else
        usuwanie().erase(kod);
}

// An empty function may be stored here; Usun tests it before the call.
void Zarejestruj_odswiezanie_po_usunieciu(const QString& kod, std::function<void()> odswiez) {
    odswiezanie()[kod] = std::move(odswiez);
}

// A registered handler takes precedence over the built-in branch of its code and counts as done
// once it returns. Only the two ZAW_ branches use pobyt.
bool Usun_wiersze(Stanowisko& st, const QString& kod, int id, int pobyt) {
    if (auto it = usuwanie().find(kod); it != usuwanie().end()) {
        it->second(st, id);
        return true;
    }
    // Pads the number to two digits, so 12 gives TEMP_12 and 5 would give TEMP_05. Only this
    // workstation's rows go, as the table is shared by KOMP.
    const auto czysc = [&](int n) {
        Wykonaj_z_odmowa(st, QString("delete from TEMP_%1 where KOMP = :KOMP").arg(n, 2, 10, QChar('0')),
                         {{"KOMP", st.komp}});
    };
    // The sign passed to usun_dokument undoes the document's own movement: deleting an FS for 3
    // pieces puts 3 back (+1), deleting a PZ for 3 takes 3 out (-1). DEP keeps its row and only
    // changes STATUS.
    if (kod == "BA")
        usun_wiersz(st, "BAR", "ID_BAR", id);
    else if (kod == "TE")
        usun_wiersz(st, "TELE", "ID_TELE", id);
    else if (kod == "ZAW_TE") {
        // The charge goes first and the work area is emptied next, so that the procedure gathers
        // the stay's charges without the deleted one and without doubling rows.
        usun_wiersz(st, "TELE", "ID_TELE", id);
        czysc(12);
        Procedura_z_odmowa(st, "KOP_BAZA_ZAWART_TEL", pobyt, 0, 0, st.komp);
    } else if (kod == "ZAW_BA") {
        usun_wiersz(st, "BAR", "ID_BAR", id);
        czysc(11);
        Procedura_z_odmowa(st, "KOP_BAZA_ZAWART_BAR", pobyt, 0, 0, st.komp);
    } else if (kod == "KFS" || kod == "FS" || kod == "PA")
        usun_dokument(st, kod, id, +1, true);
    else if (kod == "KFZ")
        usun_dokument(st, kod, id, -1, true);
    else if (kod == "FZ")
        usun_dokument(st, kod, id, -1, true);
    else if (kod == "PW" || kod == "PZ")
        usun_dokument(st, kod, id, -1, false);
    else if (kod == "RW" || kod == "WZ")
        usun_dokument(st, kod, id, +1, false);
    else if (kod == "BUDZ")
        usun_wiersz(st, "L_BUDZENIA", "ID_BU", id);
    else if (kod == "PARK")
        usun_wiersz(st, "L_PARKING", "ID_PARK", id);
    else if (kod == "DEP")
        Wykonaj_z_odmowa(st, "update L_DEPOZYT set STATUS = 'U' where ID_DEP = :ID", {{"ID", id}});
    else if (kod == "FI")
        usun_wiersz(st, "L_FIRMY", "ID_FI", id);
    else if (kod == "GR")
        usun_wiersz(st, "GRUPY", "ID_GR", QString::number(id));
    else if (kod == "KR")
        usun_wiersz(st, "L_KRAJE", "ID_KR", QString::number(id));
    else
        return false;
    return true;
}

bool Usun(const QString& kod, int id, int pobyt, const QString& obszar) {
    if (!Znajdz_rodzaj_usuwania(kod)) return false;
    // The result of Usun_wiersze is not tested because each code in the table has a branch there;
    // a new code needs both. An exception leaves before the refresh.
    Jednostka_pracy([&] {
        Stanowisko st = Biezace_stanowisko(obszar);
        Usun_wiersze(st, kod, id, pobyt);
    });
    auto it = odswiezanie().find(kod);
    if (it != odswiezanie().end() && it->second) it->second();
    return true;
}
