#pragma once
// "Wybierz rodzaj dokumentu do wystawienia" after a settlement: the invoice or the receipt made
// from the bill in its own window, without a sales document, or at the company's cost.
#include "platform/ui/Form.h"
#include "settlement/Rozliczenie.h"

#include <functional>

class QPushButton;

class TPyt_wiele : public ui::Form {
    Q_OBJECT
public:
    explicit TPyt_wiele(QWidget* parent = nullptr);

    QPushButton* Button1 = nullptr;  // "Faktura VAT"
    QPushButton* Button2 = nullptr;  // "Paragon"
    QPushButton* Button3 = nullptr;  // "Bez dokumentu (tylko dokument kasowy)"
    QPushButton* Button4 = nullptr;  // "Na "koszt firmy""

    // A saved settlement: Tag 1 one stay, 2 several. Closed without a choice, the settlement is
    // undone.
    void Pokaz(const Wynik_rozliczenia_pobytow& w);
    // A settlement waits here from Pokaz until its document is chosen or the window is closed.
    bool Zajety() const { return isVisible(); }
    // Every start of another settlement calls it first: while one waits, the next is refused with
    // a message that names the waiting stays, and the waiting one stays as it is.
    void Sprawdz_wolny() const;
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // The settlement waiting for its document.
    Wynik_rozliczenia_pobytow Rozliczenie;
    // The payment window of a settlement without a sales document; unset, "Bez dokumentu" does
    // nothing.
    std::function<void(const Wynik_rozliczenia_pobytow&)> Bez_dokumentu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void zamknij();
    bool wybrano_ = false;
};

extern TPyt_wiele* Pyt_wiele;
