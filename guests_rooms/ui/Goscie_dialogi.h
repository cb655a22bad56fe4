#pragma once
// The guest dialogs: add, edit, removal, information and the list's filter.
#include "guests_rooms/Firmy.h"
#include "guests_rooms/Goscie.h"
#include "guests_rooms/ui/Kraje.h"

#include "guests_rooms/ui/Filtr_miasta.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The fields shared by the add and edit dialogs, named as in both.
class TPola_go : public QDialog, public Odbiorca_firmy, public Odbiorca_kraju {
    Q_OBJECT
public:
    TPola_go(bool dodawanie, const QString& tytul, QWidget* parent = nullptr);

    // The fields' values as a record (ID_FI: the chosen company when "Firma:" shows a name, else 0).
    Dane_goscia Dane() const;
    // Refills "Rodz.dok.:" with the kinds of DOK_TOZ in the database's order; nothing chosen.
    void Wypelnij_rodzaje();
    // Leaving the PESEL field: checks it and takes the birth date from it.
    void Generuj_date();
    // "..." at "Firma:" and "Kraj:": the company and country pickers with this dialog's mode.
    void Button3Click();
    void Button4Click();
    void Button2Click();  // "&Anuluj"

    void Wpisz_nazwe_firmy(const QString& nazwa) override;
    void Wpisz_kraj(const QString& nazwa) override;

    QLineEdit* Edit1;      // "Nazwisko i imię:"
    QLineEdit* MaskEdit1;  // "Kod pocztowy:", 00-000
    QLineEdit* Edit2;      // "Miasto:"
    QLineEdit* Edit3;      // "Ulica:"
    QLineEdit* Edit4;      // "Nr:"
    QLineEdit* Edit5;      // "Tel.:"
    QLineEdit* Edit6;      // "Firma:", read-only
    QPushButton* Button3;  // "..." (company)
    QComboBox* Wybor1;     // "Rodz.dok.:"
    QLineEdit* Edit7;      // "Nr dok.:", upper case
    QLineEdit* Edit9;      // "Kraj:", read-only
    QPushButton* Button4;  // "..." (country)
    QDateEdit* Datownik1;  // "Data urodz.:"
    QLineEdit* MaskEdit2;  // "PESEL:", eleven digits
    QLineEdit* Edit10;     // "Miejsce urodz.:"
    QLineEdit* Edit11;     // "Imię ojca:"
    QLineEdit* Edit12;     // "Imię matki:"
    QSpinBox* CSpinEdit1;  // "Opł.kl.:", 1-3
    QLineEdit* Edit13;     // "Uwagi:"
    QLineEdit* Edit14;     // "E-mail:"
    QPushButton* Button1;  // "&Zapisz"
    QPushButton* Button2;  // "&Anuluj"

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    // The edited person (0 in the add dialog): his own PESEL is no duplicate.
    virtual int Wlasny_gosc() const { return 0; }

    // The company and country this dialog shows: taken when it opens and from its own picks, so
    // a pick for another window meanwhile does not reach this person.
    int firma_ = 0;
    int kraj_ = 1;

private:
    int tryb_;  // of the pickers: 1 add, 2 edit
};

class TDodawanie_go : public TPola_go {
    Q_OBJECT
public:
    explicit TDodawanie_go(QWidget* parent = nullptr);
    // The list's "Nowa osoba": empty fields, "Polska", 1975-01-01, the settings tariff.
    void Pokaz();
    void Button1Click();  // "&Zapisz"
    void Button5Click();  // "Zapisz i &dodaj jako firmę"
    void CB1Click();      // "Gość z grupy"
    void Zamkniecie();    // any close: the fields the box disables are enabled again

    QCheckBox* CB1;
    QPushButton* Button5;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void zapisany(int id_go);
};

class TEdytowanie_go : public TPola_go {
    Q_OBJECT
public:
    explicit TEdytowanie_go(QWidget* parent = nullptr);
    // Reads the person of g's key anew and shows them; the save writes that person as read, and
    // refuses when another workstation changed or removed them meanwhile.
    void Pokaz(const Dane_goscia& g);
    void Button1Click();
    int Gosc() const { return id_go_; }

protected:
    int Wlasny_gosc() const override { return id_go_; }

private:
    int id_go_ = 0;
    Odczyt_formularza odczyt_;
};

class TUsuwanie_go : public QDialog {
    Q_OBJECT
public:
    explicit TUsuwanie_go(QWidget* parent = nullptr);
    // Takes the key of the person to remove; "&Nie" has the focus.
    void Pokaz(int id_go);
    void Button1Click();  // "&Tak"
    void Button2Click();  // "&Nie"
    int Gosc() const { return id_go_; }

    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    int id_go_ = 0;
};

class TInformowanie_go : public QDialog {
    Q_OBJECT
public:
    explicit TInformowanie_go(QWidget* parent = nullptr);
    void Pokaz(const Dane_goscia& g);
    void Button1Click();  // "&Zamknij"

    QLineEdit *Edit1, *MaskEdit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *Edit10, *Edit11,
        *Edit12, *Edit13, *Edit14, *Edit15, *Edit16, *Edit17;
    QLabel* Label19;  // "GOŚĆ Z GRUPY"
    QPushButton* Button1;
};

class TFiltrowanie_go : public TFiltr_miasta {
    Q_OBJECT
public:
    explicit TFiltrowanie_go(QWidget* parent = nullptr);
    Ustawienia_filtru_gosci Ustawienia() const;
    void Button1Click() override;
};

extern TDodawanie_go* Dodawanie_go;
extern TEdytowanie_go* Edytowanie_go;
extern TUsuwanie_go* Usuwanie_go;
extern TInformowanie_go* Informowanie_go;
extern TFiltrowanie_go* Filtrowanie_go;
