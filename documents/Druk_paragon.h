#pragma once
// Requests to the fiscal print server: their texts on the wire and the client that sends them.
// The client sends and never reads; whether a receipt was printed is known only from the marks the
// server writes into the document (Dokument_wydrukowany).
#include "platform/db/Database.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <deque>
#include <optional>

class QTimer;

inline constexpr quint16 Port_serwera_fisk = 1924;

// The text of a request of kind Rodzaj_zadania_fisk: 1 and 2 the document key in decimal digits,
// 11 "d", 12 "p" and 13 "k" followed by the start date, "x" and the end date ("yyyy-MM-dd").
// Empty for any other kind.
QByteArray Tekst_zadania_fisk(int rodzaj, int klucz, const QString& data_od = {}, const QString& data_do = {});

// The document's lines not yet printed on the fiscal printer (L_POZDOK.F empty).
int Pozycje_do_wydruku(db::Connection& baza, db::Transaction& transakcja, int id_dok);
// True when the server has marked the document printed and none of its lines waits.
bool Dokument_wydrukowany(db::Connection& baza, db::Transaction& transakcja, int id_dok);

// The connection to the server of the fiscal workstation. One request per connection, one
// connection at a time: a request made while another is being sent waits its turn with its own
// text, fixed when it was made; beyond Limit_kolejki waiting ones it is refused with Blad. After
// its text the client ends its sending side, which tells the server the request is whole; the
// connection stays open until the next request closes it or the server does.
class TKlient_fisk : public QObject {
    Q_OBJECT
public:
    explicit TKlient_fisk(QObject* parent = nullptr);
    ~TKlient_fisk() override;

    // Sends tekst to host (the fiscal workstation), now or after the requests before it. False
    // (and Blad) when it is refused; an empty host or text does nothing and gives false.
    bool Wyslij(const QString& host, const QByteArray& tekst);

    quint16 Port = Port_serwera_fisk;
    int Limit_laczenia_ms = 10000;  // a connection not made by then is given up
    int Limit_kolejki = 8;          // requests waiting behind the one being sent

    bool Polaczony() const;
    int Czekajace() const { return int(kolejka_.size()); }
    QTcpSocket* ClientSocket1() const { return ClientSocket1_; }

signals:
    // The request text has been handed to the connection (not: printed).
    void Wyslano(const QByteArray& tekst);
    // The request tekst could not be sent; nothing of it was printed. A Polish message for the user.
    void Blad(const QString& komunikat, const QByteArray& tekst);

private:
    struct Prosba {
        QString host;
        QByteArray tekst;
    };
    void Nastepna();
    void ClientSocket1Connect();
    void Wyslane();
    void Niepowodzenie(const QString& powod);

    QPointer<QTcpSocket> ClientSocket1_;
    QTimer* laczenie_ = nullptr;
    std::deque<Prosba> kolejka_;
    std::optional<Prosba> biezaca_;  // being connected or written
};

// The one client of the running program.
TKlient_fisk& Klient_fisk();

// The daily report ("d") from the fiscal workstation Komputer_drukarki_fisk; nothing when none is set.
void Zadaj_raport_dobowy();
// The periodic report, full (flaga 0) or summary (1), for two "yyyy-MM-dd" dates, sent as given.
void Zadaj_raport_okresowy(const QString& data_od, const QString& data_do, int flaga);
// A document's receipt (rodzaj 1) or invoice (2): the request for the key; nothing when no fiscal
// workstation is set.
void Zadaj_paragon(int rodzaj, int id_dok);
