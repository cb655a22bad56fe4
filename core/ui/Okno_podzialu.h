#pragma once
// The split window of a booking (a reservation or a stay): the booking's number, period, person
// and remarks over two sides, the part that stays (0) and the new one (1), each with its rooms,
// settlement method and price, price group, adults, children, cost and board; rooms move between
// the sides. The window of each booking kind fills it from its model and answers its handlers.
#include "core/Obszar_pracy.h"
#include "platform/ui/Form.h"

#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The texts and switches of one kind of split window.
struct Opis_podzialu {
    QString nazwa;                  // object name
    QString tytul;                  // caption
    QString numer;                  // " Nr obecnej rezerwacji "
    QString osoba;                  // " Rezerwował "
    QString strona[2];              // "Rezerwacja obecna", "Rezerwacja nowa"
    QString strzalka[2];            // the move buttons: to the new side, back
    QStringList metody;             // the settlement methods
    bool metoda_wpisywana = false;  // the method box takes typing
    int najwiecej_osob = 9999;
    bool zawartosc = false;  // a "Zawartość" button on each side
};

class TOkno_podzialu : public ui::Form {
    Q_OBJECT
public:
    explicit TOkno_podzialu(const Opis_podzialu& opis, QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;  // the number of the booking being split
    QLineEdit* Datownik1 = nullptr;
    QLineEdit* Datownik2 = nullptr;
    QLineEdit* Edit11 = nullptr;  // booked by / renter
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CB1 = nullptr;        // "Przepisz"
    QListWidget* DBGrid1 = nullptr;  // rooms, side 0
    QListWidget* DBGrid2 = nullptr;  // rooms, side 1
    QPushButton* Usun = nullptr;     // side 0 to side 1
    QPushButton* Dodaj = nullptr;    // side 1 to side 0
    QComboBox* Wybor1 = nullptr;     // methods
    QComboBox* Wybor2 = nullptr;
    QLineEdit* Edit23 = nullptr;  // prices
    QLineEdit* Edit24 = nullptr;
    QLabel* Label6 = nullptr;  // "zł" of the prices
    QLabel* Label7 = nullptr;
    QSpinBox* CSpinEdit1 = nullptr;  // price group, side 0
    QSpinBox* CSpinEdit2 = nullptr;  // adults, side 0
    QSpinBox* CSpinEdit3 = nullptr;  // children, side 0
    QSpinBox* CSpinEdit4 = nullptr;  // price group, side 1
    QSpinBox* CSpinEdit5 = nullptr;  // adults, side 1
    QSpinBox* CSpinEdit6 = nullptr;  // children, side 1
    QLineEdit* Edit10 = nullptr;     // cost, side 0
    QLineEdit* Edit20 = nullptr;     // cost, side 1
    QPushButton* Button3 = nullptr;  // "Zawartość", side 0 (when the kind has it)
    QPushButton* Button4 = nullptr;  // "Wyżywienie", side 0
    QPushButton* Button5 = nullptr;  // "Zawartość", side 1
    QPushButton* Button6 = nullptr;  // "Wyżywienie", side 1
    QPushButton* Button1 = nullptr;  // "&Podziel"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // The handlers of the controls; the booking's window answers them from its model. Changes of
    // the controls while the window fills them (Wypelnianie) reach none of them.
    virtual void UsunClick() = 0;
    virtual void DodajClick() = 0;
    virtual void Zmiana_spos(int strona) = 0;
    virtual void Zmiana_osnoc(int strona) = 0;
    virtual void Zmiana_ilosci(int strona) = 0;
    virtual void Zmiana_ilosci_d(int strona) = 0;
    virtual void Zmiana_gr_cen(int strona) = 0;
    virtual void Pokaz_wyzywienie(int strona) = 0;
    virtual void Pokaz_zawartosc(int strona) {}
    virtual void Button1Click() = 0;
    void Button2Click() { close(); }
    void Button4Click() { Pokaz_wyzywienie(0); }
    void Button6Click() { Pokaz_wyzywienie(1); }

    // The controls of one side.
    QListWidget* Pokoje_strony(int strona) const { return strona ? DBGrid2 : DBGrid1; }
    QComboBox* Metoda_strony(int strona) const { return strona ? Wybor2 : Wybor1; }
    QLineEdit* Cena_strony(int strona) const { return strona ? Edit24 : Edit23; }
    QSpinBox* Grupa_strony(int strona) const { return strona ? CSpinEdit4 : CSpinEdit1; }
    QSpinBox* Dorosli_strony(int strona) const { return strona ? CSpinEdit5 : CSpinEdit2; }
    QSpinBox* Dzieci_strony(int strona) const { return strona ? CSpinEdit6 : CSpinEdit3; }
    QLineEdit* Koszt_strony(int strona) const { return strona ? Edit20 : Edit10; }

protected:
    // The booking's common fields.
    void Pokaz_naglowek(const QString& numer, const QString& od, const QString& do_, const QString& osoba,
                        const QString& uwagi);
    // One side's settlement: the price box and its "zł" on only for a method with a price.
    void Pokaz_strone(int strona, const QString& metoda, bool z_cena, const QString& cena, int grupa, int dorosli,
                      int dzieci, const QString& koszt);
    // A side's room list anew, on the room it was on (else the first).
    void Pokaz_pokoje(int strona, const QList<int>& pokoje);

    bool Wypelnianie = false;
    // The split's work rows: taken when it opens, freed when it closes.
    Obszar_okna obszar_;
};
