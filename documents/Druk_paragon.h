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

// The connection to the server of the fiscal workstation. One request per connection; the
// connection is left open after sending and closed when the next request begins.
class TKlient_fisk : public QObject {
    Q_OBJECT
public:
    explicit TKlient_fisk(QObject* parent = nullptr);
    ~TKlient_fisk() override;

    // Opens the connection to host (the fiscal workstation); the request of Rodzaj_zadania_fisk at
    // the moment of connecting is sent by ClientSocket1Connect. An empty host does nothing.
    // False (and Blad) when an earlier request is still being connected.
    bool Otworz_polaczenie(const QString& host);

    // Values the connect handler builds the request from.
    int Klucz_dokumentu = 0;
    QString Data_od, Data_do;
    quint16 Port = Port_serwera_fisk;
    int Limit_laczenia_ms = 10000;  // a connection not made by then is given up

    bool Polaczony() const;
    QTcpSocket* ClientSocket1() const { return ClientSocket1_; }

signals:
    // The request text has been handed to the connection (not: printed).
    void Wyslano(const QByteArray& tekst);
    // The request could not be sent; the document stays unprinted. A Polish message for the user.
    void Blad(const QString& komunikat);

private:
    void ClientSocket1Connect();
    void Niepowodzenie(const QString& powod);

    QPointer<QTcpSocket> ClientSocket1_;
    QTimer* laczenie_ = nullptr;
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
