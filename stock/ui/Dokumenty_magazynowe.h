#pragma once
// Warehouse documents (PZ, WZ, PW, RW): the lists "Dokumenty PZ" ..., the add and edit dialogs,
// the information windows and the copies dialogs of the printout, one shape for the four kinds.
//
// The dialogs keep their lines in their own work area and their company and totals in their
// model, so another window of the workstation, another company pick or the list's print cannot
// change an open dialog's document. The contents editor and the company picker live in higher
// subsystems: the program fills the hooks below when it connects the windows.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Formularz_dokumentu.h"
#include "core/ui/Lista.h"
#include "platform/report/Report.h"
#include "platform/ui/Form.h"
#include "stock/Dokumenty_magazynowe.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Hand-over values of the printout: the document of each kind to print (the list's row, or the
// one just saved) and the kind (Druk_pz ... Druk_rw).
extern int Dokument_pz, Dokument_wz, Dokument_pw, Dokument_rw;
extern int Rodzaj_dok_mag;
int& Dokument_mag(int rodzaj);

class TLista_mag : public TLista {
    Q_OBJECT
public:
    TLista_mag(int rodzaj, QWidget* parent = nullptr);
    void Odswiez() override;  // the documents of the kind of Rok_dokumentow

    int Rodzaj() const { return rodzaj_; }

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Drukuj = Przycisk("Drukuj");
    QToolButton* Podgladaj = Przycisk("Podgladaj");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void FiltrujClick();
    void DrukujClick();
    void PodgladajClick();

private:
    int rodzaj_;
};

class TPZ : public TLista_mag {
public:
    explicit TPZ(QWidget* parent = nullptr) : TLista_mag(Druk_pz, parent) {}
};
class TWZ : public TLista_mag {
public:
    explicit TWZ(QWidget* parent = nullptr) : TLista_mag(Druk_wz, parent) {}
};
class TPW : public TLista_mag {
public:
    explicit TPW(QWidget* parent = nullptr) : TLista_mag(Druk_pw, parent) {}
};
class TRW : public TLista_mag {
public:
    explicit TRW(QWidget* parent = nullptr) : TLista_mag(Druk_rw, parent) {}
};

// What a dialog shows and saves; the widgets show it, other windows write it.
struct Model_dok_mag {
    int id_dok = 0;  // the edited document; 0 for a new one
    int id_fi = 0;   // the company picked in this dialog
    Kwota netto, brutto;
    Odczyt_formularza odczyt;  // an edit: what it read of the document
};

// "Dodawanie dokumentu PZ" (edycja false) and "Poprawianie dokumentu PZ" (edycja true), and the
// same of the other kinds. The company frame and the person box exist for PZ and WZ only, the
// supplier's number for PZ only (null otherwise).
class TFormularz_mag : public TFormularz_dokumentu {
    Q_OBJECT
public:
    TFormularz_mag(int rodzaj, bool edycja, QWidget* parent = nullptr);

    // The openers of the list: a new document with a held number, or document id_dok. False when
    // refused.
    bool Pokaz_nowy();
    bool Pokaz_edycje(int id_dok);

    void Button1Click();  // "&Zapisz"
    void Button2Click();  // "&Anuluj"
    void Button3Click();  // "Wybierz"
    void Button4Click();  // "Zawartość"
    void Zmiana_nr();     // the number box left

    // What the company picker writes and the contents editor hands back.
    void Wpisz_firme(int id_fi, const QString& nazwa, const QString& nip, const QString& miasto, const QString& ulica,
                     const QString& nr);
    void Wpisz_osoby(const QStringList& osoby);
    void Zamknieta_zawartosc(Kwota netto, Kwota brutto);
    void Zamknieta_zawartosc(int, Kwota netto, Kwota brutto) override { Zamknieta_zawartosc(netto, brutto); }

    int Rodzaj() const { return rodzaj_.rodzaj; }
    bool Edycja() const { return edycja_; }
    // The company picker's mode (PZ 15/16, WZ 17/18; 0 for the kinds without a company) and the
    // contents editor's Tag (PZ 17/18, WZ 20/21, PW 23/24, RW 26/27).
    int Tryb_firmy() const;
    int Tag_zawartosci() const override;
    Dane_dok_mag Dane() const;

    Model_dok_mag Model;
    // Filled by the program: the company picker in a mode.
    std::function<void(int tryb)> Pokaz_firmy;

