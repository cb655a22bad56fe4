#pragma once
// "Drukowanie paragonu": the receipt on the ordinary printer, one page set, no preview.
#include "documents/Druk_paragon_n.h"
#include "platform/ui/Form.h"

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

class TDruk_pa_n : public ui::Form {
    Q_OBJECT
public:
    explicit TDruk_pa_n(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Czy wydrukować paragon"
    QLabel* Label2 = nullptr;        // "na zwykłej drukarce ?"
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // Asks about the receipt (kept in Tag); potem runs once the dialog has closed, so that a window
    // that follows it never stands beside it.
    void Pokaz(int id_dok, std::function<void()> potem = {});
    // Prints the receipt once on the default printer (a PDF file where none is set), then closes.
    void Button1Click();

    QString Katalog_pdf;

protected:
    void hideEvent(QHideEvent* e) override;

private:
    std::vector<std::function<void()>> potem_;
};

extern TDruk_pa_n* Druk_pa_n;
