#pragma once
// "Drukowanie listy rezerwacji" and the confirmation letter's dialog.
#include "core/ui/Okno_raportu.h"
#include "reservations/Druk_rezerwacji.h"

#include <functional>

class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The dialog of the reservation list printout (TDruk_re) and of the stay list printout
// (TDruk_pb): one dialog, its caption and its list apart.
class TDruk_re : public TOkno_raportu {
    Q_OBJECT
public:
    using Lista = std::function<report::Document(Stanowisko&, const Wybor_listy_rezerwacji&)>;
    explicit TDruk_re(QWidget* parent = nullptr);
    TDruk_re(const QString& nazwa, const QString& tytul, Lista lista, const QString& plik_pdf,
             QWidget* parent = nullptr);

    QRadioButton* RB1 = nullptr;  // "Drukuj wszystkie aktualne"
    QRadioButton* RB2 = nullptr;  // "Drukuj za okres"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QDateEdit* Datownik1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Drukuj"
    QPushButton* Button3 = nullptr;  // "&Podgląd"
    QPushButton* Button2 = nullptr;  // "&Zamknij"

    // The list's and the archive's "Drukuj": all current, today and tomorrow, shown.
    void Pokaz();
    void Zmiana();
    // Przygotuj_liste_rezerwacji in one unit of work; the document to print or preview.
    report::Document Przygotuj();
    void Button1Click();
    void Button3Click();

private:
    Lista lista_;
    QString plik_pdf_;
};

// What the confirmation says once when the logo file is missing or unreadable.
QString Komunikat_braku_logo(const QString& plik);
// The PDF of a confirmation: its number ("/" as "-") and the day it was printed.
QString Plik_potwierdzenia(const QString& caly_nr, const QString& dzis);

class TDruk_p_rez : public ui::Form {
    Q_OBJECT
public:
    explicit TDruk_p_rez(QWidget* parent = nullptr);

    QLabel *Label1, *Label2, *Label3, *Label4;
    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "&Drukuj"
    QPushButton* Button2;  // "&Zamknij"

    // Fills for the reservation (Tag = its key) and shows.
    void Pokaz(int id_rez);
    // Stores the remarks (committed), then prints the letter of the reservation in Tag.
    void Button1Click();

    QString Logo = QStringLiteral("logo.bmp");
    QString Katalog_pdf;

private:
    QString nr_;                   // the reservation's full number
    bool logo_zgloszony_ = false;  // the missing logo was reported

public:
    // Runs after a printout: the list rebuilt and back on the reservation.
    std::function<void(int id_rez)> Po_wydruku;
};

extern TDruk_re* Druk_re;
extern TDruk_p_rez* Druk_p_rez;
