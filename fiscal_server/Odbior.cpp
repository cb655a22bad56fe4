#include "fiscal_server/Odbior.h"

#include "fiscal_server/Klienci.h"
#include "fiscal_server/Zadanie.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <sys/ioctl.h>
#include <sys/resource.h>

namespace {
// What Qt keeps unread per connection; a longer request is refused anyway.
constexpr qint64 kBufor_odczytu = 4096;
// Descriptors kept free of connections: the database, the library, the port, the log.
constexpr int kZapas_deskryptorow = 64;

// Bytes the system holds for the socket that the event loop has not read yet (it stood still).
bool Czeka_w_systemie(const QTcpSocket* s) {
    int n = 0;
    const qintptr d = s->socketDescriptor();
    return d >= 0 && ::ioctl(int(d), FIONREAD, &n) == 0 && n > 0;
}

int Limit_deskryptorow() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return int(std::min<rlim_t>(r.rlim_cur, 1 << 20));
}
}  // namespace

Odbior_zadan::Odbior_zadan(QTcpServer& serwer, const Limity_odbioru& limity, Dozwolony dozwolony, QObject* parent)
    : QObject(parent), serwer_(serwer), limity_(limity), dozwolony_(std::move(dozwolony)) {
    // Never more connections than the process has descriptors for.
    limity_.limit_polaczen = std::max(1, std::min(limity_.limit_polaczen, Limit_deskryptorow() - kZapas_deskryptorow));
    serwer_.setMaxPendingConnections(limity_.limit_polaczen);
    connect(&serwer_, &QTcpServer::newConnection, this, &Odbior_zadan::Nowe);
    connect(&serwer_, &QTcpServer::acceptError, this, &Odbior_zadan::Blad_przyjecia);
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

// Out of descriptors or another failure of accept: Qt stops accepting; a moment later it goes on.
void Odbior_zadan::Blad_przyjecia() {
    if (!blad_przyjecia_.isValid() || blad_przyjecia_.elapsed() > 10000) {
        blad_przyjecia_.start();
        emit Wpis_dziennika(QStringLiteral("Błąd przyjmowania połączeń: %1").arg(serwer_.errorString()));
    }
    QTimer::singleShot(200, this, [this] { serwer_.resumeAccepting(); });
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
        else if (int(polaczenia_.size()) >= limity_.limit_polaczen)
            odmowa = QStringLiteral("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu %1.");
        if (!odmowa.isEmpty()) {
            emit Wpis_dziennika(odmowa.arg(adres));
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
        connect(s, &QAbstractSocket::errorOccurred, this, [this, s] { Koniec_nadawania(s); });
        connect(p.cisza, &QTimer::timeout, this, [this, s] { Cisza(s); });
        connect(p.termin, &QTimer::timeout, this, [this, s] { Termin(s); });
        p.termin->start(limity_.limit_polaczenia_ms);
        p.cisza->start(limity_.limit_ciszy_ms);
        Czytaj(s);
        if (polaczenia_.count(s) && s->state() != QAbstractSocket::ConnectedState) Koniec_nadawania(s);
    }
}

void Odbior_zadan::Czytaj(QTcpSocket* s) {
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end()) return;
    Polaczenie& p = it->second;
    const QByteArray nowe = s->readAll();
    if (nowe.isEmpty()) return;
    if (p.stan == Stan::Obsluzone) {  // one request per connection
        emit Wpis_dziennika(QStringLiteral("Dane po obsłużonym zadaniu z adresu %1 pominięte: %2")
                                .arg(p.adres, Tekst_do_dziennika(nowe.left(limity_.limit_dlugosci))));
        Zamknij(s);
        return;
    }
    p.tekst += nowe;
    if (p.tekst.size() > limity_.limit_dlugosci) {
        Porzuc(s, QStringLiteral("Zbyt długie zadanie z adresu %1: odrzucone."));
        return;
    }
    p.cisza->start(limity_.limit_ciszy_ms);
}

void Odbior_zadan::Koniec_nadawania(QTcpSocket* s) {
    Czytaj(s);
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end()) return;
    if (it->second.stan == Stan::Czytane && it->second.tekst.isEmpty())
        Porzuc(s, QStringLiteral("Z adresu %1 nie nadeszło żadne zadanie: połączenie zamknięte."));
    else if (it->second.stan == Stan::Czytane)
        Obsluz(s, true);
    else
        Zamknij(s);  // the client has closed a served connection
}

void Odbior_zadan::Cisza(QTcpSocket* s) {
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end()) return;
    if (it->second.stan == Stan::Obsluzone) {  // a served connection without traffic
        Zamknij(s);
        return;
    }
    // What arrived while the loop stood still is not silence.
    if (Czeka_w_systemie(s) || s->bytesAvailable() > 0) {
        Czytaj(s);
        if (polaczenia_.count(s)) it->second.cisza->start(limity_.limit_ciszy_ms);
        return;
    }
    if (it->second.tekst.isEmpty())
        Porzuc(s, QStringLiteral("Z adresu %1 nie nadeszło żadne zadanie: połączenie zamknięte."));
    else
        Obsluz(s, false);
}

void Odbior_zadan::Termin(QTcpSocket* s) {
    auto it = polaczenia_.find(s);
    if (it == polaczenia_.end() || it->second.stan != Stan::Czytane) return;
    if (Wstrzymane()) {  // the silence decides first, once the loop has run a while
        it->second.termin->start(limity_.limit_ciszy_ms + 500);
        return;
    }
    Porzuc(s, QStringLiteral("Zadanie z adresu %1 nie nadeszło w całości w wyznaczonym czasie: odrzucone."));
}

void Odbior_zadan::Obsluz(QTcpSocket* s, bool klient_zamknal) {
    Polaczenie& p = polaczenia_.at(s);
    p.termin->stop();
    p.stan = Stan::Obsluzone;
    const QHostAddress klient = p.klient;
    const QByteArray tekst = p.tekst;
    if (klient_zamknal)
        Zamknij(s);
    else
        p.cisza->start(limity_.limit_bezczynnosci_ms);  // then closed, unless the client closes it first
    emit Zadanie_odebrane(klient, tekst);
}

void Odbior_zadan::Porzuc(QTcpSocket* s, const QString& powod) {
    const QString adres = polaczenia_.at(s).adres;
    Zamknij(s);
    emit Wpis_dziennika(powod.arg(adres));
    emit Odrzucone();
}

// Forgets the connection and closes it (the server never writes to it).
void Odbior_zadan::Zamknij(QTcpSocket* s) {
    polaczenia_.erase(s);
    s->disconnect(this);
    for (QTimer* t : s->findChildren<QTimer*>()) t->stop();
    s->abort();
    s->deleteLater();
}
