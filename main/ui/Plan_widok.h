#pragma once
// The room plan of the main window: the grid with its headers and bars (TPlan_widok), the
// legend strip with the month and year controls (TPlan_legenda) and the hint panel of the
// banner (TPanel_podpowiedzi).
#include "main/Plan_model.h"
#include "main/Plan_podpowiedz.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFrame>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// Hand-over values for the popup's actions: the day (with its room), reservation and stay last
// found under the mouse. They keep their last value.
extern QString Data_na_planie;
extern int Pokoj_na_planie;
extern int Rezerwacja_na_planie;
extern int Pobyt_na_planie;
// The reservation whose bar is under the mouse now, 0 when none.
extern int Rezerwacja_pod_mysza;

// Colours of the plan.
namespace plan_kolory {
const QColor Komorki_stale(163, 163, 163);
const QColor Wiersz_parzysty(245, 245, 245);
const QColor Linie(192, 192, 192);
const QColor Jasny_3d(227, 227, 227);  // finished stays: a fixed light three-dimensional edge
QColor Rodzaju(int rodzaj);
}  // namespace plan_kolory

class TPlan_widok : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TPlan_widok(QWidget* parent = nullptr);

    TPlan_model& Model() { return model_; }
    const TPlan_model& Model() const { return model_; }

    // Full redraw: reads the plan for the shown month and repaints. Ends quietly while the grid
    // is hidden (before login). The main window calls it after login, after actions and from the
    // data module's delayed event timer.
    void Zmiana_daty();
    // Repaints from the plan already read (scrolling, activation).
    void Zmiana_wsp();

    // Navigation of the legend strip; each redraws when the month changed.
    void Wstecz_rok();
    void Naprzod_rok();
    void Wstecz();
    void Naprzod();

    int Lewa_kolumna() const { return lewa_; }   // L: first visible day column
    int Gorny_wiersz() const { return gorny_; }  // T: top visible room row
    void Ustaw_lewa_kolumna(int kolumna);
    void Ustaw_gorny_wiersz(int wiersz);

    // Paints the whole plan at its present scroll position onto any device of the given size.
    void Rysuj(QPainter& p, const QSize& rozmiar) const;

    // Mouse tracking over the grid (viewport coordinates): works out the room, day and zone,
    // reads what lies there, writes the hand-over values and tells the hint and the popup.
    void Zm_pol_myszy(const QPoint& pozycja);
    const Podpowiedz_planu& Podpowiedz() const { return podpowiedz_; }
    QPoint Mysz() const { return mysz_; }  // the last position given to Zm_pol_myszy
    static int Dol_naglowkow();            // the viewport's y below the day headers
    // The guest's name as a bar this many pixels long shows it: whole when it fits, else cut after
    // a whole letter and ended with "…"; empty when not even that fits.
    static QString Napis_paska(const QString& nazwa, int szerokosc);
    const QStringList& Widoczne_pozycje() const { return podpowiedz_.pozycje_menu; }

    // The lookups behind the hint; the database by default.
    std::function<Dane_podpowiedzi(int nr_pok, const QString& data, bool overbooking)> Zrodlo_podpowiedzi;

    // Shows exactly those of the plan's popup items (by caption) that the last mouse move left
    // visible; the other items of the menu are untouched.
    static void Ustaw_pozycje_menu(QMenu* menu, const QStringList& widoczne);

    // Applies a pending scroll request and fits the scroll ranges to the plan.
    void Uloz_siatke();

signals:
    void Pokaz_podpowiedz(const Podpowiedz_planu& podpowiedz);
    void Ukryj_podpowiedz();
    void Pozycje_menu(const QStringList& widoczne);
    void Miesiac_zmieniony();  // the shown month or the buttons' state changed

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The hint goes when the mouse leaves the plan or the window stops being the active one.
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Rysuj_komorki(QPainter& p, const QSize& rozmiar) const;
    void Rysuj_naglowki(QPainter& p, const QSize& rozmiar) const;
    void Rysuj_paski(QPainter& p, const QSize& rozmiar) const;
    void Nawigacja(bool zmiana);

    TPlan_model model_;
    Podpowiedz_planu podpowiedz_;
    QPoint mysz_;
    int lewa_ = 1;
    int gorny_ = 2;
    bool brak_pokoi_zgloszony_ = false;
    bool ukladanie_ = false;
};

// The legend strip under the grid: six coloured squares with labels and, at its right end,
// the year and month controls that drive the plan.
class TPlan_legenda : public QWidget {
    Q_OBJECT
public:
    explicit TPlan_legenda(TPlan_widok* plan, QWidget* parent = nullptr);
    void Odswiez();  // month name, year and the buttons' state from the plan

    QToolButton* Wstecz_rok = nullptr;
    QToolButton* Naprzod_rok = nullptr;
    QToolButton* Wstecz = nullptr;
    QToolButton* Naprzod = nullptr;
    QLineEdit* Edit1 = nullptr;  // month
    QLineEdit* Edit2 = nullptr;  // year

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TPlan_widok* plan_;
    QWidget* ramka_;
};

// The hint panel of the main window's banner (385 x 49).
class TPanel_podpowiedzi : public QFrame {
    Q_OBJECT
public:
    explicit TPanel_podpowiedzi(QWidget* parent = nullptr);
    // The texts, each whole; with the mouse's place (in the parent) the panel stands beside the
    // mouse, never above `gora` (the bottom of the day headers).
    void Pokaz(const Podpowiedz_planu& podpowiedz, QPoint mysz = QPoint(-1, -1), int gora = 0);

    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
};

// Wires the plan to its hint panel and legend strip.
void Polacz_plan(TPlan_widok* plan, TPanel_podpowiedzi* panel, TPlan_legenda* legenda);

// The grid over the legend strip, as the main window's central area holds them.
class TPlan : public QWidget {
    Q_OBJECT
public:
    explicit TPlan(QWidget* parent = nullptr);
    // At login: the current month, the buttons' state and the scroll to its day 1.
    void Przygotuj();

    TPlan_widok* SG1;
    TPlan_legenda* Legenda;
};
