#pragma once
// "Faktury VAT - sprzedaż": the sales invoice list (also the invoice picker of a new sales
// correction, Tag 1), the new invoice form (ordinary, from a settlement, from a receipt), the edit
// form, the invoice information and the payment history of a document. Each form keeps its lines
// in a work area of its own, taken when it opens and freed when it closes; the contents editor
// edits them there.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"
#include "documents/Faktury.h"
#include "documents/ui/Okno_zawartosc.h"
#include "guests_rooms/Firmy.h"
#include "platform/ui/Form.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;

// The invoice a window last worked on (list row, or the invoice just saved).
extern int Wybrana_faktura;

class TFaktury : public TLista {
    Q_OBJECT
public:
    explicit TFaktury(QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Informuj_pobyt = Przycisk("Informuj_pobyt");
    QToolButton* Platnosci = Przycisk("Platnosci");
    QToolButton* Drukuj = Przycisk("Drukuj");
    QToolButton* Podgladaj = Przycisk("Podgladaj");
    QToolButton* DrukujEuro = Przycisk("DrukujEuro");

    // The invoices of Rok_dokumentow.
    void Odswiez() override;

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void Informuj_pobytClick();
    void PlatnosciClick();
    void FiltrujClick();
    void DrukujClick();
    void PodgladajClick();
    void DrukujEuroClick();
    // Enter or double click: Tag 0 the information, Tag 1 the pick for a new sales correction.
    void DblZamknij();

    // The new sales correction's receiver of a pick (Tag 1); the list's Tag goes back to 0.
    std::function<void(int id_dok)> Wybrana_do_korekty;
    // The stay information window (Info_pobyt).
    std::function<void(int id_pb)> Info_pobyt;

protected:
    // Closing the list without a pick ends the picker's mode.
    void closeEvent(QCloseEvent* event) override;
};
extern TFaktury* Faktury;
void Odswiez_faktury();

// The new invoice and the edit: one form, the edit without "Z paragonu".
class TFormularz_fa : public TFormularz_dokumentu, public Odbiorca_firmy {
    Q_OBJECT
public:
    TFormularz_fa(bool edycja, QWidget* parent = nullptr);

    QLineEdit* Edit8 = nullptr;      // "Faktura VAT nr "
    QDateEdit* Datownik1 = nullptr;  // "z dnia"
    QLineEdit* Edit1 = nullptr;      // buyer
    QLineEdit* Edit2 = nullptr;      // "NIP:"
    QLineEdit* Edit3 = nullptr;      // "Miasto:"
    QLineEdit* Edit4 = nullptr;      // "Ulica:"
    QLineEdit* Edit5 = nullptr;      // "Nr:"
    QPushButton* Button3 = nullptr;  // "Wybierz"
    QPushButton* Button4 = nullptr;  // "Zawartość"
    QLabel* Label18 = nullptr;       // "Netto:"
    QLabel* Label19 = nullptr;       // "Brutto:"
    QLabel* Label20 = nullptr;       // "Do zapłaty:"
    QLineEdit* Edit6 = nullptr;      // "Zapłacono:"
    QLabel* Label21 = nullptr;       // "Pozostaje:"
    QDateEdit* Datownik2 = nullptr;  // due date
    QComboBox* Wybor1 = nullptr;     // payment form, from the list only
    QLabel* Label3 = nullptr;        // "Nr karty:"
    QLineEdit* Edit9 = nullptr;
    QComboBox* Wybor2 = nullptr;     // "Odbiera:"
    QLineEdit* Edit7 = nullptr;      // "Uwagi:"
    QLineEdit* Edit10 = nullptr;     // climate fee
    QPushButton* Button5 = nullptr;  // "Z paragonu" (new invoice only)
    QPushButton* Button1 = nullptr;  // "&Zapisz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // The payment group as the fields show it.
    const Platnosc_faktury& Platnosc() const { return platnosc_; }
    int Firma() const { return id_fi_; }
    int Sposob() const { return sposob_; }
    int Tag_zawartosci() const override { return edycja_ ? 2 : 1; }

    void Zmiana();        // leaving "Zapłacono:"
    void Zmana_ft();      // a new payment form
    void Edit10Exit();    // leaving the climate fee
    void Zmiana_nr();     // leaving the number
    void Button3Click();  // the company picker
    void Button4Click();  // the contents
    void Button2Click();  // "&Anuluj"

    // The contents editor closed in the form's mode: the totals and the payment group.
    void Zamknieta_zawartosc(int tag, Kwota netto, Kwota brutto) override;
    // The company picker of the form's mode. The lines of a receipt the invoice is made from stay
    // as on the receipt.
    void Przelicz_zawartosc(int sposob_liczenia) override;
    void Wpisz_firme(const Firma_wybrana& firma) override;
    void Wpisz_osoby(const QStringList& osoby) override;

