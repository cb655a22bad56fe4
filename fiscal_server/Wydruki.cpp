#include "fiscal_server/Wydruki.h"

#include "fiscal_library/Proc_dll.h"
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <stdexcept>

#include <dlfcn.h>

namespace {

const QString Brak_biblioteki = QStringLiteral("Nie można załadować bibliteki Tikpar.dll");
const QString Brak_funkcji = QStringLiteral("Nie znalazłem zdefiniowanej funkcji...");
const QString Zly_port = QStringLiteral("Niewłaściwa nazwa portu lub port otwarty...");

// The job whose library is loaded; the library's messages reach its log.
const TWydruki* g_biezace = nullptr;

void Komunikat_biblioteki(const char* tytul, const char* tekst) {
    const QString t = text::fromCp1250(QByteArray(tekst));
    if (g_biezace) g_biezace->Dopisz(t);
    msg::showMessage(text::fromCp1250(QByteArray(tytul)), t, msg::Kind::Plain);
}

// libTikpar.so for the length of one job; its messages go to the job while it is loaded.
class Biblioteka {
public:
    Biblioteka(const QString& sciezka, const TWydruki* zadanie) {
        uchwyt_ = dlopen(QFile::encodeName(sciezka).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!uchwyt_) {
            const char* e = dlerror();
            blad_ = e ? QString::fromLocal8Bit(e) : sciezka;
            return;
        }
        komunikaty_ = funkcja<T_ustaw_komunikaty>("_ustaw_komunikaty");
        g_biezace = zadanie;
        if (komunikaty_) komunikaty_(&Komunikat_biblioteki);
    }
    ~Biblioteka() {
        if (!uchwyt_) return;
        if (komunikaty_) komunikaty_(nullptr);
        g_biezace = nullptr;
        dlclose(uchwyt_);
    }
    Biblioteka(const Biblioteka&) = delete;
    Biblioteka& operator=(const Biblioteka&) = delete;

    bool zaladowana() const { return uchwyt_ != nullptr; }
    const QString& blad() const { return blad_; }
    template <class T>
    T funkcja(const char* nazwa) const {
        return reinterpret_cast<T>(dlsym(uchwyt_, nazwa));
    }

private:
    void* uchwyt_ = nullptr;
    T_ustaw_komunikaty komunikaty_ = nullptr;
    QString blad_;
};

// Closes the port when the job ends, also when it stops early.
class Port {
public:
    explicit Port(T_zamkniecie_portu zamknij) : zamknij_(zamknij) {}
    ~Port() { zamknij_(1); }
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

private:
    T_zamkniecie_portu zamknij_;
};

// A text the library may change in place: Windows-1250, zero-terminated.
QByteArray Tekst_biblioteki(const QString& s) { return text::toCp1250(s); }

}  // namespace

namespace {
const Kwota Poza_granica = Najwieksza_kwota + Kwota::z_groszy(1);

bool W_granicach(Kwota k) { return k >= -Najwieksza_kwota && k <= Najwieksza_kwota; }

// The value, or Najwieksza_kwota + 1 grosz with the sign when it is beyond it; ujemna is the
// sign of a result too large to compute.
template <class Wynik>
Kwota W_granicach_lub_poza(Wynik wynik, bool ujemna) {
    try {
        const Kwota k = wynik();
        if (W_granicach(k)) return k;
        return k < Kwota() ? -Poza_granica : Poza_granica;
    } catch (const std::overflow_error&) {
        return ujemna ? -Poza_granica : Poza_granica;
    }
}

const QString Najwieksza_kwota_tekst = QStringLiteral("99 999 999,99");
}  // namespace

void Licz_pozycje(const db::Decimal& ilosc, Kwota wart_jb, const db::Decimal& upust_p, Kwota& cena, Kwota& wartosc) {
    const db::Decimal reszta{db::rescale(100, 0, upust_p.scale) - upust_p.units, upust_p.scale};  // 100 - discount
    cena = W_granicach_lub_poza([&] { return Kwota::procent(wart_jb, reszta); },
                                (wart_jb < Kwota()) != (reszta.units < 0));
    wartosc = W_granicach_lub_poza([&] { return Kwota::iloczyn(ilosc, cena); }, (ilosc.units < 0) != (cena < Kwota()));
}

