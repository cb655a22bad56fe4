#pragma once
// "Wyżywienie": the board planner of one booking, a week at a time, over wyzywienie::Planer.
// Closing always stores the shown week and has the opener recompute its costs.
#include "platform/ui/Form.h"
#include "reservations/Wyzywienie.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The window that opens the planner: the reservation and stay dialogs and the split windows.
class Odbiorca_wyzywienia {
public:
    virtual ~Odbiorca_wyzywienia() = default;
    // Persons as the dialog's " Il.doros. " and " Il.dzieci " stand now, for the fill.
    virtual int Dorosli() const { return 0; }
    virtual int Dzieci() const { return 0; }
    // The opener's cost recomputation: a dialog's Zmiana_spos; a split window both sides' costs.
    virtual void Zmiana_kosztow() = 0;
    // The opener's work area, whose plan the planner edits.
    virtual QString Obszar() const { return {}; }
};

class TZawart_wyz : public ui::Form {
    Q_OBJECT
public:
    explicit TZawart_wyz(QWidget* parent = nullptr);

    // Opens the plan of a booking in the opener's work area, or opens it anew while shown (the
    // shown week is stored first, into the plan it was read from).
    // Tag 1-4 one booking: the rows are made to cover the period; 5 the part that stays and 6 the
    // new part of a split (Button5's Tag: 1 reservation, 2 stay split window).
    void Otworz(Odbiorca_wyzywienia* odbiorca, int tag, const QString& pierwszy, const QString& ostatni,
                const QString& tytul, const QString& tytul_wylicz, int tag_ok = 0);

    wyzywienie::Planer& Model() { return planer_; }
    const QString& Obszar() const { return obszar_; }
    // The opener closing: the planner of its area is hidden, nothing stored (its area is freed).
    void Porzuc(const Odbiorca_wyzywienia* odbiorca);

    // CSpinEdit11 ... CSpinEdit80: day d (1-7), meal n (1-5), number 10d + 2n - 1 whole, 10d + 2n half.
    QSpinBox* CSpinEdit(int numer) const;

    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    std::array<QLabel*, wyzywienie::kDni> Daty{};
    std::array<QLabel*, wyzywienie::kDni> Nazwy_dni{};
    std::array<QCheckBox*, wyzywienie::kPosilkow> CB{};
    QPushButton* Button1 = nullptr;  // fill from the persons
    QPushButton* Button2 = nullptr;  // "&Czyść"
    QPushButton* Button3 = nullptr;  // "&Poprzedni tydzień"
    QPushButton* Button4 = nullptr;  // "&Następny tydzień"
    QPushButton* Button5 = nullptr;  // "&OK"
    int Tag_button5 = 0;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz();
    void zmiana_spinu(int indeks, int wartosc);

    wyzywienie::Planer planer_;
    Odbiorca_wyzywienia* odbiorca_ = nullptr;
    QString obszar_;
    std::array<QSpinBox*, wyzywienie::kDni * wyzywienie::kIlosci> spiny_{};
    bool pokazuje_ = false;  // widgets being filled from the model
};

extern TZawart_wyz* Zawart_wyz;
