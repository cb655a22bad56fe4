#pragma once
// The merge window of bookings (reservations or stays): the base booking's number, period and
// person, the merged booking's settlement (method and price, price group, adults, children, cost)
// and remarks, the bookings chosen and those that may be chosen. The window of each booking kind
// fills it from its model and answers its handlers.
#include "core/Obszar_pracy.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

// The texts and switches of one kind of merge window.
struct Opis_laczenia {
    QString nazwa;                  // object name
    QString tytul;                  // caption
    QString numer;                  // "Nr rezerwacji podstawowej"
    QString osoba;                  // "Rezerwował"
    QString wybrane, do_wyboru;     // captions of the two grids
    QStringList kolumny;            // the grids' shown columns; the third is an amount
    QStringList metody;             // the settlement methods
    bool metoda_wpisywana = false;  // the method box takes typing
    // After a refill a grid stands on the booking it stood on (else on its first row).
    bool zostaje_na_wierszu = false;
};

// One booking of a grid: its key and the texts of the shown columns.
struct Wiersz_laczenia {
    int id = 0;
    QStringList komorki;
};

class TOkno_laczenia : public ui::Form {
    Q_OBJECT
public:
    explicit TOkno_laczenia(const Opis_laczenia& opis, QWidget* parent = nullptr);

    QLabel* Label4 = nullptr;  // the base booking's full number
    QLineEdit* Datownik1 = nullptr;
    QLineEdit* Datownik2 = nullptr;
    QLineEdit* Edit11 = nullptr;  // booked by / renter of the base booking
    QComboBox* Wybor1 = nullptr;
    QLineEdit* Edit23 = nullptr;
    QLabel* Label6 = nullptr;        // "zł brutto"
    QSpinBox* CSpinEdit1 = nullptr;  // price group
    QSpinBox* CSpinEdit2 = nullptr;  // adults
    QSpinBox* CSpinEdit3 = nullptr;  // children
    QLineEdit* Edit10 = nullptr;     // cost
    QPlainTextEdit* Memo1 = nullptr;
    // The grids: column 0 (hidden) holds the key, the shown columns follow.
    QTableWidget* DBGrid1 = nullptr;  // chosen
    QTableWidget* DBGrid2 = nullptr;  // may be chosen
    QToolButton* Dodaj = nullptr;
    QToolButton* Usun = nullptr;
    QPushButton* Button1 = nullptr;  // "&Połącz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // The handlers of the controls; the booking's window answers them from its model. Changes of
    // the controls while the window fills them (Wypelnianie) reach none of them.
    virtual void DodajClick() = 0;
    virtual void UsunClick() = 0;
    virtual void Zmiana_spos() = 0;
    virtual void Zmiana_osnoc() = 0;
    virtual void Zmiana_ilosci() = 0;
    virtual void Zmiana_gr_cen() = 0;
    virtual void Button1Click() = 0;
    void Button2Click() { close(); }

protected:
    void Pokaz_naglowek(const QString& numer, const QString& od, const QString& do_, const QString& osoba);
    // The grid anew from the rows.
    void Wypelnij(QTableWidget* siatka, const QList<Wiersz_laczenia>& wiersze);
    // The key of the grid's current booking; 0 without one.
    int Wybrany(QTableWidget* siatka) const;

    bool Wypelnianie = false;
    // The merge's work rows: taken when it opens, freed when it closes.
    Obszar_okna obszar_;

private:
    bool zostaje_na_wierszu_;
};
