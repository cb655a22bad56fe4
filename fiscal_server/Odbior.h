#pragma once
// Reading request texts from TCP connections. A request is whole when the client closes its side,
// or when something has arrived and the line has then been silent for the silence time (a client
// may leave its connection open after sending). A served connection is left for the client to
// close. Slow peers are bounded: an overall time per connection, a cap per peer address and a cap
// on connections read at once (later ones wait unread for a free place).
#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <map>

class QTcpServer;
class QTcpSocket;
class QTimer;

struct Limity_odbioru {
    int limit_ciszy_ms = 2000;        // silence after the last byte that makes a request whole
    int limit_polaczenia_ms = 10000;  // a request not whole by then is dropped
    int limit_dlugosci = 64;          // longest request text
    int limit_polaczen = 16;          // connections read at once
    int limit_na_adres = 8;           // open connections of one peer address
    int limit_oczekujacych = 64;      // connections waiting unread for a place
};

class Odbior_zadan : public QObject {
    Q_OBJECT
public:
    using Dozwolony = std::function<bool(const QHostAddress&)>;

    Odbior_zadan(QTcpServer& serwer, const Limity_odbioru& limity, Dozwolony dozwolony, QObject* parent = nullptr);
    ~Odbior_zadan() override;

    // While a job runs the event loop stands still: that time is not the clients' silence.
    void Praca(bool trwa);

    int Czytane() const { return czytane_; }
    int Oczekujace() const { return int(kolejka_.size()); }
    int Otwarte() const { return int(polaczenia_.size()); }

signals:
    void Zadanie(const QHostAddress& klient, const QByteArray& tekst);
    void Dziennik(const QString& linia);
    void Odrzucone();  // a connection ended without a request

private:
    enum class Stan { Oczekuje, Czytane, Obsluzone };
    struct Polaczenie {
        QHostAddress klient;
        QString adres;
        Stan stan = Stan::Oczekuje;
        QByteArray tekst;
        QTimer* cisza = nullptr;
        QTimer* termin = nullptr;
    };

    void Nowe();
    void Rozpocznij(QTcpSocket* s);
    void Czytaj(QTcpSocket* s);
    void Koniec_nadawania(QTcpSocket* s);
    void Cisza(QTcpSocket* s);
    void Termin(QTcpSocket* s);
    void Obsluz(QTcpSocket* s, bool klient_zamknal);
    void Porzuc(QTcpSocket* s, const QString& powod);
    void Usun(QTcpSocket* s);
    void Nastepne();
    bool Wstrzymane() const;
    int Z_adresu(const QString& adres) const;

    QTcpServer& serwer_;
    Limity_odbioru limity_;
    Dozwolony dozwolony_;
    std::map<QTcpSocket*, Polaczenie> polaczenia_;
    std::deque<QTcpSocket*> kolejka_;
    int czytane_ = 0;
    bool praca_ = false;
    QElapsedTimer po_pracy_;
};
