#pragma once
// "Paragony": the receipt list (also the receipt picker of a new invoice), the new and the
// corrected receipt form, and the receipt information.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"
#include "documents/Paragony.h"
#include "documents/ui/Okno_zawartosc.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// Tag 0 the list, 1 the picker of a new sales invoice (Filtr_paragony then lists the receipts no
// invoice was made from).
class TParagony : public TLista {
    Q_OBJECT
public:
    explicit TParagony(QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Informuj_pobyt = Przycisk("Informuj_pobyt");
    QToolButton* Platnosci = Przycisk("Platnosci");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Drukuj = Przycisk("Drukuj");

    // The receipts of Rok_dokumentow.
    void Odswiez() override;

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void Informuj_pobytClick();
    void PlatnosciClick();
    void DrukujClick();
    // Enter or double click: the receipt's information, or in picker mode its pick.
    void DblZamknij();

    // The picker's receiver: the new invoice takes the receipt picked (its lines are then in the
    // receiver's work area, Obszar_wyboru).
    std::function<void(const Dane_paragonu&)> Wybrany_do_faktury;
    std::function<QString()> Obszar_wyboru;
    // The receipt's printout on an ordinary printer, then potem once its window has closed; none:
    // nothing is printed that way.
    std::function<void(int id_dok, std::function<void()> potem)> Druk_zwykly;
    // The payment history window; none: the command is not offered.
    std::function<void(int id_dok)> Historia_platnosci;
};
extern TParagony* Paragony;
void Odswiez_paragony();

// "Dodawanie nowego paragonu" and, as its twin, "Poprawianie paragonu".
class TDodawanie_pa : public TFormularz_dokumentu {
    Q_OBJECT
public:
    explicit TDodawanie_pa(bool poprawianie, QWidget* parent = nullptr);

    QLineEdit* Edit8 = nullptr;      // number
    QDateEdit* Datownik1 = nullptr;  // date of sale
    QPushButton* Button4 = nullptr;  // "Zawartość"
    QLabel* Label18 = nullptr;       // net
    QLabel* Label19 = nullptr;       // gross
    QLabel* Label20 = nullptr;       // to pay
    QComboBox* Wybor2 = nullptr;     // payment form
    QDateEdit* Datownik2 = nullptr;  // due date
    QLineEdit* Edit10 = nullptr;     // climate fee
    QLabel* Label4 = nullptr;        // "Karta nr:"
    QLineEdit* Edit1 = nullptr;
    QLabel* Label3 = nullptr;  // "Właściciel karty:"
    QComboBox* Wybor1 = nullptr;
    QLineEdit* Edit7 = nullptr;  // notes
    QToolButton* Kalkulator = nullptr;
    QPushButton* Button1 = nullptr;  // "&Zapisz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // New: the number proposed and held, the form reset, the work lines emptied, shown.
    void Przygotuj();
    // Correction of the receipt id_dok: what it is saved against, its values and lines loaded,
    // shown.
    void Przygotuj(int id_dok);

    // The header as the fields hold it.
    Naglowek_paragonu Naglowek() const;
    // The settlement's hand-over a new receipt saves: the form's own data, set by the settlement
    // after Przygotuj; a closing without a save undoes that settlement.
    Rozliczenie_paragonu Rozliczenie;
    Rozliczenie_paragonu Rozliczenie_formularza() const;
    QString Opis_pracy() const override;

    void Button4Click();
    void Edit10Exit();
    void Zmiana_ft();
    void Zmiana_nr();
    void KalkulatorClick();
    void Button1Click();
    void Zamkniecie();

    void Zamknieta_zawartosc(int tag, Kwota netto, Kwota brutto) override;
    int Klucz() const { return id_dok_; }
    int Tag_zawartosci() const override { return poprawianie_ ? 12 : 11; }
    // After a save, the receipt's key: the list moves to it; then the print follows.
    std::function<void(int id_dok)> Po_zapisie;
    // The ordinary printout when no fiscal printer is in use.
    std::function<void(int id_dok)> Druk_zwykly;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void sumy(Kwota netto, Kwota brutto);
    QString Numer_dokumentu() const override;
    std::optional<Sumy_linii> Sumy_z_linii() override;
    Sumy_linii Sumy_pokazane() const override { return {netto_, brutto_}; }
    bool poprawianie_;
    int id_dok_ = 0;
    Kwota netto_, brutto_;
    Odczyt_formularza odczyt_;  // a correction: what the form read of the receipt
};
extern TDodawanie_pa* Dodawanie_pa;
extern TDodawanie_pa* Edytowanie_pa;

// "Informacja o paragonie".
class TInformowanie_pa : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_pa(QWidget* parent = nullptr);

    void Pokaz(int id_dok);

    QLabel* Label3 = nullptr;   // full number
    QLabel* Label24 = nullptr;  // date of sale
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label29 = nullptr;   // climate fee
    QLineEdit* Edit3 = nullptr;  // payment form
    QLineEdit* Edit4 = nullptr;  // due date
    QLabel* Label5 = nullptr;
    QLineEdit* Edit1 = nullptr;  // card number
    QLabel* Label4 = nullptr;
    QLineEdit* Edit2 = nullptr;      // card owner
    QLineEdit* Edit7 = nullptr;      // notes
    QPushButton* Button4 = nullptr;  // "Zawartość"
    QPushButton* Button1 = nullptr;  // "&OK"

    void Button4Click();
    const QString& Obszar() const { return obszar_.Klucz(); }
    std::function<void(int tag, const QString& nr, const QString& obszar)> Pokaz_zawartosc;
    std::function<void(int tag)> Zamknij_zawartosc;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Obszar_okna obszar_;
};
extern TInformowanie_pa* Informowanie_pa;
void Info_paragon(int id_dok);
