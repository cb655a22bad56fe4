/*
 * Sends print requests to the fiscal printer's server over TCP, asks it how a print stands, and
 * works out what to tell the operator. TKlient_fisk queues the request texts and carries one at a
 * time, each on its own connection, ending in Wyslano or Blad; neither says whether the receipt
 * was printed. That is read by Stan_druku from the marks in L_DOKUMENTY, L_POZDOK and FISK_DRUK.
 * TNadzor_druku repeats that reading on a timer for the documents it follows, asks the server
 * where the database leaves doubt, and closes with Wynik. It all hangs on the event loop: without
 * one, no socket or timer here moves.
 */
#include "documents/Druk_paragon.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Procedury.h"
#include "core/Ustawienia.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <sys/socket.h>

// Kinds 1 and 2 give the bare document number, so 57 goes out as "57" and the server cannot tell
// the two kinds apart. Period reports join both dates with an 'x' exactly as the caller wrote
// them. A key of zero or less, or an unknown kind, gives an empty text, which Wyslij refuses.
QByteArray Tekst_zadania_fisk(int rodzaj, int klucz, const QString& data_od, const QString& data_do) {
    switch (rodzaj) {
    case 1:
    case 2: return klucz > 0 ? QByteArray::number(klucz) : QByteArray();
    case 11: return "d";
    case 12:
    case 13: return (rodzaj == 12 ? "p" : "k") + data_od.toLatin1() + 'x' + data_do.toLatin1();
    default: return {};
    }
}

