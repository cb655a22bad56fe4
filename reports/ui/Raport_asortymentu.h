#pragma once
// "Sprzedaż / zakup wg asortymentu" (TAsortyment): a period of days and hours, sales or
// purchases, goods and services and a group; the report printed or previewed.
#include "core/ui/Okno_raportu.h"
#include "platform/report/Report.h"
#include "reports/Raport_asortymentu.h"

#include <QDate>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TAsortyment : public TOkno_raportu {
    Q_OBJECT
public:
    explicit TAsortyment(QWidget* parent = nullptr);

    QDateEdit* Datownik1 = nullptr;
    QLineEdit* Godzinownik1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QLineEdit* Godzinownik2 = nullptr;
    QRadioButton* RB1 = nullptr;     // "Sprzedaż"
    QRadioButton* RB2 = nullptr;     // "Zakup"
    QCheckBox* CB1 = nullptr;        // "Towary"
    QCheckBox* CB2 = nullptr;        // "Usługi"
    QComboBox* Wybor1 = nullptr;     // "Wszystkie" or a group; takes typed text
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button2 = nullptr;  // "&Podgląd"
    QPushButton* Button3 = nullptr;  // "&Zamknij"

    // From the main menu: today 00:00 to today 23:59, sales of goods and services of every group.
    void Pokaz(const QDate& dzis = QDate::currentDate());
    Opcje_asortymentu Opcje() const;
    report::Document Przygotuj_raport_asort();
    void Button1Click();
    void Button2Click();
};

extern TAsortyment* Asortyment;