    // The company picker (the mode 3 or 4), set by the program.
    std::function<void(int tryb)> Pokaz_firmy;

protected:
    void closeEvent(QCloseEvent* e) override;
    virtual void Zamkniecie();
    QString Numer_dokumentu() const override;
    std::optional<Sumy_linii> Sumy_z_linii() override;
    Sumy_linii Sumy_pokazane() const override { return {netto_, platnosc_.brutto}; }
    void pokaz_platnosc();
    void wyczysc();

    bool edycja_;
    int id_fi_ = 0;
    int sposob_ = 1;
    Kwota netto_;
    Platnosc_faktury platnosc_;
    bool z_paragonu_linie_ = false;  // the lines are a receipt's, priced as it was
};

class TDodawanie_fa : public TFormularz_fa {
    Q_OBJECT
public:
    explicit TDodawanie_fa(QWidget* parent = nullptr);

    // TFaktury::DodawajClick: the number proposed and held, the form emptied, its own work area
    // with no lines, shown, priced in the basis of the last company pick. The settlement gives its
    // own basis, then sets Rozliczenie and the buyer, lines and totals: all the form's own data.
    void Przygotuj();
    void Przygotuj(int sposob);
    // The settlement's hand-over: the settled stays and the payer; their advance is shown as the
    // least that is paid.
    Rozliczenie_dokumentu Rozliczenie;
    void Ustaw_rozliczenie(const Rozliczenie_dokumentu& r, Kwota zaliczka);
    // A receipt picked in the receipt list: its lines, totals and payment taken over.
    void Z_paragonu(int id_paragonu);

    void Button5Click();  // "Z paragonu"
    void Button1Click();  // "&Zapisz"

    // The receipt list as the picker of a receipt for this form; unset, "Z paragonu" is disabled.
    std::function<void()> Pokaz_paragony;
    // After a save: the list moves to the invoice.
    std::function<void(int id_dok)> Po_zapisie;

    int Paragon() const { return z_paragonu_.id_paragonu; }
    QString Opis_pracy() const override;

protected:
    void Zamkniecie() override;

private:
    Faktura_z_paragonu z_paragonu_;
};

class TEdytowanie_fa : public TFormularz_fa {
    Q_OBJECT
public:
    explicit TEdytowanie_fa(QWidget* parent = nullptr);

    // TFaktury::EdytujClick after its guards: the invoice and its lines loaded, shown.
    void Przygotuj(int id_dok);
    void Button1Click();  // "&Zapisz"

    int Klucz() const { return id_dok_; }

private:
    int id_dok_ = 0;
    QString status_;
    Odczyt_formularza odczyt_;  // what the form read of the invoice
};

extern TDodawanie_fa* Dodawanie_fa;
extern TEdytowanie_fa* Edytowanie_fa;

// "Informacja o fakturze VAT sprzedaży".
class TInformowanie_fa : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_fa(QWidget* parent = nullptr);

    void Pokaz(int id_dok);
    void Button4Click();  // "Zawartość", read only

    QLabel* Label3 = nullptr;   // full number
    QLabel* Label24 = nullptr;  // date of sale
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label26 = nullptr;   // paid at issue
    QLabel* Label21 = nullptr;   // left at issue
    QLabel* Label29 = nullptr;   // climate fee
    QLabel* Label25 = nullptr;   // due date
    QLineEdit* Edit9 = nullptr;  // payment form
    QLabel* Label27 = nullptr;   // "Nr karty:"
    QLineEdit* Edit6 = nullptr;
    QLineEdit* Edit8 = nullptr;  // "Odebrał:"
    QLineEdit* Edit7 = nullptr;  // "Uwagi:"
    QPushButton* Button4 = nullptr;
    QPushButton* Button1 = nullptr;  // "&OK"

    const Informacja_faktury& Model() const { return info_; }
    const QString& Obszar() const { return obszar_.Klucz(); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Informacja_faktury info_;
    Obszar_okna obszar_;
};
extern TInformowanie_fa* Informowanie_fa;
void Info_faktura(int id_dok);

// "Historia płatności dokumentu": the cash rows of one document.
class THist_pl : public ui::Form {
    Q_OBJECT
public:
    explicit THist_pl(QWidget* parent = nullptr);
    void Pokaz(const Historia_platnosci& h);
    QLabel* Label1 = nullptr;
    QTableWidget* Siatka = nullptr;
    QPushButton* Button1 = nullptr;  // "&Zamknij"
};
extern THist_pl* Hist_pl;
