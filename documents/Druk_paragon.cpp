#include "documents/Druk_paragon.h"

#include "core/Ustawienia.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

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

TKlient_fisk::TKlient_fisk(QObject* parent) : QObject(parent) {
    laczenie_ = new QTimer(this);
    laczenie_->setSingleShot(true);
    connect(laczenie_, &QTimer::timeout, this, [this] { Niepowodzenie(QStringLiteral("serwer nie odpowiada.")); });
}

TKlient_fisk::~TKlient_fisk() {
    if (ClientSocket1_) ClientSocket1_->disconnect(this);
}

bool TKlient_fisk::Polaczony() const {
    return ClientSocket1_ && ClientSocket1_->state() == QAbstractSocket::ConnectedState;
}

bool TKlient_fisk::Wyslij(const QString& host, const QByteArray& tekst) {
    if (host.trimmed().isEmpty() || tekst.isEmpty()) return false;
    if (int(kolejka_.size()) >= Limit_kolejki) {
        emit Blad(QStringLiteral("Zbyt wiele zadań czeka na wysłanie do drukarki fiskalnej: zadanie odrzucone.\n"
                                 "Dokument nie został wydrukowany na drukarce fiskalnej."),
                  tekst);
        return false;
    }
    kolejka_.push_back({host.trimmed(), tekst});
    if (!biezaca_) Nastepna();
    return true;
}

void TKlient_fisk::Nastepna() {
    if (biezaca_ || kolejka_.empty()) return;
    biezaca_ = kolejka_.front();
    kolejka_.pop_front();
    if (ClientSocket1_) {
        // The earlier connection is closed in order: what it sent still reaches the server.
        QTcpSocket* stary = ClientSocket1_;
        stary->disconnect(this);
        connect(stary, &QTcpSocket::disconnected, stary, &QObject::deleteLater);
        stary->disconnectFromHost();
        if (stary->state() == QAbstractSocket::UnconnectedState) stary->deleteLater();
    }
    ClientSocket1_ = new QTcpSocket(this);
    QTcpSocket* s = ClientSocket1_;
    connect(s, &QTcpSocket::connected, this, &TKlient_fisk::ClientSocket1Connect);
    connect(s, &QTcpSocket::bytesWritten, this, &TKlient_fisk::Wyslane);
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] {
        // Only a request not yet handed over is lost; the server may close a served connection.
        if (s == ClientSocket1_ && biezaca_) Niepowodzenie(s->errorString());
    });
    laczenie_->start(Limit_laczenia_ms);
    s->connectToHost(biezaca_->host, Port);
}

void TKlient_fisk::ClientSocket1Connect() {
    if (!biezaca_ || !ClientSocket1_) return;
    // Wyslane follows from bytesWritten once the text is out.
    if (ClientSocket1_->write(biezaca_->tekst) != biezaca_->tekst.size()) Niepowodzenie(ClientSocket1_->errorString());
}

// Once the whole text is out, the sending side ends: the request is whole for the server.
void TKlient_fisk::Wyslane() {
    if (!biezaca_ || !ClientSocket1_ || ClientSocket1_->state() != QAbstractSocket::ConnectedState ||
        ClientSocket1_->bytesToWrite() > 0)
        return;
    laczenie_->stop();
    ::shutdown(int(ClientSocket1_->socketDescriptor()), SHUT_WR);
    const QByteArray tekst = biezaca_->tekst;
    biezaca_.reset();
    emit Wyslano(tekst);
    Nastepna();
}

void TKlient_fisk::Niepowodzenie(const QString& powod) {
    laczenie_->stop();
    if (!biezaca_) return;
    const QByteArray tekst = biezaca_->tekst;
    biezaca_.reset();
    if (ClientSocket1_) {
        ClientSocket1_->disconnect(this);
        ClientSocket1_->abort();
        ClientSocket1_->deleteLater();
        ClientSocket1_ = nullptr;
    }
    emit Blad(QStringLiteral("Nie można wysłać zadania do serwera drukarki fiskalnej: %1\n"
                             "Dokument nie został wydrukowany na drukarce fiskalnej.")
                  .arg(powod),
              tekst);
    Nastepna();
}

TKlient_fisk& Klient_fisk() {
    static TKlient_fisk* klient = [] {
        auto* k = new TKlient_fisk(QCoreApplication::instance());  // ends with the program
        QObject::connect(k, &TKlient_fisk::Blad, k,
                         [](const QString& komunikat) { msg::showMessage(komunikat, msg::Kind::Warning); });
        return k;
    }();
    return *klient;
}

void Zadaj_raport_dobowy() {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = 11;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(11, 0));
}

void Zadaj_raport_okresowy(const QString& data_od, const QString& data_do, int flaga) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = flaga ? 13 : 12;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(Rodzaj_zadania_fisk, 0, data_od, data_do));
}

void Zadaj_paragon(int rodzaj, int id_dok) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = rodzaj;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(rodzaj, id_dok));
}
