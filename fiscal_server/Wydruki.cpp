#include "fiscal_server/Wydruki.h"

#include "core/Bledy_bazy.h"
#include "core/Dokumenty.h"
#include "fiscal_library/Proc_dll.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/text/Cp1250.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>

#include <stdexcept>

#include <dlfcn.h>

namespace {

const QString Brak_biblioteki = QStringLiteral("Nie można załadować bibliteki Tikpar.dll");
const QString Brak_funkcji = QStringLiteral("Nie znalazłem zdefiniowanej funkcji...");
const QString Zly_port = QStringLiteral("Niewłaściwa nazwa portu lub port otwarty...");

// The job whose library is loaded; the library's messages reach its log.
const TWydruki* g_biezace = nullptr;

// Into the log only: a box would stop the server until someone clicks it.
void Komunikat_biblioteki(const char*, const char* tekst) {
    if (g_biezace) g_biezace->Dopisz(text::fromCp1250(QByteArray(tekst)));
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

bool Bez_separatora(QString& tekst) {
    if (!tekst.contains(QLatin1Char('/'))) return false;
    tekst.replace(QLatin1Char('/'), QLatin1Char('-'));
    return true;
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
                   int port, Zapis_dziennika dziennik, int czekanie_ms, Zapis_dziennika powiadomienie,
                   int odswiezanie_ms)
    : IBDatabase1(baza),
      IBTransaction1(transakcja),
      Query1(zapytanie),
      biblioteka_(biblioteka),
      Numer_portu_com(port),
      dziennik_(std::move(dziennik)),
      czekanie_ms_(czekanie_ms),
      powiadomienie_(std::move(powiadomienie)),
      odswiezanie_ms_(odswiezanie_ms) {}

void TWydruki::Wycofaj() {
    try {
        Query1.close();
        if (IBTransaction1.isActive()) IBTransaction1.rollback();
    } catch (const db::Error&) {
    }
}

template <class Praca>
auto TWydruki::z_wycofaniem(Praca praca) {
    try {
        return praca();
    } catch (const db::Error&) {
        Wycofaj();
        throw;
    }
}

int Port_drukarki(db::Transaction& transakcja, db::Query& zapytanie) {
    bool liczba = false;
    int port = 0;
    try {
        transakcja.ensureStarted();
        zapytanie.setSql(QStringLiteral("select PORT from SYSTEM"));
        zapytanie.open();
        if (zapytanie.fetchAll() > 0 && !zapytanie.isNull(QStringLiteral("PORT")))
            port = zapytanie.value(QStringLiteral("PORT")).toString().trimmed().toInt(&liczba);
        zapytanie.close();
        transakcja.commit();
    } catch (const db::Error&) {
        zapytanie.close();
        if (transakcja.isActive()) transakcja.rollback();
        throw;
    }
    if (!liczba || port < 1 || port > 9)
        msg::odmow(QStringLiteral("Numer portu drukarki fiskalnej w ustawieniach musi być liczbą od 1 do 9."),
                   msg::Kind::Error);
    return port;
}

bool TWydruki::Wykonaj_zadanie(const Zadanie& zadanie) {
    return z_wycofaniem([&] {
        switch (zadanie.rodzaj) {
        case Zadanie::Rodzaj::Raport_dobowy: return Wydrukuj_raport_dobowy();
        case Zadanie::Rodzaj::Raport_okresowy:
            return Wydrukuj_raport_okresowy(zadanie.data_od, zadanie.data_do, zadanie.flaga);
        case Zadanie::Rodzaj::Paragon: Wydrukuj_paragon(zadanie.klucz); return true;
        case Zadanie::Rodzaj::Bledne: break;
        }
        return false;
    });
}

// The lines as recorded in FISK_DRUK_POZ, in the transaction that recorded them.
std::vector<Pozycja_paragonu> TWydruki::Czytaj_pozycje(int klucz) {
    std::vector<Pozycja_paragonu> wynik;
    Query1.setSql(
        QStringLiteral("select D.ID_POZDOK, D.ILOSC, D.WART_JB, D.UPUST_P, D.KOD_VAT, T.NAZWA_TW, T.JED_TW "
                       "from FISK_DRUK_POZ D left join L_TOWARY T on T.ID_TW = D.ID_TW "
                       "where D.ID_DOK = :ID_DOK order by D.NR_POZ, D.ID_POZDOK"));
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
        if (Bez_separatora(nazwa) | Bez_separatora(jednostka))
            Dopisz(QStringLiteral("Dokument %1, pozycja %2: znak \"/\" w nazwie lub jednostce zastąpiono znakiem "
                                  "\"-\".")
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
    return wynik;
}

// One unit of work, committed before the first frame: DF 'D' on the document (which also holds
// its row against an editor, and fails on an editor's hold), the FISK_DRUK row with the DF it
// had, and a copy of the unprinted lines. The receipt is printed from that copy.
bool TWydruki::Oznacz_drukowanie(int klucz, std::vector<Pozycja_paragonu>& pozycje, Kwota& suma, int proba) {
    bool zatwierdzane = false;
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral("select DF, TYP_DOK from L_DOKUMENTY where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        const bool jest = Query1.fetchAll() > 0;
        const QString df = jest ? Query1.asString(QStringLiteral("DF")).trimmed() : QString();
        const QString typ = jest ? Query1.asString(QStringLiteral("TYP_DOK")).trimmed() : QString();
        Query1.close();
        // Receipts, and the sales invoices that the invoice windows send: nothing else is fiscal.
        if (jest && typ != QLatin1String("PA") && typ != QLatin1String("FS")) {
            Wycofaj();
            Dopisz(QStringLiteral("Dokument %1 nie jest paragonem ani fakturą sprzedaży: nie zostanie wydrukowany "
                                  "na drukarce fiskalnej.")
                       .arg(klucz));
            return false;
        }
        Query1.setSql(QStringLiteral("select STAN from FISK_DRUK where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        const bool znacznik = Query1.fetchAll() > 0;
        const QString stan = znacznik ? Query1.asString(QStringLiteral("STAN")).trimmed() : QString();
        Query1.close();
        if (stan == QLatin1String("W")) {  // printed: the marks are tried once more, no print
            Wycofaj();
            if (Ponow(klucz)) return false;
            Dopisz(QStringLiteral("Dokument %1 czeka na oznaczenie jako wydrukowany: ponowny wydruk odrzucony.")
                       .arg(klucz));
            return false;
        }
        if (znacznik || df == QLatin1String(Df_drukowanie)) {
            Wycofaj();
            Dopisz(QStringLiteral("Dokument %1 ma znacznik drukowania: nie wiadomo, czy jego paragon został "
                                  "wydrukowany. Ponowny wydruk odrzucony; decyzja należy do operatora.")
                       .arg(klucz));
            return false;
        }
        if (jest) {
            Query1.setSql(QStringLiteral("update L_DOKUMENTY set DF = :DF where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("DF"), QString::fromLatin1(Df_drukowanie));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            Query1.setSql(
                QStringLiteral("insert into FISK_DRUK_POZ (ID_DOK, ID_POZDOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, "
                               "KOD_VAT) select ID_DOK, ID_POZDOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, KOD_VAT "
                               "from L_POZDOK where ID_DOK = :ID_DOK and coalesce(F, '') = ''"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            pozycje = Czytaj_pozycje(klucz);
        }
        if (pozycje.empty()) {
            Wycofaj();
            Dopisz(QStringLiteral("Dokument %1 nie ma pozycji do wydrukowania.").arg(klucz));
            return false;
        }
        // Amounts the printer would not take are refused before anything is sent.
        if (!Sprawdz_kwoty(klucz, pozycje, suma)) {
            Wycofaj();
            return false;
        }
        Query1.setSql(QStringLiteral("insert into FISK_DRUK (ID_DOK, STAN, DF) values (:ID_DOK, 'D', :DF)"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.bind(QStringLiteral("DF"), df);
        Query1.execute();
        zatwierdzane = true;
        IBTransaction1.commit();
        return true;
    } catch (const db::Error& e) {
        Wycofaj();
        if (proba == 0 && Po_utracie(e)) {
            // A commit whose answer was lost may have left the mark: nothing has been printed yet.
            if (zatwierdzane) Zdejmij_drukowanie(klucz);
            return Oznacz_drukowanie(klucz, pozycje, suma, 1);
        }
        if (e.connectionLost())
            Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: brak połączenia z bazą danych.")
                       .arg(klucz));
        else if (Konflikt_blokady(e))
            Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: dokument jest w tej chwili zmieniany "
                                  "na innym stanowisku.")
                       .arg(klucz));
        else
            Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: %2")
                       .arg(klucz)
                       .arg(Komunikat_bledu_bazy(e)));
        return false;
    }
}

// Nothing reached the printer as a closed receipt: the document gets back the DF it had.
bool TWydruki::Zdejmij_drukowanie(int klucz) {
    QElapsedTimer czas;
    czas.start();
    for (;;) {
        try {
            IBTransaction1.ensureStarted();
            Query1.setSql(
                QStringLiteral("update L_DOKUMENTY set DF = coalesce((select DF from FISK_DRUK where ID_DOK = "
                               ":ID_DOK), '') where ID_DOK = :ID_DOK and DF = :DF"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.bind(QStringLiteral("DF"), QString::fromLatin1(Df_drukowanie));
            Query1.execute();
            Query1.setSql(QStringLiteral("delete from FISK_DRUK_POZ where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            Query1.setSql(QStringLiteral("delete from FISK_DRUK where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            IBTransaction1.commit();
            return true;
        } catch (const db::Error& e) {
            Wycofaj();
            if (e.connectionLost()) {
                if (czas.elapsed() < czekanie_ms_ && Po_utracie(e)) continue;
                Zapamietaj(klucz, false);
                return false;
            }
            if (!Konflikt_blokady(e) || czas.elapsed() >= czekanie_ms_) {
                // Printed it was not; the mark stays, and so the operator decides.
                Dopisz(QStringLiteral("Znacznik drukowania dokumentu %1 nie został zdjęty: %2")
                           .arg(klucz)
                           .arg(Komunikat_bledu_bazy(e)));
                return false;
            }
        }
        QThread::msleep(100);
    }
}

bool TWydruki::Ustaw_stan(int klucz, char stan) {
    for (int proba = 0;; ++proba) try {
            IBTransaction1.ensureStarted();
            Query1.setSql(QStringLiteral("update FISK_DRUK set STAN = :STAN where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("STAN"), QString(QLatin1Char(stan)));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            IBTransaction1.commit();
            return true;
        } catch (const db::Error& e) {
            Wycofaj();
            if (proba == 0 && Po_utracie(e)) continue;
            Dopisz(QStringLiteral("Stan wydruku dokumentu %1 nie został zapisany: %2")
                       .arg(klucz)
                       .arg(Komunikat_bledu_bazy(e)));
            return false;
        }
}

void TWydruki::Odswiez_znacznik(int klucz) {
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral("update FISK_DRUK set CZAS = current_timestamp where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.execute();
        IBTransaction1.commit();
    } catch (const db::Error& e) {
        Wycofaj();  // the next renewal tries again; the print goes on
        Po_utracie(e);
    }
}

// Both marks in one transaction: the document and exactly the lines that were printed, and only
// while those lines are as they were sent and no unprinted line has joined them. One try.
TWydruki::Oznaczenie TWydruki::Oznacz_wydrukowany(int klucz, QString* blad, QString* instrukcja) {
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral("update L_DOKUMENTY set DF = 'F' where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.execute();
        // Held by these updates, the lines cannot change between the check below and the commit.
        Query1.setSql(
            QStringLiteral("update L_POZDOK set F = '*' where ID_DOK = :ID_DOK and coalesce(F, '') = '' and "
                           "ID_POZDOK in (select ID_POZDOK from FISK_DRUK_POZ where ID_DOK = :ID_DOK)"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.execute();
        Query1.setSql(QStringLiteral(
            "select (select count(*) from FISK_DRUK_POZ D where D.ID_DOK = :ID_DOK and not exists(select 1 from "
            "L_POZDOK P where P.ID_POZDOK = D.ID_POZDOK and P.ID_DOK = D.ID_DOK and P.F = '*' and "
            "P.NR_POZ is not distinct from D.NR_POZ and P.ID_TW is not distinct from D.ID_TW and "
            "P.ILOSC is not distinct from D.ILOSC and P.WART_JB is not distinct from D.WART_JB and "
            "P.UPUST_P is not distinct from D.UPUST_P and P.KOD_VAT is not distinct from D.KOD_VAT)) + "
            "(select count(*) from L_POZDOK P where P.ID_DOK = :ID_DOK and coalesce(P.F, '') = '') as N "
            "from RDB$DATABASE"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        Query1.fetchAll();
        const qint64 inne = Query1.asInt(QStringLiteral("N"));
        Query1.close();
        if (inne > 0) {
            Wycofaj();
            return Oznaczenie::Zmieniony;
        }
        Query1.setSql(QStringLiteral("delete from FISK_DRUK_POZ where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.execute();
        Query1.setSql(QStringLiteral("delete from FISK_DRUK where ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.execute();
        IBTransaction1.commit();
        return Oznaczenie::Zapisane;
    } catch (const db::Error& e) {
        if (instrukcja) *instrukcja = Query1.sql();
        if (blad) *blad = Komunikat_bledu_bazy(e);
        Wycofaj();
        return e.connectionLost() ? Oznaczenie::Brak_polaczenia : Oznaczenie::Blokada;
    }
}

std::vector<Znacznik_druku> TWydruki::Znaczniki_druku() {
    return z_wycofaniem([&] { return czytaj_znaczniki(); });
}

std::vector<Znacznik_druku> TWydruki::czytaj_znaczniki() {
    std::vector<Znacznik_druku> wynik;
    IBTransaction1.ensureStarted();
    // Also a DF 'D' whose row an older program or a hand removed.
    Query1.setSql(QStringLiteral(
        "select ID_DOK, STAN from FISK_DRUK union select ID_DOK, 'D' from L_DOKUMENTY where DF = :DF and "
        "not exists(select 1 from FISK_DRUK F where F.ID_DOK = L_DOKUMENTY.ID_DOK) order by 1"));
    Query1.bind(QStringLiteral("DF"), QString::fromLatin1(Df_drukowanie));
    Query1.open();
    const int n = Query1.fetchAll();
    for (int i = 0; i < n; ++i, Query1.next()) {
        const QString stan = Query1.asString(QStringLiteral("STAN")).trimmed();
        wynik.push_back({int(Query1.asInt(QStringLiteral("ID_DOK"))), stan.isEmpty() ? 'D' : stan[0].toLatin1()});
    }
    Query1.close();
    IBTransaction1.commit();
    return wynik;
}

// Tries a waiting document once more; true when its marks are no longer waiting.
bool TWydruki::Ponow(int klucz) {
    switch (Oznacz_wydrukowany(klucz, nullptr, nullptr)) {
    case Oznaczenie::Zapisane:
        Dopisz(QStringLiteral("Dokument %1 został oznaczony jako wydrukowany.").arg(klucz));
        return true;
    case Oznaczenie::Zmieniony:
        Ustaw_stan(klucz, 'Z');
        Dopisz(QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale dokument zmieniono przed zapisaniem "
                              "znaczników: dokument nie został oznaczony; decyzja należy do operatora.")
                   .arg(klucz));
        return true;
    case Oznaczenie::Blokada:
    case Oznaczenie::Brak_polaczenia: return false;
    }
    return false;
}

QString TWydruki::Niepotwierdzone(int klucz) {
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral("select ID_DOK from FISK_DRUK where STAN = 'D' and ID_DOK <> :ID_DOK order by 1"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        const int n = Query1.fetchAll();
        QStringList wynik;
        for (int i = 0; i < n; ++i, Query1.next()) wynik << QString::number(Query1.asInt(QStringLiteral("ID_DOK")));
        Query1.close();
        IBTransaction1.commit();
        return wynik.join(QStringLiteral(", "));
    } catch (const db::Error& e) {
        Wycofaj();
        Po_utracie(e);
        return QStringLiteral("?");
    }
}

bool TWydruki::Po_utracie(const db::Error& e) {
    if (!e.connectionLost()) return false;
    Wycofaj();
    return polacz_ponownie_ && polacz_ponownie_();
}

void TWydruki::Zapamietaj(int klucz, bool wydrukowany) {
    if (wyniki_) (*wyniki_)[klucz] = wydrukowany;
    Powiadom(wydrukowany
                 ? QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale brak połączenia z bazą danych: "
                                  "dokument zostanie oznaczony jako wydrukowany po przywróceniu połączenia.")
                       .arg(klucz)
                 : QStringLiteral("Paragon dokumentu %1 nie został wydrukowany, a brak połączenia z bazą danych: "
                                  "znacznik drukowania zostanie zdjęty po przywróceniu połączenia.")
                       .arg(klucz));
}

bool TWydruki::Zapisz_wyniki() {
    if (!wyniki_) return true;
    const Wyniki kopia = *wyniki_;
    for (const auto& [klucz, wydrukowany] : kopia) {
        bool znacznik = false;
        try {
            IBTransaction1.ensureStarted();
            Query1.setSql(QStringLiteral("select STAN from FISK_DRUK where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.open();
            znacznik = Query1.fetchAll() > 0;
            Query1.close();
            IBTransaction1.commit();
        } catch (const db::Error& e) {
            Wycofaj();
            if (!Po_utracie(e)) return false;
            continue;  // the next call tries it
        }
        bool zapisany = true;
        if (!znacznik)
            Dopisz(QStringLiteral("Dokument %1 został rozstrzygnięty w międzyczasie: zapamiętany wynik wydruku "
                                  "pominięty.")
                       .arg(klucz));
        else if (wydrukowany)
            zapisany = Ustaw_stan(klucz, 'W') && Ponow(klucz);
        else if ((zapisany = Zdejmij_drukowanie(klucz)))
            Dopisz(QStringLiteral("Dokument %1: znacznik drukowania zdjęty po przywróceniu połączenia z bazą danych.")
                       .arg(klucz));
        // Zdejmij_drukowanie may have kept it again.
        if (zapisany && wyniki_->count(klucz) && (*wyniki_)[klucz] == wydrukowany) wyniki_->erase(klucz);
    }
    return wyniki_->empty();
}

bool TWydruki::Ponow_znaczniki() {
    return z_wycofaniem([&] {
        bool wszystkie = true;
        for (const Znacznik_druku& z : czytaj_znaczniki())
            if (z.stan == 'W') wszystkie &= Ponow(z.klucz);
        return wszystkie;
    });
}

bool TWydruki::Rozstrzygnij(int klucz, bool wydrukowany) {
    bool jest = false;
    for (const Znacznik_druku& z : Znaczniki_druku()) jest |= z.klucz == klucz;
    if (!jest) return false;
    if (!wydrukowany) {
        Zdejmij_drukowanie(klucz);
        Dopisz(QStringLiteral("Dokument %1: paragon uznany za niewydrukowany, znacznik drukowania zdjęty.").arg(klucz));
        return true;
    }
    z_wycofaniem([&] {
        Stanowisko st{IBDatabase1, IBTransaction1, {}, {}, {}};
        Rozstrzygnij_druk_fisk(st, klucz, true);
        IBTransaction1.commit();
    });
    Dopisz(QStringLiteral("Dokument %1: paragon uznany za wydrukowany, dokument oznaczony.").arg(klucz));
    return true;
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
        // The printer refuses a line it would print at 0,00, and its refusal is never read.
        if (p.cena == Kwota() || p.wartosc == Kwota()) {
            Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: pozycja %2 ma wartość 0,00.")
                       .arg(klucz)
                       .arg(numer));
            return false;
        }
        if (p.vat.contains(QLatin1Char('/'))) {
            Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: nieprawidłowy kod VAT \"%2\" "
                                  "pozycji %3.")
                       .arg(klucz)
                       .arg(p.vat)
                       .arg(numer));
            return false;
        }
        suma += p.wartosc;  // lines within the bound: no overflow of 64 bits
    }
    if (suma == Kwota()) {
        Dopisz(QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: suma paragonu wynosi 0,00.").arg(klucz));
        return false;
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
    // A library without it takes a written closing as printed.
    const auto potwierdzenie = tikpar.funkcja<T_potwierdzenie_paragonu>("_potwierdzenie_paragonu");
    const auto anulowanie = tikpar.funkcja<T_anulowanie_paragonu>("_anulowanie_paragonu");
    // All exports are checked before the first command, so a missing one sends nothing.
    if (!otwarcie || !poczatek || !linia || !koniec || !zamkniecie) {
        Dopisz(Brak_funkcji);
        return;
    }
    // A receipt begun and not closed is cancelled, so that the printer takes the next one.
    const auto Anuluj = [&] {
        if (!anulowanie) return;
        switch (anulowanie(1)) {
        case 1: Dopisz(QStringLiteral("Otwarty paragon na drukarce fiskalnej został anulowany.")); break;
        case 2: break;
        default:
            Dopisz(
                QStringLiteral("Drukarka nie odpowiada: otwarty paragon zostanie anulowany przed następnym "
                               "paragonem."));
        }
    };

    std::vector<Pozycja_paragonu> pozycje;
    Kwota suma;
    if (!Oznacz_drukowanie(klucz, pozycje, suma)) return;

    if (!otwarcie(Numer_portu_com, 1)) {
        Dopisz(Zly_port);
        Przerwij(QStringLiteral("nie można otworzyć portu COM%1.").arg(Numer_portu_com));
        zamkniecie(1);
        Zdejmij_drukowanie(klucz);
        return;
    }
    Port port(zamkniecie);

    // Until the closing has been sent no receipt is registered: the mark goes with the failure.
    // A receipt left open by an earlier failure is cancelled and the beginning tried once more.
    // Never one whose closing nobody confirmed: the printer may be printing it; the operator decides.
    bool zaczety = poczatek(1);
    if (!zaczety && anulowanie) {
        if (const QString inne = Niepotwierdzone(klucz); !inne.isEmpty()) {
            Przerwij(QStringLiteral("drukarka nie przyjęła początku paragonu, a zamknięcie paragonu dokumentu %1 nie "
                                    "zostało potwierdzone: otwarty paragon nie zostanie anulowany, dopóki operator "
                                    "nie rozstrzygnie tamtego wydruku.")
                         .arg(inne));
            Zdejmij_drukowanie(klucz);
            return;
        }
        if (anulowanie(1) == 1) {
            Dopisz(QStringLiteral("Otwarty paragon na drukarce fiskalnej został anulowany."));
            zaczety = poczatek(1);
        }
    }
    if (!zaczety) {
        Przerwij(QStringLiteral("drukarka nie przyjęła początku paragonu (brak odpowiedzi lub paragon już otwarty)."));
        Zdejmij_drukowanie(klucz);
        return;
    }
    QElapsedTimer odswiezony;
    odswiezony.start();
    int numer = 0;
    for (const Pozycja_paragonu& p : pozycje) {
        ++numer;
        QByteArray nazwa = Tekst_biblioteki(p.nazwa), ilosc = Tekst_biblioteki(p.ilosc), vat = Tekst_biblioteki(p.vat);
        QByteArray cena = Tekst_biblioteki(p.cena.tekst()), wartosc = Tekst_biblioteki(p.wartosc.tekst());
        if (!linia(numer, nazwa.data(), ilosc.data(), vat.data(), cena.data(), wartosc.data(), 1)) {
            Przerwij(QStringLiteral("drukarka nie przyjęła pozycji %1; paragon nie został zamknięty.").arg(numer));
            Anuluj();
            Zdejmij_drukowanie(klucz);
            return;
        }
        if (odswiezony.elapsed() >= odswiezanie_ms_) {
            Odswiez_znacznik(klucz);
            odswiezony.start();
        }
    }
    // The total is the sum of the line values as they were sent.
    QByteArray razem = Tekst_biblioteki(suma.tekst());
    if (!koniec(razem.data(), 1)) {
        Przerwij(QStringLiteral("drukarka nie przyjęła zamknięcia paragonu."));
        Anuluj();
        Zdejmij_drukowanie(klucz);
        return;
    }
    Odswiez_znacznik(klucz);
    // Once the closing is written, a printer still in the transaction may be printing it: only a
    // closed transaction confirms; anything else keeps the mark for the operator.
    if ((potwierdzenie ? potwierdzenie(1) : 1) != 1) {
        Powiadom(QStringLiteral("Drukarka nie potwierdziła zamknięcia paragonu dokumentu %1: nie wiadomo, czy "
                                "paragon został wydrukowany. Dokument zachowuje znacznik drukowania; sprawdź wydruk "
                                "na drukarce fiskalnej.")
                     .arg(klucz));
        return;
    }
    Ustaw_stan(klucz, 'W');
    if (Zapisz_znaczniki(klucz)) Dopisz(QStringLiteral("Paragon dokumentu %1 wydrukowany.").arg(klucz));
}

// Another workstation may hold a line for a moment: marking waits for it a few seconds; then the
// marks wait in the database and are tried again, at the latest when the program starts again.
bool TWydruki::Zapisz_znaczniki(int klucz) {
    QString blad, instrukcja;
    QElapsedTimer czas;
    czas.start();
    for (;;) {
        switch (Oznacz_wydrukowany(klucz, &blad, &instrukcja)) {
        case Oznaczenie::Zapisane: return true;
        case Oznaczenie::Zmieniony: Ponow(klucz); return false;
        case Oznaczenie::Blokada: break;
        case Oznaczenie::Brak_polaczenia:
            if (czas.elapsed() < czekanie_ms_ && polacz_ponownie_ && polacz_ponownie_()) continue;
            Zapamietaj(klucz, true);
            return false;
        }
        if (czas.elapsed() >= czekanie_ms_) break;
        QThread::msleep(100);
    }
    Dopisz(QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale nie został oznaczony w bazie danych: %2")
               .arg(klucz)
               .arg(blad));
    Powiadom(QStringLiteral("Oznaczenie dokumentu %1 będzie ponawiane; do tego czasu dokument nie zostanie "
                            "wydrukowany ponownie.")
                 .arg(klucz));
    return false;
}

// Loads the library, opens the port, runs one report command and closes the port again.
template <class Funkcja, class Wywolanie>
bool TWydruki::Raport(const char* nazwa, const QString& odmowa, Wywolanie wywolanie) {
    Biblioteka tikpar(biblioteka_, this);
    if (!Zaladowana(tikpar, *this)) return false;
    const auto otwarcie = tikpar.funkcja<T_otwarcie_portu>("_otwarcie_portu");
    const auto raport = tikpar.funkcja<Funkcja>(nazwa);
    const auto zamkniecie = tikpar.funkcja<T_zamkniecie_portu>("_zamkniecie_portu");
    if (!otwarcie || !raport || !zamkniecie) {
        Dopisz(Brak_funkcji);
        return false;
    }
    if (!otwarcie(Numer_portu_com, 1)) {
        Dopisz(Zly_port);
        Powiadom(odmowa);
        zamkniecie(1);
        return false;
    }
    Port port(zamkniecie);
    if (wywolanie(raport)) return true;
    Powiadom(odmowa);  // the operator sees it, not only the log
    return false;
}

bool TWydruki::Wydrukuj_raport_dobowy() {
    return Raport<T_raport_dobowy>(
        "_raport_dobowy", QStringLiteral("Raport dobowy nie został wydrukowany: drukarka nie przyjęła polecenia."),
        [](T_raport_dobowy raport) { return raport(1) != 0; });
}

bool TWydruki::Wydrukuj_raport_okresowy(const QByteArray& data_od, const QByteArray& data_do, int flaga) {
    QByteArray od = data_od, do_ = data_do;
    return Raport<T_raport_okresowy>(
        "_raport_okresowy", QStringLiteral("Raport okresowy nie został wydrukowany: drukarka nie przyjęła polecenia."),
        [&](T_raport_okresowy raport) { return raport(od.data(), do_.data(), flaga, 1) != 0; });
}
