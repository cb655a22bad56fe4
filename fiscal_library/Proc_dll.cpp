// Tikpar: frames of the fiscal printer sent over a serial port (POSIX termios).
#include "fiscal_library/Proc_dll.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int rozmiar_bufora = 300;
constexpr unsigned char ENQ = 0x05;
constexpr unsigned char ESC = 0x1B;
constexpr char CR = 0x0D;

// none: nothing opened since loading; failed and closed hold no usable port.
enum class StanPortu { brak, otwarty, nieudany, zamkniety };

StanPortu stan_portu = StanPortu::brak;
int uchwyt_portu = -1;
char nazwa_portu[5] = "";
unsigned char bufor_wysylki[rozmiar_bufora];
unsigned char bufor_statusu[rozmiar_bufora];
int licznik_statusu = 0;
TKomunikat komunikat_hosta = nullptr;

// Polish letters: UTF-8, Windows-1250, Mazovia.
struct Litera {
    const char* utf8;
    unsigned char cp1250;
    unsigned char mazovia;
};
constexpr Litera litery[] = {
    {"ą", 0xB9, 0x86}, {"ć", 0xE6, 0x8D}, {"ę", 0xEA, 0x91}, {"ł", 0xB3, 0x92}, {"ń", 0xF1, 0xA4}, {"ó", 0xF3, 0xA2},
    {"ś", 0x9C, 0x9E}, {"ź", 0x9F, 0xA6}, {"ż", 0xBF, 0xA7}, {"Ą", 0xA5, 0x8F}, {"Ć", 0xC6, 0x95}, {"Ę", 0xCA, 0x90},
    {"Ł", 0xA3, 0x9C}, {"Ń", 0xD1, 0xA5}, {"Ó", 0xD3, 0xA3}, {"Ś", 0x8C, 0x98}, {"Ź", 0x8F, 0xA0}, {"Ż", 0xAF, 0xA1},
};

std::string na_cp1250(std::string_view utf8) {
    std::string wynik;
    for (size_t i = 0; i < utf8.size();) {
        bool polska = false;
        for (const Litera& l : litery) {
            if (utf8.substr(i, 2) == l.utf8) {
                wynik += static_cast<char>(l.cp1250);
                i += 2;
                polska = true;
                break;
            }
        }
        if (!polska) wynik += utf8[i++];
    }
    return wynik;
}

