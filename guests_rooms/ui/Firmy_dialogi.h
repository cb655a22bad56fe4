#pragma once
// The company dialogs: add, edit, information, the list's filter and the archive confirmation.
#include "guests_rooms/Firmy.h"

#include "guests_rooms/ui/Filtr_miasta.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The fields shared by the add, edit and information dialogs, each limited to its column.
class TPola_fi : public QDialog {
    Q_OBJECT
public:
    enum class Rodzaj { Dodawanie, Edytowanie, Informowanie };
    TPola_fi(Rodzaj rodzaj, const QString& tytul, QWidget* parent = nullptr);

    // The fields' values as a record, and the record into the fields.
    Dane_firmy Dane() const;
    void Wypelnij(const Dane_firmy& f);

    QLineEdit* Edit13;         // "Kod firmy:", upper case
    QLineEdit* Edit6;          // "NIP:"
    QCheckBox* CB1 = nullptr;  // "Klient detaliczny" (add and edit)
    QLabel* Label9 = nullptr;  // "Klient detaliczny" (information)
    QLineEdit* Edit1;          // "Nazwa firmy:"
    QLineEdit* Edit8;          // "Nazwa c.d.:"
    QLineEdit* MaskEdit1;      // "Kod pocztowy:", 99-999
    QLineEdit* Edit2;          // "Miasto:"
    QLineEdit* Edit3;          // "Ulica:"
    QLineEdit* Edit4;          // "Nr:"
    QLineEdit* Edit5;          // "Tel.:"
    QLineEdit* Edit7;          // "Fax:"
    QLineEdit* Edit10;         // "E-mail:"
    QLineEdit* Edit11;         // "WWW:"
    QLineEdit* Edit9;          // "Konto:"
    QLineEdit* Edit12;         // "Bank:"
    QPushButton* Button1;
    QPushButton* Button2 = nullptr;
};

class TDodawanie_fi : public TPola_fi {
    Q_OBJECT
public:
    explicit TDodawanie_fi(QWidget* parent = nullptr);
    // Empty fields, "Klient detaliczny" from the setting, focus on the code; shows the dialog.
    void Pokaz();
    void Button1Click();  // "&Zapisz"
    void Button2Click();  // "&Anuluj"
};

class TEdytowanie_fi : public TPola_fi {
    Q_OBJECT
public:
    explicit TEdytowanie_fi(QWidget* parent = nullptr);
    // Reads the company of f's key anew and shows it; the save writes that company as read, and
    // refuses when another workstation changed, archived or removed it meanwhile.
    void Pokaz(const Dane_firmy& f);
    void Button1Click();
    void Button2Click();
    int Firma() const { return id_fi_; }

private:
    int id_fi_ = 0;
    Odczyt_formularza odczyt_;
};

class TInformowanie_fi : public TPola_fi {
    Q_OBJECT
public:
    explicit TInformowanie_fi(QWidget* parent = nullptr);
    void Pokaz(const Dane_firmy& f);
    void Button1Click();  // "&OK"
};

class TFiltrowanie_fi : public TFiltr_miasta {
    Q_OBJECT
public:
    explicit TFiltrowanie_fi(QWidget* parent = nullptr);
    Ustawienia_filtru_firm Ustawienia() const;
    void Button1Click() override;
};

class TArch_fi : public QDialog {
    Q_OBJECT
public:
    explicit TArch_fi(QWidget* parent = nullptr);
    // Takes the key of the company to archive; "&Nie" has the focus.
    void Pokaz(int id_fi);
    void Button1Click();  // "&Tak"
    void Button2Click();  // "&Nie"
    int Firma() const { return id_fi_; }

    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    int id_fi_ = 0;
};

extern TDodawanie_fi* Dodawanie_fi;
extern TEdytowanie_fi* Edytowanie_fi;
extern TInformowanie_fi* Informowanie_fi;
extern TFiltrowanie_fi* Filtrowanie_fi;
extern TArch_fi* Arch_fi;
