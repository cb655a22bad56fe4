#pragma once
// The data module and the shared routines through which every window reaches the database.
#include "platform/db/Database.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

namespace data {
class DataSet;
}

class TProc : public QObject {
    Q_OBJECT
public:
    TProc();
    ~TProc() override;

    // Attaches to the database; the event listener starts with it. A listener that cannot
    // register (the server's event port blocked) does not stop the start: Timer2 keeps trying.
    void Polacz(const db::ConnectParams& params);
    void Rozlacz();
    // After a lost connection: attaches again (statements prepare again at their next use, this
    // login's number holds pass to the new attachment) and registers the events again, trying
    // for up to czekaj_ms while the server restarts. False while the database does not answer.
    bool Polacz_ponownie(int czekaj_ms = 0);
    // A restarting server answers again within a few seconds: the first action that finds the
    // connection lost waits that long for it, so the user hears of a restart once.
    int Czekaj_na_serwer_ms = 15000;
    // The event listener is registered and hears the other workstations.
    bool Zdarzenia_dzialaja() const;

    db::Connection IBDatabase1;
    db::Transaction IBTransaction1;    // statements and every dataset
    db::Transaction IBTransaction2;    // stored procedures
    db::Query Query1, Query2, Query3;  // windows' SELECTs
    db::Query Query4;                  // modifying statements
    db::Query Query7, Query8, Query9;  // shared routines only
    std::unique_ptr<db::EventListener> IBEvents1;
    QTimer Timer1;  // delayed room-plan redraw after "POBYT" / "REZERWA"
    QTimer Timer2;  // registers the events again while they are not heard

    static const QStringList& Zdarzenia();

signals:
    // An event of the database reached this workstation (UI thread); `odebrane`: when the
    // listener received it (db::EventListener::clock()), 0 when unknown.
    void Zdarzenie(const QString& name, qint64 odebrane = 0);

private:
    void Zarejestruj_zdarzenia();
    void Timer2Timer();
    db::ConnectParams parametry_;
};

// Shown when the events cannot be registered at the start.
extern const QString Komunikat_bez_zdarzen;
// Shown after a statement found the connection lost; the first after the program attached
// again, the second while the database does not answer.
extern const QString Komunikat_polaczenie_przywrocone;
extern const QString Komunikat_polaczenie_utracone;

extern TProc* Proc;

// Every way into the database (statements, queries, procedures, units of work, list refreshes)
// passes its failure here first: a lost connection is attached again and becomes the refusal
// that says so, once (inside a unit of work the unit does it after its rollback); any other
// failure returns for the caller to handle.
void Sprawdz_polaczenie(const db::Error& e, const QString& co);
// The same for a read outside those routines (the room plan, a printout, a facade that reads on
// its own): the work runs in the data module's transaction, and a lost connection found there is
// attached again and said once.
void Przez_polaczenie(const QString& co, const std::function<void()>& praca);
// A window's own data set outside the list base, opened the way the lists open theirs: a lost
// connection leaves it closed (the next opening fills it), attached again and said once.
void Otworz_zbior(data::DataSet& zbior);
// The workstation name: the KOMP key of this computer's work rows.
extern QString Nazwa_komputera;

void Wykonaj_sql(const QString& sql, const db::Params& params = {});
void Wykonaj_sql_blob(const QString& sql, const QString& p1, const db::Params& params = {});
void Wykonaj_skrypt(const QString& fileName);
void Czysc_temp(int n);
void Wykonaj_procedure(const QString& name, int a = 0, int b = 0, int c = 0, const QString& pom1 = {},
                       const QString& pom2 = {}, const QString& pom3 = {});
// The rooms' status brought up to this minute (STATUS_POKOI); the saves of a stay and its
// settlement call it after their own writes, inside their unit of work when they run in one.
void Aktualizuj_status_pokoi();

int Otworz_Query1(const QString& sql, const db::Params& params = {});
int Otworz_Query2(const QString& sql, const db::Params& params = {});
int Otworz_Query3(const QString& sql, const db::Params& params = {});
int Otworz_Query7(const QString& sql, const db::Params& params = {});
int Otworz_Query8(const QString& sql, const db::Params& params = {});
int Otworz_Query9(const QString& sql, const db::Params& params = {});
void Zamknij_Query1();
void Zamknij_Query2();
void Zamknij_Query3();
void Zamknij_Query7();
void Zamknij_Query8();

// Runs a save that spans several statements as one unit: every Wykonaj_sql and Wykonaj_procedure
// inside runs in one transaction that commits at the end and rolls back whole on any failure
// (then the failed statement's refusal, as outside). Nested calls join the outer unit. Whatever
// leaves the unit leaves it after the rollback, so a refusal is shown with no lock held.
// Windows do not call it themselves: they run their rules through core/Akcja.
void Jednostka_pracy(const std::function<void()>& praca);
bool W_jednostce_pracy();
