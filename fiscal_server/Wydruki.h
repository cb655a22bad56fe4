#pragma once
// Print jobs of the fiscal print server: a receipt of a document's unprinted lines, the daily
// and the periodic fiscal report. Each job loads libTikpar.so, uses it and unloads it.
//
// A receipt is printed once: before its first frame the document gets DF = 'D' and a FISK_DRUK
// row with the lines about to be sent, committed. The mark goes when the outcome is known: the
// document and the very lines printed are marked (DF 'F', F '*'), or DF returns to what it was when
// nothing was printed. When the printer cannot confirm the closing, or the process ends before,
// the mark stays and a request for the document is refused until the operator settles it. While
// the receipt prints, the mark's time is renewed, so that no one takes a long print for a failed one,
// and its row is held in a transaction of its own, so that no answer settles it meanwhile, also
// while the process stands still. After a lost connection the mark is renewed and held again first
// thing. Before the closing, and before any mark is written, the job makes sure the mark is still
// its own: a mark the operator settled meanwhile is never closed, marked or printed again by the
// job; what the printer then says is put back to the operator.
// Only receipts and sales invoices are printed; a line or total of 0,00 is refused before anything
// is sent. Nothing here waits for a click: troubles go to the log, warnings also to a notice.
#include "core/Kwota.h"
#include "fiscal_server/Zadanie.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <vector>

// One receipt line as it goes to the printer.
struct Pozycja_paragonu {
    qint64 id_pozdok = 0;
    QString nazwa;
    QString ilosc;  // quantity with decimal comma, a space and the unit
    QString vat;
    Kwota cena;     // unit price after the discount
    Kwota wartosc;  // quantity x unit price
};

