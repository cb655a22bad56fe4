#pragma once
// "Należności" and "Zobowiązania": the twin lists of open items with their settle dialogs
// ("Rozliczenie należności", "Rozliczenie zobowiązania") and print dialogs ("Drukowanie listy
// należności", "Drukowanie listy zobowiązań").
#include "cash/Naleznosci.h"
#include "cash/ui/Druk_listy.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Lista.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TRozlicz_zaleglosc;
class TDruk_zaleglosci;

// One of the twin lists; typ_nz 'N' receivables, 'Z' payables.
class TLista_zaleglosci : public TLista {
    Q_OBJECT
public:
    explicit TLista_zaleglosci(const QString& typ_nz, QWidget* parent = nullptr);

    void Odswiez() override;
    // The main menu's way in: days overdue recomputed, all items, refreshed, shown.
    void Otworz_z_menu();

    QToolButton* Rozliczenie = Przycisk("Rozliczenie");
    QToolButton* Drukowanie = Przycisk("Drukowanie");
    QToolButton* Wszystkie = Przycisk("Wszystkie");
    QToolButton* Po_terminie = Przycisk("Po_terminie");

    void RozliczenieClick();  // settle the current item (nothing on an empty list)
    void DrukowanieClick();
    void WszystkieClick();
    void Po_terminieClick();

    bool Przeterminowane() const { return przeterminowane_; }
    const QString& Typ() const { return typ_nz_; }

    TRozlicz_zaleglosc* Rozliczanie = nullptr;
    TDruk_zaleglosci* Druk = nullptr;

private:
    void ustaw_widok(bool przeterminowane);
    QString typ_nz_;
    bool przeterminowane_ = false;
};

class TNalez : public TLista_zaleglosci {
    Q_OBJECT
public:
    explicit TNalez(QWidget* parent = nullptr) : TLista_zaleglosci(QStringLiteral("N"), parent) {}
};
class TZobow : public TLista_zaleglosci {
    Q_OBJECT
public:
    explicit TZobow(QWidget* parent = nullptr) : TLista_zaleglosci(QStringLiteral("Z"), parent) {}
};
extern TNalez* Nalez;
extern TZobow* Zobow;
void Odswiez_naleznosci();
void Odswiez_zobowiazania();

// Where a settlement's cash or bank document goes for printing (the cash print dialogs).
extern std::function<void(const QString& typ, int id_kasa)> Pokaz_druk_rozliczenia;

// The settle dialog of one item; it keeps the item it was opened for.
class TRozlicz_zaleglosc : public QDialog {
    Q_OBJECT
public:
    TRozlicz_zaleglosc(const QString& typ_nz, QWidget* parent = nullptr);

    // Fills every control from the item and shows the dialog.
    void Pokaz(const Pozycja_zaleglosci& p, const QStringList& osoby);
    void Zmiana();        // "Zapłacono:" left: cut, capped, the rest shown
    void Zmiana_ft();     // payment form changed: the card number field
    void Button1Click();  // "&Zapisz"

    int Pozycja() const { return p_.id_nz; }
    // What the dialog shows as due (fixed for its life).
    Kwota Do_zaplaty() const { return p_.wart_zal; }

    QLabel* Naglowek;
    QLabel* Linia2;
    QDateEdit* Datownik1;
    QLabel* Label_do_zaplaty;
    QLineEdit* Edit1;  // "Zapłacono:"
    QLabel* Label_pozostaje;
    QComboBox* Wybor1;  // payment form
    QLabel* Label_karta = nullptr;
    QLineEdit* Edit2 = nullptr;  // card number (receivables only)
    QComboBox* Wybor2;           // "Wpłacił:" / "Pobrał:"
    QPushButton* Button1;
    QPushButton* Button2;

    // After a successful save (the list's refresh).
    std::function<void()> Po_zapisie;

private:
    QString typ_nz_;
    Pozycja_zaleglosci p_;
};
extern TRozlicz_zaleglosc *Rozlicz_n, *Rozlicz_z;

// The print dialog of a list: all or overdue items, printed or previewed; stays open.
class TDruk_zaleglosci : public TDruk_listy {
    Q_OBJECT
public:
    TDruk_zaleglosci(const QString& typ_nz, QWidget* parent = nullptr);
    void Pokaz(bool przeterminowane);

protected:
    std::function<report::Document(Stanowisko&)> Wydruk() override;

private:
    QString typ_nz_;
};
extern TDruk_zaleglosci *Druk_na, *Druk_zb;
