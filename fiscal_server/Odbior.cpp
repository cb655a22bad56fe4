#include "fiscal_server/Odbior.h"

#include "fiscal_server/Klienci.h"
#include "fiscal_server/Zadanie.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// What Qt keeps unread per connection; a longer request is refused anyway.
constexpr qint64 kBufor_odczytu = 4096;
// Descriptors kept free of connections: the database, the library, the port, the log.
constexpr int kZapas_deskryptorow = 64;
// How long the thread of a job waits for a connection's first byte to tell a question about a
// print from a request for the loop.
constexpr int kPierwszy_bajt_ms = 200;

// Bytes the system holds for the socket that the event loop has not read yet (it stood still).
bool Czeka_w_systemie(const QTcpSocket* s) {
    int n = 0;
    const qintptr d = s->socketDescriptor();
    return d >= 0 && ::ioctl(int(d), FIONREAD, &n) == 0 && n > 0;
}

// The client has closed its side (nothing more will come) or the connection is gone.
bool Zamkniete_przez_klienta(const QTcpSocket* s) {
    const qintptr d = s->socketDescriptor();
    if (d < 0) return true;
    char c = 0;
    const ssize_t n = ::recv(int(d), &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

bool Zaufany_domyslnie(const QHostAddress& a) {
    bool ok = false;
    const quint32 v4 = a.toIPv4Address(&ok);
    if (ok) return v4 == 0x7F000001u;
    return a == QHostAddress(QHostAddress::LocalHostIPv6);
}

int Limit_deskryptorow() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY) return 1 << 20;
    return int(std::min<rlim_t>(r.rlim_cur, 1 << 20));
}
}  // namespace

Odbior_zadan::Odbior_zadan(QTcpServer& serwer, const Limity_odbioru& limity, Dozwolony dozwolony, Dozwolony zaufany,
                           QObject* parent)
    : QObject(parent),
      serwer_(serwer),
      limity_(limity),
      dozwolony_(std::move(dozwolony)),
      zaufany_(zaufany ? std::move(zaufany) : Dozwolony(&Zaufany_domyslnie)) {
    // Never more connections than the process has descriptors for (two each: the answer's own).
    limity_.limit_polaczen =
        std::max(1, std::min(limity_.limit_polaczen, (Limit_deskryptorow() - kZapas_deskryptorow) / 2));
    serwer_.setMaxPendingConnections(limity_.limit_polaczen);
    // Connections made while a job holds the loop wait in the system's queue: room for many.
    serwer_.setListenBacklogSize(1024);
    connect(&serwer_, &QTcpServer::newConnection, this, &Odbior_zadan::Nowe);
    connect(&serwer_, &QTcpServer::acceptError, this, &Odbior_zadan::Blad_przyjecia);
}

Odbior_zadan::~Odbior_zadan() {
    if (watek_.joinable()) {
        koniec_watku_ = true;
        watek_.join();
    }
    for (int d : przyjete_) ::close(d);
    for (auto& [s, p] : polaczenia_) {
        s->disconnect(this);
        s->abort();
        if (p.zapis >= 0) ::close(p.zapis);
        delete s;
    }
}

void Odbior_zadan::Praca(bool trwa) {
    praca_ = trwa;
    const int gniazdo = int(serwer_.socketDescriptor());
    if (trwa && przyjmowany_ && gniazdo >= 0 && !watek_.joinable()) {
        koniec_watku_ = false;
        watek_ = std::thread(&Odbior_zadan::Przyjmuj_w_pracy, this, gniazdo, przyjmowany_());
    }
    if (trwa) return;
    po_pracy_.start();
    if (!watek_.joinable()) return;
    koniec_watku_ = true;
    watek_.join();
    for (const auto& [adres, ile] : odrzucone_)
        emit Wpis_dziennika(ile == 1 ? QStringLiteral("Odrzucono połączenie z adresu %1.").arg(adres)
                                     : QStringLiteral("Odrzucono połączenia z adresu %1 (%2).").arg(adres).arg(ile));
    odrzucone_.clear();
    std::vector<int> przyjete;
    przyjete.swap(przyjete_);
    for (int d : przyjete) {
        auto* s = new QTcpSocket(this);
        if (!s->setSocketDescriptor(d)) {
            ::close(d);
            delete s;
            continue;
        }
        Przyjmij(s);
    }
}

