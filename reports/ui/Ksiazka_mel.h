#pragma once
// "Wydruk książki meldunkowej" (TKsm): the register book for a range of arrival days, printed or
// previewed.
#include "core/ui/Okno_raportu.h"
#include "platform/report/Report.h"

#include <QDate>

#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;

class TKsm : public TOkno_raportu {
    Q_OBJECT
public:
    explicit TKsm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "Od dnia:"
    QDateEdit* Datownik1 = nullptr;
    QLabel* Label2 = nullptr;  // "do dnia:"
    QDateEdit* Datownik2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button3 = nullptr;  // "&Podgląd"
    QPushButton* Button2 = nullptr;  // "&Zamknij"

    // From the main menu: both days today, a fresh work area, "&Drukuj" focused.
    void Pokaz(const QDate& dzis = QDate::currentDate());
    // The header row and the guests in one unit of work, laid out.
    report::Document Przygotuj_ksiazke_meldunkowa();
    void Button1Click();
    void Button3Click();
};

extern TKsm* Ksm;
