#pragma once
// "Rozliczenie pobytu" (one stay) and "Rozliczanie wielu pobytów" (several stays) over the models
// of settlement/Rozliczenie.h: the stays they settle are their own, and each hands its result
// to the document choice.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "platform/ui/Form.h"
#include "settlement/Rozliczenie.h"

#include <functional>

// A stay whose settlement waits in a document's or payment's window is not settled again beside it.
inline const QString Rozliczenie_czeka_w_oknie = QStringLiteral(
    "Rozliczenie %1 czeka na zapis w oknie „%2”.\nZapisz je albo zamknij to okno (rozliczenie nie "
    "zostanie wtedy zapisane), zanim rozliczysz pobyt ponownie.");

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

class TRozliczanie : public ui::Form {
    Q_OBJECT
public:
    explicit TRozliczanie(QWidget* parent = nullptr);

    QDateEdit* Datownik1 = nullptr;  // "Od"
    QDateEdit* Datownik2 = nullptr;  // "do"
    QLineEdit* Edit11 = nullptr;     // "Wynajmował"
    QLineEdit* Edit9 = nullptr;      // advance
    QListWidget* Lista1 = nullptr;   // rooms
    QLabel* Label13 = nullptr;       // price group
    QLineEdit* Edit12 = nullptr;     // current room
    QToolButton* Poprzedni = nullptr;
    QToolButton* Nastepny = nullptr;
    QLabel* Etykiety[8] = {};        // "1." ... "8."
    QLineEdit* Osoby[8] = {};        // Edit1 ... Edit8
    QLineEdit* Oplaty[8] = {};       // Edit15 ... Edit22
    QLineEdit* Edit14 = nullptr;     // climate fee of the stay
    QSpinBox* CSpinEdit2 = nullptr;  // adults
    QSpinBox* CSpinEdit3 = nullptr;  // children
    QComboBox* Wybor2 = nullptr;     // method
    QLineEdit* Edit23 = nullptr;     // price
    QLabel* Label10 = nullptr;       // "zł  brutto"
    QPlainTextEdit* Memo1 = nullptr;
    QLineEdit* Edit10 = nullptr;      // "Koszt pobytu"
    QPushButton* Button10 = nullptr;  // "Zawartość"
    QPushButton* Button1 = nullptr;   // "&Wyżywienie"
    QPushButton* Button15 = nullptr;  // "Rozmowy tel."
    QPushButton* Button16 = nullptr;  // "Bar/Rest."
    QToolButton* Kalkulator = nullptr;
    QPushButton* Button13 = nullptr;  // "&Rozlicz"
    QPushButton* Button14 = nullptr;  // "&Anuluj"

    // The stay list's "Rozlicz" on an open stay: the work rows loaded, the window filled, shown.
    // The window already open for that stay is brought forward as it is.
    void Pokaz(int id_pb);
    // A settlement of another stay is refused while this window holds one, or while a settlement
    // waits for its document choice; the pending one stays as it is.
    void Sprawdz_wolny(int id_pb) const;

    void Button13Click();
    void NastepnyClick();
    void PoprzedniClick();
    void Button10Click();
    void Button1Click();
    void Button15Click();
    void Button16Click();
    void KalkulatorClick();
    void Zmiana_spos();
    void Zmiana_osnoc();
    void Zmiana_ilosci();
    void Zmiana_daty();
    // The contents, bar or telephone window closed: the cost from the work rows as they are now.
    void Zmiana_kosztow() { przelicz(); }

    int Pobyt() const { return r_.p.id_pb; }
    const QString& Obszar() const { return obszar_.Klucz(); }
    QString Numer() const;  // "NR_PB/ROK"
    const Czesc_pobytu& Czesc() const { return czesc_; }

    // Set by the program: the windows of the stay's work rows, and the document choice.
    std::function<void(const QString&nr)> Pokaz_zawartosc, Zamknij_zawartosc;
    std::function<void(bool telefon)> Pokaz_oplaty;
    std::function<void(const Wynik_rozliczenia_pobytow&)> Po_rozliczeniu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void pokaz_obsade();
    void przelicz();
    void pokaz_koszt();

    Rozliczenie_jednego r_;
    Czesc_pobytu czesc_;
    int biezacy_ = 0;
    bool wypelnianie_ = false;
    Obszar_okna obszar_;
};

class TRozliczanie_wiele : public ui::Form {
    Q_OBJECT
public:
    explicit TRozliczanie_wiele(QWidget* parent = nullptr);

    // Column 0 (hidden) holds the stay's key.
    QTableWidget* DBGrid1 = nullptr;  // "Pobyty wybrane do rozliczenia"
    QTableWidget* DBGrid2 = nullptr;  // "Pobyty do wyboru"
    QToolButton* Dodaj = nullptr;
    QToolButton* Usun = nullptr;
    QPushButton* Button13 = nullptr;  // "&Rozlicz"
    QPushButton* Button14 = nullptr;  // "&Anuluj"

    // The stay list's "Rozlicz wiele": refuses a settled stay; the stay becomes the base. Refused
    // while the window holds a settlement, or while one waits for its document choice, and for a
    // stay whose settlement waits in a document's or payment's window.
    void Pokaz(int id_pb);
    void Sprawdz_wolny(int id_pb) const;
    void DodajClick();
    void UsunClick();
    void Button13Click();

    Rozliczenie_wielu Model;
    std::function<void(const Wynik_rozliczenia_pobytow&)> Po_rozliczeniu;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void odswiez();
};

extern TRozliczanie* Rozliczanie;
extern TRozliczanie_wiele* Rozliczanie_wiele;