    QLineEdit* Edit1;  // number
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit2 = nullptr;  // company name
    QLineEdit* Edit3 = nullptr;  // "NIP:"
    QLineEdit* Edit4 = nullptr;  // "Miasto:"
    QLineEdit* Edit5 = nullptr;  // "Ulica:"
    QLineEdit* Edit6 = nullptr;  // "Nr:"
    QLabel* Label_netto;
    QLabel* Label_brutto;
    QLineEdit* Edit7 = nullptr;      // "Nr dok dost.:"
    QComboBox* ComboBox1 = nullptr;  // "Wystawił:" (PZ), "Odebrał:" (WZ)
    QLineEdit* Edit8;                // "Uwagi:"
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4;

protected:
    // Closing by any way: the held number released, the contents editor closed, the area freed.
    void closeEvent(QCloseEvent* event) override;

    QString Numer_dokumentu() const override;
    Sumy_linii Sumy_pokazane() const override { return {Model.netto, Model.brutto}; }

private:
    void pokaz_sumy();
    const Opis_dok_mag& rodzaj_;
    bool edycja_;
    bool sprawdzanie_ = false;
};

// "Informacja o dokumencie PZ" ...: the document read-only.
class TInformowanie_mag : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_mag(int rodzaj, QWidget* parent = nullptr);
    bool Pokaz(int id_dok);
    void Button4Click();  // "Zawartość"
    int Tag_zawartosci() const { return Tag_zawartosci_info(rodzaj_.rodzaj); }
    static int Tag_zawartosci_info(int rodzaj);

    Obszar_okna Obszar;
    std::function<void(int tag, const QString& nr, const QString& obszar)> Pokaz_zawartosc;
    std::function<void()> Zamknij_zawartosc;

    QLabel* Label_nr;
    QLabel* Label_data;
    // Company, supplier's number, person (null where the kind has none) and remarks.
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr,
              *Edit7 = nullptr, *Edit8 = nullptr, *Edit9;
    QLabel* Label_netto;
    QLabel* Label_brutto;
    QPushButton* Button1;  // "&OK"
    QPushButton* Button4;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const Opis_dok_mag& rodzaj_;
};

// "Drukowanie dokumentu": the number of pieces (1 to 6) and the print of the document of the
// kind Rodzaj_dok_mag. Two of them: Druk_PZWZ for PZ and WZ, Druk_PWRW for PW and RW.
class TDruk_mag : public QDialog {
    Q_OBJECT
public:
    // rodzaje: the two kinds this dialog prints.
    TDruk_mag(int rodzaj1, int rodzaj2, QWidget* parent = nullptr);
    // Prints (Tryb_wydruku 0: the original and the copies, the dialog closed) or shows the preview
    // of the original (1). Tryb_wydruku is back at 0 however it ends.
    void Button1Click();
    void Button2Click();

    // Where the pieces go: the default printer and the preview (tests replace them).
    std::function<void(const report::Document&)> Drukarka;
    std::function<void(const report::Document&)> Podglad;

    QSpinBox* CSpinEdit1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    int rodzaj1_, rodzaj2_;
};

extern TPZ* PZ;
extern TWZ* WZ;
extern TPW* PW;
extern TRW* RW;
extern TFormularz_mag *Dodawanie_PZ, *Edytowanie_PZ, *Dodawanie_WZ, *Edytowanie_WZ, *Dodawanie_PW, *Edytowanie_PW,
    *Dodawanie_RW, *Edytowanie_RW;
extern TInformowanie_mag *Informowanie_PZ, *Informowanie_WZ, *Informowanie_PW, *Informowanie_RW;
extern TDruk_mag *Druk_PZWZ, *Druk_PWRW;

// The windows of a kind (null while not made).
TLista_mag* Lista_mag(int rodzaj);
TFormularz_mag* Formularz_mag(int rodzaj, bool edycja);
TInformowanie_mag* Informowanie_mag(int rodzaj);
TDruk_mag* Druk_mag(int rodzaj);

void Odswiez_pz();
void Odswiez_wz();
void Odswiez_pw();
void Odswiez_rw();
// The information window of a document.
void Info_pz(int id_dok);
void Info_wz(int id_dok);
void Info_pw(int id_dok);
void Info_rw(int id_dok);
