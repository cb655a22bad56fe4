#pragma once
// "Drukowanie faktury VAT" (TDruk_fa) and "Drukowanie faktury w Euro" (TEuro): the original and
// its copies on the default printer (a PDF file where none is set), or the preview.
#include "documents/Druk_faktura.h"
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// What the invoice printouts say once when the logo file is missing or unreadable.
QString Komunikat_braku_logo_faktury(const QString& plik);
// The logo file when it can be read; else none, and where the file belongs is said once per run.
QString Logo_faktury(const QString& plik);

// The copies dialog of an invoice printout: "Liczba egzemplarzy:" (1-6, 2 at first), OK and Cancel;
// Cancel closes the form, OK is the caller's to connect.
void Uloz_okno_egzemplarzy(ui::Form* f, QLabel*& etykieta, QSpinBox*& egzemplarze, QPushButton*& ok,
                           QPushButton*& anuluj);

class TDruk_fa : public ui::Form {
    Q_OBJECT
public:
    explicit TDruk_fa(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Liczba egzemplarzy:"
    QSpinBox* CSpinEdit1 = nullptr;  // 1 to 6
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // Shows the dialog for the invoice; egzemplarze 1 to 6 sets the number of copies (after a
    // save: 2 for a sales invoice, 1 for a purchase one), 0 leaves it from the last use.
    void Pokaz(int id_dok, int egzemplarze = 0);
    // The preview of the invoice, without the dialog (Tryb_wydruku 1 and OK).
    void Podglad_faktury(int id_dok);
    // Prints the invoice in Tag (Tryb_wydruku 0) or previews it (1, then set back to 0).
    void Button1Click();

    QString Logo = QStringLiteral("logo.bmp");
    QString Katalog_pdf;  // where the PDF goes without a printer; empty: the documents folder
    std::function<void(const report::Document&)> Podglad;  // tests replace the preview
};

class TEuro : public ui::Form {
    Q_OBJECT
public:
    explicit TEuro(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "Aktualny kurs Euro:"
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;  // "Liczba egzemplarzy:"
    QSpinBox* CSpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button3 = nullptr;  // "&Podgląd"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // For the sales invoice: its last rate in Edit1, selected, and the dialog shown.
    void Pokaz(int id_dok);
    // Leaving Edit1: the rate with four decimals.
    void Zmiana_kursu();
    void Button1Click();
    void Button3Click();
    // Stores the typed rate with the invoice (committed), then prints (0) or previews (1).
    void Drukuj_fakture_euro(int tryb);

    Kurs_euro_4 Kurs_euro = 0;  // the rate used last
    QString Logo = QStringLiteral("logo.bmp");
    QString Katalog_pdf;
    std::function<void(const report::Document&)> Podglad;
};

extern TDruk_fa* Druk_fa;
extern TEuro* Euro;
