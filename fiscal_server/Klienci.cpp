/*
 * Decides which network peers count as known workstations and which may connect at all. Three
 * sources feed the decision: this computer's interfaces, the database's monitoring table and a
 * list file. Their results are meant for a Znani_klienci, and the two checks work from that alone,
 * without querying anything again. Addresses pass through Zwykly first, so an IPv4 peer compares
 * equal however the socket reported it.
 */
#include "fiscal_server/Klienci.h"

#include "platform/db/Database.h"

#include <QFile>
#include <QNetworkInterface>

namespace {

// IPv4 addresses may arrive mapped into IPv6 on a dual-stack socket.
QHostAddress Zwykly(const QHostAddress& adres) {
    // ok is true for plain IPv4 and for IPv4 mapped into IPv6; other addresses, null included,
    // come back unchanged.
    bool ok = false;
    const quint32 v4 = adres.toIPv4Address(&ok);
    return ok ? QHostAddress(v4) : adres;
}

bool Pojedynczy(const Siec& s) { return s.second == (s.first.protocol() == QAbstractSocket::IPv6Protocol ? 128 : 32); }

// Scope ids are cleared because the same link-local address may come with an interface name from
// one source and without it from another. Null equals null in Qt, so it is ruled out explicitly.
bool Ten_sam(const QHostAddress& a, const QHostAddress& b) {
    QHostAddress x = Zwykly(a), y = Zwykly(b);
    x.setScopeId({});
    y.setScopeId({});
    return !x.isNull() && x == y;
}

}  // namespace

QString Adres_klienta(const QHostAddress& adres) { return Zwykly(adres).toString(); }

QString Host_klienta(const QHostAddress& adres) {
    const QHostAddress a = Zwykly(adres);
    if (a.protocol() != QAbstractSocket::IPv6Protocol) return a.toString();
    Q_IPV6ADDR b = a.toIPv6Address();
    // Clears the lower 64 bits, so fe80::1 becomes fe80::/64 and hosts of one /64 share a single
    // count.
    for (int i = 8; i < 16; ++i) b[i] = 0;
    return QHostAddress(b).toString() + QStringLiteral("/64");
}

QList<QHostAddress> Adresy_komputera() {
    QList<QHostAddress> wynik;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        if (!(i.flags() & QNetworkInterface::IsUp)) continue;
        for (const QNetworkAddressEntry& e : i.addressEntries()) wynik << Zwykly(e.ip());
    }
    return wynik;
}

QHostAddress Adres_z_monitora(const QString& tekst) {
    QString t = tekst.trimmed();
    // A port behind the address, written as "/port".
    if (const qsizetype ukosnik = t.indexOf(QLatin1Char('/')); ukosnik >= 0) t.truncate(ukosnik);
    // Without the zone, one computer seen through two zones gives equal addresses, and the
    // duplicate check in Stanowiska_bazy keeps one.
    if (const qsizetype zakres = t.indexOf(QLatin1Char('%')); zakres >= 0) t.truncate(zakres);
    QHostAddress a;
    if (!a.setAddress(t)) return {};
    return Zwykly(a);
}

QList<QHostAddress> Stanowiska_bazy(db::Connection& polaczenie) {
    db::Transaction t(polaczenie);  // its own snapshot of the monitoring tables
    db::Query q(polaczenie, t);
    q.setSql(
        QStringLiteral("select MON$REMOTE_ADDRESS as ADR from MON$ATTACHMENTS"
                       " where MON$SYSTEM_FLAG = 0 and MON$REMOTE_PROTOCOL starting with 'TCP'"));
    q.open();
    QList<QHostAddress> wynik;
    for (; !q.eof(); q.next()) {
        const QHostAddress a = Adres_z_monitora(q.asString(QStringLiteral("ADR")));
        if (!a.isNull() && !wynik.contains(a)) wynik << a;  // the text may carry each one's port
    }
    q.close();
    t.commit();
    return wynik;
}

bool Klient_znany(const QHostAddress& adres, const Znani_klienci& znani) {
    const QHostAddress a = Zwykly(adres);
    if (a.isNull()) return false;
    if (a == QHostAddress(QHostAddress::LocalHost) || a == QHostAddress(QHostAddress::LocalHostIPv6)) return true;
    for (const QList<QHostAddress>* l : {&znani.wlasne, &znani.stanowiska})
        for (const QHostAddress& b : *l)
            if (Ten_sam(a, b)) return true;
    // Only full-length entries (/32 or /128) make a peer known; a /24 entry is left to
    // Klient_dozwolony.
    for (const Siec& s : znani.lista)
        if (Pojedynczy(s) && Ten_sam(a, s.first)) return true;
    return false;
}

bool Klient_dozwolony(const QHostAddress& adres, const Znani_klienci& znani) {
    if (Klient_znany(adres, znani)) return true;
    const QHostAddress a = Zwykly(adres);
    for (const Siec& s : znani.lista) {
        const QHostAddress siec = Zwykly(s.first);
        // A prefix length has meaning only within its own address family, hence the protocol test
        // first.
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
        // parseSubnet reports failure as a null address with length -1, while an unreadable single
        // address is null with length 32; both are caught here and reading goes on.
        if (s.first.isNull() || s.second < 0) {
            if (bledne) bledne->append(linia);
            continue;
        }
        s.first = Zwykly(s.first);
        wynik.append(s);
    }
    return wynik;
}
