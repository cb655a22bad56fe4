/*
 * Links the settlement windows by filling their callbacks. A settlement started from the stay list
 * opens the window for one or several stays, whose result goes to the document choice, from there
 * to the payment window when no document is wanted, and on to the print of the cash document. The
 * windows are global pointers tested once, when Polacz_okna_rozliczen runs, so they must exist by
 * then; a link whose optional window is null is left out.
 */
#include "settlement/ui/Polaczenia.h"

#include "cash/ui/Druk_kasy.h"
#include "cash/ui/Kasa.h"
#include "core/Akcja.h"
#include "core/Teksty.h"
#include "documents/ui/Faktury.h"
#include "documents/ui/Okno_zawartosc.h"
#include "documents/ui/Paragony.h"
#include "platform/messages/Messages.h"
#include "services/ui/Zawartosc_pobytu.h"
#include "settlement/Rozliczenie.h"
#include "settlement/ui/Rozliczenie.h"
#include "settlement/ui/Wybor_dokumentu.h"
#include "settlement/ui/Zaplata.h"
#include "stays/ui/Archiwum_pobytow.h"
#include "stays/ui/Pobyty.h"

#include <QDateEdit>

#include <functional>

namespace {

// The binding of a document to a settled stay, where the program has its window.
std::function<void(int id_pb)> wiazanie;

// "Rozlicz" on the list's current stay: the settlement of an open stay, else what its settled
// state offers.
void Rozlicz_biezacy() {
    const int id = int(Pobyt->Query1.asInt("ID_PB"));
    const Stan_rozliczenia_pobytu s = Wynik_akcji([&](Stanowisko& st) { return Stan_rozliczenia(st, id); });
    switch (s.stan) {
    case Stan_pobytu::Otwarty: Rozliczanie->Pokaz(id); return;
    case Stan_pobytu::Bez_dokumentu: msg::showMessage(Pobyt_bez_dokumentu); return;
    case Stan_pobytu::Koszt_firmy: msg::showMessage(Pobyt_koszt_firmy); return;
    case Stan_pobytu::Z_dokumentem:
        if (!msg::askYesNo(QStringLiteral("Wiru"), Pytanie_dokument_pobytu)) return;
        // A document of another type, or one whose window does not exist, opens nothing.
        if (s.typ_dok == QLatin1String("FS") && Informowanie_fa) Informowanie_fa->Pokaz(s.id_dok);
        if (s.typ_dok == QLatin1String("PA") && Informowanie_pa) Informowanie_pa->Pokaz(s.id_dok);
        return;
    case Stan_pobytu::Bez_powiazania:
        // Settled, yet no document, payment or company cost: left so by a settlement that never
        // reached its document. Opened again it is settled anew; else an existing document is bound.
        // A settlement window busy with another stay refuses before the question.
        Rozliczanie->Sprawdz_wolny(id);
        if (msg::askYesNo(QStringLiteral("Wiru"), Pobyt_bez_dokumentu_sprzedazy)) {
            // The undo is a finished unit of work before the list is refreshed and the window
            // opens, because Pokaz reads the stay from the database again.
            Wynik_akcji([&](Stanowisko& st) { Cofnij_rozliczenie(st, {id}); });
            Odswiez_pobyty();
            if (Pobyt && !Pobyt->Idz_do(id)) Pobyt->PoczatekClick();
            Rozliczanie->Pokaz(id);
            return;
        }
        // Without this right the user is only told that the document is missing; binding is not
        // offered.
        if (!Pobyt->Prawo_rozliczania) {
            msg::showMessage(Brak_dokumentu_pobytu);
            return;
        }
        if (!msg::askYesNo(QStringLiteral("Wiru"), Pytanie_wiazania)) return;
        // Empty when there is no binding window; calling an empty std::function would throw.
        if (wiazanie) wiazanie(id);
        return;
    }
}

// The contents, bar and telephone windows give the settlement window its cost back on close.
struct Koszt_rozliczenia : Odbiorca_zawartosci, Odbiorca_kosztu_pobytu {
    // The amounts passed in are not used; the settlement window is only told that its costs
    // changed.
    void Zamknieta_zawartosc(int, Kwota, Kwota) override { Rozliczanie->Zmiana_kosztow(); }
    Kwota Pozostale_skladniki() override { return {}; }
    void Ustaw_koszt_pobytu(Kwota) override { Rozliczanie->Zmiana_kosztow(); }
};

}  // namespace

