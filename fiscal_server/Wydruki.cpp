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
        case Zadanie::Rodzaj::Stan:
        case Zadanie::Rodzaj::Bledne: break;
        }
        return false;
    });
}

QString TWydruki::Nr(int klucz) {
    if (const auto it = numery_.find(klucz); it != numery_.end()) return it->second;
    QString nr;
    // In a unit of its own: never inside the caller's, and a failure changes nothing of it.
    if (IBDatabase1.isAttached()) try {
            db::Transaction t(IBDatabase1);
            db::Query q(IBDatabase1, t);
            t.start();
            q.setSql(QStringLiteral("select CALY_NR from L_DOKUMENTY where ID_DOK = :ID_DOK"));
            q.bind(QStringLiteral("ID_DOK"), klucz);
            q.open();
            if (q.fetchAll() > 0) nr = q.asString(QStringLiteral("CALY_NR")).trimmed();
            q.close();
            t.commit();
        } catch (const db::Error&) {
            return QStringLiteral("(klucz %1)").arg(klucz);
        }
    if (nr.isEmpty()) nr = QStringLiteral("(klucz %1)").arg(klucz);
    numery_[klucz] = nr;
    return nr;
}

void TWydruki::Odmow(int klucz, const QString& powod) {
    const QString tekst = QStringLiteral("Paragon dokumentu %1 nie został wydrukowany: %2").arg(Nr(klucz), powod);
    Dopisz(tekst);
    wynik_ = {Wynik_paragonu::Niewydrukowany, tekst};
}

bool TWydruki::Koniec() const { return koniec_ && koniec_->load(); }