// The thread of a job: the loop's own work is not touched, only the listening socket and the
// connections it takes. A connection whose first byte is "s" is a question about a print: it is
// read, answered and closed here; the others wait for the loop untouched.
void Odbior_zadan::Przyjmuj_w_pracy(int gniazdo, Dozwolony dozwolony) {
    struct Wstepne {
        int d;
        QElapsedTimer od;
        QByteArray tekst;
        bool pytanie = false;
    };
    std::vector<Wstepne> wstepne;
    const auto Zajete = [&] { return int(przyjete_.size() + wstepne.size()); };
    while (!koniec_watku_) {
        std::vector<pollfd> p{{gniazdo, POLLIN, 0}};
        for (const Wstepne& w : wstepne) p.push_back({w.d, POLLIN, 0});
        ::poll(p.data(), nfds_t(p.size()), wstepne.empty() ? 50 : 10);
        // The others wait in the system's queue once the places are taken.
        while ((p[0].revents & POLLIN) && Zajete() < limity_.limit_polaczen) {
            sockaddr_storage a{};
            socklen_t dl = sizeof a;
            const int d = ::accept4(gniazdo, reinterpret_cast<sockaddr*>(&a), &dl, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (d < 0) break;
            const QHostAddress adres(reinterpret_cast<const sockaddr*>(&a));
            if (!dozwolony(adres)) {
                ::close(d);
                ++odrzucone_[Adres_klienta(adres)];
            } else if (odpowiedz_o_stan_) {
                wstepne.push_back({d, {}, {}});
                wstepne.back().od.start();
            } else {
                przyjete_.push_back(d);
            }
        }
        for (size_t i = 0; i < wstepne.size();) {
            Wstepne& w = wstepne[i];
            if (!w.pytanie) {
                char c = 0;
                const ssize_t n = ::recv(w.d, &c, 1, MSG_PEEK | MSG_DONTWAIT);
                const bool czekaj = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) &&
                                    w.od.elapsed() < kPierwszy_bajt_ms;
                if (n == 1 && c == 's') {
                    w.pytanie = true;
                } else if (czekaj) {
                    ++i;
                    continue;
                } else {
                    przyjete_.push_back(w.d);
                    wstepne.erase(wstepne.begin() + long(i));
                    continue;
                }
            }
            bool koniec = false;
            char bufor[128];
            for (;;) {
                const ssize_t n = ::recv(w.d, bufor, sizeof bufor, MSG_DONTWAIT);
                if (n > 0) {
                    w.tekst.append(bufor, int(n));
                    if (w.tekst.size() > limity_.limit_dlugosci) break;
                    continue;
                }
                if (n < 0 && errno == EINTR) continue;
                koniec = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
            if (!koniec && w.tekst.size() <= limity_.limit_dlugosci && w.od.elapsed() < limity_.limit_ciszy_ms) {
                ++i;
                continue;
            }
            const Zadanie z = Rozpoznaj_zadanie(w.tekst);
            if (z.rodzaj == Zadanie::Rodzaj::Stan) {
                const QByteArray o = odpowiedz_o_stan_(z.klucz, Czeka_w_przyjetych(QByteArray::number(z.klucz)));
                (void)::send(w.d, o.constData(), size_t(o.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
                ::shutdown(w.d, SHUT_WR);
            }
            ::close(w.d);
            wstepne.erase(wstepne.begin() + long(i));
        }
        if (Zajete() >= limity_.limit_polaczen) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    for (const Wstepne& w : wstepne) {
        if (w.pytanie)
            ::close(w.d);
        else
            przyjete_.push_back(w.d);
    }
}

bool Odbior_zadan::Czeka_w_przyjetych(const QByteArray& tekst) const {
    for (int d : przyjete_) {
        char bufor[16];
        const ssize_t n = ::recv(d, bufor, sizeof bufor, MSG_PEEK | MSG_DONTWAIT);
        if (n > 0 && QByteArray(bufor, int(n)) == tekst) return true;
    }
    return false;
}

bool Odbior_zadan::Czeka(const QByteArray& tekst, QTcpSocket* poza) const {
    for (const auto& [s, p] : polaczenia_)
        if (s != poza && p.stan == Stan::Czytane && p.tekst == tekst) return true;
    return false;
}

bool Odbior_zadan::Wstrzymane() const {
    return praca_ || (po_pracy_.isValid() && po_pracy_.elapsed() < limity_.limit_ciszy_ms);
}

int Odbior_zadan::Z_adresu(const QString& adres) const {
    return int(
        std::count_if(polaczenia_.begin(), polaczenia_.end(), [&](const auto& p) { return p.second.adres == adres; }));
}

int Odbior_zadan::Z_hosta(const QString& host, QTcpSocket* poza) const {
    return int(std::count_if(polaczenia_.begin(), polaczenia_.end(), [&](const auto& p) {
        return p.first != poza && !p.second.zaufany && p.second.host == host;
    }));
}

int Odbior_zadan::Wspolne(QTcpSocket* poza) const {
    return int(std::count_if(polaczenia_.begin(), polaczenia_.end(),
                             [&](const auto& p) { return p.first != poza && !p.second.zaufany; }));
}

void Odbior_zadan::Sprzataj(QTcpSocket* s) {
    if (!polaczenia_.count(s)) return;
    const bool czeka = Czeka_w_systemie(s);
    if (!czeka && !Zamkniete_przez_klienta(s)) return;
    if (czeka) s->waitForReadyRead(0);  // what waits is read; a close behind it is seen too
    if (polaczenia_.count(s) && !Czeka_w_systemie(s) && Zamkniete_przez_klienta(s)) Koniec_nadawania(s);
}

void Odbior_zadan::Sprzataj_wszystkie(const QString& host) {
    std::vector<QPointer<QTcpSocket>> lista;
    for (const auto& [s, p] : polaczenia_)
        if (host.isEmpty() || p.host == host) lista.emplace_back(s);
    for (const QPointer<QTcpSocket>& s : lista)
        if (s) Sprzataj(s);
}

bool Odbior_zadan::Zwolnij_miejsce(const QString& host, QTcpSocket* poza) {
    std::map<QString, int> ile;
    for (const auto& [s, p] : polaczenia_)
        if (s != poza && !p.zaufany) ++ile[p.host];
    QString najwiekszy;
    int najwiecej = 0;
    for (const auto& [h, n] : ile)
        if (n > najwiecej) najwiecej = n, najwiekszy = h;
    if (najwiekszy.isEmpty() || najwiekszy == host || najwiecej <= Z_hosta(host, poza) + 1) return false;
    QTcpSocket* najstarszy = nullptr;
    quint64 numer = 0;
    for (const auto& [s, p] : polaczenia_)
        if (s != poza && !p.zaufany && p.host == najwiekszy && p.stan == Stan::Czytane &&
            (!najstarszy || p.numer < numer))
            najstarszy = s, numer = p.numer;
    if (!najstarszy) return false;
    Porzuc(najstarszy, QStringLiteral("Zbyt wiele połączeń naraz: zamknięto najstarsze niedokończone połączenie z "
                                      "adresu %1."));
    return true;
}

// Why the new connection s cannot stay, or nothing.
QString Odbior_zadan::Odmowa(QTcpSocket* s) {
    const Polaczenie& p = polaczenia_.at(s);
    const bool wlasne = p.zaufany;
    const QString host = p.host, adres = p.adres;
    const auto ponad_limit = [&] {
        return wlasne ? Z_adresu(adres) - 1 >= limity_.limit_na_adres : Z_hosta(host, s) >= limity_.limit_na_adres;
    };
    if (ponad_limit()) {
        Sprzataj_wszystkie(host);
        if (!polaczenia_.count(s)) return {};
        if (ponad_limit()) return QStringLiteral("Zbyt wiele połączeń z adresu %1: odrzucono połączenie.");
    }
    if (wlasne || Wspolne(s) < limity_.limit_polaczen) return {};
    Sprzataj_wszystkie({});
    if (!polaczenia_.count(s)) return {};
    if (Wspolne(s) < limity_.limit_polaczen || Zwolnij_miejsce(host, s)) return {};
    return QStringLiteral("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu %1.");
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
    while (QTcpSocket* s = serwer_.nextPendingConnection()) Przyjmij(s);
}

void Odbior_zadan::Przyjmij(QTcpSocket* s) {
    const QHostAddress klient = s->peerAddress();
    const QString adres = Adres_klienta(klient);
    if (!dozwolony_(klient)) {
        emit Wpis_dziennika(QStringLiteral("Odrzucono połączenie z adresu %1.").arg(adres));
        s->abort();
        s->deleteLater();
        return;
    }
    s->setParent(this);
    s->setReadBufferSize(kBufor_odczytu);
    Polaczenie& p = polaczenia_[s];
    // Qt closes a socket whose client has closed its sending side: the answer goes out through a
    // descriptor of its own, which keeps the connection until the answer has been written.
    p.zapis = ::fcntl(int(s->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    p.klient = klient;
    p.adres = adres;
    p.host = Host_klienta(klient);
    p.zaufany = zaufany_(klient);
    p.numer = ++numer_;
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
    // A request sent and closed while the loop stood is whole already and takes no place.
    Sprzataj(s);
    if (!polaczenia_.count(s)) return;
    if (const QString odmowa = Odmowa(s); !odmowa.isEmpty()) {
        if (!polaczenia_.count(s)) return;
        Zamknij(s);
        emit Wpis_dziennika(odmowa.arg(adres));
        return;
    }
    if (!polaczenia_.count(s)) return;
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
    // A question about a print is answered at once, and only that.
    const Zadanie z = Rozpoznaj_zadanie(tekst);
    const bool pytanie = z.rodzaj == Zadanie::Rodzaj::Stan && odpowiedz_o_stan_;
    QByteArray odpowiedz;
    if (pytanie)
        odpowiedz = odpowiedz_o_stan_(z.klucz, Czeka(QByteArray::number(z.klucz), s));
    else if (obsluga_)
        odpowiedz = obsluga_(klient, tekst);
    else
        emit Zadanie_odebrane(klient, tekst);
    const auto it = polaczenia_.find(s);
    if (it == polaczenia_.end()) return;
    // Out at once: a job may hold the loop right after this.
    if (!odpowiedz.isEmpty() && it->second.zapis >= 0)
        (void)::send(it->second.zapis, odpowiedz.constData(), size_t(odpowiedz.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (klient_zamknal || pytanie)
        Zamknij(s);
    else
        it->second.cisza->start(limity_.limit_bezczynnosci_ms);  // then closed, unless the client closes it first
}

void Odbior_zadan::Porzuc(QTcpSocket* s, const QString& powod) {
    const QString adres = polaczenia_.at(s).adres;
    Zamknij(s);
    emit Wpis_dziennika(powod.arg(adres));
    emit Odrzucone();
}

// Forgets the connection and closes it (an answer written has gone by then).
void Odbior_zadan::Zamknij(QTcpSocket* s) {
    if (const auto it = polaczenia_.find(s); it != polaczenia_.end() && it->second.zapis >= 0)
        ::close(it->second.zapis);
    polaczenia_.erase(s);
    s->disconnect(this);
    for (QTimer* t : s->findChildren<QTimer*>()) t->stop();
    s->abort();
    s->deleteLater();
}