bool Bez_znakow_sterujacych(QString& tekst) {
    bool zmiana = false;
    for (QChar& c : tekst) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            c = QLatin1Char(' ');
            zmiana = true;
        }
    }
    return zmiana;
}

QString Tekst_ilosci(double ilosc, const QString& jednostka) {
    QString liczba = QString::number(ilosc, 'f', 3);
    while (liczba.endsWith('0')) liczba.chop(1);
    if (liczba.endsWith('.')) liczba.chop(1);
    if (liczba == QLatin1String("-0")) liczba = QStringLiteral("0");
    liczba.replace('.', ',');
    return liczba + ' ' + jednostka;
}

TWydruki::TWydruki(db::Connection& baza, db::Transaction& transakcja, db::Query& zapytanie, const QString& biblioteka,
                   int port, Dziennik dziennik, Oczekujace_znaczniki* oczekujace, int czekanie_ms)
    : IBDatabase1(baza),
      IBTransaction1(transakcja),
      Query1(zapytanie),
      biblioteka_(biblioteka),
      Numer_portu_com(port),
      dziennik_(std::move(dziennik)),
      oczekujace_(oczekujace),
      czekanie_ms_(czekanie_ms) {}

std::vector<Pozycja_paragonu> TWydruki::Czytaj_pozycje(int klucz) {
    std::vector<Pozycja_paragonu> wynik;
    IBTransaction1.ensureStarted();
    Query1.setSql(
        QStringLiteral("select P.ID_POZDOK, P.ILOSC, P.WART_JB, P.UPUST_P, P.KOD_VAT, T.NAZWA_TW, T.JED_TW "
                       "from L_POZDOK P left join L_TOWARY T on T.ID_TW = P.ID_TW "
                       "where P.ID_DOK = :ID_DOK and coalesce(P.F, '') = '' order by P.NR_POZ, P.ID_POZDOK"));
    Query1.bind(QStringLiteral("ID_DOK"), klucz);
    Query1.open();
    const int n = Query1.fetchAll();
    for (int i = 0; i < n; ++i, Query1.next()) {
        Pozycja_paragonu p;
        p.id_pozdok = Query1.asInt(QStringLiteral("ID_POZDOK"));
        const db::Decimal ilosc = Query1.asDecimal(QStringLiteral("ILOSC"));
        QString nazwa = Query1.asString(QStringLiteral("NAZWA_TW")),
                jednostka = Query1.asString(QStringLiteral("JED_TW")), vat = Query1.asString(QStringLiteral("KOD_VAT"));
        const bool sterujace_vat = Bez_znakow_sterujacych(vat);
        if (Bez_znakow_sterujacych(nazwa) | Bez_znakow_sterujacych(jednostka) | sterujace_vat)
            Dopisz(QStringLiteral("Dokument %1, pozycja %2: znaki sterujące w nazwie, jednostce lub kodzie VAT "
                                  "zastąpiono spacjami.")
                       .arg(klucz)
                       .arg(i + 1));
        p.nazwa = nazwa.trimmed();
        p.ilosc = Tekst_ilosci(ilosc.toDouble(), jednostka.trimmed());
        p.vat = vat.trimmed();
        if (p.vat.isEmpty() && sterujace_vat) p.vat = QStringLiteral(" ");  // never the byte 0 for a replaced code
        Licz_pozycje(ilosc, Kwota::z_pola(Query1, QStringLiteral("WART_JB")),
                     Query1.asDecimal(QStringLiteral("UPUST_P")), p.cena, p.wartosc);
        wynik.push_back(p);
    }
    Query1.close();
    IBTransaction1.commit();
    return wynik;
}

// Both marks in one transaction: the document and exactly the lines that were printed. One try.
bool TWydruki::Oznacz_wydrukowany(int klucz, const std::vector<qint64>& pozycje, QString* blad, QString* instrukcja) {
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral("update L_DOKUMENTY set DF = 'F' where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.execute();
        Query1.setSql(QStringLiteral("update L_POZDOK set F = '*' where ID_POZDOK = :ID_POZDOK"));
        for (const qint64 id : pozycje) {
            Query1.bind(QStringLiteral("ID_POZDOK"), id);
            Query1.execute();
        }
        IBTransaction1.commit();
        return true;
    } catch (const db::Error& e) {
        if (instrukcja) *instrukcja = Query1.sql();
        if (blad) *blad = e.message();
        try {
            if (IBTransaction1.isActive()) IBTransaction1.rollback();
        } catch (const db::Error&) {
        }
        return false;
    }
}