// Modal message: the host's handler, else standard error.
void komunikat(const char* tytul, const char* tekst) {
    if (komunikat_hosta) {
        komunikat_hosta(na_cp1250(tytul).c_str(), na_cp1250(tekst).c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", tytul, tekst);
        std::fflush(stderr);
    }
}

void czekaj(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// How long a status answer may come late: a slow printer prints a line in a few seconds.
constexpr int kCzekanie_na_zajeta_ms = 3000;

bool rodzaj_1_lub_2(int rodzaj) { return rodzaj == 1 || rodzaj == 2; }

// RTS may be out of reach (a pseudo-terminal): the failure is ignored there.
void ustaw_linie(int linie, bool wlacz) {
    if (uchwyt_portu >= 0) ioctl(uchwyt_portu, wlacz ? TIOCMBIS : TIOCMBIC, &linie);
}

void zamknij_uchwyt() {
    if (uchwyt_portu >= 0) {
        // The exclusive use ends with the handle: a terminal that outlives it (a pseudo-terminal
        // whose other side stays open) would refuse every later open but root's.
        ioctl(uchwyt_portu, TIOCNXCL);
        ::close(uchwyt_portu);
    }
    uchwyt_portu = -1;
}

// "COMn" is the file COMn in $TIKPAR_DEV_DIR when set, else /dev/ttyS(n-1).
std::string sciezka_urzadzenia(const char* nazwa) {
    const char* katalog = std::getenv("TIKPAR_DEV_DIR");
    if (katalog && *katalog) return std::string(katalog) + "/" + nazwa;
    char cyfra = nazwa[3];
    if (cyfra < '1' || cyfra > '9') return {};
    return "/dev/ttyS" + std::to_string(cyfra - '1');
}

unsigned char zapisz_do_portu(const unsigned char* bajty, int liczba) {
    ustaw_linie(TIOCM_RTS, true);
    int wyslane = 0;
    while (wyslane < liczba) {
        ssize_t n = ::write(uchwyt_portu, bajty + wyslane, liczba - wyslane);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;  // RTS stays raised
        wyslane += static_cast<int>(n);
    }
    while (tcdrain(uchwyt_portu) < 0 && errno == EINTR) {
    }
    ustaw_linie(TIOCM_RTS, false);
    return 1;
}

// Reads only what is already waiting; never waits for more.
unsigned char czytaj_z_portu(unsigned char* bufor, int* przeczytane, int maks) {
    *przeczytane = 0;
    int czeka = 0;
    if (uchwyt_portu < 0 || ioctl(uchwyt_portu, FIONREAD, &czeka) < 0 || czeka <= 0) return 1;
    ssize_t n = ::read(uchwyt_portu, bufor, czeka < maks ? czeka : maks);
    *przeczytane = n > 0 ? static_cast<int>(n) : 0;
    return 1;
}

char w_transakcji(unsigned char status) { return (status & 0x02) ? '1' : '0'; }

// What the printer sent unasked, or a late answer to a process that has ended, would be taken for
// the answer to the next status request: it is dropped first.
void wyczysc_wejscie() {
    if (uchwyt_portu >= 0) tcflush(uchwyt_portu, TCIFLUSH);
}

bool sprawdz_drukarke(int czekaj_ms, bool potrzebna_transakcja) {
    if (stan_portu == StanPortu::brak) {
        komunikat("Błąd", "Port nie został otwarty do transmisji.");
        return false;
    }
    wyczysc_wejscie();
    bufor_wysylki[0] = ENQ;
    zapisz_do_portu(bufor_wysylki, 1);
    czekaj(czekaj_ms);
    if (uchwyt_portu >= 0) tcdrain(uchwyt_portu);
    czytaj_z_portu(bufor_statusu, &licznik_statusu, rozmiar_bufora);
    // A printer still printing the last line answers when the line is out: it is given that time.
    for (int czekano = 0; licznik_statusu == 0 && czekano < kCzekanie_na_zajeta_ms; czekano += 50) {
        czekaj(50);
        czytaj_z_portu(bufor_statusu, &licznik_statusu, rozmiar_bufora);
    }
    if (licznik_statusu == 0) return false;
    bool transakcja = w_transakcji(bufor_statusu[0]) == '1';
    // Bit 3: the printer refused the last frame (or is in error); nothing more is sent.
    if (bufor_statusu[0] & 0x08) {
        komunikat("Wiru", "Drukarka zgłasza błąd !");
        return false;
    }
    if (!potrzebna_transakcja && transakcja) {
        komunikat("Wiru", "Drukarka jest w trybie transakcji !");
        return false;
    }
    if (potrzebna_transakcja && !transakcja) {
        komunikat("Wiru", "Drukarka nie jest w trybie transakcji !");
        return false;
    }
    return true;
}

char cyfra_hex(int wartosc, int ktora) {
    int cyfra = ktora == 1 ? (wartosc / 16) % 16 : wartosc % 16;
    return static_cast<char>(cyfra < 10 ? '0' + cyfra : 'A' + cyfra - 10);
}

// Payload of n bytes already in bufor_wysylki from byte 2.
unsigned char zamknij_ramke(int n) {
    int kontrola = 255;
    for (int i = 0; i < n; ++i) kontrola ^= bufor_wysylki[2 + i];
    bufor_wysylki[0] = ESC;
    bufor_wysylki[1] = 'P';
    bufor_wysylki[2 + n] = static_cast<unsigned char>(cyfra_hex(kontrola, 1));
    bufor_wysylki[3 + n] = static_cast<unsigned char>(cyfra_hex(kontrola, 2));
    bufor_wysylki[4 + n] = ESC;
    bufor_wysylki[5 + n] = '\\';
    return zapisz_do_portu(bufor_wysylki, n + 6);
}

char* kropka_dziesietna(char* tekst) {
    for (char* p = tekst; *p; ++p)
        if (*p == ',') *p = '.';
    return tekst;
}

// One pass, each byte looked up once: a recoded byte is never recoded again.
char* koduj_mazovia(char* tekst) {
    for (char* p = tekst; *p; ++p) {
        for (const Litera& l : litery) {
            if (static_cast<unsigned char>(*p) == l.cp1250) {
                *p = static_cast<char>(l.mazovia);
                break;
            }
        }
    }
    return tekst;
}

// A caller's text and its converted copy; the copy goes back to the caller once the printer is ready,
// and only when the conversion changed it: a caller may pass a text it cannot write.
struct Tekst {
    char* wlasny;
    std::string kopia;
    explicit Tekst(char* t) : wlasny(t), kopia(t ? t : "") {}
    Tekst& kropka() {
        kropka_dziesietna(kopia.data());
        return *this;
    }
    Tekst& mazovia() {
        koduj_mazovia(kopia.data());
        return *this;
    }
    void oddaj() const {
        if (wlasny && std::memcmp(wlasny, kopia.data(), kopia.size()) != 0)
            std::memcpy(wlasny, kopia.data(), kopia.size());
    }
};

// The whole frame must fit in bufor_wysylki; a longer one is refused before anything is sent.
bool ramka_miesci_sie(const std::string& dane) {
    if (dane.size() + 6 <= rozmiar_bufora) return true;
    komunikat("Błąd", "Polecenie jest za długie dla drukarki.");
    return false;
}

unsigned char wyslij_ramke(const std::string& dane) {
    std::memcpy(bufor_wysylki + 2, dane.data(), dane.size());
    return zamknij_ramke(static_cast<int>(dane.size()));
}

// An amount counts when the number at the start of its text (sign, digits, point) is at least 0.01.
bool obecna(const char* tekst) {
    if (!tekst) return false;
    const char* p = tekst;
    while (*p == ' ' || *p == '\t') ++p;
    bool ujemna = false;
    if (*p == '+' || *p == '-') ujemna = *p++ == '-';
    bool niezerowa = false;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (*p != '0') niezerowa = true;
    if (*p == '.') {
        ++p;
        for (int i = 0; i < 2 && *p >= '0' && *p <= '9'; ++i, ++p)
            if (*p != '0') niezerowa = true;
    }
    return niezerowa && !ujemna;
}

char znak_obecnosci(const char* tekst) { return obecna(tekst) ? '1' : '0'; }

}  // namespace

unsigned char _otwarcie_portu(int port, int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    // Opening again closes the port held so far.
    zamknij_uchwyt();
    std::snprintf(nazwa_portu, sizeof nazwa_portu, "COM%c", std::to_string(port)[0]);
    std::string sciezka = sciezka_urzadzenia(nazwa_portu);
    int fd = sciezka.empty() ? -1 : ::open(sciezka.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) < 0) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        stan_portu = StanPortu::nieudany;
        return 0;
    }
    ioctl(fd, TIOCEXCL);
    int flagi = fcntl(fd, F_GETFL);
    if (flagi >= 0) fcntl(fd, F_SETFL, flagi & ~O_NONBLOCK);  // writes wait; reads take only what waits
    termios ustawienia{};
    if (tcgetattr(fd, &ustawienia) == 0) {
        cfmakeraw(&ustawienia);
        cfsetispeed(&ustawienia, B9600);
        cfsetospeed(&ustawienia, B9600);
        ustawienia.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
        ustawienia.c_cflag |= CS8 | CLOCAL | CREAD;
        ustawienia.c_iflag &= ~(IXON | IXOFF | IXANY);
        ustawienia.c_cc[VMIN] = 0;
        ustawienia.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &ustawienia);
    }
    uchwyt_portu = fd;
    stan_portu = StanPortu::otwarty;
    ustaw_linie(TIOCM_DTR | TIOCM_RTS, true);
    return 1;
}

