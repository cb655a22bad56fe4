#pragma once
// The fiscal print question "Drukowanie paragonu" and the periodic report dialog "Raport okresowy".
// Both hand their requests to the client of documents/Druk_paragon.h.
#include "platform/ui/Form.h"

class QDateEdit;
class QLabel;
class QPushButton;

// "Czy wydrukować paragon na drukarce fiskalnej ?": Rodzaj is the request kind (1 receipt,
// 2 invoice), Klucz the document it is asked for.
class TDruk_pa : public ui::Form {
    Q_OBJECT
public:
    explicit TDruk_pa(QWidget* parent = nullptr);

    // Sets the kind (also Rodzaj_zadania_fisk) and the document, and shows the question.
    void Otworz(int rodzaj, int id_dok);

    int Rodzaj = 1;
    int Klucz = 0;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&OK"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // Sends the document's unprinted lines; the dialog closes once the request is on its way,
    // and stays open with a message when there is nothing to send or nowhere to send it.
    void Button1Click();
    void Button2Click();

    // A question of its own for one document, deleted when it closes.
    bool Wlasne_pytanie = false;

protected:
    void closeEvent(QCloseEvent* e) override;
};
extern TDruk_pa* Druk_pa;

// The fiscal question for one saved document: the program's dialog when it is free or already
// asks about this document, else a dialog of its own, so each saved receipt keeps its question
// and its outcome. Null without the program's dialog (no fiscal printing set up).
TDruk_pa* Zapytaj_o_druk_fisk(int rodzaj, int id_dok);

// "Raport okresowy": two dates, a full or a summary report.
class TRap_okr : public ui::Form {
    Q_OBJECT
public:
    explicit TRap_okr(QWidget* parent = nullptr);

    // Both dates today, and shown.
    void Pokaz();

    QDateEdit* Datownik1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Pełny"
    QPushButton* Button2 = nullptr;  // "&Anuluj"
    QPushButton* Button3 = nullptr;  // "Podsu&mowanie"

    void Button1Click();
    void Button3Click();
    void Button2Click();
};
extern TRap_okr* Rap_okr;
