#pragma once
// The charts of the manager's menu: the occupancy dialog (TWykres_stat_1), the turnover dialog
// (TWykres_stat_2) and the chart window (TStat) both show their series in, a bar chart with
// three-dimensional bars at fixed pixels, its value scale and a hint with the value of the bar
// under the mouse.
#include "core/Kwota.h"
#include "platform/ui/Form.h"

#include <QDate>

#include <vector>

class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class QSpinBox;

// One tick of the value axis: p pixels above the base line, with its label.
struct Podzialka {
    int p = 0;
    QString etykieta;
};
// Occupancy: ten ticks or fewer, so that every label is a whole number (36: nine ticks of 4; 37:
// one tick). Turnover: ten ticks of a tenth of the largest value each, labelled as amounts.
std::vector<Podzialka> Skala_oblozenia(qint64 maks);
std::vector<Podzialka> Skala_obrotow(Kwota maks);

// What the chart window shows: kind 1 occupancy per day, 2 per month, 3 turnover per day, 4 per
// month. Values per bar from bar 1: person-nights, or turnover in grosze.
struct Wykres {
    int rodzaj = 0;
    QString tytul_okna;
    QString tytul;            // "Luty 2004 r.", "2004 r."
    QString rodzaj_wartosci;  // turnover: the value-kind text as the dialog holds it
    std::vector<qint64> wartosci;
    std::vector<qint64> udostepnione;  // occupancy: bed-nights offered per bar
};

class TStat : public ui::Form {
    Q_OBJECT
public:
    explicit TStat(QWidget* parent = nullptr);

    // Takes the series, brings the window to the front and paints it in full.
    void Pokaz(Wykres w);
    const Wykres& Dane() const { return wykres_; }
    // The largest value above 0; 0 when there is none (the empty message, no hint).
    qint64 Maks_wartosc() const;
    bool Jest_oblozenie() const { return wykres_.rodzaj == 1 || wykres_.rodzaj == 2; }
    bool Dzienny() const { return wykres_.rodzaj == 1 || wykres_.rodzaj == 3; }

    // The bar under client point (x, y): its number from 1, 0 for none (off the bars' fronts, a bar
    // of 0 or below, or nothing drawn).
    int Slupek(int x, int y) const;
    // The hint of bar i: its value (occupancy with its percentage).
    QString Wartosc_slupka(int i) const;
    // Top of the front face of bar i.
    int Gora_slupka(int i) const;
    // Every text of the picture in the order drawn (the empty message alone when nothing was found).
    QStringList Teksty() const;
    QLabel* Podpowiedz = nullptr;  // the hint window

    void Rysuj(QPainter& p) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void rysuj_osie(QPainter& p) const;
    void podpowiedz(int x, int y);
    int slupki() const { return int(wykres_.wartosci.size()); }
    Wykres wykres_;
};

// The controls both dialogs share: the year, the month and the choice per day or per month.
class Wykres_okres : public ui::Form {
    Q_OBJECT
public:
    explicit Wykres_okres(const QString& tytul, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;        // "Rok:"
    QSpinBox* CSpinEdit1 = nullptr;  // 2001 to the current year
    QLabel* Label2 = nullptr;        // "Miesiąc:"
    QComboBox* Wybor1 = nullptr;     // the twelve month names, from the list only
    QRadioButton* RB1 = nullptr;     // "dla każdego dnia w miesiącu"
    QRadioButton* RB2 = nullptr;     // "dla każdego miesiąca w roku"
    QPushButton* Button1 = nullptr;  // "&Pokaż"
    QPushButton* Button2 = nullptr;  // "&Zamknij"

    // From the main menu: the year and month of `dzis`, per day, shown.
    void Pokaz(const QDate& dzis = QDate::currentDate());
    virtual void Button1Click() = 0;

protected:
    virtual void Ustaw_poczatek() {}
    int rok() const;
    int miesiac() const;
    QString miesiac_roku() const;  // "luty 2004r."
    QString tytul_wykresu() const;
};

class TWykres_stat_1 : public Wykres_okres {
    Q_OBJECT
public:
    explicit TWykres_stat_1(QWidget* parent = nullptr);
    void Button1Click() override;
};

class TWykres_stat_2 : public Wykres_okres {
    Q_OBJECT
public:
    explicit TWykres_stat_2(QWidget* parent = nullptr);
    QLabel* Label3 = nullptr;     // "Wartość:"
    QComboBox* Wybor2 = nullptr;  // "netto", "brutto"; any other text is gross
    void Button1Click() override;

protected:
    void Ustaw_poczatek() override;
};

extern TStat* Stat;
extern TWykres_stat_1* Wykres_stat_1;
extern TWykres_stat_2* Wykres_stat_2;
