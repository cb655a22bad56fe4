#pragma once
// The one delete confirmation of the list windows and the deletions behind it.
#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;

// One kind of row that the confirmation deletes: its code, the window caption and the question.
struct Rodzaj_usuwania {
    QString kod;
    QString tytul;
    QString pytanie;
};
const std::vector<Rodzaj_usuwania>& Rodzaje_usuwania();
const Rodzaj_usuwania* Znajdz_rodzaj_usuwania(const QString& kod);  // nullptr for an unknown code

// Deletes the row `id` of kind `kod` with everything that goes with it (stock reversal,
// lines, VAT summary, open items, cash and card rows; for "ZAW_TE"/"ZAW_BA" the charges of
// stay `pobyt` are gathered again for this workstation), all in one unit of work, then runs the
// list refresh registered for the kind. A failed statement rolls the whole deletion back, shows
// its message and aborts silently. False for an unknown code (nothing is done).
bool Usun(const QString& kod, int id, int pobyt = 0);

// Where the list windows leave the refresh the deletion of a kind runs ("BA": Odswiez_bar, ...).
void Zarejestruj_odswiezanie_po_usunieciu(const QString& kod, std::function<void()> odswiez);

class TUsuw : public QDialog {
    Q_OBJECT
public:
    explicit TUsuw(QWidget* parent = nullptr);

    // What a list window does: key, kind, for "ZAW_TE"/"ZAW_BA" the stay, caption and question
    // of the kind, "Nie" active, then shows the form without waiting.
    void Pokaz(const QString& kod, int id, int pobyt = 0);

    void Button1Click();  // "Tak"
    void Button2Click();  // "Nie"

    int Tag = 0;      // key of the row to delete
    QLabel* Label1;   // the question
    QLabel* Label2;   // kind code (not shown)
    QLabel* Label3;   // stay key for "ZAW_TE"/"ZAW_BA" (not shown)
    QPushButton* Button1;
    QPushButton* Button2;
};

extern TUsuw* Usuw;