// Counts the document's lines whose F is null or empty; coalesce makes the two alike. A document
// that does not exist simply counts 0, so existence has to be checked elsewhere.
int Pozycje_do_wydruku(db::Connection& baza, db::Transaction& transakcja, int id_dok) {
    db::Query q(baza, transakcja);
    transakcja.ensureStarted();
    q.setSql(QStringLiteral("select count(*) as N from L_POZDOK where ID_DOK = :ID_DOK and coalesce(F, '') = ''"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    q.fetchAll();
    const int n = int(q.asInt(QStringLiteral("N")));
    q.close();
    return n;
}

// Needs both the document's own mark and no unmarked line: a document with DF 'F' that has since
// gained a line counts as not printed. A missing document gives false.
bool Dokument_wydrukowany(db::Connection& baza, db::Transaction& transakcja, int id_dok) {
    db::Query q(baza, transakcja);
    transakcja.ensureStarted();
    q.setSql(QStringLiteral("select DF from L_DOKUMENTY where ID_DOK = :ID_DOK"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    const bool oznaczony = q.fetchAll() > 0 && q.asString(QStringLiteral("DF")).trimmed() == QLatin1String("F");
    q.close();
    return oznaczony && Pozycje_do_wydruku(baza, transakcja, id_dok) == 0;
}

// Two single-shot timers guard a request in turn: laczenie_ from the start of connecting until the
// text is out, then odpowiedz_ until the answer. Running out of the first is a failure, of the
// second is not.
TKlient_fisk::TKlient_fisk(QObject* parent) : QObject(parent) {
    laczenie_ = new QTimer(this);
    laczenie_->setSingleShot(true);
    connect(laczenie_, &QTimer::timeout, this, [this] { Niepowodzenie(QStringLiteral("serwer nie odpowiada.")); });
    // A server busy with a print answers after it: the request counts as sent, and is followed.
    odpowiedz_ = new QTimer(this);
    odpowiedz_->setSingleShot(true);
    connect(odpowiedz_, &QTimer::timeout, this, [this] {
        if (!biezaca_ || !czeka_na_odpowiedz_) return;
        // The text is copied and the request cleared before the signal, because a slot may call
        // Wyslij: finding nothing under way, that starts the next request itself, and the Nastepna
        // below then returns at once.
        const QByteArray tekst = biezaca_->tekst;
        biezaca_.reset();
        czeka_na_odpowiedz_ = false;
        emit Wyslano(tekst);
        Nastepna();
    });
}

// Cuts the socket's signals first, so that none of the slots here runs while the object is being
// destroyed.
TKlient_fisk::~TKlient_fisk() {
    if (ClientSocket1_) ClientSocket1_->disconnect(this);
}

bool TKlient_fisk::Polaczony() const {
    return ClientSocket1_ && ClientSocket1_->state() == QAbstractSocket::ConnectedState;
}

// True means only that the request was queued. An empty host or text is refused silently, a full
// queue with Blad, which is emitted inside this call. The limit counts the waiting requests, not
// the one under way.
bool TKlient_fisk::Wyslij(const QString& host, const QByteArray& tekst) {
    if (host.trimmed().isEmpty() || tekst.isEmpty()) return false;
    if (int(kolejka_.size()) >= Limit_kolejki) {
        emit Blad(QStringLiteral("Zbyt wiele zadań czeka na wysłanie do drukarki fiskalnej: zadanie odrzucone.\n"
                                 "Dokument nie został wydrukowany na drukarce fiskalnej."),
                  tekst);
        return false;
    }
    kolejka_.push_back({host.trimmed(), tekst});
    // With a request under way nothing is started here: whichever way it ends, that ending calls
    // Nastepna.
    if (!biezaca_) Nastepna();
    return true;
}

// Takes the oldest waiting request and opens a connection for it; does nothing while another is
// under way. The received bytes are emptied so that the remains of one answer are never read as
// the next one's.
void TKlient_fisk::Nastepna() {
    if (biezaca_ || kolejka_.empty()) return;
    biezaca_ = kolejka_.front();
    kolejka_.pop_front();
    czeka_na_odpowiedz_ = false;
    odebrane_.clear();
    if (ClientSocket1_) {
        // The earlier connection is closed in order: what it sent still reaches the server.
        QTcpSocket* stary = ClientSocket1_;
        stary->disconnect(this);
        connect(stary, &QTcpSocket::disconnected, stary, &QObject::deleteLater);
        stary->disconnectFromHost();
        // A socket already unconnected will not signal disconnected again, so it is deleted here;
        // otherwise it would stay until its parent goes.
        if (stary->state() == QAbstractSocket::UnconnectedState) stary->deleteLater();
    }
    ClientSocket1_ = new QTcpSocket(this);
    QTcpSocket* s = ClientSocket1_;
    connect(s, &QTcpSocket::connected, this, &TKlient_fisk::ClientSocket1Connect);
    connect(s, &QTcpSocket::bytesWritten, this, &TKlient_fisk::Wyslane);
    // The slots hold their own socket and compare it with the current one, so a late signal of a
    // replaced connection cannot touch the request now under way.
    connect(s, &QTcpSocket::readyRead, this, [this, s] {
        if (s == ClientSocket1_) Odpowiedz();
    });
    connect(s, &QAbstractSocket::disconnected, this, [this, s] {
        if (s == ClientSocket1_) Odpowiedz();
    });
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] {
        // The server closes a connection once it has answered; what it answered is read first.
        if (s != ClientSocket1_ || !biezaca_) return;
        if (czeka_na_odpowiedz_) {
            Odpowiedz();
            // Asked again because Odpowiedz may have finished this request and begun the next, or
            // may have decided nothing because the socket still counted as connected. Only a
            // request still waiting for its answer fails here.
            if (biezaca_ && czeka_na_odpowiedz_)
                Niepowodzenie(QStringLiteral("serwer zamknął połączenie, nie przyjmując zadania."));
            return;
        }
        Niepowodzenie(s->errorString());
    });
    // Started before connecting, so that a failure raised at once finds the timer running and
    // stops it.
    laczenie_->start(Limit_laczenia_ms);
    s->connectToHost(biezaca_->host, Port);
}

// Writing only fills the socket's buffer; a count short of the text's length, or -1, is an error
// and ends the request.
void TKlient_fisk::ClientSocket1Connect() {
    if (!biezaca_ || !ClientSocket1_) return;
    // Wyslane follows from bytesWritten once the text is out.
    if (ClientSocket1_->write(biezaca_->tekst) != biezaca_->tekst.size()) Niepowodzenie(ClientSocket1_->errorString());
}

// Once the whole text is out, the sending side ends: the request is whole for the server, which
// answers.
void TKlient_fisk::Wyslane() {
    // bytesWritten may come several times for one text: with bytes still buffered the next signal
    // is waited for, and the flag lets the sending side be closed only once.
    if (!biezaca_ || czeka_na_odpowiedz_ || !ClientSocket1_ ||
        ClientSocket1_->state() != QAbstractSocket::ConnectedState || ClientSocket1_->bytesToWrite() > 0)
        return;
    laczenie_->stop();
    ::shutdown(int(ClientSocket1_->socketDescriptor()), SHUT_WR);
    czeka_na_odpowiedz_ = true;
    odpowiedz_->start(Limit_odpowiedzi_ms);
    // Read at once: an answer that arrived before the flag was set had its signal ignored by
    // Odpowiedz, and no other signal need follow.
    Odpowiedz();
}

// The server's answer: its line whole, or the connection closed without one.
void TKlient_fisk::Odpowiedz() {
    if (!biezaca_ || !czeka_na_odpowiedz_ || !ClientSocket1_) return;
    odebrane_ += ClientSocket1_->readAll();
    const bool zamkniete = ClientSocket1_->state() != QAbstractSocket::ConnectedState;
    const qsizetype koniec = odebrane_.indexOf('\n');
    // Part of a line on an open connection is kept in odebrane_ until more bytes or the closing
    // bring this method back.
    if (koniec < 0 && !zamkniete) return;
    odpowiedz_->stop();
    // Only the first line counts, anything after it is dropped. A closing before the line end
    // gives no answer even if some bytes came, and a whole line that cannot be read is treated the
    // same way.
    const std::optional<Odpowiedz_fisk> o =
        koniec < 0 ? std::nullopt : Czytaj_odpowiedz_fisk(odebrane_.left(koniec + 1));
    if (!o) {
        Niepowodzenie(QStringLiteral("serwer zamknął połączenie, nie przyjmując zadania."));
        return;
    }
    // Only Odrzucone is a failure. Any other readable answer means the request was taken, and its
    // outcome is left to whoever follows the document.
    if (o->kod == Odpowiedz_fisk::Odrzucone) {
        Niepowodzenie(QStringLiteral("serwer odrzucił zadanie: %1").arg(o->tekst));
        return;
    }
    const QByteArray tekst = biezaca_->tekst;
    biezaca_.reset();
    czeka_na_odpowiedz_ = false;
    emit Wyslano(tekst);
    Nastepna();
}

// The single way out for a failed request: both timers stop, the connection is dropped, Blad is
// emitted with the request's text, and the next request starts. Without a request under way only
// the timers are stopped.
void TKlient_fisk::Niepowodzenie(const QString& powod) {
    laczenie_->stop();
    odpowiedz_->stop();
    if (!biezaca_) return;
    const QByteArray tekst = biezaca_->tekst;
    biezaca_.reset();
    czeka_na_odpowiedz_ = false;
    if (ClientSocket1_) {
        // The signals are cut before abort, which would otherwise raise disconnected and lead back
        // here through Odpowiedz. The socket is deleted later because this may be running inside
        // one of its own signals.
        ClientSocket1_->disconnect(this);
        ClientSocket1_->abort();
        ClientSocket1_->deleteLater();
        ClientSocket1_ = nullptr;
    }
    emit Blad(QStringLiteral("Nie można wysłać zadania do serwera drukarki fiskalnej: %1\n"
                             "Dokument nie został wydrukowany na drukarce fiskalnej.")
                  .arg(powod),
              tekst);
    // A failure does not empty the queue: each waiting request is still tried on a connection of
    // its own.
    Nastepna();
}

// One client for the whole program, made at the first call, so requests from all places share one
// queue. The application object must exist by then, as it becomes the owner.
TKlient_fisk& Klient_fisk() {
    static TKlient_fisk* klient = [] {
        auto* k = new TKlient_fisk(QCoreApplication::instance());  // ends with the program
        QObject::connect(k, &TKlient_fisk::Blad, k,
                         [](const QString& komunikat) { msg::showMessage(komunikat, msg::Kind::Warning); });
        return k;
    }();
    return *klient;
}

// With no printer computer set, this and the two requests below do nothing and show nothing.
void Zadaj_raport_dobowy() {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = 11;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(11, 0));
}

// A flag other than zero asks for kind 13, whose text begins with "k"; zero asks for kind 12,
// beginning with "p".
void Zadaj_raport_okresowy(const QString& data_od, const QString& data_do, int flaga) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = flaga ? 13 : 12;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(Rodzaj_zadania_fisk, 0, data_od, data_do));
}