// The lines as recorded in FISK_DRUK_POZ, in the transaction that recorded them.
std::vector<Pozycja_paragonu> TWydruki::Czytaj_pozycje(int klucz) {
    std::vector<Pozycja_paragonu> wynik;
    linie_.clear();
    Query1.setSql(
        QStringLiteral("select D.ID_POZDOK, D.NR_POZ, D.ID_TW, D.ILOSC, D.WART_JB, D.UPUST_P, D.KOD_VAT, T.NAZWA_TW, "
                       "T.JED_TW from FISK_DRUK_POZ D left join L_TOWARY T on T.ID_TW = D.ID_TW "
                       "where D.ID_DOK = :ID_DOK order by D.NR_POZ, D.ID_POZDOK"));
    Query1.bind(QStringLiteral("ID_DOK"), klucz);
    Query1.open();
    const int n = Query1.fetchAll();
    const QString nr = Nr(klucz);
    for (int i = 0; i < n; ++i, Query1.next()) {
        const auto pole = [&](const char* nazwa) {
            return Query1.isNull(QLatin1String(nazwa)) ? QVariant() : Query1.value(QLatin1String(nazwa));
        };
        const auto liczba = [&](const char* nazwa) {
            return Query1.isNull(QLatin1String(nazwa)) ? QVariant()
                                                       : QVariant::fromValue(Query1.asDecimal(QLatin1String(nazwa)));
        };
        linie_.push_back({pole("ID_POZDOK"), pole("NR_POZ"), pole("ID_TW"), liczba("ILOSC"), liczba("WART_JB"),
                          liczba("UPUST_P"), pole("KOD_VAT")});
        Pozycja_paragonu p;
        p.id_pozdok = Query1.asInt(QStringLiteral("ID_POZDOK"));
        const db::Decimal ilosc = Query1.asDecimal(QStringLiteral("ILOSC"));
        QString nazwa = Query1.asString(QStringLiteral("NAZWA_TW")),
                jednostka = Query1.asString(QStringLiteral("JED_TW")), vat = Query1.asString(QStringLiteral("KOD_VAT"));
        const bool sterujace_vat = Bez_znakow_sterujacych(vat);
        if (Bez_znakow_sterujacych(nazwa) | Bez_znakow_sterujacych(jednostka) | sterujace_vat)
            Dopisz(QStringLiteral("Dokument %1, pozycja %2: znaki sterujące w nazwie, jednostce lub kodzie VAT "
                                  "zastąpiono spacjami.")
                       .arg(nr)
                       .arg(i + 1));
        if (Bez_separatora(nazwa) | Bez_separatora(jednostka))
            Dopisz(QStringLiteral("Dokument %1, pozycja %2: znak \"/\" w nazwie lub jednostce zastąpiono znakiem "
                                  "\"-\".")
                       .arg(nr)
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

// Another workstation may hold the document's row a moment (an answer's locked read, an editor's
// save check): marking waits for it as the other marks do, then the request is refused plainly.
bool TWydruki::Oznacz_drukowanie(int klucz, std::vector<Pozycja_paragonu>& pozycje, Kwota& suma) {
    QElapsedTimer czas;
    czas.start();
    bool polaczono = false;
    for (;;) {
        bool zatwierdzane = false;
        try {
            return Oznacz_raz(klucz, pozycje, suma, zatwierdzane);
        } catch (const db::Error& e) {
            Wycofaj();
            pozycje.clear();
            if (e.connectionLost()) {
                if (!polaczono && Po_utracie(e)) {
                    polaczono = true;
                    // A commit whose answer was lost may have left the mark: nothing has been printed yet.
                    if (zatwierdzane) Zdejmij_drukowanie(klucz);
                    continue;
                }
                Odmow(klucz, QStringLiteral("brak połączenia z bazą danych."));
                return false;
            }
            if (Konflikt_blokady(e)) {
                if (czas.elapsed() < czekanie_ms_ && !Koniec()) {
                    QThread::msleep(100);
                    continue;
                }
                Odmow(klucz, QStringLiteral("dokument jest w tej chwili zmieniany na innym stanowisku. Zleć wydruk "
                                            "ponownie za chwilę."));
                return false;
            }
            Odmow(klucz, Komunikat_bledu_bazy(e));
            return false;
        }
    }
}

// One unit of work, committed before the first frame: DF 'D' on the document (which also holds
// its row against an editor, and fails on an editor's hold), the FISK_DRUK row with the DF it
// had, and a copy of the unprinted lines. The receipt is printed from that copy.
bool TWydruki::Oznacz_raz(int klucz, std::vector<Pozycja_paragonu>& pozycje, Kwota& suma, bool& zatwierdzane) {
    IBTransaction1.ensureStarted();
    Query1.setSql(QStringLiteral("select DF, TYP_DOK, CALY_NR from L_DOKUMENTY where ID_DOK = :ID_DOK"));
    Query1.bind(QStringLiteral("ID_DOK"), klucz);
    Query1.open();
    const bool jest = Query1.fetchAll() > 0;
    const QString df = jest ? Query1.asString(QStringLiteral("DF")).trimmed() : QString();
    const QString typ = jest ? Query1.asString(QStringLiteral("TYP_DOK")).trimmed() : QString();
    if (jest && !Query1.asString(QStringLiteral("CALY_NR")).trimmed().isEmpty())
        numery_[klucz] = Query1.asString(QStringLiteral("CALY_NR")).trimmed();
    Query1.close();
    // Receipts, and the sales invoices that the invoice windows send: nothing else is fiscal.
    if (jest && typ != QLatin1String("PA") && typ != QLatin1String("FS")) {
        Wycofaj();
        const QString tekst = QStringLiteral(
                                  "Dokument %1 nie jest paragonem ani fakturą sprzedaży: nie zostanie wydrukowany "
                                  "na drukarce fiskalnej.")
                                  .arg(Nr(klucz));
        Dopisz(tekst);
        wynik_ = {Wynik_paragonu::Niewydrukowany, tekst};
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
        wynik_ = {Wynik_paragonu::Wydrukowany,
                  QStringLiteral("Paragon dokumentu %1 został wydrukowany.").arg(Nr(klucz))};
        if (Ponow(klucz)) return false;
        Dopisz(QStringLiteral("Dokument %1 czeka na oznaczenie jako wydrukowany: ponowny wydruk odrzucony.")
                   .arg(Nr(klucz)));
        return false;
    }
    if (znacznik || df == QLatin1String(Df_drukowanie)) {
        Wycofaj();
        const QString tekst = QStringLiteral(
                                  "Dokument %1 ma znacznik drukowania: nie wiadomo, czy jego paragon został "
                                  "wydrukowany. Ponowny wydruk odrzucony; decyzja należy do operatora.")
                                  .arg(Nr(klucz));
        Dopisz(tekst);
        wynik_ = {Wynik_paragonu::Niepewny, tekst};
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
        const QString tekst = QStringLiteral("Dokument %1 nie ma pozycji do wydrukowania.").arg(Nr(klucz));
        Dopisz(tekst);
        wynik_ = {Wynik_paragonu::Niewydrukowany, tekst};
        return false;
    }
    // Amounts the printer would not take are refused before anything is sent.
    if (const QString odmowa = Sprawdz_kwoty(pozycje, suma); !odmowa.isEmpty()) {
        Wycofaj();
        Odmow(klucz, odmowa);
        return false;
    }
    Query1.setSql(QStringLiteral("insert into FISK_DRUK (ID_DOK, STAN, DF) values (:ID_DOK, 'D', :DF) returning CZAS"));
    Query1.bind(QStringLiteral("ID_DOK"), klucz);
    Query1.bind(QStringLiteral("DF"), df);
    Query1.execute();
    poczatek_ = Query1.value(QStringLiteral("CZAS")).toDateTime();
    df_przed_ = df;
    zatwierdzane = true;
    IBTransaction1.commit();
    return true;
}

// Nothing reached the printer as a closed receipt: the document gets back the DF it had. A mark
// that is gone (settled by an answer) is left to Znacznik_utracony.
TWydruki::Zdjecie TWydruki::Zdejmij_drukowanie(int klucz) {
    QElapsedTimer czas;
    czas.start();
    for (;;) {
        try {
            IBTransaction1.ensureStarted();
            Query1.setSql(QStringLiteral("select STAN from FISK_DRUK where ID_DOK = :ID_DOK with lock"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.open();
            const bool znacznik = Query1.fetchAll() > 0;
            Query1.close();
            Query1.setSql(
                QStringLiteral("update L_DOKUMENTY set DF = coalesce((select DF from FISK_DRUK where ID_DOK = "
                               ":ID_DOK), '') where ID_DOK = :ID_DOK and DF = :DF"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.bind(QStringLiteral("DF"), QString::fromLatin1(Df_drukowanie));
            Query1.execute();
            // Without its row, only an older program's DF 'D' is this one's to clear.
            if (!znacznik && Query1.rowsAffected() == 0) {
                Wycofaj();
                return Zdjecie::Brak_znacznika;
            }
            Query1.setSql(QStringLiteral("delete from FISK_DRUK_POZ where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            Query1.setSql(QStringLiteral("delete from FISK_DRUK where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            IBTransaction1.commit();
            return Zdjecie::Zdjety;
        } catch (const db::Error& e) {
            Wycofaj();
            if (e.connectionLost()) {
                if (czas.elapsed() < czekanie_ms_ && Po_utracie(e)) continue;
                Zapamietaj(klucz, false);
                return Zdjecie::Niezapisane;
            }
            if (!Konflikt_blokady(e) || czas.elapsed() >= czekanie_ms_) {
                // Printed it was not; the mark stays, and so the operator decides.
                Dopisz(QStringLiteral("Znacznik drukowania dokumentu %1 nie został zdjęty: %2")
                           .arg(Nr(klucz))
                           .arg(Komunikat_bledu_bazy(e)));
                return Zdjecie::Niezapisane;
            }
        }
        QThread::msleep(100);
    }
}

// The job's own receipt was not printed: its mark goes, or, when an answer settled it meanwhile,
// the answer is checked against that.
void TWydruki::Bez_wydruku(int klucz) {
    Zwolnij_znacznik();
    if (Zdejmij_drukowanie(klucz) == Zdjecie::Brak_znacznika) Znacznik_utracony(klucz, false);
}

// z_stanu: only a mark in that state is changed (0: any). Brak when there is no such mark.
TWydruki::Zapis TWydruki::Ustaw_stan(int klucz, char stan, char z_stanu) {
    for (int proba = 0;; ++proba) try {
            IBTransaction1.ensureStarted();
            Query1.setSql(z_stanu ? QStringLiteral("update FISK_DRUK set STAN = :STAN where ID_DOK = :ID_DOK and "
                                                   "STAN = :Z")
                                  : QStringLiteral("update FISK_DRUK set STAN = :STAN where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("STAN"), QString(QLatin1Char(stan)));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            if (z_stanu) Query1.bind(QStringLiteral("Z"), QString(QLatin1Char(z_stanu)));
            Query1.execute();
            const bool jest = Query1.rowsAffected() > 0;
            IBTransaction1.commit();
            return jest ? Zapis::Zapisany : Zapis::Brak;
        } catch (const db::Error& e) {
            Wycofaj();
            if (proba == 0 && Po_utracie(e)) continue;
            Dopisz(QStringLiteral("Stan wydruku dokumentu %1 nie został zapisany: %2")
                       .arg(Nr(klucz))
                       .arg(Komunikat_bledu_bazy(e)));
            return Zapis::Blad;
        }
}

// The mark's time is renewed and its row taken again in the holding transaction: each renewal is
// committed (others see the print goes on) and the row held again at once. A lost connection is
// attached again and the mark renewed before anything else.
TWydruki::Wlasnosc TWydruki::Odswiez_znacznik(int klucz) {
    if (odswiezanie_) return Wlasnosc::Nieznany;
    odswiezanie_ = true;
    struct Koniec_odswiezania {
        bool& f;
        ~Koniec_odswiezania() { f = false; }
    } koniec{odswiezanie_};
    db::Transaction& t = trzymanie_ ? *trzymanie_ : IBTransaction1;
    db::Query& q = trzymanie_ ? *Query2 : Query1;
    QElapsedTimer czas;
    czas.start();
    bool polaczono = false;
    for (;;) {
        try {
            t.ensureStarted();
            q.setSql(
                QStringLiteral("update FISK_DRUK set CZAS = current_timestamp where ID_DOK = :ID_DOK and "
                               "STAN = 'D'"));
            q.bind(QStringLiteral("ID_DOK"), klucz);
            q.execute();
            const bool wlasny = q.rowsAffected() > 0;
            t.commit();
            if (!wlasny) return Wlasnosc::Utracony;
            if (!trzymanie_) return Wlasnosc::Wlasny;
            t.start();
            q.setSql(QStringLiteral("select ID_DOK from FISK_DRUK where ID_DOK = :ID_DOK with lock"));
            q.bind(QStringLiteral("ID_DOK"), klucz);
            q.open();
            const bool jest = q.fetchAll() > 0;
            q.close();
            if (jest) return Wlasnosc::Wlasny;
            t.rollback();
            return Wlasnosc::Utracony;
        } catch (const db::Error& e) {
            try {
                q.close();
                if (t.isActive()) t.rollback();
            } catch (const db::Error&) {
            }
            if (e.connectionLost()) {
                Wycofaj();
                if (!polaczono && polacz_ponownie_ && polacz_ponownie_()) {
                    polaczono = true;
                    continue;
                }
                return Wlasnosc::Nieznany;
            }
            // An answer holds the row this moment: its unit decides, then the mark is read again.
            if (Konflikt_blokady(e) && czas.elapsed() < czekanie_ms_ && !Koniec()) {
                QThread::msleep(50);
                continue;
            }
            return Wlasnosc::Nieznany;
        }
    }
}

// Once let go, the mark is not held again, also not after a lost connection.
void TWydruki::Zwolnij_znacznik() {
    trzymany_ = 0;
    if (trzymanie_) try {
            Query2->close();
            if (trzymanie_->isActive()) trzymanie_->rollback();
        } catch (const db::Error&) {
        }
}

// Both marks in one transaction: the document and exactly the lines that were printed, and only
// while those lines are as they were sent and no unprinted line has joined them. One try.
TWydruki::Oznaczenie TWydruki::Oznacz_wydrukowany(int klucz, QString* blad, QString* instrukcja) {
    try {
        IBTransaction1.ensureStarted();
        // The mark is this server's to end only while it is there: an answer may have settled it.
        Query1.setSql(QStringLiteral("select STAN from FISK_DRUK where ID_DOK = :ID_DOK with lock"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        const bool znacznik = Query1.fetchAll() > 0;
        Query1.close();
        if (!znacznik) {
            Wycofaj();
            return Oznaczenie::Nie_swoj;
        }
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

// The operator settled the job's mark while its receipt printed (the print looked stopped: the
// process or the database stood still): the job writes nothing of its own. Where the answer says
// what the printer did not do, the mark is put back and the operator asked again, so that a
// document is never marked printed without its closing, nor printed twice.
void TWydruki::Znacznik_utracony(int klucz, std::optional<bool> wydrukowany) {
    Zwolnij_znacznik();
    QString df;
    bool jest = false, znacznik = false;
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral(
            "select D.DF, (select count(*) from FISK_DRUK F where F.ID_DOK = D.ID_DOK) as N from L_DOKUMENTY D "
            "where D.ID_DOK = :ID_DOK"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        jest = Query1.fetchAll() > 0;
        if (jest) {
            df = Query1.asString(QStringLiteral("DF")).trimmed();
            znacznik = Query1.asInt(QStringLiteral("N")) > 0;
        }
        Query1.close();
        IBTransaction1.commit();
    } catch (const db::Error& e) {
        Wycofaj();
        Po_utracie(e);
    }
    const QString nr = Nr(klucz);
    const bool uznany = df == QLatin1String("F");
    const QString drukarka = !wydrukowany.has_value() ? QStringLiteral("nie wiadomo, czy drukarka go wydrukowała")
                             : *wydrukowany           ? QStringLiteral("drukarka go wydrukowała")
                                            : QStringLiteral("drukarka go nie wydrukowała (otwarty paragon anulowano)");
    const QString poczatek =
        QStringLiteral("Wydruk paragonu dokumentu %1 rozstrzygnięto na stanowisku w trakcie wydruku").arg(nr);
    if (!jest || znacznik) {
        const QString tekst = QStringLiteral("%1; %2. Sprawdź dokument.").arg(poczatek, drukarka);
        Powiadom(tekst);
        wynik_ = {Wynik_paragonu::Niepewny, tekst};
        return;
    }
    // The answer agrees with the printer, or the printer cannot tell and the answer says printed.
    if (wydrukowany.value_or(true) == uznany) {
        const QString tekst =
            QStringLiteral("%1 (uznano go za %2); %3.")
                .arg(poczatek, uznany ? QStringLiteral("wydrukowany") : QStringLiteral("niewydrukowany"), drukarka);
        Powiadom(tekst);
        wynik_ = {uznany ? Wynik_paragonu::Wydrukowany : Wynik_paragonu::Niewydrukowany, tekst};
        return;
    }
    const QString tekst =
        Przywroc_znacznik(klucz)
            ? QStringLiteral(
                  "%1 (uznano go za %2), a %3. Dokument ma znów znacznik drukowania i czeka na decyzję "
                  "operatora: sprawdź paragon na drukarce fiskalnej i zleć wydruk dokumentu ponownie, "
                  "aby odpowiedzieć.")
                  .arg(poczatek, uznany ? QStringLiteral("wydrukowany") : QStringLiteral("niewydrukowany"), drukarka)
            : QStringLiteral(
                  "%1 (uznano go za %2), a %3. Znacznika drukowania nie udało się przywrócić: sprawdź "
                  "dokument i paragon na drukarce fiskalnej.")
                  .arg(poczatek, uznany ? QStringLiteral("wydrukowany") : QStringLiteral("niewydrukowany"), drukarka);
    Powiadom(tekst);
    wynik_ = {Wynik_paragonu::Niepewny, tekst};
}

// The mark as it stood before the answer: the lines the answer marked printed are unmarked, the
// recorded lines and the DF the document had come back, with the time the print began.
bool TWydruki::Przywroc_znacznik(int klucz) {
    for (int proba = 0; proba < 2; ++proba) try {
            IBTransaction1.ensureStarted();
            Query1.setSql(QStringLiteral("select DF from L_DOKUMENTY where ID_DOK = :ID_DOK with lock"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.open();
            if (Query1.fetchAll() == 0) {
                Wycofaj();
                return false;
            }
            const bool uznany = Query1.asString(QStringLiteral("DF")).trimmed() == QLatin1String("F");
            Query1.close();
            Query1.setSql(QStringLiteral("select count(*) as N from FISK_DRUK where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.open();
            Query1.fetchAll();
            const bool znacznik = Query1.asInt(QStringLiteral("N")) > 0;
            Query1.close();
            if (znacznik) {
                Wycofaj();
                return false;
            }
            for (const Linia_druku& l : linie_) {
                if (uznany) {
                    Query1.setSql(
                        QStringLiteral("update L_POZDOK set F = '' where ID_POZDOK = :ID_POZDOK and "
                                       "ID_DOK = :ID_DOK and F = '*'"));
                    Query1.bind(QStringLiteral("ID_POZDOK"), l.id_pozdok);
                    Query1.bind(QStringLiteral("ID_DOK"), klucz);
                    Query1.execute();
                }
                Query1.setSql(QStringLiteral(
                    "insert into FISK_DRUK_POZ (ID_DOK, ID_POZDOK, NR_POZ, ID_TW, ILOSC, WART_JB, UPUST_P, KOD_VAT) "
                    "values (:ID_DOK, :ID_POZDOK, :NR_POZ, :ID_TW, :ILOSC, :WART_JB, :UPUST_P, :KOD_VAT)"));
                Query1.bind({{QStringLiteral("ID_DOK"), klucz},
                             {QStringLiteral("ID_POZDOK"), l.id_pozdok},
                             {QStringLiteral("NR_POZ"), l.nr_poz},
                             {QStringLiteral("ID_TW"), l.id_tw},
                             {QStringLiteral("ILOSC"), l.ilosc},
                             {QStringLiteral("WART_JB"), l.wart_jb},
                             {QStringLiteral("UPUST_P"), l.upust_p},
                             {QStringLiteral("KOD_VAT"), l.kod_vat}});
                Query1.execute();
            }
            Query1.setSql(
                QStringLiteral("insert into FISK_DRUK (ID_DOK, STAN, DF, CZAS) values (:ID_DOK, 'D', :DF, :CZAS)"));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.bind(QStringLiteral("DF"), df_przed_);
            Query1.bind(QStringLiteral("CZAS"), poczatek_.isValid() ? QVariant(poczatek_) : QVariant());
            Query1.execute();
            Query1.setSql(QStringLiteral("update L_DOKUMENTY set DF = :DF where ID_DOK = :ID_DOK"));
            Query1.bind(QStringLiteral("DF"), QString::fromLatin1(Df_drukowanie));
            Query1.bind(QStringLiteral("ID_DOK"), klucz);
            Query1.execute();
            IBTransaction1.commit();
            return true;
        } catch (const db::Error& e) {
            Wycofaj();
            if (proba == 0 && Po_utracie(e)) continue;
            Dopisz(QStringLiteral("Znacznik drukowania dokumentu %1 nie został przywrócony: %2")
                       .arg(Nr(klucz))
                       .arg(Komunikat_bledu_bazy(e)));
            return false;
        }
    return false;
}

std::vector<Znacznik_druku> TWydruki::Znaczniki_druku() {
    return z_wycofaniem([&] { return czytaj_znaczniki(); });
}

std::vector<Znacznik_druku> TWydruki::czytaj_znaczniki() {
    std::vector<Znacznik_druku> wynik;
    IBTransaction1.ensureStarted();
    // Also a DF 'D' whose row an older program or a hand removed.
    Query1.setSql(QStringLiteral(
        "select Z.ID_DOK, Z.STAN, D.CALY_NR from (select ID_DOK, STAN from FISK_DRUK union select ID_DOK, 'D' from "
        "L_DOKUMENTY where DF = :DF and not exists(select 1 from FISK_DRUK F where F.ID_DOK = L_DOKUMENTY.ID_DOK)) Z "
        "left join L_DOKUMENTY D on D.ID_DOK = Z.ID_DOK order by 1"));
    Query1.bind(QStringLiteral("DF"), QString::fromLatin1(Df_drukowanie));
    Query1.open();
    const int n = Query1.fetchAll();
    for (int i = 0; i < n; ++i, Query1.next()) {
        const QString stan = Query1.asString(QStringLiteral("STAN")).trimmed();
        const int klucz = int(Query1.asInt(QStringLiteral("ID_DOK")));
        const QString numer = Query1.asString(QStringLiteral("CALY_NR")).trimmed();
        if (!numer.isEmpty()) numery_[klucz] = numer;
        wynik.push_back({klucz, stan.isEmpty() ? 'D' : stan[0].toLatin1(), numer.isEmpty() ? Nr(klucz) : numer});
    }
    Query1.close();
    IBTransaction1.commit();
    return wynik;
}

// Tries a waiting document once more; true when its marks are no longer waiting.
bool TWydruki::Ponow(int klucz) {
    switch (Oznacz_wydrukowany(klucz, nullptr, nullptr)) {
    case Oznaczenie::Zapisane:
        Dopisz(QStringLiteral("Dokument %1 został oznaczony jako wydrukowany.").arg(Nr(klucz)));
        return true;
    case Oznaczenie::Zmieniony:
        Ustaw_stan(klucz, 'Z');
        Dopisz(QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale dokument zmieniono przed zapisaniem "
                              "znaczników: dokument nie został oznaczony; decyzja należy do operatora.")
                   .arg(Nr(klucz)));
        return true;
    case Oznaczenie::Nie_swoj:
        Dopisz(QStringLiteral("Dokument %1 został rozstrzygnięty w międzyczasie: oczekujące oznaczenie pominięte.")
                   .arg(Nr(klucz)));
        return true;
    case Oznaczenie::Blokada:
    case Oznaczenie::Brak_polaczenia: return false;
    }
    return false;
}

// Numbers of the documents other than klucz whose closing nobody confirmed ("?" when unreadable).
QString TWydruki::Niepotwierdzone(int klucz) {
    try {
        IBTransaction1.ensureStarted();
        Query1.setSql(
            QStringLiteral("select F.ID_DOK, D.CALY_NR from FISK_DRUK F left join L_DOKUMENTY D on D.ID_DOK = "
                           "F.ID_DOK where F.STAN = 'D' and F.ID_DOK <> :ID_DOK order by 1"));
        Query1.bind(QStringLiteral("ID_DOK"), klucz);
        Query1.open();
        const int n = Query1.fetchAll();
        QStringList wynik;
        for (int i = 0; i < n; ++i, Query1.next()) {
            const QString numer = Query1.asString(QStringLiteral("CALY_NR")).trimmed();
            wynik << (numer.isEmpty() ? QStringLiteral("(klucz %1)").arg(Query1.asInt(QStringLiteral("ID_DOK")))
                                      : numer);
        }
        Query1.close();
        IBTransaction1.commit();
        return wynik.join(QStringLiteral(", "));
    } catch (const db::Error& e) {
        Wycofaj();
        Po_utracie(e);
        return QStringLiteral("?");
    }
}

// After a lost connection: attaches again, and the mark of a receipt that prints is renewed and
// held again before anything else.
bool TWydruki::Po_utracie(const db::Error& e) {
    if (!e.connectionLost()) return false;
    Wycofaj();
    if (!polacz_ponownie_ || !polacz_ponownie_()) return false;
    if (trzymany_ && !odswiezanie_ && Odswiez_znacznik(trzymany_) == Wlasnosc::Utracony) utracony_ = true;
    return true;
}

void TWydruki::Zapamietaj(int klucz, bool wydrukowany) {
    if (wyniki_) (*wyniki_)[klucz] = wydrukowany;
    Powiadom(wydrukowany
                 ? QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale brak połączenia z bazą danych: "
                                  "dokument zostanie oznaczony jako wydrukowany po przywróceniu połączenia.")
                       .arg(Nr(klucz))
                 : QStringLiteral("Paragon dokumentu %1 nie został wydrukowany, a brak połączenia z bazą danych: "
                                  "znacznik drukowania zostanie zdjęty po przywróceniu połączenia.")
                       .arg(Nr(klucz)));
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
                       .arg(Nr(klucz)));
        else if (wydrukowany)
            zapisany = Ustaw_stan(klucz, 'W') != Zapis::Blad && Ponow(klucz);
        else if ((zapisany = Zdejmij_drukowanie(klucz) != Zdjecie::Niezapisane))
            Dopisz(QStringLiteral("Dokument %1: znacznik drukowania zdjęty po przywróceniu połączenia z bazą danych.")
                       .arg(Nr(klucz)));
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
        Dopisz(QStringLiteral("Dokument %1: paragon uznany za niewydrukowany, znacznik drukowania zdjęty.")
                   .arg(Nr(klucz)));
        return true;
    }
    z_wycofaniem([&] {
        Stanowisko st{IBDatabase1, IBTransaction1, {}, {}, {}};
        Rozstrzygnij_druk_fisk(st, klucz, true);
        IBTransaction1.commit();
    });
    Dopisz(QStringLiteral("Dokument %1: paragon uznany za wydrukowany, dokument oznaczony.").arg(Nr(klucz)));
    return true;
}

// Why the printer would not take the lines (empty when it would); suma is their total.
QString TWydruki::Sprawdz_kwoty(const std::vector<Pozycja_paragonu>& pozycje, Kwota& suma) const {
    suma = Kwota();
    int numer = 0;
    for (const Pozycja_paragonu& p : pozycje) {
        ++numer;
        if (!W_granicach(p.cena) || !W_granicach(p.wartosc))
            return QStringLiteral("kwota pozycji %1 przekracza największą kwotę, jaką przyjmuje drukarka (%2).")
                .arg(numer)
                .arg(Najwieksza_kwota_tekst);
        // The printer refuses a line it would print at 0,00, and its refusal is never read.
        if (p.cena == Kwota() || p.wartosc == Kwota()) return QStringLiteral("pozycja %1 ma wartość 0,00.").arg(numer);
        if (p.vat.contains(QLatin1Char('/')))
            return QStringLiteral("nieprawidłowy kod VAT \"%1\" pozycji %2.").arg(p.vat).arg(numer);
        suma += p.wartosc;  // lines within the bound: no overflow of 64 bits
    }
    if (suma == Kwota()) return QStringLiteral("suma paragonu wynosi 0,00.");
    if (!W_granicach(suma))
        return QStringLiteral("suma paragonu przekracza największą kwotę, jaką przyjmuje drukarka (%1).")
            .arg(Najwieksza_kwota_tekst);
    return {};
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

Wynik_paragonu TWydruki::Wydrukuj_paragon(int klucz) {
    wynik_ = {};
    utracony_ = false;
    const auto Przerwij = [&](const QString& powod) { Odmow(klucz, powod); };

    Biblioteka tikpar(biblioteka_, this);
    if (!Zaladowana(tikpar, *this)) {
        wynik_ = {Wynik_paragonu::Niewydrukowany, Brak_biblioteki};
        return wynik_;
    }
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
        wynik_ = {Wynik_paragonu::Niewydrukowany, Brak_funkcji};
        return wynik_;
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
    if (!Oznacz_drukowanie(klucz, pozycje, suma)) return wynik_;

    // From here until its marks are written the mark is this job's: held against an answer.
    trzymany_ = klucz;
    if (drukowany_) drukowany_(klucz);
    struct Po_wydruku {
        TWydruki& w;
        ~Po_wydruku() {
            w.Zwolnij_znacznik();
            w.trzymany_ = 0;
            if (w.drukowany_) w.drukowany_(0);
        }
    } po_wydruku{*this};
    // Settled by an answer while the job stood still: the job writes nothing of its own.
    const auto Utracony = [&] { return utracony_ || Odswiez_znacznik(klucz) == Wlasnosc::Utracony; };
    if (Utracony()) {
        Znacznik_utracony(klucz, false);
        return wynik_;
    }

    if (!otwarcie(Numer_portu_com, 1)) {
        Dopisz(Zly_port);
        Przerwij(QStringLiteral("nie można otworzyć portu COM%1.").arg(Numer_portu_com));
        zamkniecie(1);
        Bez_wydruku(klucz);
        return wynik_;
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
                                    "nie rozstrzygnie tamtego wydruku. Zleć wydruk dokumentu %1 ponownie i odpowiedz, "
                                    "czy jego paragon został wydrukowany; potem zleć ten paragon ponownie.")
                         .arg(inne));
            Bez_wydruku(klucz);
            return wynik_;
        }
        if (anulowanie(1) == 1) {
            Dopisz(QStringLiteral("Otwarty paragon na drukarce fiskalnej został anulowany."));
            zaczety = poczatek(1);
        }
    }
    if (!zaczety) {
        Przerwij(QStringLiteral("drukarka nie przyjęła początku paragonu (brak odpowiedzi lub paragon już otwarty)."));
        Bez_wydruku(klucz);
        return wynik_;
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
            Bez_wydruku(klucz);
            return wynik_;
        }
        if (odswiezony.elapsed() >= odswiezanie_ms_ || utracony_) {
            if (Utracony()) {
                Anuluj();
                Znacznik_utracony(klucz, false);
                return wynik_;
            }
            odswiezony.start();
        }
    }
    // The closing goes only under the job's own mark. With the database out of reach nobody can
    // settle it, and the server's answers say the print goes on: the closing goes.
    if (Utracony()) {
        Anuluj();
        Znacznik_utracony(klucz, false);
        return wynik_;
    }
    // The total is the sum of the line values as they were sent.
    QByteArray razem = Tekst_biblioteki(suma.tekst());
    if (!koniec(razem.data(), 1)) {
        Przerwij(QStringLiteral("drukarka nie przyjęła zamknięcia paragonu."));
        Anuluj();
        Bez_wydruku(klucz);
        return wynik_;
    }
    if (Odswiez_znacznik(klucz) == Wlasnosc::Utracony) utracony_ = true;
    // Once the closing is written, a printer still in the transaction may be printing it: only a
    // closed transaction confirms; anything else keeps the mark for the operator.
    const bool potwierdzony = (potwierdzenie ? potwierdzenie(1) : 1) == 1;
    if (utracony_) {
        Znacznik_utracony(klucz, potwierdzony ? std::optional<bool>(true) : std::nullopt);
        return wynik_;
    }
    Zwolnij_znacznik();
    if (!potwierdzony) {
        if (Ustaw_stan(klucz, 'D', 'D') == Zapis::Brak) {
            Znacznik_utracony(klucz, std::nullopt);
            return wynik_;
        }
        const QString tekst = QStringLiteral(
                                  "Drukarka nie potwierdziła zamknięcia paragonu dokumentu %1: nie wiadomo, czy "
                                  "paragon został wydrukowany. Dokument zachowuje znacznik drukowania; sprawdź wydruk "
                                  "na drukarce fiskalnej.")
                                  .arg(Nr(klucz));
        Powiadom(tekst);
        wynik_ = {Wynik_paragonu::Niepewny, tekst};
        return wynik_;
    }
    wynik_ = {Wynik_paragonu::Wydrukowany, QStringLiteral("Paragon dokumentu %1 wydrukowany.").arg(Nr(klucz))};
    if (Ustaw_stan(klucz, 'W', 'D') == Zapis::Brak) {
        Znacznik_utracony(klucz, true);
        return wynik_;
    }
    if (Zapisz_znaczniki(klucz)) Dopisz(wynik_.opis);
    return wynik_;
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
        case Oznaczenie::Nie_swoj: Znacznik_utracony(klucz, true); return false;
        case Oznaczenie::Blokada: break;
        case Oznaczenie::Brak_polaczenia:
            if (czas.elapsed() < czekanie_ms_ && polacz_ponownie_ && polacz_ponownie_()) continue;
            Zapamietaj(klucz, true);
            return false;
        }
        if (czas.elapsed() >= czekanie_ms_ || Koniec()) break;
        QThread::msleep(100);
    }
    Dopisz(QStringLiteral("Paragon dokumentu %1 został wydrukowany, ale nie został oznaczony w bazie danych: %2")
               .arg(Nr(klucz))
               .arg(blad));
    Powiadom(QStringLiteral("Oznaczenie dokumentu %1 będzie ponawiane; do tego czasu dokument nie zostanie "
                            "wydrukowany ponownie.")
                 .arg(Nr(klucz)));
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