unsigned char _zamkniecie_portu(int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    if (stan_portu == StanPortu::brak) return 1;
    zamknij_uchwyt();
    stan_portu = StanPortu::zamkniety;
    return 1;
}

unsigned char _raport_dobowy(int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    if (!sprawdz_drukarke(100, false)) return 0;
    unsigned char wynik = wyslij_ramke("#r");
    czekaj(100);
    if (uchwyt_portu >= 0) tcdrain(uchwyt_portu);
    return wynik;
}

unsigned char _raport_okresowy(char* data_od, char* data_do, int pelny, int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    std::string od = data_od ? data_od : "", do_ = data_do ? data_do : "";
    // yy, mm and dd are read from fixed places of "yyyy-MM-dd".
    if (od.size() < 10 || do_.size() < 10) {
        komunikat("Błąd", "Nieprawidłowa data raportu okresowego.");
        return 0;
    }
    if (!sprawdz_drukarke(100, false)) return 0;
    std::string dane;
    for (const std::string* data : {&od, &do_})
        dane += data->substr(2, 2) + ";" + data->substr(5, 2) + ";" + data->substr(8, 2) + ";";
    dane += pelny == 0 ? "0" : "1";
    dane += "#o";
    unsigned char wynik = wyslij_ramke(dane);
    czekaj(100);
    if (uchwyt_portu >= 0) tcdrain(uchwyt_portu);
    czekaj(1000);
    return wynik;
}