// id_dok must be above zero, otherwise the text comes out empty and nothing is sent. Nothing is
// reported back here: failures reach the operator through Blad.
void Zadaj_paragon(int rodzaj, int id_dok) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = rodzaj;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(rodzaj, id_dok));
}

// The loop runs the sockets and timers meanwhile, never the user's input: nothing else the
// operator does starts while the answer is waited for.
Odpowiedz_fisk Zapytaj_o_stan_fisk(const QString& host, quint16 port, int id_dok, int limit_ms) {
    // The loop is also the context of the question, so the socket does not outlive this call.
    QEventLoop petla;
    std::optional<Odpowiedz_fisk> wynik;
    Zapytaj_o_stan_fisk(host, port, id_dok, limit_ms, &petla, [&](const Odpowiedz_fisk& o) {
        wynik = o;
        petla.quit();
    });
    // If the answer is already in, quit was called before the loop ran and would not stop it, so
    // the loop is not entered.
    if (!wynik) petla.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop can also be ended from outside, as when the program closes; the result is then the
    // same as for no answer.
    return wynik.value_or(Odpowiedz_fisk{});
}

void Zapytaj_o_stan_fisk(const QString& host, quint16 port, int id_dok, int limit_ms, QObject* kontekst,
                         std::function<void(const Odpowiedz_fisk&)> odpowiedz) {
    // The socket belongs to kontekst and the timer to the socket, so both go when kontekst is
    // deleted.
    auto* s = new QTcpSocket(kontekst);
    auto odebrane = std::make_shared<QByteArray>();
    auto* termin = new QTimer(s);
    // Called once: with the answer, or with Brak when none came.
    auto koniec = [s, odebrane, termin, odpowiedz = std::move(odpowiedz)](bool zamkniete) mutable {
        // An emptied callback marks the question as finished. Several signals may report one
        // ending, such as an error followed by disconnected, and the later ones stop here.
        if (!odpowiedz) return;
        *odebrane += s->readAll();
        const qsizetype n = odebrane->indexOf('\n');
        if (n < 0 && !zamkniete) return;
        // A line that cannot be read counts as no answer, just like a closed connection or the
        // time running out.
        const Odpowiedz_fisk o =
            n < 0 ? Odpowiedz_fisk{} : Czytaj_odpowiedz_fisk(odebrane->left(n + 1)).value_or(Odpowiedz_fisk{});
        // The callback is taken out and emptied before the socket is aborted, so nothing that the
        // abort sets off can call it a second time.
        auto wynik = std::move(odpowiedz);
        odpowiedz = nullptr;
        termin->stop();
        s->disconnect();
        s->abort();
        s->deleteLater();
        // Called last, when the socket is no longer used: the callback may end the loop or delete
        // what owns the socket.
        wynik(o);
    };
    // All the signals share this one object. With a copy in each, every copy would hold its own
    // callback and its own idea of being finished, and the answer could be delivered more than
    // once.
    auto wspolny = std::make_shared<decltype(koniec)>(std::move(koniec));
    termin->setSingleShot(true);
    QObject::connect(termin, &QTimer::timeout, s, [wspolny] { (*wspolny)(true); });
    QObject::connect(s, &QTcpSocket::connected, s, [s, id_dok] {
        s->write(Tekst_pytania_o_stan(id_dok));
        // The text must leave the buffer before the sending side is shut down below, or it could
        // no longer be sent.
        s->flush();
        ::shutdown(int(s->socketDescriptor()), SHUT_WR);
    });
    QObject::connect(s, &QTcpSocket::readyRead, s, [wspolny] { (*wspolny)(false); });
    QObject::connect(s, &QAbstractSocket::disconnected, s, [wspolny] { (*wspolny)(true); });
    QObject::connect(s, &QAbstractSocket::errorOccurred, s, [wspolny] { (*wspolny)(true); });
    // One limit covers connecting, sending and waiting for the answer together.
    termin->start(limit_ms);
    if (host.trimmed().isEmpty()) {
        // Even with no host the answer comes from the event loop, after this function has
        // returned, so the caller can finish setting up first.
        QTimer::singleShot(0, s, [wspolny] { (*wspolny)(true); });
        return;
    }
    s->connectToHost(host.trimmed(), port);
}

// ------------------------------------------------------------------ the document's print state

QString Kwoty_zerowe_fisk(Stanowisko& st, int id_dok) {
    // Gives the reason why the printer would refuse the receipt for a zero amount, or an empty
    // text when there is none. Only lines not yet marked as printed are looked at, and the first
    // bad one ends the search.
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select ILOSC, WART_JB, UPUST_P from L_POZDOK where ID_DOK = :ID_DOK and "
                       "coalesce(F, '') = '' order by NR_POZ, ID_POZDOK"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    const int n = q.fetchAll();
    Kwota suma;
    QString wynik;
    // As the print server counts: the unit price after the discount, times the quantity.
    for (int i = 0; i < n && wynik.isEmpty(); ++i, q.next()) {
        const db::Decimal upust = q.asDecimal(QStringLiteral("UPUST_P"));
        // The percentage left after the discount, in the discount's own scale: 12,50 is 1250 units
        // at scale 2, and 10000 - 1250 gives 8750, that is 87,50.
        const db::Decimal reszta{db::rescale(100, 0, upust.scale) - upust.units, upust.scale};
        Kwota cena, wartosc;
        try {
            cena = Kwota::procent(Kwota::z_pola(q, QStringLiteral("WART_JB")), reszta);
            wartosc = Kwota::iloczyn(q.asDecimal(QStringLiteral("ILOSC")), cena);
        } catch (const std::overflow_error&) {
            continue;  // beyond the printer's amounts: the server refuses it with its own message
        }
        // Both are tested: a discount of 100 makes the price zero, while a quantity of zero leaves
        // the price and makes only the value zero. The number in the message is the line's place
        // among those still to print.
        if (cena == Kwota() || wartosc == Kwota())
            wynik = QStringLiteral(
                        "Pozycja %1 ma wartość 0,00 zł: drukarka fiskalna nie przyjmie takiej pozycji. "
                        "Popraw cenę, ilość lub rabat.")
                        .arg(i + 1);
        suma += wartosc;
    }
    q.close();
    // Lines of 5,00 and -5,00 pass one by one yet add up to zero. A document with no line left to
    // print gets no message.
    if (wynik.isEmpty() && n > 0 && suma == Kwota())
        wynik = QStringLiteral("Suma paragonu wynosi 0,00 zł: drukarka fiskalna nie przyjmie takiego paragonu.");
    return wynik;
}

