#pragma once
// Purchase invoices: the list "Faktury VAT - zakup", the new and edit forms and the information
// window. The forms keep their lines in their own work area and their supplier and amounts in
// their model: the company picker (modes 13, 14) and the contents editor (Tags 14, 15) write the
// model, the widgets show it.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"
#include "documents/Faktury_zakupu.h"
#include "documents/ui/Okno_zawartosc.h"
#include "guests_rooms/Firmy.h"
#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TFaktury_za : public TLista {
    Q_OBJECT
public:
    explicit TFaktury_za(QWidget* parent = nullptr);
    void Odswiez() override;  // the purchase invoices of Rok_dokumentow

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Platnosci = Przycisk("Platnosci");
    QToolButton* Drukuj = Przycisk("Drukuj");
    QToolButton* Podgladaj = Przycisk("Podgladaj");
    QAction* Nowygo1 = Element_menu("Nowygo1");
    QAction* Popraw1 = Element_menu("Popraw1");
    QAction* Usu1 = Element_menu("Usu1");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void PlatnosciClick();
    void FiltrujClick();
    void DrukujClick();
    void PodgladajClick();
    // Enter or double click: Tag 0 the information, Tag 1 the pick for a new purchase correction.
    void DblZamknij();

    // The new purchase correction's receiver of a pick (Tag 1); the list's Tag goes back to 0.
    std::function<void(int id_dok)> Wybrana_do_korekty;

protected:
    // Closing the list without a pick ends the picker's mode.
    void closeEvent(QCloseEvent* event) override;
};

// What a purchase invoice form shows and saves.
struct Model_faktury_zakupu {
    int id_dok = 0;  // the edited invoice; 0 for a new one
    int id_fi = 0;   // the supplier picked in this form
    Kwota netto, brutto, zaplacono;
    Kwota zaliczka;            // already paid when the edit began (Kwota_zaplacona); 0 for a new invoice
    Kwota zaplacono_obce;      // paid by other rows than the invoice's own: the paid box's floor
    Odczyt_formularza odczyt;  // what the edit read of the invoice
};

// "Dodawanie nowej faktury VAT zakupu" (edycja false) and "Poprawianie faktury VAT zakupu".
class TFormularz_fz : public TFormularz_dokumentu, public Odbiorca_firmy {
    Q_OBJECT
public:
    TFormularz_fz(bool edycja, QWidget* parent = nullptr);

    bool Pokaz_nowa();
    bool Pokaz_edycje(int id_dok);

    void Button1Click();  // "&Zapisz"
    void Button2Click();  // "&Anuluj"
    void Button3Click();  // "Wybierz"
    void Button4Click();  // "Zawartość"
    void Zmiana();        // the paid box left
    void Zmiana_ft();     // the payment form changed
    void Zmiana_nr();     // the number box left

    void Wpisz_firme(const Firma_wybrana& firma) override;
    void Wpisz_osoby(const QStringList& osoby) override;
    void Zamknieta_zawartosc(int tag, Kwota netto, Kwota brutto) override;

    bool Edycja() const { return edycja_; }
    int Tryb_firmy() const { return edycja_ ? 14 : 13; }
    int Tag_zawartosci() const override { return edycja_ ? 15 : 14; }
    Dane_faktury_zakupu Dane() const;

    Model_faktury_zakupu Model;

    QLineEdit* Edit1;  // number
    QDateEdit* DateTimePicker1;
    QComboBox* ComboBox2;                              // "Wystawił:" / "Odbiera:"
    QLineEdit* Edit7;                                  // "Uwagi:"
    QLineEdit* Edit8;                                  // "Nr f-ry dost.:"
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;  // supplier
    QLabel* Label_netto;
    QLabel* Label_brutto;
    QLabel* Label_do_zaplaty;
    QLineEdit* Edit9;  // "Zapłacono:"
    QLabel* Label_pozostaje;
    QDateEdit* DateTimePicker2;  // due date
    QComboBox* ComboBox1;        // payment form
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Kalkulator = nullptr;  // the edit window only

protected:
    // Closing by any way: the held number released, the contents editor closed, the area freed.
    void closeEvent(QCloseEvent* event) override;

    QString Numer_dokumentu() const override;
    Sumy_linii Sumy_pokazane() const override { return {Model.netto, Model.brutto}; }

private:
    void pokaz_kwoty();
    bool edycja_;
    bool sprawdzanie_ = false;
};

// "Informacja o fakturze VAT zakupu".
class TInformowanie_fz : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_fz(QWidget* parent = nullptr);
    bool Pokaz(int id_dok);
    void Button4Click();  // "Zawartość"

    Obszar_okna Obszar;
    QLabel *Label_nr, *Label_data;
    QLineEdit *Edit2, *Edit3, *Edit4, *Edit5, *Edit6;  // supplier
    QLineEdit *Edit7, *Edit8, *Edit9;                  // remarks, "Odebrał:", "Nr f-ry dost.:"
    QLabel *Label_netto, *Label_brutto, *Label_do_zaplaty, *Label_zaplacono, *Label_pozostaje;
    QLabel *Label_forma, *Label_termin;
    QPushButton* Button1;  // "&OK"
    QPushButton* Button4;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TFaktury_za* Faktury_za;
extern TFormularz_fz* Dodawanie_fz;
extern TFormularz_fz* Edytowanie_fz;
extern TInformowanie_fz* Informowanie_fz;

void Odswiez_faktury_zakupu();
void Info_faktura_zakupu(int id_dok);
