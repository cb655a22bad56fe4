#pragma once
// Correcting invoices: the lists "Korekty faktur VAT sprzedaży" (TKor_fs) and "Korekty faktur VAT
// zakupu" (TKor_fz), the add, edit and information dialogs of both kinds (one form class), the
// contents window with before and change columns (TZawart_kor), the line dialog (TKorekta) and
// the print dialog (TDruk_fa_kor). A dialog keeps its correction's work rows in a work area of its
// own; the contents window and the line dialog work in the opener's area.
#include "core/Dokumenty.h"
#include "core/Obszar_pracy.h"
#include "core/ui/Formularz_dokumentu.h"
#include "core/ui/Lista.h"
#include "corrections/Druk_korekty.h"
#include "corrections/Korekty.h"
#include "platform/ui/Form.h"

#include <functional>
#include <map>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

extern int Wybrana_korekta_fs, Wybrana_korekta_fz;

class TKor_fs : public TLista {
    Q_OBJECT
public:
    explicit TKor_fs(QWidget* parent = nullptr) : TKor_fs(Typ_kfs, parent) {}
    void Odswiez() override;  // the corrections of the kind of Rok_dokumentow

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Platnosci = Przycisk("Platnosci");
    QToolButton* Drukuj = Przycisk("Drukuj");
    QToolButton* Podgladaj = Przycisk("Podgladaj");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void PlatnosciClick();
    void FiltrujClick();
    void DrukujClick();
    void PodgladajClick();

    const QString& Typ() const { return typ_; }

protected:
    TKor_fs(const QString& typ, QWidget* parent);

private:
    QString typ_;
};

class TKor_fz : public TKor_fs {
    Q_OBJECT
public:
    explicit TKor_fz(QWidget* parent = nullptr) : TKor_fs(Typ_kfz, parent) {}
};

extern TKor_fs* Kor_fs;
extern TKor_fz* Kor_fz;
void Odswiez_korekty_fs();
void Odswiez_korekty_fz();

// ---------------------------------------------------------------- contents and line dialog

class TZawart_kor : public ui::Form {
    Q_OBJECT
public:
    explicit TZawart_kor(QWidget* parent = nullptr);

    QTableWidget* DBGrid1 = nullptr;
    QLabel* Suma[3][3] = {};         // [before, change, after][net, VAT, gross]
    QPushButton* Button1 = nullptr;  // "&OK"

    // Opens on the work rows of `obszar`: Tag 1, 2, 4, 5 edit and hand the totals back on close
    // to `odbiorca`; 3 and 6 only show.
    void Otworz(int tag, const QString& tytul, const QString& obszar, int sposob,
                std::function<void(const Sumy_korekty&)> odbiorca);
    // Re-reads the lines and the totals.
    void Odswiez_zawartosc_kor();
    // Double click: the line dialog for the current row (nothing in Tags 3 and 6).
    void Koryguj();
    const QString& Obszar() const { return obszar_; }
    int Sposob() const { return sposob_; }
    const std::vector<Linia_korekty>& Linie() const { return linie_; }
    const Sumy_korekty& Sumy() const { return sumy_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QString obszar_;
    int sposob_ = 1;
    std::vector<Linia_korekty> linie_;
    Sumy_korekty sumy_{};
    std::function<void(const Sumy_korekty&)> odbiorca_;
};

class TKorekta : public ui::Form {
    Q_OBJECT
public:
    explicit TKorekta(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // the article
    QLabel* Przed[6] = {};           // quantity, unit, price, VAT, discount, value before
    QLineEdit* Edit1 = nullptr;      // quantity change
    QLabel* Label17 = nullptr;       // price change
    QLabel* Label18 = nullptr;       // value change
    QLineEdit* Edit2 = nullptr;      // quantity after
    QLabel* Label19 = nullptr;       // unit
    QLineEdit* Edit3 = nullptr;      // price after
    QComboBox* Wybor1 = nullptr;     // VAT code after
    QLineEdit* Edit4 = nullptr;      // discount after
    QLabel* Label20 = nullptr;       // value after
    QLabel* Cena = nullptr;          // "Cena netto" or "Cena brutto"
    QPushButton* Button1 = nullptr;  // "&Zapisz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    Pozycja_korekty Korygowana_pozycja;

    // Opens on a line of the work area; the same line again comes up as it stands, another one is
    // refused while something typed for this one is neither saved nor cancelled.
    void Pokaz(const Linia_korekty& l, int sposob, const QString& obszar);
    // Something typed for the line (left or still in its field) and neither saved nor cancelled.
    bool Niezapisana() const;
    // Refuses, naming the line, while it is; "zanim" ends the message ("zanim zapiszesz korektę").
    void Sprawdz_wolny(const QString& zanim) const;
    const QString& Obszar() const { return obszar_; }
    void Zmiana_ilosc_2();
    void Zmiana_ilosc_3();
    void Zmiana_wart_j_3();
    void Zmiana_kod_vat_3();
    void Zmiana_upust_p_3();
    void Button1Click();
    // Fills the fields from the model.
    void Pokaz_pozycje();

    std::function<void()> Po_zapisie;

private:
    QStringList teksty() const;
    // The fields typed into and not left yet, taken as on leaving them, in tab order.
    void przyjmij_pola();

    QString obszar_;
    Linia_korekty wczytana_;             // the line as the dialog opened on it
    QStringList pokazane_;               // the fields as the dialog last filled them
    std::map<QString, QString> stawki_;  // what the VAT box shows for each code
};

// The refusal while the line dialog holds a line typed and not saved.
QString Tekst_pozycji_w_toku(const Linia_korekty& l, const QString& zanim);

extern TZawart_kor* Zawart_kor;
extern TKorekta* Korekta;

// ---------------------------------------------------------------- the correction dialogs

class TFormularz_kor : public TFormularz_dokumentu {
    Q_OBJECT
public:
    enum Tryb { Nowa, Edycja, Informacja };
    TFormularz_kor(const QString& typ, Tryb tryb, QWidget* parent = nullptr);

