#include "fiscal_server/Odbior.h"

#include "fiscal_server/Klienci.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {
// What Qt keeps unread per connection; a longer request is refused anyway.
constexpr qint64 kBufor_odczytu = 4096;
}  // namespace

Odbior_zadan::Odbior_zadan(QTcpServer& serwer, const Limity_odbioru& limity, Dozwolony dozwolony, QObject* parent)
    : QObject(parent), serwer_(serwer), limity_(limity), dozwolony_(std::move(dozwolony)) {
    connect(&serwer_, &QTcpServer::newConnection, this, &Odbior_zadan::Nowe);
}

Odbior_zadan::~Odbior_zadan() {
    for (auto& [s, p] : polaczenia_) {
        s->disconnect(this);
        s->abort();
        delete s;
    }
}

void Odbior_zadan::Praca(bool trwa) {
    praca_ = trwa;
    if (!trwa) po_pracy_.start();
}

bool Odbior_zadan::Wstrzymane() const {
    return praca_ || (po_pracy_.isValid() && po_pracy_.elapsed() < limity_.limit_ciszy_ms);
}

int Odbior_zadan::Z_adresu(const QString& adres) const {
    return int(
        std::count_if(polaczenia_.begin(), polaczenia_.end(), [&](const auto& p) { return p.second.adres == adres; }));
}

void Odbior_zadan::Nowe() {
    while (QTcpSocket* s = serwer_.nextPendingConnection()) {
        const QHostAddress klient = s->peerAddress();
        const QString adres = Adres_klienta(klient);
        QString odmowa;
        if (!dozwolony_(klient))
            odmowa = QStringLiteral("Odrzucono połączenie z adresu %1.");
        else if (Z_adresu(adres) >= limity_.limit_na_adres)
            odmowa = QStringLiteral("Zbyt wiele połączeń z adresu %1: odrzucono połączenie.");
        else if (czytane_ >= limity_.limit_polaczen && int(kolejka_.size()) >= limity_.limit_oczekujacych)
            odmowa = QStringLiteral("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu %1.");
        if (!odmowa.isEmpty()) {
            emit Dziennik(odmowa.arg(adres));
            s->abort();
            s->deleteLater();
            continue;
        }
        s->setParent(this);
        s->setReadBufferSize(kBufor_odczytu);
        Polaczenie& p = polaczenia_[s];
        p.klient = klient;
        p.adres = adres;
        p.cisza = new QTimer(s);
        p.cisza->setSingleShot(true);
        p.termin = new QTimer(s);
        p.termin->setSingleShot(true);
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Czytaj(s); });
        connect(s, &QTcpSocket::readChannelFinished, this, [this, s] { Koniec_nadawania(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] { Koniec_nadawania(s); });
        connect(p.cisza, &QTimer::timeout, this, [this, s] { Cisza(s); });
        connect(p.termin, &QTimer::timeout, this, [this, s] { Termin(s); });
        if (czytane_ < limity_.limit_polaczen)
            Rozpocznij(s);
        else
            kolejka_.push_back(s);  // read as it comes, timed once it has a place
    }
}

void Odbior_zadan::Rozpocznij(QTcpSocket* s) {
    Polaczenie& p = polaczenia_.at(s);
    p.stan = Stan::Czytane;
    ++czytane_;
    p.termin->start(limity_.limit_polaczenia_ms);
    p.cisza->start(limity_.limit_ciszy_ms);
    Czytaj(s);
    if (polaczenia_.count(s) && s->state() != QAbstractSocket::ConnectedState) Koniec_nadawania(s);
}

void Odbior_zadan::Czytaj(QTcpSocket* s) {
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end()) return;
    Polaczenie& p = it->second;
    const QByteArray nowe = s->readAll();
    if (p.stan == Stan::Obsluzone) return;  // one request per connection: the rest is not read
    p.tekst += nowe;
    if (p.tekst.size() > limity_.limit_dlugosci) {
        Porzuc(s, QStringLiteral("Zbyt długie zadanie z adresu %1: odrzucone."));
        return;
    }
    if (p.stan == Stan::Czytane && !nowe.isEmpty()) p.cisza->start(limity_.limit_ciszy_ms);
}

void Odbior_zadan::Koniec_nadawania(QTcpSocket* s) {
    Czytaj(s);
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end()) return;
    switch (it->second.stan) {
    case Stan::Czytane: Obsluz(s, true); break;
    case Stan::Obsluzone:  // the client has closed a served connection
        Usun(s);
        s->close();
        s->deleteLater();
        break;
    case Stan::Oczekuje:  // served when its place comes
        break;
    }
}

void Odbior_zadan::Cisza(QTcpSocket* s) {
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end() || it->second.stan != Stan::Czytane) return;
    if (Wstrzymane()) {
        it->second.cisza->start(limity_.limit_ciszy_ms);
        return;
    }
    Czytaj(s);
    if (!polaczenia_.count(s)) return;
    if (it->second.tekst.isEmpty())
        Porzuc(s, QStringLiteral("Z adresu %1 nie nadeszło żadne zadanie: połączenie zamknięte."));
    else
        Obsluz(s, false);
}

void Odbior_zadan::Termin(QTcpSocket* s) {
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end() || it->second.stan != Stan::Czytane) return;
    if (Wstrzymane()) {
        it->second.termin->start(limity_.limit_ciszy_ms);
        return;
    }
    Porzuc(s, QStringLiteral("Zadanie z adresu %1 nie nadeszło w wyznaczonym czasie: odrzucone."));
}

void Odbior_zadan::Obsluz(QTcpSocket* s, bool klient_zamknal) {
    Polaczenie& p = polaczenia_.at(s);
    p.cisza->stop();
    p.termin->stop();
    p.stan = Stan::Obsluzone;
    --czytane_;
    const QHostAddress klient = p.klient;
    const QByteArray tekst = p.tekst;
    if (klient_zamknal) {
        Usun(s);
        s->disconnectFromHost();
        s->deleteLater();
    }
    // Otherwise the connection stays open until the client closes it.
    emit Zadanie(klient, tekst);
    Nastepne();
}

void Odbior_zadan::Porzuc(QTcpSocket* s, const QString& powod) {
    const QString adres = polaczenia_.at(s).adres;
    if (polaczenia_.at(s).stan == Stan::Czytane) --czytane_;
    Usun(s);
    s->abort();
    s->deleteLater();
    emit Dziennik(powod.arg(adres));
    emit Odrzucone();
    Nastepne();
}

// Forgets the connection; the caller closes it.
void Odbior_zadan::Usun(QTcpSocket* s) {
    polaczenia_.erase(s);
    kolejka_.erase(std::remove(kolejka_.begin(), kolejka_.end(), s), kolejka_.end());
    s->disconnect(this);
    const auto timers = s->findChildren<QTimer*>();
    for (QTimer* t : timers) t->stop();
}

void Odbior_zadan::Nastepne() {
    while (czytane_ < limity_.limit_polaczen && !kolejka_.empty()) {
        QTcpSocket* s = kolejka_.front();
        kolejka_.pop_front();
        if (polaczenia_.count(s)) Rozpocznij(s);
    }
}
