#pragma once
// Filters of the document lists and of the stays archive: conditions with bound values.
#include "core/Lista.h"
#include "core/Ustawienia.h"
#include "platform/db/Database.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// A filter as built: extra WHERE conditions, each beginning " and ", with ":F_..." placeholders,
// and their values; stored into the list's Filtr_listy, whose refresh binds them.
// The conditions name columns by their tables (L_DOKUMENTY.DATA_WST, L_KASA.DATA, ...), so the
// list queries name those tables without aliases.
struct Warunek_filtra {
    QString sql;
    db::Params wartosci;
    bool pusty() const { return sql.isEmpty(); }
};

// The filter values themselves (Filtr_faktury ... Filtr_bw, Filtr_pobyt_ar) are in core/Ustawienia.h.

// The filter value of a list code ("FS" ... "BW"); nullptr for an unknown code.
Filtr_listy* Filtr_dla(const QString& kod);

// What the dialog holds when OK is pressed.
struct Ustawienia_filtra {
    bool data = false;          // CB1
    QString od_daty, do_daty;   // "yyyy-MM-dd"
    bool kwota = false;         // CB2
    QString kwota_od, kwota_do; // texts of the amount boxes, decimal comma
    bool tekst = false;         // CB3
    QString szukany;            // as typed
};

// An amount box's text as an exact decimal with a point ("200.50"); throws std::invalid_argument
// with a Polish message when the text is not an amount.
QString Kwota_filtra(const QString& tekst);

// Builds the filter of list `kod` from the settings; throws std::invalid_argument for a bad
// amount (whether the amount box is ticked or not) and for an unknown code.
Warunek_filtra Zbuduj_filtr(const QString& kod, const Ustawienia_filtra& u);

// The stays-archive filter: `rozliczone` is the text of the settled/unsettled box.
Warunek_filtra Zbuduj_filtr_pobyt_ar(bool stan, const QString& rozliczone, bool tekst, const QString& szukany);

// Where the list windows leave their refresh functions (Odswiez_faktury and so on).
void Zarejestruj_odswiezanie_filtru(const QString& kod, std::function<void()> odswiez);
void Odswiez_po_filtrze(const QString& kod);  // "PBAR" stands for the stays archive

class TFiltr : public QDialog {
    Q_OBJECT
public:
    explicit TFiltr(QWidget* parent = nullptr);

    // The lists' FiltrujClick: turns the dialog to the list and shows it (modeless).
    void FiltrujClick(const QString& kod);

    void Button1Click();  // OK
    void Button2Click();  // cancel
    void Zmiana1();       // a date picker touched
    void Zmiana2();       // an amount box touched
    void Zmiana3();       // the text box touched
    void Zmiana_kw_1();   // left the first amount box
    void Zmiana_kw_2();   // left the second amount box

    Ustawienia_filtra Ustawienia() const;

    QLabel* Label1;
    QCheckBox* CB1;
    QDateEdit* Datownik1;
    QDateEdit* Datownik2;
    QCheckBox* CB2;
    QLineEdit* Edit1;
    QLineEdit* Edit3;
    QCheckBox* CB3;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label4;  // code of the list the dialog serves

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
};

class TFiltrowanie_pb_ar : public QDialog {
    Q_OBJECT
public:
    explicit TFiltrowanie_pb_ar(QWidget* parent = nullptr);

    void FiltrujClick();
    void Button1Click();
    void Button2Click();
    void Zmiana1();
    void Zmiana3();

    QCheckBox* CB1;
    QComboBox* Wybor1;
    QCheckBox* CB3;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
};

extern TFiltr* Filtr;
extern TFiltrowanie_pb_ar* Filtrowanie_pb_ar;