// The largest amount of a line or a total that the printer takes: 99 999 999,99.
inline constexpr Kwota Najwieksza_kwota = Kwota::z_groszy(9'999'999'999);

// Unit price: (100 - discount) % of the gross price, rounded half up to whole grosze; line value:
// quantity x unit price rounded half up to grosze. A result beyond Najwieksza_kwota comes out as
// Najwieksza_kwota + 1 grosz with its sign, so that it is refused and never wraps.
void Licz_pozycje(const db::Decimal& ilosc, Kwota wart_jb, const db::Decimal& upust_p, Kwota& cena, Kwota& wartosc);
// Replaces bytes below 0x20 and 0x7F by spaces: they would end or forge the fields of a frame.
// True when something was replaced.
bool Bez_znakow_sterujacych(QString& tekst);
// Replaces "/" (the frame's field separator after the VAT code) by "-". True when something was replaced.
bool Bez_separatora(QString& tekst);
// The quantity as text with a decimal comma ("3", "1,5", "0,125"), a space and the unit.
QString Tekst_ilosci(double ilosc, const QString& jednostka);

// A document that carries the printing mark (FISK_DRUK), as the database keeps it across a crash.
struct Znacznik_druku {
    int klucz = 0;
    char stan = 'D';  // 'D' outcome not known, 'W' printed and marks waiting, 'Z' printed, document changed
    QString numer;    // CALY_NR
};

// How a receipt job ended, for the answers about the document's print.
struct Wynik_paragonu {
    enum Rodzaj {
        Wydrukowany,     // printed and marked, or its marks wait in the database
        Niewydrukowany,  // nothing printed: opis says why
        Niepewny,        // the outcome is the operator's to settle
    };
    Rodzaj rodzaj = Niewydrukowany;
    QString opis;
};

// The printer's port number, SYSTEM.PORT, read in its own transaction. The library takes only the
// first digit, so anything but 1-9 is refused.
int Port_drukarki(db::Transaction& transakcja, db::Query& zapytanie);

// The public calls run in the server's transaction; a database error rolls it back before it
// goes on to the caller.
class TWydruki {
public:
    using Zapis_dziennika = std::function<void(const QString&)>;

    // czekanie_ms: how long marking retries a locked row at once; powiadomienie: a warning the
    // operator should see (it goes to the log too); odswiezanie_ms: how often a printing mark's time
    // is renewed while its receipt prints.
    TWydruki(db::Connection& baza, db::Transaction& transakcja, db::Query& zapytanie, const QString& biblioteka,
             int port, Zapis_dziennika dziennik, int czekanie_ms = 5000, Zapis_dziennika powiadomienie = {},
             int odswiezanie_ms = 10000);

    // Every document that carries the printing mark.
    std::vector<Znacznik_druku> Znaczniki_druku();
    // One more try for every document whose marks wait; true when none waits any more.
    bool Ponow_znaczniki();

    // Outcomes the job knows but could not write while the database was out of reach: true a
    // receipt printed, false nothing printed. Kept by the caller across jobs and written by
    // Zapisz_wyniki once the database is back; a document settled meanwhile is left as it is.
    using Wyniki = std::map<int, bool>;
    void Ustaw_wyniki(Wyniki* wyniki) { wyniki_ = wyniki; }
    // Attaches to the database again after a lost connection; true when attached.
    void Ustaw_polaczenie(std::function<bool()> polacz_ponownie) { polacz_ponownie_ = std::move(polacz_ponownie); }
    // Writes what Wyniki holds; true when nothing is left.
    bool Zapisz_wyniki();
    // The operator's decision on a document left with the printing mark: printed (its recorded
    // lines and the document are marked) or not (DF as it was before). False when it carries none.
    bool Rozstrzygnij(int klucz, bool wydrukowany);

    // The transaction that holds a printing mark's row while its receipt prints, and its query
    // (a transaction of the server's connection beside the one of the statements).
    void Ustaw_trzymanie(db::Transaction& transakcja, db::Query& zapytanie) {
        trzymanie_ = &transakcja;
        Query2 = &zapytanie;
    }
    // Told when a receipt starts printing (its key) and when it stops (0).
    void Ustaw_drukowany(std::function<void(int)> drukowany) { drukowany_ = std::move(drukowany); }
    // Set while the program is asked to end: waits inside a job give up.
    void Ustaw_koniec(const std::atomic<bool>* koniec) { koniec_ = koniec; }

    // One job of the queue; for a report true when the printer took it.
    bool Wykonaj_zadanie(const Zadanie& zadanie);
    // How the last receipt of Wykonaj_zadanie or Wydrukuj_paragon ended.
    const Wynik_paragonu& Wynik() const { return wynik_; }

    Wynik_paragonu Wydrukuj_paragon(int klucz);
    bool Wydrukuj_raport_dobowy();
    bool Wydrukuj_raport_okresowy(const QByteArray& data_od, const QByteArray& data_do, int flaga);

    // The document's number (CALY_NR) for the log, or its key where it has none or cannot be read.
    QString Nr(int klucz);

    void Dopisz(const QString& linia) const { dziennik_(linia); }
    void Powiadom(const QString& linia) const {
        if (powiadomienie_)
            powiadomienie_(linia);
        else
            dziennik_(linia);
    }

private:
    template <class Praca>
    auto z_wycofaniem(Praca praca);
    std::vector<Znacznik_druku> czytaj_znaczniki();
    template <class Funkcja, class Wywolanie>
    bool Raport(const char* nazwa, const QString& odmowa, Wywolanie wywolanie);
    enum class Oznaczenie { Zapisane, Blokada, Zmieniony, Brak_polaczenia, Nie_swoj };
    enum class Wlasnosc { Wlasny, Utracony, Nieznany };  // the mark still this job's, settled, not known now
    // One line as it was recorded for the print, to put the mark back.
    struct Linia_druku {
        QVariant id_pozdok, nr_poz, id_tw, ilosc, wart_jb, upust_p, kod_vat;
    };
    // After a lost connection: attaches again (true when attached), and the mark of the receipt
    // that prints is renewed and held again before anything else.
    bool Po_utracie(const db::Error& e);
    void Zapamietaj(int klucz, bool wydrukowany);
    // The printing mark with the lines about to be printed, committed; false (logged) when the
    // document cannot be printed now.
    bool Oznacz_drukowanie(int klucz, std::vector<Pozycja_paragonu>& pozycje, Kwota& suma);
    bool Oznacz_raz(int klucz, std::vector<Pozycja_paragonu>& pozycje, Kwota& suma, bool& zatwierdzane);
    // The mark's time is now and its row held again; Utracony when the mark is no longer there.
    Wlasnosc Odswiez_znacznik(int klucz);
    void Zwolnij_znacznik();
    // The mark went while the job printed (the operator settled it): what the printer did is put
    // back to the operator. wydrukowany: the printer took the closing; nullopt when not known.
    void Znacznik_utracony(int klucz, std::optional<bool> wydrukowany);
    bool Przywroc_znacznik(int klucz);
    // Nothing was printed, and the document is refused: logged and kept as the job's outcome.
    void Odmow(int klucz, const QString& powod);
    std::vector<Pozycja_paragonu> Czytaj_pozycje(int klucz);
    enum class Zdjecie { Zdjety, Niezapisane, Brak_znacznika };
    Zdjecie Zdejmij_drukowanie(int klucz);  // nothing was printed: DF as it was
    void Bez_wydruku(int klucz);
    enum class Zapis { Zapisany, Brak, Blad };
    Zapis Ustaw_stan(int klucz, char stan, char z_stanu = 0);
    bool Koniec() const;
    // Numbers of the documents other than klucz whose closing nobody confirmed ("?" when unreadable).
    QString Niepotwierdzone(int klucz);
    Oznaczenie Oznacz_wydrukowany(int klucz, QString* blad, QString* instrukcja);
    bool Ponow(int klucz);
    bool Zapisz_znaczniki(int klucz);  // true when the marks landed
    void Wycofaj();
    QString Sprawdz_kwoty(const std::vector<Pozycja_paragonu>& pozycje, Kwota& suma) const;

    db::Connection& IBDatabase1;
    db::Transaction& IBTransaction1;
    db::Query& Query1;
    QString biblioteka_;
    int Numer_portu_com;
    Zapis_dziennika dziennik_;
    int czekanie_ms_;
    Zapis_dziennika powiadomienie_;
    int odswiezanie_ms_;
    Wyniki* wyniki_ = nullptr;
    std::function<bool()> polacz_ponownie_;
    db::Transaction* trzymanie_ = nullptr;
    db::Query* Query2 = nullptr;
    std::function<void(int)> drukowany_;
    const std::atomic<bool>* koniec_ = nullptr;
    std::map<int, QString> numery_;
    Wynik_paragonu wynik_;
    // The receipt being printed: its key (0 none), the DF it had, when its mark was set and the
    // lines recorded for it.
    int trzymany_ = 0;
    bool odswiezanie_ = false;
    bool utracony_ = false;  // found settled after a lost connection
    QString df_przed_;
    QDateTime poczatek_;
    std::vector<Linia_druku> linie_;
};
