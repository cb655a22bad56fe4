#pragma once
// "Raport według pracowników" (TRap_prac): an employee (or everyone) and a period of days and
// hours; the cash report of that employee's KP and KW documents, previewed.
#include "core/ui/Okno_raportu.h"
#include "platform/report/Report.h"

#include <QDate>

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TRap_prac : public TOkno_raportu {
    Q_OBJECT
public:
    explicit TRap_prac(QWidget* parent = nullptr);

    QComboBox* Wybor1 = nullptr;  // "Dla:": "Wszyscy", then the users by name (their codes as data)
    QDateEdit* Datownik1 = nullptr;
    QLineEdit* Godzinownik1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QLineEdit* Godzinownik2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // From the main menu: today 00:00 to today 23:59, the users read again and none chosen.
    void Pokaz(const QDate& dzis = QDate::currentDate());
    void Button1Click();
};

extern TRap_prac* Rap_prac;