    QLineEdit* Edit8 = nullptr;      // number
    QDateEdit* Datownik1 = nullptr;  // correction date
    QLabel* Label24 = nullptr;       // invoice number
    QLabel* Label26 = nullptr;       // invoice date
    QLineEdit* Edit1 = nullptr;      // company
    QDateEdit* Datownik2 = nullptr;  // payment date
    QComboBox* Wybor1 = nullptr;     // payment form, from the list only
    QLabel* Suma[3][3] = {};         // [before, change, after][net, VAT, gross]
    QLabel* Label12 = nullptr;       // "Do zapłaty:" / "Do zwrotu:"
    QLabel* Label20 = nullptr;       // amount due
    QLineEdit* Edit6 = nullptr;      // paid
    QLabel* Label21 = nullptr;       // remaining
    QLabel* Label4 = nullptr;        // "Nr karty:" / "Nr kor. dost.:"
    QLineEdit* Edit9 = nullptr;
    QComboBox* Wybor2 = nullptr;        // "Odbiera:" / "Wystawił:"
    QLineEdit* Edit7 = nullptr;         // notes
    QPushButton* Button4 = nullptr;     // "Korekta"
    QPushButton* Button1 = nullptr;     // "&Zapisz" ("&OK" in the information view)
    QPushButton* Button2 = nullptr;     // "&Anuluj"
    QPushButton* Kalkulator = nullptr;  // the add and edit dialogs only

    // A new correction: the number proposed and held, the fields emptied, the invoice list shown
    // as a picker; the dialog shows when an invoice is picked (Wybrana_faktura).
    void Przygotuj();
    void Wybrana_faktura(int id_faktury);
    void Pokaz_edycje(int id_dok);
    void Pokaz_informacje(int id_dok);

    void Button4Click();  // the contents window
    void Button1Click();  // save
    void Zmiana_ft();     // payment form
    void Zmiana();        // leaving the paid field
    void Zmiana_nr();     // leaving the number
    // The contents window closed: its totals and the payment block.
    void Zamknieta_zawartosc(const Sumy_korekty& s);
    // The correction's lines have their own contents window (TZawart_kor), which hands back the
    // three rows of totals above; the document editor's hand-back never comes here.
    void Zamknieta_zawartosc(int, Kwota, Kwota) override {}

    const QString& Typ() const { return typ_; }
    const Platnosc_korekty& Platnosc() const { return platnosc_; }
    int Tag_zawartosci() const override;

    // Opens the invoice list of the kind as a picker (Tag 1), set when the windows are joined.
    std::function<void()> Pokaz_faktury;
    // After a save: the list stands on the correction, the print dialog shows.
    std::function<void(int id_dok)> Po_zapisie;

protected:
    void closeEvent(QCloseEvent* e) override;

    QString Numer_dokumentu() const override;
    // The save prices the correction from its lines itself.
    std::optional<Sumy_linii> Sumy_z_linii() override { return std::nullopt; }

private:
    void pokaz_sumy();
    void pokaz_platnosc();
    Korekta_do_zapisu dane() const;

    QString typ_;
    Tryb tryb_;
    int id_faktury_ = 0, id_dok_ = 0, sposob_ = 1;
    Odczyt_formularza odczyt_;  // an edit: what the form read of the correction
    Sumy_korekty sumy_{};
    Platnosc_korekty platnosc_;
};

extern TFormularz_kor *Dodawanie_kfs, *Edytowanie_kfs, *Informowanie_kfs;
extern TFormularz_kor *Dodawanie_kfz, *Edytowanie_kfz, *Informowanie_kfz;
void Info_korekta_fs(int id_dok);
void Info_korekta_fz(int id_dok);

// ---------------------------------------------------------------- printout

class TDruk_fa_kor : public ui::Form {
    Q_OBJECT
public:
    explicit TDruk_fa_kor(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Liczba egzemplarzy:"
    QSpinBox* CSpinEdit1 = nullptr;  // 1 to 6
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // Shows the dialog for the correction; egzemplarze 1 to 6 sets the copies, 0 keeps them.
    void Pokaz(int id_dok, int egzemplarze = 0);
    void Podglad_korekty(int id_dok);
    void Button1Click();

    QString Logo = QStringLiteral("logo.bmp");
    QString Katalog_pdf;
    std::function<void(const report::Document&)> Podglad;   // tests replace the preview
    std::function<void(const report::Document&)> Drukarka;  // tests replace the printer
};
extern TDruk_fa_kor* Druk_fa_kor;

// Joins the windows: lists to the main menu, the invoice lists' pick, the contents hand-back.
void Polacz_okna_korekt();
