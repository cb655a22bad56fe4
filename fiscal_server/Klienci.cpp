#include "fiscal_server/Klienci.h"

#include <QFile>
#include <QNetworkInterface>

namespace {

// IPv4 addresses may arrive mapped into IPv6 on a dual-stack socket.
QHostAddress Zwykly(const QHostAddress& adres) {
    bool ok = false;
    const quint32 v4 = adres.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : adres;
}

}  // namespace

QString Adres_klienta(const QHostAddress& adres) { return Zwykly(adres).toString(); }

QString Host_klienta(const QHostAddress& adres) {
    const QHostAddress a = Zwykly(adres);
    if (a.protocol() != QAbstractSocket::IPv6Protocol) return a.toString();
    Q_IPV6ADDR b = a.toIPv6Address();
    for (int i = 8; i < 16; ++i) b[i] = 0;
    return QHostAddress(b).toString() + QStringLiteral("/64");
}

QList<QNetworkAddressEntry> Sieci_komputera() {
    QList<QNetworkAddressEntry> wynik;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp)) continue;
        wynik += i.addressEntries();
    }
    return wynik;
}

bool Klient_dozwolony(const QHostAddress& adres, const QList<QNetworkAddressEntry>& sieci_komputera,
                      const QList<Siec>& dozwolone) {
    const QHostAddress a = Zwykly(adres);
    if (a.isNull()) return false;
    if (a.isLoopback()) return true;
    for (const QNetworkAddressEntry& e : sieci_komputera) {
        const QHostAddress wlasny = Zwykly(e.ip());
        if (wlasny.isNull() || wlasny.protocol() != a.protocol()) continue;
        const int prefiks = e.prefixLength();
        if (prefiks < 0) {
            if (a == wlasny) return true;
            continue;
        }
        if (a.isInSubnet(wlasny, prefiks)) return true;
    }
    for (const Siec& s : dozwolone) {
        const QHostAddress siec = Zwykly(s.first);
        if (siec.protocol() == a.protocol() && a.isInSubnet(siec, s.second)) return true;
    }
    return false;
}

QList<Siec> Czytaj_klientow(const QString& plik, QStringList* bledne) {
    QList<Siec> wynik;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return wynik;
    for (const QByteArray& surowa : f.readAll().split('\n')) {
        QString linia = QString::fromLatin1(surowa);
        const qsizetype hash = linia.indexOf('#');
        if (hash >= 0) linia.truncate(hash);
        linia = linia.trimmed();
        if (linia.isEmpty()) continue;
        Siec s;
        if (linia.contains('/')) {
            s = QHostAddress::parseSubnet(linia);
        } else {
            const QHostAddress a(linia);
            s = {a, a.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32};
        }
        if (s.first.isNull() || s.second < 0) {
            if (bledne) bledne->append(linia);
            continue;
        }
        s.first = Zwykly(s.first);
        wynik.append(s);
    }
    return wynik;
}
