#include "core/Usuwanie.h"

#include "core/Dokumenty.h"
#include "core/Procedury.h"


#include <map>


namespace {
std::map<QString, std::function<void()>>& odswiezanie() {
    static std::map<QString, std::function<void()>> m;
    return m;
}

void usun_wiersz(const QString& tabela, const QString& klucz, const QVariant& id) {
    Wykonaj_sql("delete from " + tabela + " where " + klucz + " = :ID", {{"ID", id}});
}

// A sales or purchase document or a correction: sign of the stock reversal, and whether its
// card rows go with it.
void usun_dokument(int id, int znak, bool ptu_i_rozrachunki, bool karty) {
    Wykonaj_procedure("AKT_STANOW", id, znak, 1);
    Usun_dokument(id);
    Usun_pozycje_dokumentu(id);
    if (!ptu_i_rozrachunki) return;
    Usun_ptu(id);
    usun_wiersz("L_ZALEG", "ID_DOK", id);
    usun_wiersz("L_KASA", "ID_DOK", id);
    if (karty) usun_wiersz("L_KART", "ID_DOK", id);
}
}  // namespace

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

void Zarejestruj_odswiezanie_po_usunieciu(const QString& kod, std::function<void()> odswiez) {
    odswiezanie()[kod] = std::move(odswiez);
}

bool Usun(const QString& kod, int id, int pobyt) {
    std::function<void()> kroki;
    if (kod == "BA") kroki = [=] { usun_wiersz("BAR", "ID_BAR", id); };
    else if (kod == "TE") kroki = [=] { usun_wiersz("TELE", "ID_TELE", id); };
    else if (kod == "ZAW_TE")
        kroki = [=] {
            usun_wiersz("TELE", "ID_TELE", id);
            Czysc_temp(12);
            Wykonaj_procedure("KOP_BAZA_ZAWART_TEL", pobyt, 0, 0, Nazwa_komputera);
        };
    else if (kod == "ZAW_BA")
        kroki = [=] {
            usun_wiersz("BAR", "ID_BAR", id);
            Czysc_temp(11);
            Wykonaj_procedure("KOP_BAZA_ZAWART_BAR", pobyt, 0, 0, Nazwa_komputera);
        };
    else if (kod == "KFS" || kod == "FS" || kod == "PA") kroki = [=] { usun_dokument(id, +1, true, true); };
    else if (kod == "KFZ") kroki = [=] { usun_dokument(id, -1, true, true); };
    else if (kod == "FZ") kroki = [=] { usun_dokument(id, -1, true, false); };
    else if (kod == "PW" || kod == "PZ") kroki = [=] { usun_dokument(id, -1, false, false); };
    else if (kod == "RW" || kod == "WZ") kroki = [=] { usun_dokument(id, +1, false, false); };
    else if (kod == "BUDZ") kroki = [=] { usun_wiersz("L_BUDZENIA", "ID_BU", id); };
    else if (kod == "PARK") kroki = [=] { usun_wiersz("L_PARKING", "ID_PARK", id); };
    else if (kod == "DEP")
        kroki = [=] { Wykonaj_sql("update L_DEPOZYT set STATUS = 'U' where ID_DEP = :ID", {{"ID", id}}); };
    else if (kod == "FI") kroki = [=] { usun_wiersz("L_FIRMY", "ID_FI", id); };
    else if (kod == "GR") kroki = [=] { usun_wiersz("GRUPY", "ID_GR", QString::number(id)); };
    else if (kod == "KR") kroki = [=] { usun_wiersz("L_KRAJE", "ID_KR", QString::number(id)); };
    else return false;

    Jednostka_pracy(kroki);
    auto it = odswiezanie().find(kod);
    if (it != odswiezanie().end() && it->second) it->second();
    return true;
}