// Tries a waiting document once more; true when its marks have landed (or none waited).
bool TWydruki::Ponow_znaczniki() {
    if (!oczekujace_) return true;
    for (auto it = oczekujace_->begin(); it != oczekujace_->end();) {
        if (Oznacz_wydrukowany(it->first, it->second, nullptr, nullptr)) {
            Dopisz(QStringLiteral("Dokument %1 został oznaczony jako wydrukowany.").arg(it->first));
            it = oczekujace_->erase(it);
        } else {
            ++it;
        }
    }
    return oczekujace_->empty();
}

bool TWydruki::Sprawdz_kwoty(int klucz, const std::vector<Pozycja_paragonu>& pozycje, Kwota& suma) const {
    suma = Kwota();
    int numer = 0;
    for (const Pozycja_paragonu& p : pozycje) {
        ++numer;
        if (!W_granicach(p.cena) || !W_granicach(p.wartosc)) {
            Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: kwota pozycji %2 przekracza największą "
                                  "kwotę, jaką przyjmuje drukarka (%3).")
                       .arg(klucz)
                       .arg(numer)
                       .arg(Najwieksza_kwota_tekst));
            return false;
        }
        suma += p.wartosc;  // lines within the bound: no overflow of 64 bits
    }
    if (!W_granicach(suma)) {
        Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: suma paragonu przekracza największą kwotę, "
                              "jaką przyjmuje drukarka (%2).")
                   .arg(klucz)
                   .arg(Najwieksza_kwota_tekst));
        return false;
    }
    return true;
}

namespace {
// Logs why the printer library could not be loaded.
bool Zaladowana(const Biblioteka& tikpar, const TWydruki& zadanie) {
    if (tikpar.zaladowana()) return true;
    zadanie.Dopisz(Brak_biblioteki);
    zadanie.Dopisz(tikpar.blad());
    return false;
}
}  // namespace

void TWydruki::Wydrukuj_paragon(int klucz) {
    // A receipt printed but not yet marked is never printed again.
    if (oczekujace_) {
        const auto czeka = oczekujace_->find(klucz);
        if (czeka != oczekujace_->end()) {
            if (!Oznacz_wydrukowany(klucz, czeka->second, nullptr, nullptr)) {
                Dopisz(QStringLiteral("Dokument %1 czeka na oznaczenie jako wydrukowany: ponowny wydruk odrzucony.")
                           .arg(klucz));
                return;
            }
            oczekujace_->erase(czeka);
            Dopisz(QStringLiteral("Dokument %1 został oznaczony jako wydrukowany.").arg(klucz));
        }
    }
    const std::vector<Pozycja_paragonu> pozycje = Czytaj_pozycje(klucz);
    if (pozycje.empty()) {
        Dopisz(QStringLiteral("Dokument %1 nie ma pozycji do wydrukowania.").arg(klucz));
        return;
    }
    // Amounts the printer would not take are refused before the library is loaded.
    Kwota suma;
    if (!Sprawdz_kwoty(klucz, pozycje, suma)) return;
    const auto Przerwij = [&](const QString& powod) {
        Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: %2").arg(klucz).arg(powod));
    };

    Biblioteka tikpar(biblioteka_, this);
    if (!Zaladowana(tikpar, *this)) return;
    const auto otwarcie = tikpar.funkcja<T_otwarcie_portu>("_otwarcie_portu");
    const auto poczatek = tikpar.funkcja<T_poczatek_paragonu>("_poczatek_paragonu");
    const auto linia = tikpar.funkcja<T_linia_paragonu>("_linia_paragonu");
    const auto koniec = tikpar.funkcja<T_koniec_paragonu_std>("_koniec_paragonu_std");
    const auto zamkniecie = tikpar.funkcja<T_zamkniecie_portu>("_zamkniecie_portu");
    // All exports are checked before the first command, so a missing one sends nothing.
    if (!otwarcie || !poczatek || !linia || !koniec || !zamkniecie) {
        Dopisz(Brak_funkcji);
        return;
    }

    if (!otwarcie(Numer_portu_com, 1)) {
        Dopisz(Zly_port);
        Przerwij(QStringLiteral("nie można otworzyć portu COM%1.").arg(Numer_portu_com));
        zamkniecie(1);
        return;
    }
    Port port(zamkniecie);

    if (!poczatek(1)) {
        Przerwij(QStringLiteral("drukarka nie przyjęła początku paragonu (brak odpowiedzi lub paragon już otwarty)."));
        return;
    }
    int numer = 0;
    for (const Pozycja_paragonu& p : pozycje) {
        ++numer;
        QByteArray nazwa = Tekst_biblioteki(p.nazwa), ilosc = Tekst_biblioteki(p.ilosc), vat = Tekst_biblioteki(p.vat);
        QByteArray cena = Tekst_biblioteki(p.cena.tekst()), wartosc = Tekst_biblioteki(p.wartosc.tekst());
        if (!linia(numer, nazwa.data(), ilosc.data(), vat.data(), cena.data(), wartosc.data(), 1)) {
            Przerwij(QStringLiteral("drukarka nie przyjęła pozycji %1; paragon nie został zamknięty.").arg(numer));
            return;
        }
    }
    // The total is the sum of the line values as they were sent.
    QByteArray razem = Tekst_biblioteki(suma.tekst());
    if (!koniec(razem.data(), 1)) {
        Przerwij(QStringLiteral("drukarka nie przyjęła zamknięcia paragonu."));
        return;
    }
    Zapisz_znaczniki(klucz, pozycje);
}

