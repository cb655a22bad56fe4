#pragma once
// External receipts (PZ): the list "Dokumenty PZ", the add and edit dialogs, the information
// window and the copies dialog of the warehouse printout.
//
// The dialogs keep their lines in their own work area and their supplier and totals in their
// model, so another window of the workstation, another company pick or the list's print cannot
// change an open dialog's document. The contents editor and the company picker live in higher
// subsystems: the program fills the hooks below when it connects the windows.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"
#include "platform/report/Report.h"
#include "platform/ui/Form.h"
#include "stock/Pz.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Hand-over values of the printout: the PZ to print (the list's row, or the one just saved) and
// the kind of warehouse document (1 PZ).
extern int Dokument_pz;
extern int Rodzaj_dok_mag;

class TPZ : public TLista {
    Q_OBJECT
public:
    explicit TPZ(QWidget* parent = nullptr);
    void Odswiez() override;  // the PZ of Rok_dokumentow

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
};

// What a PZ dialog shows and saves; the widgets show it, other windows write it.
struct Model_pz {
    int id_dok = 0;  // the edited PZ; 0 for a new one
    int id_fi = 0;   // the supplier picked in this dialog
    Kwota netto, brutto;
};

// "Dodawanie dokumentu PZ" (edycja false) and "Poprawianie dokumentu PZ" (edycja true).
class TFormularz_pz : public ui::Form {
    Q_OBJECT
public:
    TFormularz_pz(bool edycja, QWidget* parent = nullptr);

    // The openers of the list: a new PZ with a held number, or the PZ id_dok. False when refused.
    bool Pokaz_nowy();
    bool Pokaz_edycje(int id_dok);

    void Button1Click();  // "&Zapisz"
    void Button2Click();  // "&Anuluj"
    void Button3Click();  // "Wybierz"
    void Button4Click();  // "Zawartość"
    void Zmiana_nr();     // the number box left

    // What the company picker writes (its modes 15 and 16) and the contents editor hands back.
    void Wpisz_firme(int id_fi, const QString& nazwa, const QString& nip, const QString& miasto, const QString& ulica,
                     const QString& nr);
    void Wpisz_osoby(const QStringList& osoby);
    void Zamknieta_zawartosc(Kwota netto, Kwota brutto);

    bool Edycja() const { return edycja_; }
    int Tryb_firmy() const { return edycja_ ? 16 : 15; }
    int Tag_zawartosci() const { return edycja_ ? 18 : 17; }
    Dane_pz Dane() const;

    Model_pz Model;
    Obszar_okna Obszar;
    // Filled by the program: the company picker in a mode, the contents editor with a Tag over
    // this dialog's area (caption number), and closing it.
    std::function<void(int tryb)> Pokaz_firmy;
    std::function<void(int tag, const QString& nr, const QString& obszar)> Pokaz_zawartosc;
    std::function<void()> Zamknij_zawartosc;

    QLineEdit* Edit1;  // number
    QDateEdit* DateTimePicker1;
    QLineEdit* Edit2;  // supplier name
    QLineEdit* Edit3;  // "NIP:"
    QLineEdit* Edit4;  // "Miasto:"
    QLineEdit* Edit5;  // "Ulica:"
    QLineEdit* Edit6;  // "Nr:"
    QLabel* Label_netto;
    QLabel* Label_brutto;
    QLineEdit* Edit7;       // "Nr dok dost.:"
    QComboBox* ComboBox1;   // "Wystawił:"
    QLineEdit* Edit8;       // "Uwagi:"
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;

protected:
    // Closing by any way: the held number released, the contents editor closed, the area freed.
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz_sumy();
    bool edycja_;
    bool sprawdzanie_ = false;
};

// "Informacja o dokumencie PZ": the PZ read-only.
class TInformowanie_PZ : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_PZ(QWidget* parent = nullptr);
    bool Pokaz(int id_dok);
    void Button4Click();  // "Zawartość"

    Obszar_okna Obszar;
    std::function<void(int tag, const QString& nr, const QString& obszar)> Pokaz_zawartosc;
    std::function<void()> Zamknij_zawartosc;

    QLabel* Label_nr;
    QLabel* Label_data;
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;  // supplier, numbers, issuer, remarks
    QLabel* Label_netto;
    QLabel* Label_brutto;
    QPushButton* Button1;  // "&OK"
    QPushButton* Button4;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// "Drukowanie dokumentu": the number of pieces (1 to 6) and the print of Dokument_pz.
class TDruk_PZWZ : public QDialog {
    Q_OBJECT
public:
    explicit TDruk_PZWZ(QWidget* parent = nullptr);
    // Prints (Tryb_wydruku 0: the original and the copies, the dialog closed) or shows the preview
    // of the original (1, and Tryb_wydruku back to 0).
    void Button1Click();
    void Button2Click();

    // Where the pieces go: the default printer and the preview (tests replace them).
    std::function<void(const report::Document&)> Drukarka;
    std::function<void(const report::Document&)> Podglad;

    QSpinBox* CSpinEdit1;
    QPushButton* Button1;
    QPushButton* Button2;
};

extern TPZ* PZ;
extern TFormularz_pz* Dodawanie_PZ;
extern TFormularz_pz* Edytowanie_PZ;
extern TInformowanie_PZ* Informowanie_PZ;
extern TDruk_PZWZ* Druk_PZWZ;

void Odswiez_pz();
// The information window of PZ id_dok.
void Info_pz(int id_dok);
