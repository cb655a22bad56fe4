#include "documents/ui/Polaczenia.h"

#include "documents/ui/Okno_zawartosc.h"
#include "stays/ui/Formularz_pobytu.h"
#include "stays/ui/Informacja_pobyt.h"

void Polacz_okna_dokumentow() {
    // The stay edit form's contents: closing the editor recomputes the stay's cost from the work
    // rows; the stay information shows them read-only.
    struct Koszt_edycji : Odbiorca_zawartosci {
        void Zamknieta_zawartosc(int, Kwota, Kwota) override { Edytowanie_pb->Zmiana_kosztow(); }
    };
    static Koszt_edycji koszt_edycji;
    Zawart->Odbiorcy[29] = &koszt_edycji;
    const auto zamknij = [](int tag) {
        return [tag](const QString&) {
            if (Zawart->Tag == tag) Zawart->close();
        };
    };
    Edytowanie_pb->Pokaz_zawartosc = [](const QString& nr) { Zawart->Otworz(29, nr, 0, Edytowanie_pb->Obszar()); };
    Edytowanie_pb->Zamknij_zawartosc = zamknij(29);
    Informowanie_pb->Pokaz_zawartosc = [](const QString& nr) { Zawart->Otworz(33, nr, 0, Informowanie_pb->Obszar()); };
    Informowanie_pb->Zamknij_zawartosc = zamknij(33);
}
