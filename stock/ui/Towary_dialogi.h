#pragma once
// The dialogs of the goods and services lists: add and edit (TDodawanie_tw, TEdytowanie_tw,
// TDodawanie_us, TEdytowanie_us), delete, information and filter; each once per kind.
#include "platform/ui/Form.h"
#include "stock/Towary.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TLista_artykulow;

// The add and edit dialogs: prices come from the price calculator, the group from the group
// picker. The dialog keeps the article and group it was opened for.
class TDialog_artykulu : public ui::Form {
    Q_OBJECT
public:
    TDialog_artykulu(Rodzaj_artykulu rodzaj, bool edycja, QWidget* parent = nullptr);

    // "Nowy towar": empty fields, "szt.", no group, zero prices at "22,00"; the calculator reset.
    void Pokaz_nowy();
    // "Edytuj": the list's current row, its prices into the calculator; `odczyt`: what the save
    // is booked against, read before the row.
    void Pokaz_wiersz(const TLista_artykulow& lista, Odczyt_formularza odczyt = {});

    void Button1Click();  // "&Zapisz"
    void Button3Click();  // "Kalkulacja cen"
    void Button4Click();  // "..." (group)

    // The calculator's "&OK" and the group picker write here.
    void Wpisz_ceny(const QString& netto, const QString& brutto, const QString& vat);
    void Wpisz_grupe(int id_gr, const QString& nazwa);

    QLineEdit* Edit1;                // code, upper case
    QLineEdit* Edit2;                // name
    QLineEdit* Edit3;                // "PKWiU / SWW:"
    QLineEdit* Edit4;                // "Jednostka miary:"
    QLineEdit* Edit5;                // "Grupa:", read-only
    QPushButton* Button4;            // "..."
    QPushButton* Button3;            // "Kalkulacja cen"
    QLineEdit* Edit6;                // "Netto:", read-only
    QLineEdit* Edit7;                // "Brutto:", read-only
    QLineEdit* Edit8;                // "VAT:", read-only
    QLineEdit* Edit9;                // "Uwagi:"
    QCheckBox* CheckBox1 = nullptr;  // "Połącz" (services)
    QPushButton* Button1;            // "&Zapisz"
    QPushButton* Button2;            // "&Anuluj"

    int Grupa() const { return grupa_; }
    int Artykul() const { return artykul_; }

private:
    int tryb() const;  // calculator and group picker mode: 1 new good ... 4 edited service
    Rodzaj_artykulu rodzaj_;
    bool edycja_;
    int artykul_ = 0;
    Odczyt_formularza odczyt_;
    int grupa_ = 0;
};

class TUsuwanie_artykulu : public ui::Form {
    Q_OBJECT
public:
    TUsuwanie_artykulu(Rodzaj_artykulu rodzaj, QWidget* parent = nullptr);
    void Pokaz(int id_tw);
    void Button1Click();  // "&Tak"
    QPushButton* Button1;
    QPushButton* Button2;  // "&Nie"

private:
    Rodzaj_artykulu rodzaj_;
    int artykul_ = 0;
};

class TInformowanie_artykulu : public ui::Form {
    Q_OBJECT
public:
    TInformowanie_artykulu(Rodzaj_artykulu rodzaj, QWidget* parent = nullptr);
    void Pokaz_wiersz(const TLista_artykulow& lista);
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9;
    QCheckBox* CheckBox1 = nullptr;
    QPushButton* Button1;  // "&OK"
};

class TFiltrowanie_artykulow : public ui::Form {
    Q_OBJECT
public:
    TFiltrowanie_artykulow(Rodzaj_artykulu rodzaj, QWidget* parent = nullptr);
    // The list's "Filtruj": goods get the stock choice refilled and set to "Dodatnie".
    void Pokaz();
    void Button1Click();  // "&OK"
    void Button3Click();  // "..." (group)
    Ustawienia_filtru_towarow Ustawienia() const;

    QCheckBox* CheckBox1;  // "Grupa:"
    QLineEdit* Edit1;      // group name, read-only
    QPushButton* Button3;
    QCheckBox* CheckBox2 = nullptr;  // "Stanów magaz.:" (goods)
    QComboBox* Wybor1 = nullptr;
    QCheckBox* CheckBox3;  // "Dowolnie:"
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    Rodzaj_artykulu rodzaj_;
};

extern TDialog_artykulu *Dodawanie_tw, *Edytowanie_tw, *Dodawanie_us, *Edytowanie_us;
extern TUsuwanie_artykulu *Usuwanie_tw, *Usuwanie_us;
extern TInformowanie_artykulu *Informowanie_tw, *Informowanie_us;
extern TFiltrowanie_artykulow *Filtrowanie_tw, *Filtrowanie_us;

// Joins the dialogs to the price calculator and the group picker (once all exist).
void Polacz_okna_towarow();