unsigned char _poczatek_paragonu(int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    if (!sprawdz_drukarke(200, false)) return 0;
    unsigned char wynik = wyslij_ramke("0$h");
    czekaj(500);
    return wynik;
}

unsigned char _linia_paragonu(int numer, char* nazwa, char* ilosc, char* vat, char* cena, char* wartosc, int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    Tekst n(nazwa), i(ilosc), c(cena), w(wartosc);
    n.mazovia();
    i.kropka();
    c.kropka();
    w.kropka();
    std::string dane = std::to_string(numer) + "$l" + n.kopia + CR + i.kopia + CR;
    dane += vat ? vat[0] : '\0';  // an empty code sends the byte 0
    dane += "/" + c.kopia + "/" + w.kopia + "/";
    if (!ramka_miesci_sie(dane)) return 0;
    if (!sprawdz_drukarke(200, true)) return 0;
    for (const Tekst* t : {&n, &i, &c, &w}) t->oddaj();
    unsigned char wynik = wyslij_ramke(dane);
    czekaj(800);
    return wynik;
}

unsigned char _koniec_paragonu_std(char* suma, int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    Tekst s(suma);
    s.kropka();
    std::string dane = std::string("1;0$e00A") + CR + s.kopia + "/" + s.kopia + "/";
    if (!ramka_miesci_sie(dane)) return 0;
    if (!sprawdz_drukarke(200, true)) return 0;
    s.oddaj();
    return wyslij_ramke(dane);
}

unsigned char _koniec_paragonu_formy_1(char* a1, char* a2, char* a3, char* a4, char* a5, int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    std::string dane = "0;0;1;0;";
    dane += znak_obecnosci(a1) + std::string(";") + znak_obecnosci(a2) + ";" + znak_obecnosci(a3) + ";" +
            znak_obecnosci(a4);
    dane += ";0;0;0$x00A" + std::string(9, CR);
    Tekst t1(a1), t2(a2), t3(a3), t4(a4), t5(a5);
    dane += t5.kropka().kopia + "/0/";
    for (Tekst* t : {&t1, &t2, &t3, &t4}) dane += t->kropka().kopia + "/";
    dane += "0/0/0/";
    if (!ramka_miesci_sie(dane)) return 0;
    if (!sprawdz_drukarke(200, true)) return 0;
    for (const Tekst* t : {&t1, &t2, &t3, &t4, &t5}) t->oddaj();
    return wyslij_ramke(dane);
}

