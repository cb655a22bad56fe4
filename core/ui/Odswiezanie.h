#pragma once
// Refresh of the shown lists on database events, and the delayed redraw of the room plan.
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class TLista;
class TProc;

// One row of the binding table: on the event, the window (when shown) re-runs its list and
// returns to the row whose key column held the remembered key.
struct Powiazanie_listy {
    QString zdarzenie;
    QString nazwa;                  // the window's class ("TRezerwa"): fixes its place in the table
    std::function<TLista*()> okno;  // the window's global; null while it does not exist
    QString klucz;                  // integer key column of the window's Query1
    std::function<void()> odswiez;  // the window's refresh function; empty: the window's Odswiez()
};

class TOdswiezanie : public QObject {
    Q_OBJECT
public:
    // Listens to proc's events and owns the handler of its Timer1.
    explicit TOdswiezanie(TProc* proc, QObject* parent = nullptr);
    ~TOdswiezanie() override;

    // Adds a row: the known windows take their fixed place (reservations, stays, documents, cash,
    // services), others follow in the order they were added.
    void Dodaj(const Powiazanie_listy& wiersz);
    // Drops the rows of a window that goes away.
    void Usun(const TLista* okno);
    const std::vector<Powiazanie_listy>& Tabela() const { return tabela_; }

    // Whether the room plan is on screen (a user logged in); the main window sets it.
    std::function<bool()> Plan_widoczny;
    // The room plan's full redraw (TOkno_gl::Zmiana_daty); the main window sets it.
    std::function<void()> Przerysuj_plan;

    // The event handler and the timer's handler. `odebrane`: when the event was received
    // (db::EventListener::clock()); a list read again since then already shows its change.
    void IBEvents1EventAlert(const QString& zdarzenie, qint64 odebrane = 0);
    void Timer1Timer();

signals:
    // Emitted by the timer, after Przerysuj_plan ran (if set).
    void Zmiana_planu();

private:
    TProc* proc_;
    std::vector<Powiazanie_listy> tabela_;
};

// The running program's instance (created after Proc by the program's start).
extern TOdswiezanie* Odswiezanie;
