#pragma once
// Reading request texts from TCP connections. A request is whole when the client closes its side
// (its sending side alone is enough), or when something has arrived and the line has then been
// silent for the silence time. Whole requests go on in the order they became whole; a request not
// whole by the connection's deadline is refused, never cut. A served connection the client leaves
// open is closed after a time without traffic; data that arrives on it is logged and ends it.
// Every connection is read at once, so a slow peer holds only its own. Open connections are
// bounded per host (an IPv4 address, or an IPv6 /64: one host cannot take many addresses) and in
// all. Loopback and the known workstations have places of their own beside the shared ones; when
// the shared places are full, a host with few connections takes the oldest unfinished one of the
// host holding most. Connections whose client has closed stop counting at once, also those that
// closed while a job held the event loop. While a job holds it, a thread of its own goes on taking
// connections: strangers are turned away at once, so that they never fill the system's queue, a
// question about a print ("s" and a key) is answered at once, and the others wait for the loop.
// Every whole request gets its answer on its connection (Obsluga), which then ends.
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <thread>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

struct Limity_odbioru {
    int limit_ciszy_ms = 3000;         // silence after the last byte that makes a request whole
    int limit_polaczenia_ms = 10000;   // a request not whole by then is refused
    int limit_bezczynnosci_ms = 5000;  // a served connection left open is closed after this silence
    int limit_dlugosci = 64;           // longest request text
    int limit_polaczen = 256;          // open connections in all
    int limit_na_adres = 8;            // open connections of one peer address
};

class Odbior_zadan : public QObject {
    Q_OBJECT
public:
    using Dozwolony = std::function<bool(const QHostAddress&)>;
    // The answer to a whole request, written back to the client (nothing when empty). In the loop.
    using Obsluga = std::function<QByteArray(const QHostAddress&, const QByteArray&)>;
    // The answer to a question about a document's print, from the loop or from the thread of a
    // job: it touches nothing of the loop. czeka: a request with the document's key has arrived
    // and waits to be read.
    using Odpowiedz_o_stan = std::function<QByteArray(int klucz, bool czeka)>;

    // zaufany: a source with places of its own (by default loopback 127.0.0.1 and ::1).
    Odbior_zadan(QTcpServer& serwer, const Limity_odbioru& limity, Dozwolony dozwolony, Dozwolony zaufany = {},
                 QObject* parent = nullptr);
    ~Odbior_zadan() override;

    // While a job runs the event loop stands still: a deadline that falls then is moved on, and
    // connections are taken by a thread that asks przyjmowany (a copy that reads no database).
    void Praca(bool trwa);
    void Ustaw_przyjmowanie(std::function<Dozwolony()> przyjmowany) { przyjmowany_ = std::move(przyjmowany); }
    // Set before listening.
    void Ustaw_obsluge(Obsluga obsluga) { obsluga_ = std::move(obsluga); }
    void Ustaw_odpowiedz_o_stan(Odpowiedz_o_stan odpowiedz) { odpowiedz_o_stan_ = std::move(odpowiedz); }

    int Otwarte() const { return int(polaczenia_.size()); }
    int Limit_polaczen() const { return limity_.limit_polaczen; }

signals:
    // A whole request, when no Obsluga is set.
    void Zadanie_odebrane(const QHostAddress& klient, const QByteArray& tekst);
    void Wpis_dziennika(const QString& linia);
    void Odrzucone();  // a connection ended without a request

private:
    enum class Stan { Czytane, Obsluzone };
    struct Polaczenie {
        QHostAddress klient;
        QString adres;
        Stan stan = Stan::Czytane;
        QByteArray tekst;
        QString host;  // the address, or an IPv6 address's /64
        bool zaufany = false;
        quint64 numer = 0;  // order of arrival
        int zapis = -1;     // a descriptor of the socket's own for the answer
        QTimer* cisza = nullptr;
        QTimer* termin = nullptr;
    };

    void Nowe();
    void Przyjmij(QTcpSocket* s);
    void Blad_przyjecia();
    void Przyjmuj_w_pracy(int gniazdo, Dozwolony dozwolony);
    void Czytaj(QTcpSocket* s);
    void Koniec_nadawania(QTcpSocket* s);
    void Cisza(QTcpSocket* s);
    void Termin(QTcpSocket* s);
    void Obsluz(QTcpSocket* s, bool klient_zamknal);
    void Porzuc(QTcpSocket* s, const QString& powod);
    void Zamknij(QTcpSocket* s);
    // A request with this text has arrived on another connection and waits to be read.
    bool Czeka(const QByteArray& tekst, QTcpSocket* poza) const;
    bool Czeka_w_przyjetych(const QByteArray& tekst) const;  // the thread's, during a job
    bool Wstrzymane() const;
    int Z_adresu(const QString& adres) const;
    int Z_hosta(const QString& host, QTcpSocket* poza) const;
    int Wspolne(QTcpSocket* poza) const;
    // Reads what waits and ends the connections whose client has closed.
    void Sprzataj(QTcpSocket* s);
    void Sprzataj_wszystkie(const QString& host);  // empty: every host
    // Frees a shared place for the host when another holds more than one more: its oldest unfinished connection ends.
    bool Zwolnij_miejsce(const QString& host, QTcpSocket* poza);
    QString Odmowa(QTcpSocket* s);

    QTcpServer& serwer_;
    Limity_odbioru limity_;
    Dozwolony dozwolony_;
    Dozwolony zaufany_;
    quint64 numer_ = 0;
    std::map<QTcpSocket*, Polaczenie> polaczenia_;
    bool praca_ = false;
    std::function<Dozwolony()> przyjmowany_;
    Obsluga obsluga_;
    Odpowiedz_o_stan odpowiedz_o_stan_;
    std::thread watek_;
    std::atomic<bool> koniec_watku_{false};
    std::vector<int> przyjete_;         // taken by the thread, for the loop
    std::map<QString, int> odrzucone_;  // strangers the thread turned away, by address
    QElapsedTimer po_pracy_;
    QElapsedTimer blad_przyjecia_;
};