unsigned char _koniec_paragonu_formy_2(int d, char* a1, char* a2, char* a3, char* a4, char* a5, char* a6, char* n,
                                       char* z, int rodzaj) {
    if (rodzaj != 1) return 0;
    const bool p2 = obecna(a2), p3 = obecna(a3), p4 = obecna(a4), p5 = obecna(a5), p6 = obecna(a6);
    Tekst t1(a1), t2(a2), t3(a3), t4(a4), t5(a5), t6(a6), tz(z);
    t1.kropka();
    tz.kropka();
    std::string dane = "0;0;1;0;0;0;0;0;";
    dane += static_cast<char>('0' + d);
    dane += ";0;";
    dane += znak_obecnosci(a1) + std::string(";");
    const struct {
        bool obecna;
        const char* kod;
        Tekst* tekst;
    } kwoty[] = {{p2, "1;", &t2}, {p3, "1;", &t3}, {p4, "1;", &t4}, {p5, "4;", &t5}, {p6, "1;", &t6}};
    for (const auto& k : kwoty)
        if (k.obecna) dane += k.kod;
    dane += std::string("$y") + CR + CR + "0" + CR;
    for (int i = 0; i < 3; ++i)
        if (kwoty[i].obecna) dane += CR;
    if (p5) dane += std::string(n ? n : "") + CR;
    if (p6) dane += CR;
    dane += tz.kopia + "/" + tz.kopia + "/0/";
    dane += t1.kopia + "/";
    for (const auto& k : kwoty)
        if (k.obecna) dane += k.tekst->kropka().kopia + "/";
    dane += "0/";
    if (!ramka_miesci_sie(dane)) return 0;
    if (!sprawdz_drukarke(200, true)) return 0;
    t1.oddaj();
    tz.oddaj();
    for (const auto& k : kwoty)
        if (k.obecna) k.tekst->oddaj();
    return wyslij_ramke(dane);
}

unsigned char _plat_euro(char* e1, char* e2, int rodzaj) {
    if (rodzaj != 1) return 0;
    Tekst t1(e1), t2(e2);
    t1.kropka();
    t2.kropka();
    std::string dane = "99;$z" + t1.kopia + CR + t2.kopia + CR + t2.kopia + CR + "0" + CR + "0" + CR;
    if (!ramka_miesci_sie(dane)) return 0;
    if (!sprawdz_drukarke(200, true)) return 0;
    t1.oddaj();
    t2.oddaj();
    unsigned char wynik = wyslij_ramke(dane);
    czekaj(500);
    return wynik;
}

unsigned char _potwierdzenie_paragonu(int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj) || stan_portu != StanPortu::otwarty) return 2;
    // A printer busy with the paper answers late, or still in the transaction while it prints the
    // closing: it is asked again for a while; only a closed transaction confirms.
    for (int proba = 0; proba < 15; ++proba) {
        wyczysc_wejscie();
        bufor_wysylki[0] = ENQ;
        if (!zapisz_do_portu(bufor_wysylki, 1)) return 2;
        czekaj(200);
        czytaj_z_portu(bufor_statusu, &licznik_statusu, rozmiar_bufora);
        if (licznik_statusu > 0 && w_transakcji(bufor_statusu[licznik_statusu - 1]) == '0') return 1;
    }
    return 2;
}

unsigned char _anulowanie_paragonu(int rodzaj) {
    if (!rodzaj_1_lub_2(rodzaj)) return 0;
    if (stan_portu != StanPortu::otwarty) return 0;
    wyczysc_wejscie();
    bufor_wysylki[0] = ENQ;
    zapisz_do_portu(bufor_wysylki, 1);
    czekaj(200);
    czytaj_z_portu(bufor_statusu, &licznik_statusu, rozmiar_bufora);
    if (licznik_statusu == 0) return 0;                   // no answer: not known
    if (w_transakcji(bufor_statusu[0]) == '0') return 2;  // nothing open
    if (!wyslij_ramke("0$e")) return 0;
    czekaj(500);
    return 1;
}

void _ustaw_komunikaty(TKomunikat komunikat) { komunikat_hosta = komunikat; }
