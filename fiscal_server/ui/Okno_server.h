#pragma once
// The fiscal print server's window: log, tray entry, TCP listener and the queue of print jobs.
#include "fiscal_server/Klienci.h"
#include "fiscal_server/Odbior.h"
#include "fiscal_server/Stan_wydrukow.h"
#include "fiscal_server/Wydruki.h"
#include "fiscal_server/Zadanie.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QWidget>

#include <atomic>
#include <deque>
#include <functional>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QSystemTrayIcon;
class QTimer;
class QTcpSocket;

struct Ustawienia_bonkas {
    db::ConnectParams baza;
    quint16 port_tcp = 1924;
    QString biblioteka;                    // full path of libTikpar.so
    QList<Siec> klienci;                   // listed workstations (one address) and allowed networks
    int limit_ciszy_ms = 3000;             // silence after the last byte that makes a request whole
    int limit_polaczenia_ms = 10000;       // a request not whole by then is refused
    int limit_bezczynnosci_ms = 5000;      // a served connection left open is closed after this silence
    int limit_dlugosci = 64;               // longest request text accepted
    int limit_polaczen = 256;              // open connections in all
    int limit_na_adres = 8;                // open connections of one peer address
    int limit_kolejki = 64;                // whole requests waiting for their job
    int czekanie_na_blokade_ms = 5000;     // marking a printed receipt retries a locked line this long
    int ponawianie_znacznikow_ms = 2000;   // then again every so often, until the marks land
    int linie_dziennika = 5000;            // the log keeps the last lines only
    int odswiezanie_znacznika_ms = 10000;  // a printing mark's time is renewed this often while it prints
    int powtorka_raportu_ms = 60000;       // a daily report again within this time asks the operator
    int ponawianie_polaczenia_ms = 2000;   // without the database at the start: the next try after this
};

// Reads the settings of bonkas.ini ([Bonkas] limit_ciszy_ms=... and the other times and limits)
// over the defaults in u.
void Czytaj_ustawienia_bonkas(const QString& plik, Ustawienia_bonkas& u);

// Set once the program is asked to end (a signal, the end of the program that started it): waits
// inside a job give up and no further job begins.
std::atomic<bool>& Koniec_pracy();
// True while a job holds the loop.
bool Trwa_zadanie();

class TServ : public QWidget {
    Q_OBJECT
public:
    explicit TServ(const Ustawienia_bonkas& ustawienia, QWidget* parent = nullptr);
    ~TServ() override;

    // Starts listening, then connects, reads the printer's port number, tries the marks that wait
    // and tells the operator of documents left with the printing mark (log and notice, no box).
    // Without the database it goes on trying to connect, refusing every request meanwhile, and
    // serves once connected. False (the message shown) when it cannot listen or the port setting
    // is wrong: the program then ends.
    bool Uruchom();
    quint16 Port_tcp() const { return ServerSocket1.serverPort(); }
    // Connected to the database, with the printer's port read: requests are served.
    bool Z_baza() const { return z_baza_; }
    // Tries to connect at once (a second start of the program asks for it).
    void Polacz_teraz();

    // A whole request from a client: checked, logged and queued, or refused. The answer for the
    // client's connection.
    QByteArray Obsluz_zadanie(const QHostAddress& klient, const QByteArray& tekst);
    // The answer about a document's print; also from the thread that takes connections during a job.
    QByteArray Odpowiedz_o_stan(int klucz, bool czeka) const;
    int Otwarte_polaczenia() const { return odbior_.Otwarte(); }

    // Ends the program, after the job in progress if one runs.
    void Zakoncz();

    void Dopisz(const QString& linia);
    QStringList Linie_dziennika() const;
    // A warning for the operator: the log and a notice that waits for nobody.
    void Powiadom(const QString& tekst);
    QMessageBox* Powiadomienie() const { return powiadomienie_; }
    // Asks the operator whether to print again, one question at a time. Asked again about the print
    // whose question is open or waiting, the request joins that question and takes its answer; a
    // question about another print waits its turn. A question still unanswered wazne_ms from now
    // goes: bez_odpowiedzi, instead of odpowiedz. zadan: the requests the answer covers.
    void Zapytaj_o_wydruk(const QString& wydruk, const QString& tekst, qint64 wazne_ms,
                          std::function<void(bool tak, int zadan)> odpowiedz,
                          std::function<void(int zadan)> bez_odpowiedzi);
    // The question shown, if one is open.
    QMessageBox* Pytanie_o_wydruk() const { return pytanie_; }

    // Reads the addresses of the workstations attached to the database (tests give their own).
    std::function<QList<QHostAddress>()> Zrodlo_stanowisk;

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Zamknij = nullptr;
    QSystemTrayIcon* TrayIcon1 = nullptr;  // none where the desktop has no tray
    QTcpServer ServerSocket1;
    db::Connection IBDatabase1;
    db::Transaction IBTransaction1;
    db::Query Query1;
    // Holds the row of the printing mark of the receipt that prints.
    db::Transaction IBTransaction2;
    db::Query Query2;
    int Numer_portu_com = 0;
    QByteArray Tekst_zadania;

signals:
    // A request has been served or refused.
    void Zadanie_zakonczone();
    // The program cannot go on (a wrong port setting read after a late connection).
    void Koniec_programu(int kod);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool Polacz_z_baza();
    bool Po_polaczeniu();
    void Stan_kolejki();
    QString Opis_zadania(const Zadanie& z);
    void Ponow_znaczniki();
    // After a lost connection: attaches again, says so once in the log; true when attached.
    bool Polacz_ponownie();
    void Blad_bazy(const db::Error& e);
    void Nastepne_zadanie();
    void Zapytaj_o_raport_dobowy();
    QString Wydruk_raportu_dobowego() const;
    void Pokaz_pytanie();
    void Zakoncz_pytanie(std::optional<bool> tak);
    bool Dozwolony(const QHostAddress& adres);
    void Odswiez_znanych();
    bool Raport_dobowy_czeka() const;
    TWydruki Wydruki();
    // The close question, with what it would leave behind.
    QString Pytanie_zamkniecia();

    Ustawienia_bonkas ustawienia_;
    Stan_wydrukow stan_;
    bool z_baza_ = false;
    bool blad_polaczenia_ = false;  // the failed connection has been told
    QTimer* dolaczanie_ = nullptr;  // without the database at the start
    std::deque<Zadanie> kolejka_;
    bool zajety_ = false;
    bool koniec_po_zadaniu_ = false;
    Odbior_zadan odbior_;
    QTimer* ponawianie_ = nullptr;  // while marks of printed receipts wait in the database
    TWydruki::Wyniki wyniki_;       // outcomes known while the database was out of reach
    bool utracone_ = false;         // the connection to the database is lost
    std::optional<Zadanie> biezace_;
    QElapsedTimer raport_dobowy_;  // since the last daily report the printer took
    QDateTime raport_dobowy_o_;    // and when that was
    QPointer<QMessageBox> powiadomienie_;
    struct Pytanie {
        QString wydruk;  // the print it asks about
        QString tekst;
        QDeadlineTimer wazne;
        int zadan = 1;
        std::function<void(bool, int)> odpowiedz;
        std::function<void(int)> bez_odpowiedzi;
    };
    std::deque<Pytanie> pytania_;  // the first is shown while pytanie_ is open
    QPointer<QMessageBox> pytanie_;
    QTimer* wygasanie_ = nullptr;  // ends the question shown when it is no longer valid
    Znani_klienci znani_;
    QElapsedTimer znani_czytani_;
    bool blad_stanowisk_ = false;
};

extern TServ* Serv;
