#pragma once
// "Dzielenie pobytu": the split of the stay it was opened for into the stay that stays and a new
// one, over the model stays/Podzial_pobytu.
#include "platform/ui/Form.h"
#include "reservations/ui/Zawartosc_wyzywienia.h"
#include "stays/Podzial_pobytu.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The lines of one side; a double click moves a line to the other side.
class TZawartosc_podzialu : public ui::Form {
    Q_OBJECT
public:
    explicit TZawartosc_podzialu(QWidget* parent = nullptr);
    QListWidget* Lista = nullptr;
    QPushButton* Button1 = nullptr;  // "&Zamknij"
};

class TPodzial_pb : public ui::Form, public Odbiorca_wyzywienia {
    Q_OBJECT
public:
    explicit TPodzial_pb(QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;  // the current stay's full number
    QLineEdit* Datownik1 = nullptr;
    QLineEdit* Datownik2 = nullptr;
    QLineEdit* Edit11 = nullptr;  // renter
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CB1 = nullptr;        // "Przepisz"
    QListWidget* DBGrid1 = nullptr;  // rooms of the current stay
    QListWidget* DBGrid2 = nullptr;  // rooms of the new stay
    QPushButton* Usun = nullptr;     // current room to the new stay
    QPushButton* Dodaj = nullptr;    // current room back
    QComboBox* Wybor1 = nullptr;
    QComboBox* Wybor2 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLineEdit* Edit24 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;  // price groups
    QSpinBox* CSpinEdit4 = nullptr;
    QSpinBox* CSpinEdit2 = nullptr;  // adults
    QSpinBox* CSpinEdit5 = nullptr;
    QSpinBox* CSpinEdit3 = nullptr;  // children
    QSpinBox* CSpinEdit6 = nullptr;
    QLineEdit* Edit10 = nullptr;  // costs
    QLineEdit* Edit20 = nullptr;
    QPushButton* Button3 = nullptr;  // "Zawartość" current
    QPushButton* Button4 = nullptr;  // "Wyżywienie" current
    QPushButton* Button5 = nullptr;  // "Zawartość" new
    QPushButton* Button6 = nullptr;  // "Wyżywienie" new
    QPushButton* Button1 = nullptr;  // "&Podziel"
    QPushButton* Button2 = nullptr;  // "&Anuluj"
    TZawartosc_podzialu* Zawartosc = nullptr;

    // The stay list's "Podziel": refuses a settled or one-room stay; else fills and shows.
    void Pokaz(int id_pb);

    void UsunClick();
    void DodajClick();
    void Zmiana_spos(Podzial_pobytu::Strona s);
    void Zmiana_osnoc(Podzial_pobytu::Strona s);
    void Zmiana_ilosci(Podzial_pobytu::Strona s);
    void Zmiana_ilosci_d(Podzial_pobytu::Strona s);
    void Zmiana_gr_cen(Podzial_pobytu::Strona s);
    void Pokaz_zawartosc(Podzial_pobytu::Strona s);   // Button3 / Button5
    void Pokaz_wyzywienie(Podzial_pobytu::Strona s);  // Button4 / Button6
    void Button1Click();

    void Zmiana_kosztow() override;

    Podzial_pobytu Model;
    int Pobyt_okna() const { return Model.Pobyt().id_pb; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void przenies(QListWidget* z, Podzial_pobytu::Strona strona);
    void pokaz_pokoje();
    void pokaz_strony();
    void pokaz_zawartosc();

    bool otwarty_ = false;
    bool wypelnia_ = false;
    Podzial_pobytu::Strona strona_zawartosci_ = Podzial_pobytu::Obecny;
};

extern TPodzial_pb* Podzial_pb;
