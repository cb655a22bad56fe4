#pragma once
// Which peers may send print requests. The workstations the suite knows: this computer (loopback
// 127.0.0.1 and ::1, and its own addresses), the computers whose programs are attached to the
// suite's database over the network, and the addresses the installation lists one by one. They
// keep places of their own; the networks the list names may send requests from shared places.
// Nobody else is served: not any other 127.x address, not a neighbour on an attached network.
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

using Siec = QPair<QHostAddress, int>;  // address and prefix length

struct Znani_klienci {
    QList<QHostAddress> wlasne;      // this computer's own addresses
    QList<QHostAddress> stanowiska;  // computers attached to the database
    QList<Siec> lista;               // bonkas-klienci.ini
};

// The addresses of every interface of this computer that is up.
QList<QHostAddress> Adresy_komputera();

// The addresses from which programs are attached to the database over the network, as its
// monitoring table shows them (a fresh look each call). An embedded database has none.
QList<QHostAddress> Stanowiska_bazy(db::Connection& polaczenie);
// An address as the monitoring table writes it ("10.0.0.5", "fe80::1%eth0", "10.0.0.5/3050").
QHostAddress Adres_z_monitora(const QString& tekst);

// The address as the log shows it (an IPv4 address mapped into IPv6 as plain IPv4).
QString Adres_klienta(const QHostAddress& adres);

// The host a connection counts for: an IPv4 address itself, an IPv6 address's /64 network.
QString Host_klienta(const QHostAddress& adres);

// A workstation the suite knows (places of its own).
bool Klient_znany(const QHostAddress& adres, const Znani_klienci& znani);
// Known, or within a network the list names.
bool Klient_dozwolony(const QHostAddress& adres, const Znani_klienci& znani);

// The list file: one address or address/prefix per line; empty lines and lines from "#" are
// skipped. Unreadable entries are returned in bledne. A missing file gives an empty list.
QList<Siec> Czytaj_klientow(const QString& plik, QStringList* bledne = nullptr);
