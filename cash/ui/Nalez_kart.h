#pragma once
// "Należności z kart płatniczych": the open card payments, the settlement of one with the bank
// ("Rozliczenie należności z karty płatniczej") and the printout ("Drukowanie należności z kart").
#include "cash/Nalez_kart.h"
#include "cash/ui/Druk_listy.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TRozlicz_nk;
class TDruk_nk;

class TNalez_kart : public TLista {
    Q_OBJECT
public:
    explicit TNalez_kart(QWidget* parent = nullptr);
    void Odswiez() override;

    QToolButton* Rozliczenie = Przycisk("Rozliczenie");
    QToolButton* Drukowanie = Przycisk("Drukowanie");
    void RozliczenieClick();
    void DrukowanieClick();

    TRozlicz_nk* Rozliczanie = nullptr;
    TDruk_nk* Druk = nullptr;
};
extern TNalez_kart* Nalez_kart;
void Odswiez_naleznosci_kart();

// The settlement dialog of one card payment; it keeps the payment it was opened for.
class TRozlicz_nk : public QDialog {
    Q_OBJECT
public:
    explicit TRozlicz_nk(QWidget* parent = nullptr);
    // Fills the dialog from the payment with the settings' commission percent; shows it.
    void Pokaz(const Platnosc_karta& p, Kwota procent);
    void Zmiana_proc();    // percent left: commission and remainder from it
    void Zmiana_pozost();  // remainder left: commission and percent from it
    void Button1Click();   // "&Zapisz"

    int Platnosc() const { return p_.id_pl; }
    const Prowizja_karty& Prowizja() const { return prow_; }

    QLabel* Label3;    // card number
    QLabel* Label10;   // "Właściciel: "
    QLabel* Label4;    // "w dniu:  "
    QLabel* Label11;   // the amount
    QLineEdit* Edit1;  // percent
    QLabel* Label12;   // commission
    QLineEdit* Edit2;  // remaining
    QPushButton* Button1;
    QPushButton* Button2;

    std::function<void()> Po_zapisie;
    std::function<void(int id_bp)> Pokaz_druk_bp;

private:
    void pokaz(const Prowizja_karty& p);
    Platnosc_karta p_;
    Prowizja_karty prow_;
};
extern TRozlicz_nk* Rozlicz_nk;

class TDruk_nk : public TDruk_listy {
    Q_OBJECT
public:
    explicit TDruk_nk(QWidget* parent = nullptr);
    void Pokaz();   // all open payments, today to tomorrow, the dates off
    void Zmiana();  // either radio button: the dates on with "Drukuj za okres"

    QLabel* Label_od;
    QLabel* Label_do;
    QDateEdit* Datownik1;
    QDateEdit* Datownik2;

protected:
    std::function<report::Document(Stanowisko&)> Wydruk() override;
};
extern TDruk_nk* Druk_nk;
