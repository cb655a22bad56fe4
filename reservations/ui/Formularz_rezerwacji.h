#pragma once
// "Nowa rezerwacja" and "Edycja danych o rezerwacji": one layout, two windows. The form keeps the
// guest it was given and the reservation it was opened for, so other windows closing meanwhile
// cannot change what it saves; its rooms and board plan are the rows of its own work area, taken
// when it opens and freed when it closes.
#include "core/Obszar_pracy.h"
#include "guests_rooms/ui/Formularz_pokoi.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "platform/ui/Form.h"
#include "reservations/Formularz_rezerwacji.h"
#include "reservations/ui/Wyzywienie.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormularz_re : public TFormularz_pokoi, public Odbiorca_goscia, public Odbiorca_wyzywienia {
    Q_OBJECT
public:
    // tryb 1: new reservation, 2: edited reservation (the room selection's modes).
    TFormularz_re(int tryb, const QString& tytul, QWidget* parent = nullptr);

    // The booking form's controls under this window's names.
    QPushButton* Button1 = Przycisk_pokoi;   // rooms "..."
    QLineEdit* Edit4 = Pole_zaliczki;        // advance
    QLineEdit* Edit1 = Pole_kosztu;          // expected cost
    QLineEdit* Edit5 = Pole_ceny;            // the method's price
    QLabel* Label7 = Zl_brutto;              // "zł  brutto"
    QPushButton* Button3 = Przycisk_zapisu;  // "&Zapisz"
    QPushButton* Button4 = Przycisk_anuluj;  // "&Anuluj"
    QLineEdit* Edit2 = nullptr;              // guest
    QPushButton* Button2 = nullptr;          // guest "..."
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button10Click();
    void Zmiana_zal();
    void Zmiana_daty() override;
    void Wybierz_pokoje() override { Button1Click(); }
    void Zapisz_formularz() override { Button3Click(); }

    // The form's guest; the picker writes it.
    int Gosc() const { return gosc_; }
    void Wpisz_goscia(const Wybrany_gosc& gosc) override;
    int Dorosli() const override;
    int Dzieci() const override;
    void Zmiana_kosztow() override { Zmiana_spos(); }
    // The form's work area (empty while closed); the room selection and the planner work in it.
    QString Obszar() const override { return obszar_.Klucz(); }

    // The form's values as the save takes them; a malformed amount is refused.
    Dane_rezerwacji Dane() const;

    // After a save: the list refreshed and moved to the reservation.
    std::function<void(int id_rez)> Po_zapisie;

protected:
    void closeEvent(QCloseEvent* event) override;
    virtual void Zamkniecie();
    void Ustaw_formy(const QString& forma);
    void Ustaw_pokoje(const QStringList& pokoje, int miejsca);

    int id_rez_ = 0;
    Odczyt_formularza odczyt_;  // the edited reservation as the form read it
    int nr_rez_ = 0;
    int nr_fo_ = 0;
    int gosc_ = 0;
    int firma_ = 0;
};

class TDodawanie_re : public TFormularz_re {
    Q_OBJECT
public:
    explicit TDodawanie_re(QWidget* parent = nullptr);
    // TRezerwa::DodawajClick: the next number held, the form emptied and shown.
    void Otworz();
    int Numer() const { return nr_rez_; }

protected:
    void Zamkniecie() override;
};

class TEdytowanie_re : public TFormularz_re {
    Q_OBJECT
public:
    explicit TEdytowanie_re(QWidget* parent = nullptr);
    // TRezerwa::EdytujClick: filled from the reservation and shown; nothing shown when no room
    // of its period is free.
    void Otworz(int id_rez);
    int Rezerwacja() const { return id_rez_; }
};

extern TDodawanie_re* Dodawanie_re;
extern TEdytowanie_re* Edytowanie_re;
