#pragma once
// "Informacja o wyżywieniu": one booking's plan read-only (Tag 1), or the kitchen report of all
// stays and reservations that are not archived (Tag 2); and the daily meal printout.
#include "platform/ui/Form.h"
#include "reservations/Informacja_wyzywienie.h"

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TInfo_wyz : public ui::Form {
    Q_OBJECT
public:
    explicit TInfo_wyz(QWidget* parent = nullptr);

    // Booking mode: the plan the opener's work area holds now.
    void Otworz_rezerwacje(const QString& obszar, const QString& pierwszy, const QString& ostatni,
                           const QString& tytul);
    // Kitchen mode on the week of today.
    void Otworz_kuchnie();

    const wyzywienie::Informacja& Model() const { return info_; }
    // The opener of booking mode closing: the window on its area closes with it.
    void Porzuc(const QString& obszar);
    // Edit11 ... Edit80, numbered as the planner's spins.
    QLineEdit* Edit(int numer) const;

    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QLabel*, wyzywienie::kDni> Daty{};
    std::array<QLabel*, wyzywienie::kDni> Nazwy_dni{};
    std::array<QCheckBox*, wyzywienie::kPosilkow> CB{};
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button3 = nullptr;  // "&Poprzedni tydzień"
    QPushButton* Button4 = nullptr;  // "&Następny tydzień"
    QPushButton* Button5 = nullptr;  // "&OK"

    void Button1Click();
    void Button3Click();
    void Button4Click();

private:
    void pokaz();

    wyzywienie::Informacja info_;
    QString obszar_;  // the opener's work area (booking mode)
    std::array<QLineEdit*, wyzywienie::kDni * wyzywienie::kIlosci> pola_{};
};

// "Drukowanie raportu wyżywienia": one day's kitchen totals straight to the default printer.
class TDruk_wyz : public ui::Form {
    Q_OBJECT
public:
    explicit TDruk_wyz(QWidget* parent = nullptr);
    QDateEdit* Datownik1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Wykonaj"
    QString Katalog_pdf;             // where a PDF goes when no printer is set (empty: documents)
    void Button1Click();
};

// Prints the day's report on the default printer; where none is set, into a PDF file in
// `katalog_pdf`. Returns the message to show (where the PDF went), empty when the printer took it.
QString Drukuj_raport_wyzywienia(Stanowisko& st, const QString& data, const QString& katalog_pdf = {});

extern TInfo_wyz* Info_wyz;
extern TDruk_wyz* Druk_wyz;
