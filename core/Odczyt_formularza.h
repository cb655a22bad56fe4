#pragma once
// What a form read of rows that other workstations (or a feed) can change while it is open: the
// charges and advances of a bill, a document's payments and open item, the stock a count was taken
// against, a receipt's print mark. The form keeps, per set, the key and print of every row a
// condition selected; its save reads the same sets again in its own unit of work, holding the rows
// it finds until that unit ends, and books exactly the rows it read. Where a set differs (a row
// appeared, changed or is gone), the save refuses and names what changed, or computes from the new
// state and shows it before anything is written.
//
// A set is one table (with an alias when the condition uses one), its key column, a condition and
// its bound values, and optionally a text that describes a row in a message. A row is compared by
// what it holds: a print of its stored columns (or of those named: the ones the form writes back,
// leaving out the marks and kept copies other actions maintain), so any committed change of such a
// value shows, while a save that only held the row (a lock writes a record version of its own) or
// wrote back the same values leaves it as read. Its RDB$RECORD_VERSION is kept beside the print.
//
// A form that edits a stored record keeps the same of its record (Czytaj_rekord) and of every row
// of it that it shows or writes back; its save refuses naming the record (Sprawdz_rekord).
//
// The save's check costs one statement per set (per 100 rows read): it selects the set's rows
// again, leaves out those whose print moved, and holds the rest. A row another workstation's save
// holds uncommitted makes the check wait its turn (a few seconds at most) and count what that save
// left. Sets of one form may share a row.
//
// Check the sets before the save writes their rows: a row the save has written is no longer as
// read.
#include "core/Bledy_bazy.h"
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <vector>

struct Wiersz_odczytany {
    qint64 klucz = 0;
    qint64 wersja = 0;  // RDB$RECORD_VERSION as read
    QString opis;
    QString odcisk;  // the print of its values
    bool operator==(const Wiersz_odczytany& o) const { return klucz == o.klucz && odcisk == o.odcisk; }
};

// What differs in one set between the form's read and the save's.
struct Roznica_odczytu {
    QString nazwa;
    std::vector<Wiersz_odczytany> nowe;       // selected now, not read by the form
    std::vector<Wiersz_odczytany> zmienione;  // read, changed since (as they are now)
    std::vector<Wiersz_odczytany> zniknione;  // read, not selected any more (as the form read them)
    bool pusta() const { return nowe.empty() && zmienione.empty() && zniknione.empty(); }
    // The descriptions of the rows that appeared, changed or went, in that order.
    QStringList Opisy() const;
};

// The record a form edits as its refusals name it ("Rezerwacja nr 12/2004") and the gender the
// words after it take.
struct Nazwa_rekordu {
    enum Rodzaj { Meski, Zenski, Nijaki };
    QString nazwa;
    Rodzaj rodzaj = Meski;
    // "… został w międzyczasie zmieniony na innym stanowisku. Otwórz okno ponownie !"
    QString Zmieniony() const;
    // "… został w międzyczasie usunięty na innym stanowisku. Otwórz okno ponownie !"
    QString Usuniety() const;
    // "… jest właśnie zapisywany na innym stanowisku. Spróbuj ponownie za chwilę."
    QString Zajety() const;
};

class Odczyt_formularza {
public:
    // Reads the rows of `tabela` ("BAR B") that `warunek` ("B.ID_PB = :PB and ...") selects and
    // keeps them under `nazwa`, replacing an earlier read of that name. `klucz` and `opis` are
    // expressions of the table's columns ("B.ID_BAR"; "B.DATA_BAR || ' ' || B.TOWAR"); `kolumny`
    // names the columns compared (all stored ones when empty). The rows are returned in key order.
    const std::vector<Wiersz_odczytany>& Czytaj(Stanowisko& st, const QString& nazwa, const QString& tabela,
                                                const QString& klucz, const QString& warunek,
                                                const db::Params& parametry = {}, const QString& opis = {},
                                                const QStringList& kolumny = {});