void Polacz_okna_rozliczen() {
    // The callbacks below use these four without testing them, so with one missing nothing is
    // linked at all.
    if (!Pobyt || !Rozliczanie || !Rozliczanie_wiele || !Pyt_wiele) return;

    Pobyt->Rozliczanie = Rozlicz_biezacy;
    Pobyt->Rozliczanie_wiele = [] { Rozliczanie_wiele->Pokaz(int(Pobyt->Query1.asInt("ID_PB"))); };
    Pobyt->Oznacz_rozliczanie();
    Rozliczanie->Po_rozliczeniu = [](const Wynik_rozliczenia_pobytow& w) { Pyt_wiele->Pokaz(w); };
    // A copy of the handler set just above, so it has to follow that line; both windows end in the
    // same document choice.
    Rozliczanie_wiele->Po_rozliczeniu = Rozliczanie->Po_rozliczeniu;

    if (Zaplata) {
        Pyt_wiele->Bez_dokumentu = [](const Wynik_rozliczenia_pobytow& w) { Zaplata->Pokaz(w); };
        Zaplata->Drukuj = [](const QString& typ, int id_kasa) {
            // A card payment or a settlement with nothing to pay has an empty typ and prints
            // nothing.
            if (typ == QLatin1String("KP") && Druk_kp) {
                Wybrany_kp = id_kasa;
                Druk_kp->Pokaz();
            } else if (typ == QLatin1String("KW") && Druk_kw) {
                Wybrany_kw = id_kasa;
                Druk_kw->Pokaz();
            }
        };
    }
    if (Wiazanie) {
        // The first argument tells where the binding began, 1 for the stay list and 2 for the
        // archive. It comes back as tag in Po_zapisie and selects the list to refresh.
        wiazanie = [](int id_pb) { Wiazanie->Pokaz(1, id_pb); };
        if (Pobyt_ar) Pobyt_ar->Wiazanie = [](int id_pb) { Wiazanie->Pokaz(2, id_pb); };
        Wiazanie->Po_zapisie = [](int tag, int id_pb) {
            // The cast keeps a null pointer null, so the test of lista below covers a missing
            // window.
            TLista* lista = tag == 2 ? static_cast<TLista*>(Pobyt_ar) : static_cast<TLista*>(Pobyt);
            if (tag == 2)
                Odswiez_pobyty_ar();
            else
                Odswiez_pobyty();
            if (lista && !lista->Idz_do(id_pb)) lista->PoczatekClick();
        };
    }

    // Static because the windows keep its address after this function has returned.
    static Koszt_rozliczenia koszt;
    if (Zawart) {
        // The same 30 is the slot of the receiver, the argument of Otworz and the Tag checked on
        // closing, so the settlement closes the contents window only while it serves this slot.
        // The three must change together.
        Zawart->Odbiorcy[30] = &koszt;
        Rozliczanie->Pokaz_zawartosc = [](const QString& nr) { Zawart->Otworz(30, nr, 0, Rozliczanie->Obszar()); };
        Rozliczanie->Zamknij_zawartosc = [](const QString&) {
            if (Zawart->Tag == 30) Zawart->close();
        };
    }
    if (Zawart_bar && Zawart_tel) {
        Zawart_bar->Odbiorcy[2] = Zawart_tel->Odbiorcy[2] = &koszt;
        Rozliczanie->Pokaz_oplaty = [](bool telefon) {
            TZawart_oplat* okno = telefon ? Zawart_tel : Zawart_bar;
            uslugi::Pobyt_oplat p;
            p.id_pb = Rozliczanie->Pobyt();
            // The period comes from the fields at the moment of the click, so an end date changed
            // in the window but not yet saved is used.
            p.data_roz = Data_z_pola(Rozliczanie->Datownik1->date());
            p.data_zak = Data_z_pola(Rozliczanie->Datownik2->date());
            okno->Pokaz(2, Rozliczanie->Numer(), p, Rozliczanie->Obszar());
        };
    }
}
