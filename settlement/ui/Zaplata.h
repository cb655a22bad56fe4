#pragma once
// "Sposób rozliczenia": a settlement paid without a sales document; and "Wybór dokumentu": an
// existing sales document bound to a settled stay.
#include "platform/ui/Form.h"
#include "settlement/Zaplata.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TZaplata : public ui::Form {
    Q_OBJECT
public:
    explicit TZaplata(QWidget* parent = nullptr);

    QLabel* Label9 = nullptr;     // "Razem:" amount
    QLineEdit* Edit10 = nullptr;  // climate fee
    QLabel* Label2 = nullptr;     // "Do zapłaty:" or "Do zwrotu:"
    QLabel* Label1 = nullptr;     // the amount
    QCheckBox* CB1 = nullptr;     // "Płatność kartą nr:"
    QLineEdit* Edit1 = nullptr;   // card number
    QLabel* Label3 = nullptr;     // "Właściciel karty:"
    QComboBox* Wybor1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Zapisz"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // The document choice's "Bez dokumentu": the bill summed, the window filled and shown, then
    // the message of what to collect or give back.
    void Pokaz(const Wynik_rozliczenia_pobytow& w);
    // A payment is pending from Pokaz until it is saved or the window is closed; another is
    // refused meanwhile with a message that names the stays it is for.
    bool Zajety() const { return isVisible(); }
    void Sprawdz_wolny() const;
    // The stays of the pending payment, and in words.
    const std::vector<int>& Pobyty() const { return w_.pobyty; }
    QString Opis_pobytow() const { return w_.Opis_pobytow(); }
    void CB1Click();
    void Edit10Exit();
    void Button1Click();

    const Zaplata_rozliczenia& Model() const { return z_; }
    // After a KP or KW is booked: its print dialog.
    std::function<void(const QString& typ, int id_kasa)> Drukuj;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz();
    void karta(bool wlaczona);
    Wynik_rozliczenia_pobytow w_;
    Zaplata_rozliczenia z_;
};

class TWiazanie : public ui::Form {
    Q_OBJECT
public:
    explicit TWiazanie(QWidget* parent = nullptr);

    QComboBox* Wybor1 = nullptr;  // "Rodzaj dokumentu:"
    QLineEdit* Edit1 = nullptr;   // "Nr dokumentu:"
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

    // Tag 1 the stay list's stay (in Wybrany_pobyt), 2 the archive's (in Wybrany_pobyt_ar); shown
    // modal. However it closes, both values are 0 again.
    void Pokaz(int tag, int id_pb);
    void Button1Click();

    // The list of the Tag refreshed on the stay.
    std::function<void(int tag, int id_pb)> Po_zapisie;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int id_pb_ = 0;
};

extern TZaplata* Zaplata;
extern TWiazanie* Wiazanie;
