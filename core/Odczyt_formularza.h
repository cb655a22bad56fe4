#pragma once
// What a form read of rows that other workstations (or a feed) can change while it is open: the
// charges and advances of a bill, a document's payments and open item, the stock a count was taken
// against, a receipt's print mark. The form keeps, per set, the key and version of every row a
// condition selected; its save reads the same sets again in its own unit of work, holding the rows
// it finds until that unit ends, and books exactly the rows it read. Where a set differs (a row
// appeared, changed or is gone), the save refuses and names what changed, or computes from the new
// state and shows it before anything is written.
//
// A set is one table (with an alias when the condition uses one), its key column, a condition and
// its bound values, and optionally a text that describes a row in a message. The version is the
// row's RDB$RECORD_VERSION: the transaction that wrote it, so any committed change moves it.
//
// Read the sets before the form's own trial writes (a version written by the reader's own
// transaction is not the stored one).
#include "core/Stanowisko.h"

#include <QString>
#include <QStringList>

#include <vector>

struct Wiersz_odczytany {
    qint64 klucz = 0;
    qint64 wersja = 0;
    QString opis;
    bool operator==(const Wiersz_odczytany& o) const { return klucz == o.klucz && wersja == o.wersja; }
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

class Odczyt_formularza {
public:
    // Reads the rows of `tabela` ("BAR B") that `warunek` ("B.ID_PB = :PB and ...") selects and
    // keeps them under `nazwa`, replacing an earlier read of that name. `klucz` and `opis` are
    // expressions of the table's columns ("B.ID_BAR"; "B.DATA_BAR || ' ' || B.TOWAR"). The rows are
    // returned in key order.
    const std::vector<Wiersz_odczytany>& Czytaj(Stanowisko& st, const QString& nazwa, const QString& tabela,
                                                const QString& klucz, const QString& warunek,
                                                const db::Params& parametry = {}, const QString& opis = {});

    // At the save, in its unit of work: every set read again, its rows held until the unit ends
    // (another workstation's save of them waits or fails); what differs, for the sets that differ.
    // A row another workstation holds uncommitted refuses with `zajete` (the conflict text when
    // empty).
    std::vector<Roznica_odczytu> Porownaj(Stanowisko& st, const QString& zajete = {}) const;

    // Porownaj, refusing with `komunikat(roznice)` when anything differs.
    template <class F>
    void Sprawdz(Stanowisko& st, F komunikat, const QString& zajete = {}) const {
        const std::vector<Roznica_odczytu> r = Porownaj(st, zajete);
        if (!r.empty()) odmow(komunikat(r));
    }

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
    bool pusty() const { return zbiory_.empty(); }

private:
    struct Zbior {
        QString nazwa, tabela, klucz, warunek, opis;
        db::Params parametry;
        std::vector<Wiersz_odczytany> wiersze;
    };
    static std::vector<Wiersz_odczytany> czytaj(Stanowisko& st, const Zbior& z);
    static bool zablokuj(Stanowisko& st, const Zbior& z, const std::vector<Wiersz_odczytany>& wiersze);
    [[noreturn]] static void odmow(const QString& tekst);
    const Zbior* zbior(const QString& nazwa) const;
    std::vector<Zbior> zbiory_;
};
