#pragma once
// The cash and bank registers "Dokumenty KP", "KW", "BP" and "BW": four twins of one list, each
// with its add and edit dialog, delete confirmation and information window.
#include "cash/Kasa.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"
#include "guests_rooms/Firmy.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The document the edit, delete and print steps of each kind work on (also set by other windows
// before they open a print dialog).
extern int Wybrany_kp, Wybrany_kw, Wybrany_bp, Wybrany_bw;
int& Wybrany_kasy(const QString& typ);

// What differs between the four families.
struct Rodzina_kasy {
    QString typ;             // KP, KW, BP, BW
    QString od_dla;          // " Od " / " Dla "
    QString wplacil;         // "Wpłacił:" / "Przyjął:"
    QString tytul_edycji;    // "Poprawianie dokumentu KP", "Edytowanie dokumentu BW"
    int tryb_dodawania = 0;  // the company picker's mode for the add dialog; the edit dialog's is one more
};
const Rodzina_kasy& Rodzina(const QString& typ);

class TDokument_kasy;
class TUsuwanie_kasy;
class TInformowanie_kasy;

class TRejestr_kasy : public TLista {
    Q_OBJECT
public:
    TRejestr_kasy(const QString& typ, QWidget* parent = nullptr);

    void Odswiez() override;
    const QString& Typ() const { return typ_; }

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QToolButton* Drukuj = Przycisk("Drukuj");
    QToolButton* Podgladaj = Przycisk("Podgladaj");
    QAction* Nowygo1 = Element_menu("Nowygo1");
    QAction* Popraw1 = Element_menu("Popraw1");
    QAction* Usu1 = Element_menu("Usu1");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void DrukujClick();
    void PodgladajClick();
    void FiltrujClick();
    void DblZamknij();

    // The dialogs of the family (set when the program joins its windows; tests set their own).
    TDokument_kasy* Dodawanie = nullptr;
    TDokument_kasy* Edytowanie = nullptr;
    TUsuwanie_kasy* Usuwanie = nullptr;
    TInformowanie_kasy* Informowanie = nullptr;

private:
    QString typ_;
};

class TKp : public TRejestr_kasy {
    Q_OBJECT
public:
    explicit TKp(QWidget* parent = nullptr) : TRejestr_kasy(QStringLiteral("KP"), parent) {}
};
class TKw : public TRejestr_kasy {
    Q_OBJECT
public:
    explicit TKw(QWidget* parent = nullptr) : TRejestr_kasy(QStringLiteral("KW"), parent) {}
};
class TBp : public TRejestr_kasy {
    Q_OBJECT
public:
    explicit TBp(QWidget* parent = nullptr) : TRejestr_kasy(QStringLiteral("BP"), parent) {}
};
class TBw : public TRejestr_kasy {
    Q_OBJECT
public:
    explicit TBw(QWidget* parent = nullptr) : TRejestr_kasy(QStringLiteral("BW"), parent) {}
};

extern TKp* Kp;
extern TKw* Kw;
extern TBp* Bp;
extern TBw* Bw;
TRejestr_kasy* Rejestr_kasy(const QString& typ);

void Odswiez_kp();
void Odswiez_kw();
void Odswiez_bp();
void Odswiez_bw();

// The add dialog (edycja false) and the edit dialog of one kind.
class TDokument_kasy : public QDialog, public Odbiorca_firmy {
    Q_OBJECT
public:
    TDokument_kasy(const QString& typ, bool edycja, QWidget* parent = nullptr);

    // "Nowy dokument": the next number of the kind for today, held; empty fields; shown.
    void Pokaz_nowy();
    // "Edytuj": the document of the register's current row as it is now, and what its save is
    // booked against; a tied one keeps its counterparty, payer and amount.
    void Pokaz_edycje(int id_kasa);
    void Pokaz_wiersz(const Wiersz_kasy& w);

    void Zmiana_nr();     // number field left: the check (and hold) of the typed number
    void Zmiana();        // amount field left: two decimals
    void Zmiana_daty();   // add dialog: a date of another period gets that period's proposal
    void Button3Click();  // "Wybierz": the company picker
    void Button1Click();  // "&Zapisz"
    void Button2Click();  // "&Anuluj"

    void Wpisz_firme(const Firma_wybrana& firma) override;
    void Wpisz_osoby(const QStringList& osoby) override;

    const QString& Typ() const { return typ_; }
    bool Powiazany() const { return powiazany_; }
    int Firma() const { return firma_; }
    int Dokument() const { return id_kasa_; }

    QLineEdit* Edit8;  // number
    QDateEdit* Datownik1;
    QGroupBox* GroupBox1;
    QLineEdit* Edit1;  // counterparty name
    QLineEdit* Edit2;  // "NIP:"
    QLineEdit* Edit3;  // "Miasto:"
    QLineEdit* Edit4;  // "Ulica:"
    QLineEdit* Edit5;  // "Nr:"
    QPushButton* Button3;
    QLineEdit* Edit6;   // amount
    QComboBox* Wybor1;  // payer / receiver
    QLineEdit* Edit7;   // "Tytułem:"
    QLineEdit* Edit9;   // "Uwagi:"
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    // Every way out releases the held number and forgets the company.
    void closeEvent(QCloseEvent* event) override;

private:
    void czysc();
    void zablokuj_pola(bool zablokowane);
    Dokument_kasowy dane() const;

    QString typ_;
    bool edycja_;
    bool powiazany_ = false;
    int firma_ = 0;             // the company this dialog shows (Wybrana_firma of the dialog)
    int id_kasa_ = 0;           // edit: the document the dialog was opened for
    Odczyt_formularza odczyt_;  // edit: what the dialog read of it
    int proponowany_ = 0;
    QString okres_;  // "yyyy-MM" of the proposal
};

// "Usuwanie dokumentu KP": keeps the document it was opened for.
class TUsuwanie_kasy : public QDialog {
    Q_OBJECT
public:
    TUsuwanie_kasy(const QString& typ, QWidget* parent = nullptr);
    void Pokaz(int id_kasa);
    void Button1Click();  // "&Tak"
    void Button2Click();  // "&Nie"
    int Dokument() const { return id_kasa_; }

    QLabel* Label1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    QString typ_;
    int id_kasa_ = 0;
};

// "Informacja o dokumencie KP": read-only, filled from the register's row.
class TInformowanie_kasy : public QDialog {
    Q_OBJECT
public:
    TInformowanie_kasy(const QString& typ, QWidget* parent = nullptr);
    void Pokaz(const Wiersz_kasy& w);

    QLabel* Label12;  // the bare number
    QLabel* Label13;  // the date
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QPushButton* Button1;
};

extern TDokument_kasy *Dodawanie_kp, *Dodawanie_kw, *Dodawanie_bp, *Dodawanie_bw;
extern TDokument_kasy *Edytowanie_kp, *Edytowanie_kw, *Edytowanie_bp, *Edytowanie_bw;
extern TUsuwanie_kasy *Usuwanie_kp, *Usuwanie_kw, *Usuwanie_bp, *Usuwanie_bw;
extern TInformowanie_kasy *Informowanie_kp, *Informowanie_kw, *Informowanie_bp, *Informowanie_bw;

// The register's current row as a document (the list's columns).
Wiersz_kasy Wiersz_listy_kasy(const TLista& lista);
