#pragma once
// The booking form the reservation and the stay forms are built on: the period, the rooms with the
// room selection's hand-over, the settlement method and its price, the price group, adults and
// children, the expected cost, the advance and its payment form, the remarks, the board and
// calculator buttons, the busy panels and "&Zapisz" / "&Anuluj", in the form's own work area.
// Each form lays the controls out under the names its window gives them and answers the handlers
// the base leaves open. It lives beside the room selection it hands over to, as the booking rules
// both forms share do.
#include "core/Akcja.h"
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Pole_kwoty.h"
#include "guests_rooms/Rezerwacja_pokoi.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Form.h"

#include <QDate>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

class TFormularz_pokoi : public ui::Form {
    Q_OBJECT
public:
    // tryb: the room selection's mode of the form; pokoje: the work list of its rooms.
    TFormularz_pokoi(int tryb, Wybor_pokoi pokoje, QWidget* parent = nullptr);

    QDateEdit* Datownik1 = nullptr;         // arrival
    QDateEdit* Datownik2 = nullptr;         // departure
    QListWidget* Lista1 = nullptr;          // rooms
    QPushButton* Przycisk_pokoi = nullptr;  // rooms "..."
    QLineEdit* Pole_zaliczki = nullptr;     // advance
    QComboBox* Wybor1 = nullptr;            // its payment form, chosen from the list only
    QLineEdit* Pole_kosztu = nullptr;       // expected cost
    QPlainTextEdit* Memo1 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;   // price group
    QSpinBox* CSpinEdit2 = nullptr;   // adults
    QSpinBox* CSpinEdit3 = nullptr;   // children
    QComboBox* Wybor2 = nullptr;      // settlement method
    QLineEdit* Pole_ceny = nullptr;   // its price
    QLabel* Zl_brutto = nullptr;      // "zł  brutto"
    QPushButton* Button10 = nullptr;  // "&Wyżywienie"
    QPushButton* Kalkulator = nullptr;
    QLabel* Panel1 = nullptr;                // "Sprawdzanie rezerwacji"
    QLabel* Panel4 = nullptr;                // "Trwa ustalanie overbookingu..."
    QPushButton* Przycisk_zapisu = nullptr;  // "&Zapisz"
    QPushButton* Przycisk_anuluj = nullptr;  // "&Anuluj"

    int Tag_memo1 = 0;     // the year of the number
    int Tag_button10 = 0;  // the board plan was opened (or came with the booking)

    // The rooms button, the save and the dates: the form's own rules.
    virtual void Wybierz_pokoje() = 0;
    virtual void Zapisz_formularz() = 0;
    virtual void Zmiana_daty() = 0;

    // The cost by the method as the form stands; the price box on only for a method with a price.
    void Zmiana_spos();
    // Recomputed when the method depends on them: the price, the persons, the price group.
    void Zmiana_osnoc();
    void Zmiana_ilosci();
    void Zmiana_gr_cen();
    void Zapamietaj_date();
    void KalkulatorClick();

    // The room selection's view of this form.
    Formularz_wyboru& Wybor() { return wybor_; }

    // The openers call it first. A form still open comes to the front; when it holds another
    // booking than the one asked for, the opening is refused with a message naming it, and the
    // form keeps what was typed. True: the same booking is open already, nothing more to do.
    bool Juz_otwarty(bool ten_sam);

protected:
    // The rooms button's computation once the form's checks passed: a departure not after the
    // arrival moves to the next day, the busy panel shows while the room selection computes the
    // free rooms for the form as it stands ("&Zmiana ceny" shown for price group 9 where the form
    // has it).
    void Wyznacz_pokoje(bool zmiana_ceny);
    // A date changed by the user: the rooms computed again without showing the room selection, and
    // the dates kept. False when nothing changed (or the form is being filled or hidden).
    bool Przelicz_po_zmianie_daty();
    // The save's two runs: checked without asking first; a question it brings is asked with
    // nothing locked and on "Tak" the save runs again, every check included, with the busy panel
    // shown. zapisz(st, zgoda) returns a result with its `pytanie`. False on "Nie".
    template <class Wynik, class Zapis>
    bool Zapisz_z_pytaniem(Wynik& wynik, const Zapis& zapisz);
    // The values of the booking form's controls as a save takes them; a malformed amount is refused.
    template <class Dane>
    void Dane_formularza(Dane& d) const;
    struct Pola {
        QString przyjazd, wyjazd, forma, uwagi, metoda;
        Kwota zaliczka, koszt, cena;
        int grupa = 0, dorosli = 0, dzieci = 0;
    };
    Pola Pola_formularza() const;

    QString data(QDateEdit* d) const;
    // A group box of the form holding `zawartosc`.
    QGroupBox* Grupa(const QString& tytul, QLayout* zawartosc);
    // The buttons' row: board, calculator, then the busy panels (they come and go there, so the
    // form keeps its height) and "&Zapisz" / "&Anuluj".
    QHBoxLayout* Rzad_przyciskow();
    // The method and its price as stored or set; no handler runs.
    void Ustaw_metode(const QString& metoda, Kwota cena);
    // The persons' upper limit: the beds of the rooms (0 beds: none until rooms are chosen).
    void Ustaw_limit_osob(int miejsca);

    int tryb_;
    QDate data1_, data2_;       // the dates as last entered, put back when no room is free
    bool wypelnianie_ = false;  // controls being filled: no handler runs
    Obszar_okna obszar_;
    Formularz_wyboru wybor_;

private:
    // Panel4 while the saving runs again.
    class Zajetosc {
    public:
        explicit Zajetosc(TFormularz_pokoi& f);
        ~Zajetosc();

    private:
        TFormularz_pokoi& f_;
    };
};

// ------------------------------------------------------------------ inline

template <class Wynik, class Zapis>
bool TFormularz_pokoi::Zapisz_z_pytaniem(Wynik& wynik, const Zapis& zapisz) {
    wynik = Wynik_akcji(obszar_, [&](Stanowisko& st) { return zapisz(st, false); });
    if (wynik.pytanie.isEmpty()) return true;
    if (!msg::askYesNo(msg::applicationCaption(), wynik.pytanie)) return false;
    const Zajetosc zajety(*this);
    wynik = Wynik_akcji(obszar_, [&](Stanowisko& st) { return zapisz(st, true); });
    return true;
}

template <class Dane>
void TFormularz_pokoi::Dane_formularza(Dane& d) const {
    const Pola p = Pola_formularza();
    d.przyjazd = p.przyjazd;
    d.wyjazd = p.wyjazd;
    d.zaliczka = p.zaliczka;
    d.forma = p.forma;
    d.koszt = p.koszt;
    d.uwagi = p.uwagi;
    d.grupa = p.grupa;
    d.dorosli = p.dorosli;
    d.dzieci = p.dzieci;
    d.metoda = p.metoda;
    d.cena = p.cena;
}
