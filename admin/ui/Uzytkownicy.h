#pragma once
// "Użytkownicy": the users list with its add, edit, delete and archive dialogs. Each dialog keeps
// the code of the user it was opened for and acts on that user alone.
#include "core/Odczyt_formularza.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TDodawanie_uz : public ui::Form {
    Q_OBJECT
public:
    explicit TDodawanie_uz(QWidget* parent = nullptr);
    void Pokaz();
    void Button1Click();  // "&Zapisz"
    QLineEdit* Edit3;     // "Kod użyt.:"
    QLineEdit* Edit1;     // "Nazwisko i imię:"
    QComboBox* Wybor1;    // "Funkcja:"
    QLineEdit* Edit2;     // "Hasło:"
    QPushButton* Button1;
    QPushButton* Button2;
};

class TEdytowanie_uz : public ui::Form {
    Q_OBJECT
public:
    explicit TEdytowanie_uz(QWidget* parent = nullptr);
    void Pokaz(const QString& kod, const QString& nazwa, const QString& funkcja, bool tylko_haslo);
    // The user of `kod` as he is now, what the save is booked against read first.
    void Pokaz_edycje(const QString& kod, bool tylko_haslo);
    void Button1Click();  // "&Zapisz"
    QLineEdit* Edit1;     // "Imię i nazwisko:"
    QComboBox* Wybor1;    // "Funkcja:"
    QLineEdit* Edit2;     // "Hasło:"
    QLineEdit* Edit3;     // "Kod uzyt.:", read-only
    QPushButton* Button1;
    QPushButton* Button2;

private:
    Odczyt_formularza odczyt_;
};

// The delete confirmation ("Usuwanie użytkownika") and the archive one ("Użytkownicy").
class TUsuwanie_uz : public ui::Form {
    Q_OBJECT
public:
    explicit TUsuwanie_uz(bool archiwum, QWidget* parent = nullptr);
    void Pokaz(const QString& kod);
    void Button1Click();  // "&Tak"
    QLabel* Label1;       // the question
    QLabel* Label2;       // the user's code (hidden)
    QPushButton* Button1;
    QPushButton* Button2;

private:
    bool archiwum_;
};

class TUzytkownicy : public ui::Form {
    Q_OBJECT
public:
    explicit TUzytkownicy(QWidget* parent = nullptr);

    data::DataSet Query1;
    ui::DataGrid* RxDBGrid1;
    QToolButton* Nowy;
    QToolButton* Usuwanie;
    QToolButton* Edycja;
    QToolButton* Poczatek;
    QToolButton* Wstecz;
    QToolButton* Naprzod;
    QToolButton* Koniec;

    void NowyClick();
    void UsuwanieClick();
    void EdycjaClick();
    void PoczatekClick();
    void WsteczClick();
    void NaprzodClick();
    void KoniecClick();
    void RxDBGrid1TitleBtnClick(const QString& pole);
    // The first row whose code begins with `kod`, else the first row.
    void Idz_do(const QString& kod);
    QString Kod() const;  // code of the current row, empty for none

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

extern TUzytkownicy* Uzytkownicy;
extern TDodawanie_uz* Dodawanie_uz;
extern TEdytowanie_uz* Edytowanie_uz;
extern TUsuwanie_uz* Usuwanie_uz;
extern TUsuwanie_uz* Arch_uz;

// The list read again in the order of Sortowanie_uzytkownicy; the first row current.
void Odswiez_uzytkownicy();
// Navigation buttons by the list's ends.
void Przyciski_uzytkownicy();
