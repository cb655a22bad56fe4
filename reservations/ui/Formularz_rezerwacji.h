#pragma once
// "Nowa rezerwacja" and "Edycja danych o rezerwacji": one layout, two windows. The form keeps the
// guest it was given and the reservation it was opened for, so other windows closing meanwhile
// cannot change what it saves; its rooms and board plan are the rows of its own work area, taken
// when it opens and freed when it closes.
#include "core/Obszar_pracy.h"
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

class TFormularz_re : public ui::Form, public Odbiorca_goscia, public Odbiorca_wyzywienia {
    Q_OBJECT
public:
    // tryb 1: new reservation, 2: edited reservation (the room selection's modes).
    TFormularz_re(int tryb, const QString& tytul, QWidget* parent = nullptr);

    QDateEdit* Datownik1 = nullptr;  // arrival
    QDateEdit* Datownik2 = nullptr;  // departure
    QListWidget* Lista1 = nullptr;
    QPushButton* Button1 = nullptr;  // rooms "..."
    QLineEdit* Edit2 = nullptr;      // guest
    QPushButton* Button2 = nullptr;  // guest "..."
    QLineEdit* Edit4 = nullptr;      // advance
    QComboBox* Wybor1 = nullptr;     // payment form
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // expected cost
    QRadioButton* RB1 = nullptr;
    QRadioButton* RB2 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;   // price group
    QSpinBox* CSpinEdit2 = nullptr;   // adults
    QSpinBox* CSpinEdit3 = nullptr;   // children
    QComboBox* Wybor2 = nullptr;      // settlement method
    QLineEdit* Edit5 = nullptr;       // its price
    QLabel* Label7 = nullptr;         // "zł  brutto"
    QPushButton* Button10 = nullptr;  // "&Wyżywienie"
    QPushButton* Button3 = nullptr;   // "&Zapisz"
    QPushButton* Button4 = nullptr;   // "&Anuluj"
    QPushButton* Kalkulator = nullptr;
    QLabel* Panel1 = nullptr;  // "Sprawdzanie rezerwacji"
    QLabel* Panel4 = nullptr;  // "Trwa ustalanie overbookingu..."

    int Tag_memo1 = 0;     // the year of the number
    int Tag_button10 = 0;  // how often the board window was opened

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button10Click();
    void KalkulatorClick();
    void Zmiana_zal();
    void Zmiana_osnoc();
    void Zmiana_ilosci();
    void Zmiana_gr_cen();
    void Zmiana_spos();
    void Zapamietaj_date();
    void Zmiana_daty();

    // The form's guest; the picker writes it.
    int Gosc() const { return gosc_; }
    void Wpisz_goscia(const Wybrany_gosc& gosc) override;
    int Dorosli() const override;
    int Dzieci() const override;
    void Zmiana_kosztow() override { Zmiana_spos(); }
    // The form's work area (empty while closed); the room selection and the planner work in it.
    QString Obszar() const override { return obszar_.Klucz(); }

    // The room selection's view of this form.
    Formularz_wyboru& Wybor() { return wybor_; }
    // The form's values as the save takes them; a malformed amount is refused.
    Dane_rezerwacji Dane() const;

    // After a save: the list refreshed and moved to the reservation.
    std::function<void(int id_rez)> Po_zapisie;

protected:
    void closeEvent(QCloseEvent* event) override;
    virtual void Zamkniecie();
    // The method combo and its price as stored or by the setting.
    void Ustaw_metode(const QString& metoda, Kwota cena);
    void Ustaw_formy(const QString& forma);
    void Ustaw_pokoje(const QStringList& pokoje, int miejsca);

    int tryb_;
    int id_rez_ = 0;
    int nr_rez_ = 0;
    int nr_fo_ = 0;
    int gosc_ = 0;
    int firma_ = 0;
    QDate data1_, data2_;       // the dates as last entered, put back when no room is free
    bool wypelnianie_ = false;  // controls being filled: no handler runs
    Obszar_okna obszar_;

private:
    QString data(QDateEdit* d) const;
    Formularz_wyboru wybor_;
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
