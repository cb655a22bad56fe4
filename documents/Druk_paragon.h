#pragma once
// Requests to the fiscal print server: their texts on the wire and the client that sends them.
// The client sends and never reads; whether a receipt was printed is known only from the marks the
// server writes into the document (Dokument_wydrukowany).
#include "core/Stanowisko.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>

#include <deque>
#include <functional>
#include <optional>

class QTimer;

inline constexpr quint16 Port_serwera_fisk = 1924;

// The text of a request of kind Rodzaj_zadania_fisk: 1 and 2 the document key in decimal digits,
// 11 "d", 12 "p" and 13 "k" followed by the start date, "x" and the end date ("yyyy-MM-dd").
// Empty for any other kind.
QByteArray Tekst_zadania_fisk(int rodzaj, int klucz, const QString& data_od = {}, const QString& data_do = {});

// The document's lines not yet printed on the fiscal printer (L_POZDOK.F empty).
int Pozycje_do_wydruku(db::Connection& baza, db::Transaction& transakcja, int id_dok);
// Why the fiscal printer could not take the document's unprinted lines: a line or the total at
// 0,00 (the printer refuses them, and its refusal is never read). Empty when it can.
QString Kwoty_zerowe_fisk(Stanowisko& st, int id_dok);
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

// ------------------------------------------------------------------ the document's print state

// How long the server may hold a document's printing mark while it prints; an older mark is a
// print whose outcome nobody confirmed (the server or the printer failed on the way).
inline int Czas_drukowania_s = 120;

// Where a document's fiscal print stands, from the marks the server writes.
struct Stan_druku_fisk {
    enum Stan {
        Brak_dokumentu,
        Do_wydruku,        // lines not yet printed, no printing mark
        Bez_pozycji,       // nothing left to print
        Drukowany,         // the server has the printing mark on it now
        Niepotwierdzony,   // the mark outlived a print: printed or not, the operator knows
        Oznaczenie_czeka,  // printed, the server has still to write the marks
    };
    Stan stan = Brak_dokumentu;
    int do_wydruku = 0;        // lines not yet printed
    bool wydrukowany = false;  // DF 'F'
    QString caly_nr;
    QString poczatek_druku;  // when the mark was set, "yyyy-MM-dd hh:mm"
    // The mark exactly as read (its time to the fraction and its state): what an answer settles.
    QString czas_znacznika;
    QString stan_znacznika;
};
Stan_druku_fisk Stan_druku(Stanowisko& st, int id_dok);

// The operator's answer to the question shown with pokazany: in st's unit of work the mark is read
// again with a lock and settled only while it is the one shown (same time, same state). False when
// the print has moved on (another workstation answered, a new print began or ended): nothing written.
bool Rozstrzygnij_pokazany(Stanowisko& st, int id_dok, const Stan_druku_fisk& pokazany, bool wydrukowany);
// Told when an answer found the print moved on.
QString Tekst_wydruk_zmieniony(const Stan_druku_fisk& s);

inline const QString Brak_pozycji_paragonu = QStringLiteral("Brak pozycji do wydrukowania na paragonie !");
inline const QString Brak_stanowiska_fisk = QStringLiteral(
    "Nie wskazano stanowiska, do którego jest podłączona drukarka fiskalna: paragon nie został wysłany do druku.");
// The question about a print nobody confirmed; "Tak" settles it printed, "Nie" not printed.
QString Pytanie_niepotwierdzony(const Stan_druku_fisk& s);
// The refusal while the server holds the mark.
QString Tekst_drukowany(const Stan_druku_fisk& s);

// ------------------------------------------------------------------ following a sent request

// Follows a document request the client has sent through the marks the server writes and tells
// the outcome (komunikat empty when printed). A receipt whose mark the server keeps renewing is
// still printing and is followed to its end, however long; a mark left unrenewed for Limit_ms is a
// print nobody confirmed; a mark gone with the lines unprinted is a failure, told at once; a
// request whose print has not begun within Limit_ms is told as waiting in the server's queue or
// refused there, in words that never ask for a second print.
class TNadzor_druku : public QObject {
    Q_OBJECT
public:
    explicit TNadzor_druku(QObject* parent = nullptr);

    // Follows the document from now on.
    void Sledz(int id_dok);
    // Follows it once the client has sent its request; forgets it when the request fails (the
    // client tells that itself).
    void Po_wyslaniu(TKlient_fisk& klient, int id_dok);
    bool Sledzi(int id_dok) const;
    int Limit_ms = 30000;
    int Co_ms = 300;
    // Reads the state; by default in a unit of work of this workstation.
    std::function<Stan_druku_fisk(int)> Czytaj;

    // The message for a document not printed; widziany: its print was seen begun.
    static QString Komunikat(const Stan_druku_fisk& s, bool widziany);

signals:
    void Wynik(int id_dok, bool wydrukowany, const QString& komunikat);

private:
    void sprawdz();
    struct Sledzony {
        int id_dok;
        qint64 koniec_ms;       // a print not begun by then is told as waiting
        bool widziany = false;  // the server's mark was seen
        QString czas;           // the mark's time as last seen
        qint64 zmiana_ms = 0;   // when it last changed
    };
    std::vector<Sledzony> sledzone_;
    std::vector<int> wysylane_;
    QTimer* timer_ = nullptr;
};

// The one watcher of the running program; its outcomes are shown as warnings.
TNadzor_druku& Nadzor_druku();