    // The record itself: the row of `tabela` whose `klucz` is `id` (none when it is gone).
    const std::vector<Wiersz_odczytany>& Czytaj_rekord(Stanowisko& st, const QString& nazwa, const QString& tabela,
                                                       const QString& klucz, qint64 id, const QString& opis = {},
                                                       const QStringList& kolumny = {});
    // A record keyed by a text code: the row of `tabela` whose column `kolumna` holds `kod` as the
    // form read it (a save that renames the code is checked against the code it had).
    const std::vector<Wiersz_odczytany>& Czytaj_rekord(Stanowisko& st, const QString& nazwa, const QString& tabela,
                                                       const QString& kolumna, const QString& kod,
                                                       const QString& opis = {}, const QStringList& kolumny = {});

    // At the save, in its unit of work: every set read again, its rows held until the unit ends
    // (another workstation's save of them waits or fails); what differs, for the sets that differ.
    // A row another workstation's save holds uncommitted is waited for; held on past the wait it
    // refuses with `zajete` (the conflict text when empty). A row that appeared is held too.
    std::vector<Roznica_odczytu> Porownaj(Stanowisko& st, const QString& zajete = {}) const;

    // Porownaj, refusing with `komunikat(roznice)` when anything differs.
    template <class F>
    void Sprawdz(Stanowisko& st, F komunikat, const QString& zajete = {}) const {
        const std::vector<Roznica_odczytu> r = Porownaj(st, zajete);
        if (!r.empty()) odmow(komunikat(r));
    }

    // Porownaj for a form that edits the record read as the set `rekord`: refuses with
    // n.Usuniety() when that row is gone, with n.Zmieniony() when anything else differs, with
    // n.Zajety() when a row stays held.
    void Sprawdz_rekord(Stanowisko& st, const Nazwa_rekordu& n, const QString& rekord) const;

    // How long a save waits for rows another workstation's save holds.
    void Ustaw_czekanie(std::chrono::milliseconds ms) { czekanie_ = ms; }

    bool Czytano(const QString& nazwa) const;
    // The rows of a set as the form read them (empty for a set never read).
    const std::vector<Wiersz_odczytany>& Wiersze(const QString& nazwa) const;
    // Their keys, for a save that books exactly those rows.
    std::vector<qint64> Klucze(const QString& nazwa) const;
    // The keys as a list of bound parameters (":K0, :K1 ..." added to p under `przedrostek`), for
    // "where ID in (...)"; "null" for none, so the condition selects nothing.
    QString Parametry_kluczy(const QString& nazwa, db::Params& p,
                             const QString& przedrostek = QStringLiteral("K")) const;

    void Wyczysc() { zbiory_.clear(); }
    // Forgets the set: the save checks it no more.
    void Usun(const QString& nazwa) {
        std::erase_if(zbiory_, [&](const Zbior& z) { return z.nazwa == nazwa; });
    }
    bool pusty() const { return zbiory_.empty(); }

private:
    struct Zbior {
        QString nazwa, tabela, klucz, warunek, opis;
        QString odcisk;  // the expression of a row's print
        db::Params parametry;
        std::vector<Wiersz_odczytany> wiersze;
    };
    static std::vector<Wiersz_odczytany> czytaj(Stanowisko& st, const Zbior& z);
    Roznica_odczytu porownaj(Stanowisko& st, const Zbior& z, const QString& zajete) const;
    static void trzymaj(Stanowisko& st, const Zbior& z, size_t od, size_t do_, std::vector<Wiersz_odczytany>& trzymane);
    [[noreturn]] static void odmow(const QString& tekst);
    const Zbior* zbior(const QString& nazwa) const;
    std::vector<Zbior> zbiory_;
    std::chrono::milliseconds czekanie_{5000};
};

// Runs a save's `praca`: a conflict the engine reports on the way (another workstation's lock, a row
// erased or changed under the statement) refuses with `tekst`, the form's own words.
[[noreturn]] void Odmow_konfliktu(const QString& tekst);
template <class F>
auto Chroniony_zapis(const QString& tekst, F&& praca) {
    try {
        return praca();
    } catch (const db::Error& e) {
        if (!Konflikt_zapisu(e)) throw;
        Odmow_konfliktu(tekst);
    }
}
