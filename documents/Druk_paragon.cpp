#include "documents/Druk_paragon.h"

#include "core/Ustawienia.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>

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
    connect(laczenie_, &QTimer::timeout, this, [this] {
        if (ClientSocket1_ && ClientSocket1_->state() != QAbstractSocket::ConnectedState)
            Niepowodzenie(QStringLiteral("serwer nie odpowiada."));
    });
}

TKlient_fisk::~TKlient_fisk() {
    if (ClientSocket1_) ClientSocket1_->disconnect(this);
}

bool TKlient_fisk::Polaczony() const {
    return ClientSocket1_ && ClientSocket1_->state() == QAbstractSocket::ConnectedState;
}

bool TKlient_fisk::Otworz_polaczenie(const QString& host) {
    if (host.trimmed().isEmpty()) return false;
    if (ClientSocket1_) {
        const auto stan = ClientSocket1_->state();
        if (stan == QAbstractSocket::HostLookupState || stan == QAbstractSocket::ConnectingState) {
            emit Blad(
                QStringLiteral("Poprzednie zadanie dla drukarki fiskalnej jest jeszcze wysyłane. "
                               "Spróbuj ponownie za chwilę."));
            return false;
        }
        // The earlier connection is closed in order: what it sent still reaches the server.
        QTcpSocket* stary = ClientSocket1_;
        stary->disconnect(this);
        connect(stary, &QTcpSocket::disconnected, stary, &QObject::deleteLater);
        stary->disconnectFromHost();
        if (stary->state() == QAbstractSocket::UnconnectedState) stary->deleteLater();
    }
    ClientSocket1_ = new QTcpSocket(this);
    connect(ClientSocket1_, &QTcpSocket::connected, this, &TKlient_fisk::ClientSocket1Connect);
    connect(ClientSocket1_, &QAbstractSocket::errorOccurred, this, [this, s = ClientSocket1_.data()] {
        // Only a connection that was never made loses the request; the server may close a served one.
        if (s == ClientSocket1_ && laczenie_->isActive()) Niepowodzenie(s->errorString());
    });
    laczenie_->start(Limit_laczenia_ms);
    ClientSocket1_->connectToHost(host.trimmed(), Port);
    return true;
}

void TKlient_fisk::ClientSocket1Connect() {
    laczenie_->stop();
    const QByteArray tekst = Tekst_zadania_fisk(Rodzaj_zadania_fisk, Klucz_dokumentu, Data_od, Data_do);
    if (tekst.isEmpty()) return;
    if (ClientSocket1_->write(tekst) != tekst.size()) {
        Niepowodzenie(ClientSocket1_->errorString());
        return;
    }
    ClientSocket1_->flush();
    emit Wyslano(tekst);
}

void TKlient_fisk::Niepowodzenie(const QString& powod) {
    laczenie_->stop();
    if (ClientSocket1_) {
        ClientSocket1_->disconnect(this);
        ClientSocket1_->abort();
        ClientSocket1_->deleteLater();
        ClientSocket1_ = nullptr;
    }
    emit Blad(QStringLiteral("Nie można wysłać zadania do serwera drukarki fiskalnej: %1\n"
                             "Dokument nie został wydrukowany na drukarce fiskalnej.")
                  .arg(powod));
}

TKlient_fisk& Klient_fisk() {
    static TKlient_fisk* klient = new TKlient_fisk(QCoreApplication::instance());  // ends with the program
    return *klient;
}

void Zadaj_raport_dobowy() {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = 11;
    Klient_fisk().Otworz_polaczenie(Komputer_drukarki_fisk);
}

void Zadaj_raport_okresowy(const QString& data_od, const QString& data_do, int flaga) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = flaga ? 13 : 12;
    Klient_fisk().Data_od = data_od;
    Klient_fisk().Data_do = data_do;
    Klient_fisk().Otworz_polaczenie(Komputer_drukarki_fisk);
}

void Zadaj_paragon(int rodzaj, int id_dok) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = rodzaj;
    Klient_fisk().Klucz_dokumentu = id_dok;
    Klient_fisk().Otworz_polaczenie(Komputer_drukarki_fisk);
}