// Another workstation may hold a line for a moment: marking waits for it a few seconds; then the
// document waits for the marks, and is not printed again until they land.
void TWydruki::Zapisz_znaczniki(int klucz, const std::vector<Pozycja_paragonu>& pozycje) {
    std::vector<qint64> id;
    for (const Pozycja_paragonu& p : pozycje) id.push_back(p.id_pozdok);
    QString blad, instrukcja;
    QElapsedTimer czas;
    czas.start();
    while (!Oznacz_wydrukowany(klucz, id, &blad, &instrukcja)) {
        if (czas.elapsed() >= czekanie_ms_) {
            Dopisz(
                QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale nie został oznaczony w bazie danych: %2")
                    .arg(klucz)
                    .arg(blad));
            if (oczekujace_) {
                (*oczekujace_)[klucz] = id;
                Dopisz(QStringLiteral("Oznaczenie dokumentu %1 będzie ponawiane; do tego czasu dokument nie zostanie "
                                      "wydrukowany ponownie.")
                           .arg(klucz));
            }
            msg::showMessage(instrukcja, msg::Kind::Error);
            return;
        }
        QThread::msleep(100);
    }
}

// Loads the library, opens the port, runs one report command and closes the port again.
template <class Funkcja, class Wywolanie>
void TWydruki::Raport(const char* nazwa, const QString& odmowa, Wywolanie wywolanie) {
    Biblioteka tikpar(biblioteka_, this);
    if (!Zaladowana(tikpar, *this)) return;
    const auto otwarcie = tikpar.funkcja<T_otwarcie_portu>("_otwarcie_portu");
    const auto raport = tikpar.funkcja<Funkcja>(nazwa);
    const auto zamkniecie = tikpar.funkcja<T_zamkniecie_portu>("_zamkniecie_portu");
    if (!otwarcie || !raport || !zamkniecie) {
        Dopisz(Brak_funkcji);
        return;
    }
    if (!otwarcie(Numer_portu_com, 1)) {
        Dopisz(Zly_port);
        zamkniecie(1);
        return;
    }
    Port port(zamkniecie);
    if (!wywolanie(raport)) Dopisz(odmowa);
}

void TWydruki::Wydrukuj_raport_dobowy() {
    Raport<T_raport_dobowy>("_raport_dobowy",
                            QStringLiteral("Raport dobowy nie został wydrukowany: drukarka nie przyjęła polecenia."),
                            [](T_raport_dobowy raport) { return raport(1) != 0; });
}

void TWydruki::Wydrukuj_raport_okresowy(const QByteArray& data_od, const QByteArray& data_do, int flaga) {
    QByteArray od = data_od, do_ = data_do;
    Raport<T_raport_okresowy>(
        "_raport_okresowy", QStringLiteral("Raport okresowy nie został wydrukowany: drukarka nie przyjęła polecenia."),
        [&](T_raport_okresowy raport) { return raport(od.data(), do_.data(), flaga, 1) != 0; });
}
