#pragma once
// The bar charges and telephone calls of the stay in hand (the TEMP_11 / TEMP_12 rows of the
// opener's work area), with their totals. Stay windows open them and read the totals from the model; on close
// an editing opener gets the stay cost recomputed through its receiver.
#include "platform/data/DataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "services/Bar_tel.h"

#include <QString>
#include <QStringList>

#include <map>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

// The stay window that opened the charges windows (Tag 1 stay edit, 2 settlement).
class Odbiorca_kosztu_pobytu {
public:
    virtual ~Odbiorca_kosztu_pobytu() = default;
    // The contents' gross total, the accommodation cost and the board cost of the stay in hand.
    virtual Kwota Pozostale_skladniki() = 0;
    // Writes the recomputed stay cost into the opener's cost field.
    virtual void Ustaw_koszt_pobytu(Kwota koszt) = 0;
};

// What the two windows show and other windows read.
struct Model_zawartosci {
    int Tag = 0;                // 1 stay edit, 2 settlement, 3 stay information (read-only)
    uslugi::Pobyt_oplat pobyt;  // the stay and its first and last day
    Kwota suma;                 // total of the rows last gathered on this workstation
};

class TZawart_oplat : public ui::Form {
    Q_OBJECT
public:
    // telefon: the calls window, else the bar window.
    TZawart_oplat(bool telefon, QWidget* parent = nullptr);

    // What an opener does: caption with the stay's number ("12/2024"), mode and stay, the
    // buttons read-only for Tag 3; re-reads the rows gathered in the opener's work area and shows
    // the window.
    void Pokaz(int tag, const QString& nr_pobytu, const uslugi::Pobyt_oplat& pobyt, const QString& obszar);
    // Re-reads the opener's work rows and the total.
    void Odswiez();
    const QString& Obszar() const { return obszar_; }

    void SpeedButton1Click();  // add
    void SpeedButton2Click();  // change
    void SpeedButton3Click();  // delete
    void Zamknij();            // on close
    // The opener's area is being freed: the window and its dialogs close without telling the
    // opener, and keep no key to write under.
    void Porzuc(const QString& obszar);

    Model_zawartosci Model;
    std::map<int, Odbiorca_kosztu_pobytu*> Odbiorcy;  // by Tag

    data::DataSet Query1;
    ui::DataGrid* RxDBGrid1;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QMenu* PopupMenu1;
    QAction* Dodaj1;
    QAction* Zmiana1;
    QAction* Usu1;
    QLabel* Label2;  // the total
    QPushButton* Button1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void tylko_odczyt(bool tak);
    QStringList pokoje_pobytu() const;
    bool telefon_;
    bool porzucony_ = false;
    QString obszar_;
};

extern TZawart_oplat* Zawart_bar;
extern TZawart_oplat* Zawart_tel;

// Gathers the stay's charges into this workstation's work rows (archiwum: a checked-out stay)
// and refreshes the window and its total.
void Zbierz_zawartosc_bar(int id_pb, bool archiwum = false);
void Zbierz_zawartosc_tel(int id_pb, bool archiwum = false);
void Odswiez_zawartosc_bar();
void Odswiez_zawartosc_tel();
