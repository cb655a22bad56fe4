#pragma once
// "Rejestr VAT" (TRejestr): a period, sales or purchases and the kinds of documents; the VAT
// register printed or previewed.
#include "core/ui/Okno_raportu.h"
#include "platform/report/Report.h"
#include "reports/Rejestr_vat.h"

#include <QDate>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

class TRejestr : public TOkno_raportu {
    Q_OBJECT
public:
    explicit TRejestr(QWidget* parent = nullptr);

    QDateEdit* Datownik1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QRadioButton* RB1 = nullptr;     // "Sprzedaż"
    QRadioButton* RB2 = nullptr;     // "Zakup"
    QCheckBox* CB1 = nullptr;        // "Faktury VAT"
    QCheckBox* CB2 = nullptr;        // "Paragony"
    QCheckBox* CB4 = nullptr;        // "Zwroty z paragonów"
    QLabel* Label3 = nullptr;        // "Po wystawieniu faktury z paragonu"
    QCheckBox* CB3 = nullptr;        // "Korekty faktur"
    QCheckBox* CB5 = nullptr;        // "Drukuj uwagi do dokumentów"
    QCheckBox* CB6 = nullptr;        // "Drukuj osobę wystawiającą"
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button2 = nullptr;  // "&Podgląd"
    QPushButton* Button3 = nullptr;  // "&Zamknij"

    // From the main menu: both days today, sales invoices; the returns and notes boxes as last used.
    void Pokaz(const QDate& dzis = QDate::currentDate());
    Opcje_rejestru_vat Opcje() const;
    // The register built in the window's area and laid out.
    report::Document Przygotuj_rejestr_vat();
    void Button1Click();
    void Button2Click();
    void RB2Click();
};

extern TRejestr* Rejestr;
