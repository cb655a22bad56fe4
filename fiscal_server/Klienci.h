#pragma once
// Which peers may send print requests: loopback, the networks this computer is attached to, and
// the addresses or networks that the installation lists.
#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QPair>
#include <QString>

using Siec = QPair<QHostAddress, int>;  // address and prefix length

// The address entries (address with netmask) of every interface that is up.
QList<QNetworkAddressEntry> Sieci_komputera();

// The address as the log shows it (an IPv4 address mapped into IPv6 as plain IPv4).
QString Adres_klienta(const QHostAddress& adres);

// The host a connection counts for: an IPv4 address itself, an IPv6 address's /64 network.
QString Host_klienta(const QHostAddress& adres);

bool Klient_dozwolony(const QHostAddress& adres, const QList<QNetworkAddressEntry>& sieci_komputera,
                      const QList<Siec>& dozwolone);

// The list file: one address or address/prefix per line; empty lines and lines from "#" are
// skipped. Unreadable entries are returned in bledne. A missing file gives an empty list.
QList<Siec> Czytaj_klientow(const QString& plik, QStringList* bledne = nullptr);
