// Request texts, peers and the amounts of a receipt line.
#include "fiscal_server/Klienci.h"
#include "fiscal_server/Wydruki.h"
#include "fiscal_server/Zadanie.h"
#include "platform/db/Database.h"
#include "tests/support/db/TestDatabase.h"

#include <gtest/gtest.h>

#include <limits>

#include <QTemporaryDir>

namespace {

using R = Zadanie::Rodzaj;

// Checks the helper functions behind the fiscal server by calling them directly, without starting
// a server or a printer. Most tests walk a local table of inputs and expected results, and print
// the input on failure so that the broken row can be found. They follow a request from its raw
// bytes, through the question of who sent it, to the amounts and texts of a receipt line. The
// tests share no state, so their order does not matter; one of them opens databases and another
// writes a temporary file.
TEST(Zadanie, OnlyTheDefinedFormsAreAccepted) {
    struct Przypadek {
        QByteArray tekst;
        R rodzaj;
        int klucz;
    };
    // The refused rows sit close to accepted ones: 2147483647 is the largest 32-bit int and
    // 2147483648 is one too many. "p2024-3-01Bx2024-03-31" has the right length and its x in the
    // right place, so only a check of the date itself turns it down. The row with a NUL gives its
    // length, 4, so that the bytes after "12" are part of the request; its literal is split
    // because "\05" would be read as one octal escape.
    const Przypadek przypadki[] = {
        {"d", R::Raport_dobowy, 0},
        {"125", R::Paragon, 125},
        {"1", R::Paragon, 1},
        {"2147483647", R::Paragon, 2147483647},
        {"p2024-03-01x2024-03-31", R::Raport_okresowy, 0},
        {"k2024-03-01x2024-03-31", R::Raport_okresowy, 0},
        // refused
        {"", R::Bledne, 0},
        {"d2024", R::Bledne, 0},
        {"D", R::Bledne, 0},
        {"0", R::Bledne, 0},
        {"-3", R::Bledne, 0},
        {"+5", R::Bledne, 0},
        {" 12", R::Bledne, 0},
        {"12\n", R::Bledne, 0},
        {"12a", R::Bledne, 0},
        {"2147483648", R::Bledne, 0},
        {"99999999999999999999", R::Bledne, 0},
        {QByteArray("12\0"
                    "5",
                    4),
         R::Bledne, 0},
        {"p2024-03-01-2024-03-31", R::Bledne, 0},
        {"p2024-03-01x2024-03-3", R::Bledne, 0},
        {"p2024-03-01x2024-03-311", R::Bledne, 0},
        {"p2024-02-30x2024-03-31", R::Bledne, 0},
        {"p2024-3-01Bx2024-03-31", R::Bledne, 0},
        {"x2024-03-01x2024-03-31", R::Bledne, 0},
    };
    for (const Przypadek& p : przypadki) {
        const Zadanie z = Rozpoznaj_zadanie(p.tekst);
        EXPECT_EQ(z.rodzaj, p.rodzaj) << p.tekst.toStdString();
        // The key is compared for receipts only, so the 0 in the other rows is a filler and
        // promises nothing about klucz.
        if (p.rodzaj == R::Paragon) {
            EXPECT_EQ(z.klucz, p.klucz) << p.tekst.toStdString();
        }
    }
    const Zadanie p = Rozpoznaj_zadanie("p2024-03-01x2024-03-31");
    EXPECT_EQ(p.data_od, "2024-03-01");
    EXPECT_EQ(p.data_do, "2024-03-31");
    EXPECT_EQ(p.flaga, 0);
    // The letter alone sets the flag: p gives 0 and k gives 1. The start date is a leap day, which
    // must pass, while 30 February in the table above is refused.
    EXPECT_EQ(Rozpoznaj_zadanie("k2024-02-29x2024-03-31").flaga, 1);
}

// The length 5 is passed because the text ends in a NUL, which a constructor that measures the
// string would leave out.
TEST(Zadanie, LogShowsControlBytes) { EXPECT_EQ(Tekst_do_dziennika(QByteArray("12\r\n\0", 5)), "12<0d><0a><00>"); }

// Served: this computer, the computers attached to the database and the listed workstations (places
// of their own), and the listed networks; nobody else, not another 127.x address nor a neighbour.
TEST(Klienci, TheWorkstationsTheSuiteKnowsAndTheListedNetworksOnly) {
    Znani_klienci znani;
    znani.wlasne = {QHostAddress("192.168.10.5"), QHostAddress("fd00:1::5")};
    znani.stanowiska = {QHostAddress("192.168.10.20"), QHostAddress("fd00:1::20"), QHostAddress("fe80::7")};
    znani.lista = {QHostAddress::parseSubnet("10.20.0.0/16"), {QHostAddress("172.16.1.9"), 32}};

    struct Przypadek {
        const char* adres;
        bool dozwolony;
        bool znany;
    };
    const Przypadek przypadki[] = {
        {"127.0.0.1", true, true},        {"::1", true, true},
        {"::ffff:127.0.0.1", true, true}, {"127.8.8.8", false, false},
        {"127.0.1.1", false, false},      {"192.168.10.5", true, true},
        {"192.168.10.20", true, true},    {"::ffff:192.168.10.20", true, true},
        {"fd00:1::20", true, true},       {"fe80::7", true, true},
        {"192.168.10.77", false, false},  {"fd00:1::99", false, false},
        {"fe80::1", false, false},        {"10.20.3.4", true, false},
        {"172.16.1.9", true, true},       {"::ffff:172.16.1.9", true, true},
        {"10.21.0.1", false, false},      {"172.16.1.10", false, false},
        {"203.0.113.7", false, false},    {"", false, false},
    };
    for (const Przypadek& p : przypadki) {
        // The empty text in the last row makes a null QHostAddress, which must be neither allowed
        // nor known.
        const QHostAddress a(QString::fromLatin1(p.adres));
        EXPECT_EQ(Klient_dozwolony(a, znani), p.dozwolony) << p.adres;
        EXPECT_EQ(Klient_znany(a, znani), p.znany) << p.adres;
    }
}

TEST(Klienci, AddressesAsTheMonitoringTableWritesThem) {
    struct Przypadek {
        const char* tekst;
        const char* adres;  // empty: none
    };
    // Surrounding spaces, a port after "/", and an IPv6 scope after "%" are dropped, and a mapped
    // IPv4 address comes back in its plain form. A computer name yields no address.
    const Przypadek przypadki[] = {
        {"192.168.1.5", "192.168.1.5"},
        {" 192.168.1.5 ", "192.168.1.5"},
        {"192.168.1.5/51234", "192.168.1.5"},
        {"::ffff:10.0.0.1", "10.0.0.1"},
        {"fe80::1%eth0", "fe80::1"},
        {"fd00:1::20", "fd00:1::20"},
        {"", ""},
        {"<unknown>", ""},
        {"nazwa-komputera", ""},
    };
    for (const Przypadek& p : przypadki) {
        const QHostAddress a = Adres_z_monitora(QString::fromLatin1(p.tekst));
        // A null QString compares equal to an empty one, so the rows with an empty adres match a
        // null address.
        EXPECT_EQ(a.isNull() ? QString() : a.toString(), QString::fromLatin1(p.adres)) << p.tekst;
    }
}

// Through a server the workstations show with their addresses; an embedded database has none.
TEST(Klienci, WorkstationsAttachedOverTheNetworkAreReadFromTheDatabase) {
    db::Connection lokalna;
    lokalna.attach(testdb::localParams(testdb::freshCopy()));
    EXPECT_TRUE(Stanowiska_bazy(lokalna).isEmpty());
    // The skip comes after the embedded check, so that half still runs on a machine without a test
    // server.
    if (!testdb::server().available) GTEST_SKIP() << "no test server";
    const QString baza = testdb::freshServerCopy();
    db::Connection stanowisko, bonkas;
    stanowisko.attach(testdb::serverParams(baza));
    bonkas.attach(testdb::serverParams(baza));
    // Two connections are attached to this copy, yet the list must hold the address once.
    EXPECT_EQ(Stanowiska_bazy(bonkas), QList<QHostAddress>({QHostAddress("127.0.0.1")}));
}

// Connections count per host: an IPv4 address, mapped or not, is its own host; the addresses of
// one IPv6 /64 (link-local ones included) are one host, however many a machine takes.
TEST(Klienci, AHostIsAnIPv4AddressOrAnIPv6Slash64) {
    struct Przypadek {
        const char* a;
        const char* b;
        bool jeden;
    };
    // The two 2001:db8 pairs differ in where the change lies: after the fourth group it stays
    // within the /64 and is the same host, while 2 against 3 in the fourth group makes another
    // host.
    const Przypadek przypadki[] = {
        {"192.168.10.5", "::ffff:192.168.10.5", true},
        {"192.168.10.5", "192.168.10.6", false},
        {"127.0.0.2", "127.0.0.3", false},
        {"2001:db8:1:2::5", "2001:db8:1:2:aaaa:bbbb:cccc:dddd", true},
        {"fe80::1", "fe80::2:3:4:5", true},
        {"2001:db8:1:2::5", "2001:db8:1:3::5", false},
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(Host_klienta(QHostAddress(QString::fromLatin1(p.a))) ==
                      Host_klienta(QHostAddress(QString::fromLatin1(p.b))),
                  p.jeden)
            << p.a << " " << p.b;
}

TEST(Klienci, ListFile) {
    QTemporaryDir dir;
    const QString plik = dir.filePath("bonkas-klienci.ini");
    QFile f(plik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("# recepcja\n10.1.2.3\n\n10.9.0.0/16  # bar\nnie-adres\n10.0.0.0/99\n");
    // Closing flushes the text to disk before Czytaj_klientow opens the file by its path.
    f.close();
    QStringList bledne;
    const QList<Siec> lista = Czytaj_klientow(plik, &bledne);
    ASSERT_EQ(lista.size(), 2);
    // An address without a prefix stands for one host, hence 32.
    EXPECT_EQ(lista[0], Siec(QHostAddress("10.1.2.3"), 32));
    EXPECT_EQ(lista[1], Siec(QHostAddress("10.9.0.0"), 16));
    // Bad entries are reported as written and in file order, and do not stop the reading; /99 is
    // longer than an IPv4 prefix can be. Comments and blank lines are not reported.
    EXPECT_EQ(bledne, QStringList({"nie-adres", "10.0.0.0/99"}));
    EXPECT_TRUE(Czytaj_klientow(dir.filePath("brak.ini")).isEmpty());
}

TEST(Pozycja, PriceAndValueRoundHalfUpToGrosze) {
    struct Przypadek {
        const char *ilosc, *wart_jb, *upust;
        const char* cena;
        const char* wartosc;
    };
    // The price is rounded first and the value is computed from the rounded price. In the first
    // row 12,25 less 10 % is 11,025, so the price is 11,03 and three cost 33,09; multiplying
    // before rounding would give 33,075 and so 33,08. A negative quantity changes the sign of the
    // value, never of the price.
    const Przypadek przypadki[] = {
        {"3", "12,25", "10", "11,03", "33,09"},
        {"1", "12,50", "0", "12,50", "12,50"},
        {"2", "9,99", "100", "0,00", "0,00"},
        {"-3", "12,25", "10", "11,03", "-33,09"},
        {"1.5", "3,33", "0", "3,33", "5,00"},      // 4.995
        {"0.13", "0,10", "0", "0,10", "0,01"},     // 0.013
        {"1", "0,05", "50", "0,03", "0,03"},       // 2.5 grosze
        {"1", "10,00", "90.15", "0,99", "0,99"},   // 0.985: 100 - 90.15 as a double gave 0,98
        {"2", "87,50", "88.68", "9,91", "19,82"},  // 9.905: as a double 9,90
        {"1", "48 575,00", "98.18", "884,07", "884,07"},
    };
    for (const Przypadek& p : przypadki) {
        Kwota cena, wartosc;
        Licz_pozycje(*db::Decimal::parse(p.ilosc), Kwota::z_tekstu(p.wart_jb), *db::Decimal::parse(p.upust), cena,
                     wartosc);
        EXPECT_EQ(cena.tekst(), p.cena) << p.ilosc << " x " << p.wart_jb;
        EXPECT_EQ(wartosc.tekst(), p.wartosc) << p.ilosc << " x " << p.wart_jb;
    }
    // Beyond what the printer takes: just past the largest amount, never wrapped.
    const Kwota poza = Najwieksza_kwota + Kwota::z_groszy(1);
    Kwota cena, wartosc;
    Licz_pozycje({1, 0}, Kwota::z_tekstu("900 000 000 000 000,00"), {0, 0}, cena, wartosc);
    EXPECT_EQ(cena, poza);
    // The price still fits here; only the product, -120 000 000,00, goes past the limit, so the
    // value alone is replaced, keeping its minus sign.
    Licz_pozycje({-2, 0}, Kwota::z_tekstu("60 000 000,00"), {0, 0}, cena, wartosc);
    EXPECT_EQ(cena.tekst(), "60000000,00");
    EXPECT_EQ(wartosc, -poza);
    // A discount of -50 is a surcharge, so the price would be one and a half times the largest
    // qint64 and must be caught before it is narrowed to 64 bits.
    Licz_pozycje({-1, 0}, Kwota::z_groszy(std::numeric_limits<qint64>::max()), {-50, 0}, cena, wartosc);
    EXPECT_EQ(cena, poza);  // 150 % of the largest 64-bit amount
    EXPECT_EQ(wartosc, -poza);

    EXPECT_EQ(Tekst_ilosci(3, "szt"), "3 szt");
    EXPECT_EQ(Tekst_ilosci(1.5, "kg"), "1,5 kg");
    // The space before the unit stays even when the unit is empty.
    EXPECT_EQ(Tekst_ilosci(0.125, ""), "0,125 ");
    EXPECT_EQ(Tekst_ilosci(-2, "szt"), "-2 szt");
}

TEST(Pozycja, ControlBytesBecomeSpaces) {
    QString t = QString::fromLatin1("A\x1B\\\r\n\x7F\x01z\xF3");
    EXPECT_TRUE(Bez_znakow_sterujacych(t));
    // Each control byte becomes one space, so the length is kept: ESC gives the first space, and
    // CR, LF, 0x7F and 0x01 give the four before z. The backslash and the byte 0xF3 are left as
    // they are.
    EXPECT_EQ(t, QString::fromLatin1("A \\    z\xF3"));
    QString zwykly = QStringLiteral("Żurek 0,5 l");
    // The result tells whether anything was replaced; letters outside ASCII do not count as
    // control characters.
    EXPECT_FALSE(Bez_znakow_sterujacych(zwykly));
    EXPECT_EQ(zwykly, "Żurek 0,5 l");
}

}  // namespace
