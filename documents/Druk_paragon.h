#pragma once
// Requests to the fiscal print server: their texts on the wire and the client that sends them.
// The server answers each request with whether it took it into its queue; whether a receipt was
// printed is known from the marks the server writes into the document (Dokument_wydrukowany), and
// where a print stands while they cannot tell, from the server's answer about the document.
#include "core/Odpowiedz_fisk.h"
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
// its text the client ends its sending side, which tells the server the request is whole, and
// reads the server's answer: taken (Wyslano), refused or dropped unanswered (Blad: nothing
// printed). A server busy with a print answers late: after Limit_odpowiedzi_ms the request counts
// as sent, and the watcher asks the server about it.
class TKlient_fisk : public QObject {
    Q_OBJECT
public:
    explicit TKlient_fisk(QObject* parent = nullptr);
    ~TKlient_fisk() override;

    // Sends tekst to host (the fiscal workstation), now or after the requests before it. False
    // (and Blad) when it is refused; an empty host or text does nothing and gives false.
    bool Wyslij(const QString& host, const QByteArray& tekst);

    quint16 Port = Port_serwera_fisk;
    int Limit_laczenia_ms = 10000;   // a connection not made by then is given up
    int Limit_odpowiedzi_ms = 3000;  // the server's answer waited for this long
    int Limit_kolejki = 8;           // requests waiting behind the one being sent

    bool Polaczony() const;
    int Czekajace() const { return int(kolejka_.size()); }
    QTcpSocket* ClientSocket1() const { return ClientSocket1_; }

signals:
    // The server took the request text, or did not answer in time (not: printed).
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
    void Odpowiedz();
    void Niepowodzenie(const QString& powod);

    QPointer<QTcpSocket> ClientSocket1_;
    QTimer* laczenie_ = nullptr;
    QTimer* odpowiedz_ = nullptr;  // the answer waited for
    bool czeka_na_odpowiedz_ = false;
    QByteArray odebrane_;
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

// What the server of the fiscal workstation says of a document's print, asked on a connection of
// its own; Brak when no answer came within limit_ms (the server does not run, stands still or
// cannot be reached). Waits for the answer.
Odpowiedz_fisk Zapytaj_o_stan_fisk(const QString& host, quint16 port, int id_dok, int limit_ms);
// The same without waiting: odpowiedz is called once from the event loop (not after kontekst goes).
void Zapytaj_o_stan_fisk(const QString& host, quint16 port, int id_dok, int limit_ms, QObject* kontekst,
                         std::function<void(const Odpowiedz_fisk&)> odpowiedz);
// How long the question about a print waits for the server's answer.
inline int Limit_pytania_o_stan_ms = 2000;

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
    // Printed while the document changed ('Z'): numbers of the printed lines changed or deleted since.
    QStringList zmienione, usuniete;
};
Stan_druku_fisk Stan_druku(Stanowisko& st, int id_dok);

// The operator's answer to the question shown with pokazany: in st's unit of work the mark is read
// again with a lock and settled only while it is the one shown (same time, same state). False when
// the print has moved on (another workstation answered, a new print began or ended): nothing
// written; zajety then tells whether the server holds the mark (its receipt may still be printing).
bool Rozstrzygnij_pokazany(Stanowisko& st, int id_dok, const Stan_druku_fisk& pokazany, bool wydrukowany,
                           bool* zajety = nullptr);
// Told when an answer found the print moved on.
QString Tekst_wydruk_zmieniony(const Stan_druku_fisk& s);
// Told when an answer found the mark held by the server.
QString Tekst_zajety(const Stan_druku_fisk& s);
// Told about a receipt printed while its document changed (empty when none of its lines did).
QString Tekst_zmian(const Stan_druku_fisk& s);

// What "&OK" does with a document whose print may still be the server's (the mark's state
// Drukowany or Niepotwierdzony), from the mark and from the server's answer about it.
struct Ocena_druku {
    enum Rodzaj { Odmowa, Pytanie };
    Rodzaj rodzaj = Odmowa;
    QString tekst;
    // The server did not answer: the question says the receipt may still be printing, and its
    // default answer changes nothing.
    bool niepewne = false;
};
Ocena_druku Ocen_druk(const Stan_druku_fisk& s, const Odpowiedz_fisk& serwer);

inline const QString Brak_pozycji_paragonu = QStringLiteral("Brak pozycji do wydrukowania na paragonie !");
inline const QString Brak_stanowiska_fisk = QStringLiteral(
    "Nie wskazano stanowiska, do którego jest podłączona drukarka fiskalna: paragon nie został wysłany do druku.");
// The question about a print nobody confirmed; "Tak" settles it printed, "Nie" not printed.
QString Pytanie_niepotwierdzony(const Stan_druku_fisk& s);
// The same when the server did not answer: "Anuluj" (the default) leaves it for later.
QString Pytanie_niepewne(const Stan_druku_fisk& s);
// The refusal while the server holds the mark.
QString Tekst_drukowany(const Stan_druku_fisk& s);

// ------------------------------------------------------------------ following a sent request

// Follows a document request the client has sent through the marks the server writes and tells
// the outcome (komunikat empty when printed and nothing to add). A receipt whose mark the server
// keeps renewing is still printing and is followed to its end, however long; so is one the server
// says it prints while its mark cannot be renewed (the database away). A mark left unrenewed for
// Limit_ms that the server does not own is a print nobody confirmed; a mark gone with the lines
// unprinted is a failure, told at once with the server's reason. A request whose print has not
// begun is asked about at the server: refused there or unknown to it, it is told at once as not
// printed; waiting in its queue, it is told so at Limit_ms; promised to print only when the server
// says it waits. A database out of reach is waited for: the following goes on.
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
    int Co_pytanie_ms = 2000;  // the server asked again at most this often
    // Reads the state; by default in a unit of work of this workstation. Nothing when unreadable.
    std::function<std::optional<Stan_druku_fisk>(int)> Czytaj;
    // Asks the server about the document; by default the fiscal workstation's server.
    std::function<void(int, std::function<void(const Odpowiedz_fisk&)>)> Zapytaj;

    // The message for a document not printed; widziany: its print was seen begun; serwer: what the
    // server said of it last (Brak: nothing, or it did not answer).
    static QString Komunikat(const Stan_druku_fisk& s, bool widziany, const Odpowiedz_fisk& serwer = {});

signals:
    void Wynik(int id_dok, bool wydrukowany, const QString& komunikat);

private:
    void sprawdz();
    struct Sledzony {
        int id_dok = 0;
        qint64 koniec_ms = 0;                  // a print not begun by then is told as waiting
        bool widziany = false;                 // the server's mark was seen
        QString czas;                          // the mark's time as last seen
        qint64 zmiana_ms = 0;                  // when it last changed
        qint64 nieczytelny_od = 0;             // since when the state cannot be read (0: readable)
        qint64 pytany_ms = 0;                  // when the server was last asked
        bool pytanie = false;                  // a question to the server is on its way
        std::optional<Odpowiedz_fisk> serwer;  // its last answer, once it came
        qint64 serwer_ms = 0;                  // when it came
    };
    void Zapytaj_serwer(Sledzony& s, qint64 teraz);
    void Koniec(int id_dok, bool wydrukowany, const QString& komunikat);
    std::vector<Sledzony> sledzone_;
    std::vector<int> wysylane_;
    QTimer* timer_ = nullptr;
};

// The one watcher of the running program; its outcomes are shown as warnings.
TNadzor_druku& Nadzor_druku();
