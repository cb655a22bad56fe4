#pragma once
// "Raport z kasy i konta bankowego": the period dialog, the state window of the till and the bank
// account, and from it the cash report's preview.
#include "cash/Stan_kasy.h"
#include "core/Obszar_pracy.h"

#include <QDialog>

#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;
class TSt;

class TSt_k_b : public QDialog {
    Q_OBJECT
public:
    explicit TSt_k_b(QWidget* parent = nullptr);
    void Pokaz();         // the main menu's way in: both dates today
    void Button1Click();  // "&OK": the state computed, TSt shown, this closed

    QDateEdit* Datownik1;
    QDateEdit* Datownik2;
    QPushButton* Button1;
    QPushButton* Button2;
    TSt* Stan = nullptr;
};
extern TSt_k_b* St_k_b;

class TSt : public QDialog {
    Q_OBJECT
public:
    explicit TSt(QWidget* parent = nullptr);
    void Pokaz(const QString& od, const QString& do_, const Stan_kasy_konta& s);
    // "&Raport kasowy": the lines of the period this window's states were computed for, whatever the
    // period dialog shows now.
    void Button2Click();

    QLabel *Label5, *Label7, *Label9;   // KASA: previous, balance, final
    QLabel *Label6, *Label8, *Label10;  // BANK
    QPushButton* Button1;               // "&Zamknij"
    QPushButton* Button2;               // "&Raport kasowy"
    TSt_k_b* Okres = nullptr;

    const Stan_kasy_konta& Stan() const { return stan_; }
    std::function<void(const report::Document&)> Podglad;

private:
    Stan_kasy_konta stan_;
    QString okres_od_, okres_do_;
    Obszar_okna obszar_;
};
extern TSt* St;
