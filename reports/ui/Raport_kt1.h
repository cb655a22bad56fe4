#pragma once
// "Sprawozdanie KT-1 dla GUS-u" (TKt1): a year and a month, the previews of the two pages, the
// printout of both (each computed right before it is printed) and the blank form.
#include "core/ui/Okno_raportu.h"
#include "platform/report/Report.h"

#include <QDate>

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

class TKt1 : public TOkno_raportu {
    Q_OBJECT
public:
    explicit TKt1(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Rok:"
    QSpinBox* CSpinEdit1 = nullptr;  // 2001 to the current year
    QLabel* Label2 = nullptr;        // "Miesiąc:"
    QComboBox* Wybor1 = nullptr;     // the twelve month names, chosen from the list only
    QPushButton* Button2 = nullptr;  // "&Podgląd str.1"
    QPushButton* Button4 = nullptr;  // "P&odgląd str.2"
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button5 = nullptr;  // "Drukuj &czysty"
    QPushButton* Button3 = nullptr;  // "&Zamknij"
    QFrame* Panel1 = nullptr;        // the busy panel

    // From the main menu: the year and month of `dzis`, a fresh work area, shown.
    void Pokaz(const QDate& dzis = QDate::currentDate());
    int Rok() const;
    int Miesiac() const;  // 1-12, 0 for no choice

    void Button2Click();
    void Button4Click();
    void Button1Click();
    void Button5Click();

private:
    report::Document strona_1();
    report::Document strona_2();
};

extern TKt1* Kt1;
