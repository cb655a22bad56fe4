#pragma once
// "Raport opłaty klimatycznej" (TRap_klimat): a period and the climate fee of the stays that
// arrived in it, per tariff and in total, on screen only.
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

class TRap_klimat : public QDialog {
    Q_OBJECT
public:
    explicit TRap_klimat(QWidget* parent = nullptr);

    QDateEdit* Datownik1 = nullptr;  // "Okres od"
    QDateEdit* Datownik2 = nullptr;  // "do"
    QPushButton* Button1 = nullptr;  // "&Oblicz"
    QPushButton* Button2 = nullptr;  // "&Zamknij"
    QLabel* Label7 = nullptr;        // tariff 1
    QLabel* Label8 = nullptr;        // tariff 2
    QLabel* Label9 = nullptr;        // tariff 3
    QLabel* Label10 = nullptr;       // "Razem:"

    // From the main menu: both days today, the amounts "0,00", shown.
    void Pokaz();
    void Button1Click();
};

extern TRap_klimat* Rap_klimat;