// Weighs the marks in a fixed order: a FISK_DRUK row in state 'W' or 'Z' first, then a fresh 'D',
// then any other row or a DF of Df_drukowanie as unconfirmed. Only without all of these does the
// number of unmarked lines decide. A missing document returns the structure with its defaults.
Stan_druku_fisk Stan_druku(Stanowisko& st, int id_dok) {
    Stan_druku_fisk s;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    // The left join keeps a document that has no FISK_DRUK row; STAN is then null. The age is
    // counted by the database's clock, so a workstation with a wrong clock judges it the same.
    q.setSql(
        QStringLiteral("select D.DF, D.CALY_NR, F.STAN, F.CZAS, cast(F.CZAS as varchar(30)) as CZAS_T, "
                       "datediff(second, F.CZAS, current_timestamp) as WIEK, "
                       "(select count(*) from L_POZDOK P where P.ID_DOK = D.ID_DOK and coalesce(P.F, '') = '') as N "
                       "from L_DOKUMENTY D left join FISK_DRUK F on F.ID_DOK = D.ID_DOK where D.ID_DOK = :ID_DOK"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    if (q.fetchAll() == 0) return s;
    const QString df = q.asString(QStringLiteral("DF")).trimmed();
    const bool znacznik = !q.isNull(QStringLiteral("STAN"));
    const QString stan = q.asString(QStringLiteral("STAN")).trimmed();
    s.caly_nr = q.asString(QStringLiteral("CALY_NR")).trimmed();
    s.do_wydruku = int(q.asInt(QStringLiteral("N")));
    s.wydrukowany = df == QLatin1String("F");
    if (znacznik) {
        s.poczatek_druku = q.value(QStringLiteral("CZAS")).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        // Kept as the database's own text, because Rozstrzygnij_pokazany later compares it
        // exactly; the form above is cut to the minute and serves only for display.
        s.czas_znacznika = q.asString(QStringLiteral("CZAS_T"));
        s.stan_znacznika = stan;
    }
    // A mark without a time is never fresh, and one aged exactly Czas_drukowania_s no longer is.
    const bool swiezy = znacznik && stan == QLatin1String("D") && !q.isNull(QStringLiteral("WIEK")) &&
                        q.asInt(QStringLiteral("WIEK")) < Czas_drukowania_s;
    q.close();
    // 'Z': the printer confirmed; only the document changed before the marks landed.
    if (stan == QLatin1String("W") || stan == QLatin1String("Z"))
        s.stan = Stan_druku_fisk::Oznaczenie_czeka;
    else if (swiezy)
        s.stan = Stan_druku_fisk::Drukowany;
    else if (znacznik || df == QLatin1String(Df_drukowanie))
        s.stan = Stan_druku_fisk::Niepotwierdzony;
    else
        s.stan = s.do_wydruku > 0 ? Stan_druku_fisk::Do_wydruku : Stan_druku_fisk::Bez_pozycji;
    // The printed lines the document no longer has as they were printed.
    if (stan == QLatin1String("Z")) {
        // "is distinct from" treats two nulls as equal and a null against a value as a change,
        // where a plain <> would yield null and miss it. A line missing from L_POZDOK comes back
        // with a null ID_POZDOK.
        q.setSql(QStringLiteral(
            "select D.NR_POZ, P.ID_POZDOK from FISK_DRUK_POZ D left join L_POZDOK P on P.ID_POZDOK = D.ID_POZDOK "
            "and P.ID_DOK = D.ID_DOK where D.ID_DOK = :ID_DOK and (P.ID_POZDOK is null or "
            "P.NR_POZ is distinct from D.NR_POZ or P.ID_TW is distinct from D.ID_TW or "
            "P.ILOSC is distinct from D.ILOSC or P.WART_JB is distinct from D.WART_JB or "
            "P.UPUST_P is distinct from D.UPUST_P or P.KOD_VAT is distinct from D.KOD_VAT) order by D.NR_POZ"));
        q.bind(QStringLiteral("ID_DOK"), id_dok);
        q.open();
        const int n = q.fetchAll();
        // Sorts by that null: removed lines to one list, altered ones to the other, both under the
        // number they had when printed.
        for (int i = 0; i < n; ++i, q.next())
            (q.isNull(QStringLiteral("ID_POZDOK")) ? s.usuniete : s.zmienione)
                << QString::number(q.asInt(QStringLiteral("NR_POZ")));
        q.close();
    }
    return s;
}

bool Rozstrzygnij_pokazany(Stanowisko& st, int id_dok, const Stan_druku_fisk& pokazany, bool wydrukowany,
                           bool* zajety) {
    // Saves the operator's answer only if the print still stands as it did when the question was
    // shown. False means nothing was written; zajety, when given, then tells whether the mark's
    // row was held by someone else.
    if (zajety) *zajety = false;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    QString df, czas, stan;
    bool dokument = false, znacznik = false, dokument_wziety = false;
    try {
        // The document's row is locked before the mark's, and both stay locked until the
        // transaction ends, so the state compared below cannot change before the answer is
        // written.
        q.setSql(QStringLiteral("select DF from L_DOKUMENTY where ID_DOK = :ID_DOK with lock"));
        q.bind(QStringLiteral("ID_DOK"), id_dok);
        q.open();
        dokument = q.fetchAll() > 0;
        if (dokument) df = q.asString(QStringLiteral("DF")).trimmed();
        q.close();
        // From here on a lock conflict can only concern the mark's row, which is how the handler
        // below tells the two cases apart.
        dokument_wziety = true;
        q.setSql(QStringLiteral(
            "select STAN, cast(CZAS as varchar(30)) as CZAS_T from FISK_DRUK where ID_DOK = :ID_DOK with lock"));
        q.bind(QStringLiteral("ID_DOK"), id_dok);
        q.open();
        znacznik = q.fetchAll() > 0;
        if (znacznik) {
            stan = q.asString(QStringLiteral("STAN")).trimmed();
            czas = q.asString(QStringLiteral("CZAS_T"));
        }
        q.close();
    } catch (const db::Error& e) {
        // Held or changed by another answer or by the print server since this unit began. The
        // mark's row alone (the document's was taken) is held by the server while it prints.
        if (!e.lockConflict()) throw;
        if (zajety) *zajety = dokument_wziety;
        return false;
    }
    if (!dokument) return false;
    bool ten_sam = false;
    switch (pokazany.stan) {
    case Stan_druku_fisk::Niepotwierdzony:
        // If the question was asked with no mark present, there must still be none and DF must be
        // unchanged. Otherwise it must be the same 'D' mark with the same time: a print started
        // again has a new time, and the old answer does not apply to it.
        ten_sam = pokazany.stan_znacznika.isEmpty()
                      ? !znacznik && df == QLatin1String(Df_drukowanie)
                      : znacznik && stan == QLatin1String("D") && czas == pokazany.czas_znacznika;
        break;
    case Stan_druku_fisk::Oznaczenie_czeka:
        ten_sam = znacznik && stan == pokazany.stan_znacznika && czas == pokazany.czas_znacznika;
        break;
    // No other state is one the operator's answer can settle, so it is refused.
    default: break;
    }
    if (!ten_sam) return false;
    // Written in the same transaction as the comparison, while both rows are still held.
    return Rozstrzygnij_druk_fisk(st, id_dok, wydrukowany);
}

QString Tekst_wydruk_zmieniony(const Stan_druku_fisk& s) {
    return QStringLiteral(
               "Wydruk paragonu dokumentu %1 zmienił się od chwili pytania (odpowiedziano na innym stanowisku albo "
               "paragon jest drukowany ponownie). Odpowiedź nie została zapisana i nic nie wysłano do druku.")
        .arg(s.caly_nr);
}

QString Tekst_zajety(const Stan_druku_fisk& s) {
    return QStringLiteral(
               "Paragon dokumentu %1 jest wciąż w rękach serwera drukarki fiskalnej: może być jeszcze drukowany. "
               "Odpowiedź nie została zapisana i nic nie wysłano do druku. Sprawdź serwer drukarki fiskalnej i zleć "
               "wydruk ponownie, gdy skończy.")
        .arg(s.caly_nr);
}

QString Tekst_zmian(const Stan_druku_fisk& s) {
    if (s.zmienione.isEmpty() && s.usuniete.isEmpty()) return {};
    QStringList co;
    if (!s.zmienione.isEmpty())
        co << QStringLiteral("zmieniono %1 %2")
                  .arg(s.zmienione.size() == 1 ? QStringLiteral("pozycję") : QStringLiteral("pozycje"),
                       s.zmienione.join(QStringLiteral(", ")));
    if (!s.usuniete.isEmpty())
        co << QStringLiteral("usunięto %1 %2")
                  .arg(s.usuniete.size() == 1 ? QStringLiteral("pozycję") : QStringLiteral("pozycje"),
                       s.usuniete.join(QStringLiteral(", ")));
    // Both texts go in through one arg call, so a "%2" inside the document's number would not be
    // taken for a place to fill.
    return QStringLiteral(
               "W trakcie wydruku paragonu dokumentu %1 %2: dokument różni się od paragonu wydrukowanego na "
               "drukarce fiskalnej. Sprawdź dokument.")
        .arg(s.caly_nr, co.join(QStringLiteral(" i ")));
}

// The server's word comes before the age of the mark: only when it is silent does a fresh mark
// forbid printing. Whatever is left ends in a question, even for a document never sent, so this is
// meant for documents whose print has begun.
Ocena_druku Ocen_druk(const Stan_druku_fisk& s, const Odpowiedz_fisk& serwer) {
    // The server prints it, or knows how its print ended and has yet to write that.
    if (serwer.kod == Odpowiedz_fisk::Wynik_czeka)
        return {Ocena_druku::Odmowa,
                QStringLiteral("Wydruk paragonu dokumentu %1 zakończył się, a serwer drukarki fiskalnej zapisze jego "
                               "wynik, gdy odzyska połączenie z bazą danych. Nie zlecaj wydruku ponownie: sprawdź "
                               "paragon za chwilę.")
                    .arg(s.caly_nr)};
    if (serwer.Drukowany()) return {Ocena_druku::Odmowa, Tekst_drukowany(s)};
    // A fresh mark the server does not answer for: it may be printing it now.
    if (serwer.kod == Odpowiedz_fisk::Brak && s.stan == Stan_druku_fisk::Drukowany)
        return {Ocena_druku::Odmowa, Tekst_drukowany(s)};
    // The extra true is set only here, where the server is silent and the mark is no longer fresh,
    // so nobody can say whether the print has ended.
    if (serwer.kod == Odpowiedz_fisk::Brak) return {Ocena_druku::Pytanie, Pytanie_niepewne(s), true};
    // Not the server's own (an earlier run's, or left to the operator): asked at once, also while fresh.
    return {Ocena_druku::Pytanie, Pytanie_niepotwierdzony(s)};
}

// Unlike the question below, this one offers Anuluj, since with a silent server the receipt may
// still be printing and neither yes nor no may be true yet. The starting time is left out when
// unknown.
QString Pytanie_niepewne(const Stan_druku_fisk& s) {
    QString kiedy = s.poczatek_druku.isEmpty() ? QString() : QStringLiteral(" (rozpoczęty %1)").arg(s.poczatek_druku);
    return QStringLiteral(
               "Wydruk paragonu dokumentu %1%2 nie został potwierdzony, a serwer drukarki fiskalnej nie odpowiada: "
               "paragon może być jeszcze drukowany.\n"
               "Sprawdź drukarkę fiskalną i jej komputer.\n\n"
               "Tak – paragon został wydrukowany; Nie – nie został wydrukowany i zostanie wydrukowany ponownie; "
               "Anuluj – nic nie zmieniaj (zapytaj później).\n\n"
               "Czy paragon został wydrukowany ?")
        .arg(s.caly_nr, kiedy);
}

QString Pytanie_niepotwierdzony(const Stan_druku_fisk& s) {
    QString kiedy = s.poczatek_druku.isEmpty() ? QString() : QStringLiteral(" (rozpoczęty %1)").arg(s.poczatek_druku);
    return QStringLiteral(
               "Wydruk paragonu dokumentu %1%2 nie został potwierdzony przez drukarkę fiskalną.\n"
               "Sprawdź na drukarce fiskalnej, czy paragon został wydrukowany.\n\n"
               "Czy paragon został wydrukowany ?")
        .arg(s.caly_nr, kiedy);
}

QString Tekst_drukowany(const Stan_druku_fisk& s) {
    return QStringLiteral(
               "Paragon dokumentu %1 jest właśnie drukowany na drukarce fiskalnej. Nie zlecaj wydruku "
               "ponownie: poczekaj, aż drukarka skończy, i sprawdź paragon.")
        .arg(s.caly_nr);
}

// ------------------------------------------------------------------ following a sent request

TNadzor_druku::TNadzor_druku(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &TNadzor_druku::sprawdz);
    // No value means "try again later", while an unconfirmed state means "stop and have it
    // checked". Both differ from every state that would count as printed.
    Czytaj = [](int id_dok) -> std::optional<Stan_druku_fisk> {
        std::optional<Stan_druku_fisk> s;
        // A database out of reach (a restart of its server) is not an outcome: the next look tries
        // again. Any other failure is: unreadable, never taken as printed.
        const auto nieczytelny = [&] {
            s = Stan_druku_fisk{};
            s->stan = Stan_druku_fisk::Niepotwierdzony;
        };
        try {
            Jednostka_pracy([&] {
                Stanowisko st = Biezace_stanowisko();
                s = Stan_druku(st, id_dok);
            });
        } catch (const db::Error& e) {
            if (e.connectionLost())
                s.reset();
            else
                nieczytelny();
        } catch (const msg::Odmowa& o) {
            // A lost connection can also arrive as a refusal, known only by its text, so this
            // comparison depends on that constant being the very text thrown.
            if (o.tekst() == Komunikat_polaczenie_utracone)
                s.reset();
            else
                nieczytelny();
        } catch (...) {
            nieczytelny();
        }
        return s;
    };
    // The printer's computer is read at each question, so a changed setting applies from the next
    // one on.
    Zapytaj = [this](int id_dok, std::function<void(const Odpowiedz_fisk&)> odpowiedz) {
        Zapytaj_o_stan_fisk(Komputer_drukarki_fisk, Klient_fisk().Port, id_dok, Limit_pytania_o_stan_ms, this,
                            std::move(odpowiedz));
    };
}

// Following a document again replaces its whole entry: a new deadline, and what was seen or
// answered before is forgotten. The timer needs no start then, as it runs while the list is not
// empty.
void TNadzor_druku::Sledz(int id_dok) {
    Sledzony nowy;
    nowy.id_dok = id_dok;
    nowy.koniec_ms = QDateTime::currentMSecsSinceEpoch() + Limit_ms;
    for (Sledzony& s : sledzone_)
        if (s.id_dok == id_dok) {
            s = nowy;
            return;
        }
    sledzone_.push_back(nowy);
    timer_->start(Co_ms);
}

// Must be called before Wyslij, since a full queue emits Blad inside that call and the refusal
// would be missed. Until the request ends, the document waits in wysylane_; it is followed only if
// the text was sent.
void TNadzor_druku::Po_wyslaniu(TKlient_fisk& klient, int id_dok) {
    wysylane_.push_back(id_dok);
    // Signals carry only the request's text, so this has to match what Tekst_zadania_fisk builds
    // for a receipt: the bare number.
    const QByteArray tekst = QByteArray::number(id_dok);
    // One connection per request: it ends when its text is sent or fails.
    auto* wyslano = new QMetaObject::Connection;
    auto* blad = new QMetaObject::Connection;
    // Both connections are cut first, so this runs once and the two heap objects, shared by both
    // slots, are freed once.
    auto koniec = [this, id_dok, wyslano, blad](bool wyslany) {
        QObject::disconnect(*wyslano);
        QObject::disconnect(*blad);
        delete wyslano;
        delete blad;
        const auto it = std::find(wysylane_.begin(), wysylane_.end(), id_dok);
        // Removes one entry only, as the same number may have been added twice.
        if (it != wysylane_.end()) wysylane_.erase(it);
        if (wyslany) Sledz(id_dok);
    };
    *wyslano = connect(&klient, &TKlient_fisk::Wyslano, this, [tekst, koniec](const QByteArray& t) {
        if (t == tekst) koniec(true);
    });
    *blad = connect(&klient, &TKlient_fisk::Blad, this, [tekst, koniec](const QString&, const QByteArray& t) {
        if (t == tekst) koniec(false);
    });
}

// True from Po_wyslaniu until the outcome, including the time the request spends in the client's
// queue. In a slot of Wynik it is already false, unless the document is followed anew.
bool TNadzor_druku::Sledzi(int id_dok) const {
    for (const Sledzony& s : sledzone_)
        if (s.id_dok == id_dok) return true;
    return std::find(wysylane_.begin(), wysylane_.end(), id_dok) != wysylane_.end();
}

// Chooses the message for a finished watch. widziany says whether a printing mark was seen at any
// time. An empty text means there is nothing to tell.
QString TNadzor_druku::Komunikat(const Stan_druku_fisk& s, bool widziany, const Odpowiedz_fisk& serwer) {
    switch (s.stan) {
    case Stan_druku_fisk::Do_wydruku:
        // Refused by the server, or never known to it: plainly not printed.
        if (serwer.kod == Odpowiedz_fisk::Odmowa || serwer.kod == Odpowiedz_fisk::Bez_bazy ||
            serwer.kod == Odpowiedz_fisk::Zakonczony)
            return QStringLiteral(
                       "Paragon dokumentu %1 nie został wydrukowany.\nSerwer drukarki fiskalnej: %2\n"
                       "Paragon można wydrukować ponownie z listy paragonów.")
                .arg(s.caly_nr, serwer.tekst);
        if (serwer.kod == Odpowiedz_fisk::Nieznany)
            return QStringLiteral(
                       "Paragon dokumentu %1 nie został wydrukowany: serwer drukarki fiskalnej nie ma tego zadania "
                       "(nie dotarło do niego albo serwer uruchomiono ponownie).\n"
                       "Paragon można wydrukować ponownie z listy paragonów.")
                .arg(s.caly_nr);
        if (serwer.kod == Odpowiedz_fisk::W_kolejce)
            return QStringLiteral(
                       "Paragon dokumentu %1 nie jest jeszcze drukowany: %2\n"
                       "Nie zlecaj wydruku ponownie: zadanie z kolejki zostanie wydrukowane, gdy serwer skończy "
                       "wcześniejsze.")
                .arg(s.caly_nr, serwer.tekst);
        // When the server's answer settles nothing, the database decides: a mark never seen leaves
        // open whether the request arrived, while one seen and gone means the print was begun and
        // given up.
        if (!widziany)
            return QStringLiteral(
                       "Paragon dokumentu %1 nie jest drukowany, a serwer drukarki fiskalnej nie odpowiada: nie "
                       "wiadomo, czy zadanie do niego dotarło.\n"
                       "Sprawdź serwer drukarki fiskalnej; ponowne zlecenie nie wydrukuje paragonu dwa razy.")
                .arg(s.caly_nr);
        return QStringLiteral(
                   "Paragon dokumentu %1 nie został wydrukowany: drukarka przerwała albo odrzuciła wydruk "
                   "(przyczyna w oknie serwera drukarki fiskalnej).\n"
                   "Paragon można wydrukować ponownie z listy paragonów.")
            .arg(s.caly_nr);
    case Stan_druku_fisk::Drukowany:
    case Stan_druku_fisk::Niepotwierdzony:
        if (serwer.kod == Odpowiedz_fisk::Brak)
            return QStringLiteral(
                       "Drukarka fiskalna nie potwierdziła wydruku paragonu dokumentu %1, a serwer drukarki "
                       "fiskalnej nie odpowiada: paragon może być jeszcze drukowany.\n"
                       "Sprawdź drukarkę i jej komputer: przy następnym zleceniu wydruku tego dokumentu program "
                       "zapyta, czy paragon został wydrukowany.")
                .arg(s.caly_nr);
        return QStringLiteral(
                   "Drukarka fiskalna nie potwierdziła wydruku paragonu dokumentu %1.\n"
                   "Sprawdź wydruk na drukarce fiskalnej: przy następnym zleceniu wydruku tego dokumentu program "
                   "zapyta, czy paragon został wydrukowany.")
            .arg(s.caly_nr);
    case Stan_druku_fisk::Brak_dokumentu:
        return QStringLiteral("Dokument wysłany do druku na drukarce fiskalnej już nie istnieje.");
    case Stan_druku_fisk::Bez_pozycji:
    case Stan_druku_fisk::Oznaczenie_czeka: return Tekst_zmian(s);
    }
    return {};
}

void TNadzor_druku::Zapytaj_serwer(Sledzony& s, qint64 teraz) {
    // One question at a time for a document, and no sooner than Co_pytanie_ms after the last. A
    // pytany_ms of zero lets the question go out at once.
    if (s.pytanie || !Zapytaj || (s.pytany_ms && teraz - s.pytany_ms < Co_pytanie_ms)) return;
    // Set before asking, so that an answer arriving within the call finds the flag up and can
    // clear it.
    s.pytanie = true;
    s.pytany_ms = teraz;
    const int id_dok = s.id_dok;
    // Holds the number, not the entry: by the time the answer comes the list may have moved or
    // lost it, and an answer for a document no longer followed is dropped.
    Zapytaj(id_dok, [this, id_dok](const Odpowiedz_fisk& o) {
        for (Sledzony& x : sledzone_)
            if (x.id_dok == id_dok) {
                x.pytanie = false;
                x.serwer = o;
                x.serwer_ms = QDateTime::currentMSecsSinceEpoch();
            }
    });
}

// The entry is removed before the signal, so a slot may follow the same document again. References
// into the list are invalid after this call, which is why the code in sprawdz leaves the entry at
// once.
void TNadzor_druku::Koniec(int id_dok, bool wydrukowany, const QString& komunikat) {
    const auto it =
        std::find_if(sledzone_.begin(), sledzone_.end(), [&](const Sledzony& x) { return x.id_dok == id_dok; });
    if (it != sledzone_.end()) sledzone_.erase(it);
    emit Wynik(id_dok, wydrukowany, komunikat);
}

void TNadzor_druku::sprawdz() {
    const qint64 teraz = QDateTime::currentMSecsSinceEpoch();
    // Copied: a slot of Wynik may start following another document.
    std::vector<int> biezace;
    for (const Sledzony& s : sledzone_) biezace.push_back(s.id_dok);
    for (const int id_dok : biezace) {
        auto it =
            std::find_if(sledzone_.begin(), sledzone_.end(), [&](const Sledzony& x) { return x.id_dok == id_dok; });
        if (it == sledzone_.end()) continue;
        const std::optional<Stan_druku_fisk> odczyt = Czytaj(id_dok);
        // Found again because reading the database may have let other code change the list, which
        // would leave the iterator pointing nowhere.
        it = std::find_if(sledzone_.begin(), sledzone_.end(), [&](const Sledzony& x) { return x.id_dok == id_dok; });
        if (it == sledzone_.end()) continue;
        Sledzony& sl = *it;
        if (!odczyt) {  // followed on; the time away counts for nothing
            // Remembers only the first failed look, so the whole outage can be measured when the
            // database is back.
            if (!sl.nieczytelny_od) sl.nieczytelny_od = teraz;
            continue;
        }
        if (sl.nieczytelny_od) {
            // The outage is added to the deadline: unreadable from 20 000 to 50 000 moves a
            // deadline of 60 000 to 90 000. The mark also gets a full new stretch, since its
            // renewals could not be seen meanwhile.
            sl.koniec_ms += teraz - sl.nieczytelny_od;
            sl.zmiana_ms = teraz;
            sl.nieczytelny_od = 0;
        }
        const Stan_druku_fisk& stan = *odczyt;
        // Either the printer confirmed and only the marks are outstanding, or no unmarked line is
        // left and the document itself is marked. Having no unmarked line is not enough alone.
        const bool wydrukowany = stan.stan == Stan_druku_fisk::Oznaczenie_czeka ||
                                 (stan.stan == Stan_druku_fisk::Bez_pozycji && stan.wydrukowany);
        if (wydrukowany) {
            Koniec(id_dok, true, Tekst_zmian(stan));
            continue;
        }
        // What the server said, once it answered a question asked since the state was read.
        const std::optional<Odpowiedz_fisk> serwer = sl.serwer;
        // serwer is a copy, so it stays usable after sl.serwer is reset and after Koniec removes
        // the entry.
        switch (stan.stan) {
        case Stan_druku_fisk::Drukowany:
        case Stan_druku_fisk::Niepotwierdzony: {
            // Renewed: still printing, however long.
            if (stan.stan == Stan_druku_fisk::Drukowany && (!sl.widziany || sl.czas != stan.czas_znacznika)) {
                sl.widziany = true;
                sl.czas = stan.czas_znacznika;
                sl.zmiana_ms = teraz;
                // An earlier answer spoke of the mark as it was then, so it must not decide about
                // the renewed one.
                sl.serwer.reset();
                break;
            }
            sl.widziany = true;
            // A fresh mark that has not been renewed is given Limit_ms before the server is asked;
            // an unconfirmed one is asked about at once.
            if (stan.stan == Stan_druku_fisk::Drukowany && teraz - sl.zmiana_ms < Limit_ms) break;
            // Left as it was: the server says whether it is still its own print.
            if (!serwer) {
                // The answer usually comes after this look, so it is used by a later one.
                Zapytaj_serwer(sl, teraz);
                break;
            }
            // The server still has the job: the waiting starts over and the used answer is
            // dropped, so the next decision needs a new one.
            if (serwer->Drukowany() || serwer->kod == Odpowiedz_fisk::W_kolejce) {
                sl.zmiana_ms = teraz;
                sl.serwer.reset();
                break;
            }
            Koniec(id_dok, false, Komunikat(stan, true, *serwer));
            break;
        }
        case Stan_druku_fisk::Do_wydruku:
            if (sl.widziany) {
                // The mark went with the lines unprinted: told at once, with the server's reason.
                if (!serwer || (serwer->kod != Odpowiedz_fisk::Brak && serwer->kod != Odpowiedz_fisk::Odmowa &&
                                teraz - sl.serwer_ms > Co_pytanie_ms)) {
                    // An answer from before the mark went may be out of date, so one more question
                    // is asked. Zeroing pytany_ms gets round the usual pause, while the Co_ms test
                    // keeps an answer just received from being thrown away again.
                    if (!sl.pytanie && (!sl.pytany_ms || teraz - sl.pytany_ms >= Co_ms)) {
                        sl.serwer.reset();
                        sl.pytany_ms = 0;
                        Zapytaj_serwer(sl, teraz);
                    }
                    if (sl.pytanie) break;
                }
                // Only Odmowa carries a reason worth passing on. Any other answer is replaced by
                // an empty one, and Komunikat then says that the printer broke off or refused the
                // print.
                Koniec(
                    id_dok, false,
                    Komunikat(stan, true,
                              sl.serwer && sl.serwer->kod == Odpowiedz_fisk::Odmowa ? *sl.serwer : Odpowiedz_fisk{}));
                break;
            }
            // Not begun: the server is asked; refused or unknown there is told at once.
            Zapytaj_serwer(sl, teraz);
            // These answers are final for a request not begun, so the deadline is not awaited. A
            // place in the queue is not among them: that goes on being followed.
            if (serwer && (serwer->kod == Odpowiedz_fisk::Odmowa || serwer->kod == Odpowiedz_fisk::Bez_bazy ||
                           serwer->kod == Odpowiedz_fisk::Nieznany || serwer->kod == Odpowiedz_fisk::Zakonczony)) {
                Koniec(id_dok, false, Komunikat(stan, false, *serwer));
                break;
            }
            // Past the deadline a question still open is allowed to finish, so the message can
            // include its answer.
            if (teraz >= sl.koniec_ms && !sl.pytanie)
                Koniec(id_dok, false, Komunikat(stan, false, serwer.value_or(Odpowiedz_fisk{})));
            break;
        case Stan_druku_fisk::Bez_pozycji:
            // No unmarked lines, yet the document is not marked as printed: that may still come,
            // so it is waited for until the deadline.
            if (teraz >= sl.koniec_ms) Koniec(id_dok, false, Komunikat(stan, sl.widziany));
            break;
        case Stan_druku_fisk::Brak_dokumentu:
        // Oznaczenie_czeka has already been handled above as printed, so in practice only a
        // document that has disappeared gets here.
        case Stan_druku_fisk::Oznaczenie_czeka: Koniec(id_dok, false, Komunikat(stan, sl.widziany)); break;
        }
    }
    // Checked after the whole round, as slots may have added documents meanwhile. Sledz starts the
    // timer again with the next one.
    if (sledzone_.empty()) timer_->stop();
}

// One watcher for the whole program, owned by the application object, which must exist at the
// first call. A receipt printed without differences gives an empty message, so the operator sees
// nothing.
TNadzor_druku& Nadzor_druku() {
    static TNadzor_druku* nadzor = [] {
        auto* n = new TNadzor_druku(QCoreApplication::instance());
        QObject::connect(n, &TNadzor_druku::Wynik, n, [](int, bool, const QString& komunikat) {
            if (!komunikat.isEmpty()) msg::showMessage(komunikat, msg::Kind::Warning);
        });
        return n;
    }();
    return *nadzor;
}
