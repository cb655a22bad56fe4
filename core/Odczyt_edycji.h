#pragma once
// What an edit form read of the record it edits and of the rows of it that it shows or writes back
// (a document's row, lines, VAT rows and payments; a cash document, an article, a service entry,
// a setting, a user's rights), for a save that books against exactly that.
//
// It keeps, through core/Odczyt_formularza, the key and version of every row, and beside them the
// values of the columns the form shows or writes back. A row whose version moved but whose columns
// hold what the form read was only held by another save, or changed where the form does not look
// (a print mark, the kept search texts, the stock of an article): it is no change, and the save
// holds it as it is. A row whose columns changed, that went or that appeared is one.
//
// Read the sets before the values the form shows, so that a change in between refuses the save
// rather than being lost.
#include "core/Odczyt_formularza.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <vector>

class Odczyt_edycji {
public:
    // Reads the rows of `tabela` that `warunek` selects (as Odczyt_formularza::Czytaj) and the
    // values of `kolumny` (columns of the table, with its alias when it has one). No columns: every
    // committed change of a row counts, as in the piece.
    void Czytaj(Stanowisko& st, const QString& nazwa, const QString& tabela, const QString& klucz,
                const QStringList& kolumny, const QString& warunek, const db::Params& parametry = {},
                const QString& opis = {});
    // A set compared by its values alone and not held: rows without a key of their own (a
    // document's VAT rows, `klucz` then an expression unique within the set), whose writers hold
    // another row of the record first.
    void Czytaj_wartosci(Stanowisko& st, const QString& nazwa, const QString& tabela, const QString& klucz,
                         const QStringList& kolumny, const QString& warunek, const db::Params& parametry = {},
                         const QString& opis = {});

    // At the save, in its unit of work: every set read again, its rows held until the unit ends;
    // what really differs (rows that appeared, went, or whose columns changed), for the sets that
    // differ. A row another workstation holds uncommitted refuses with `zajete` as the piece does.
    std::vector<Roznica_odczytu> Porownaj(Stanowisko& st, const QString& zajete = {}) const;

    template <class F>
    void Sprawdz(Stanowisko& st, F komunikat, const QString& zajete = {}) const {
        const std::vector<Roznica_odczytu> r = Porownaj(st, zajete);
        if (!r.empty()) odmow(komunikat(r));
    }

    bool Czytano(const QString& nazwa) const { return odczyt_.Czytano(nazwa) || tresc(nazwa); }
    // The rows of a set held by the piece as the form read them.
    const std::vector<Wiersz_odczytany>& Wiersze(const QString& nazwa) const { return odczyt_.Wiersze(nazwa); }
    std::vector<qint64> Klucze(const QString& nazwa) const { return odczyt_.Klucze(nazwa); }
    bool pusty() const { return odczyt_.pusty() && tresci_.empty(); }
    void Wyczysc();

private:
    struct Wartosci {
        QString opis;
        QVariantList v;
    };
    struct Tresc {
        QString nazwa, tabela, klucz, warunek, opis;
        QStringList kolumny;
        db::Params parametry;
        bool trzymana = true;  // held through the piece; else compared by its values alone
        std::map<qint64, Wartosci> wartosci;
    };
    static std::map<qint64, Wartosci> wartosci(Stanowisko& st, const Tresc& t);
    // The rows that appeared, went or whose values changed; `wiersze` the rows as they are now.
    static Roznica_odczytu roznica(const Tresc& t, const std::map<qint64, Wartosci>& teraz);
    [[noreturn]] static void odmow(const QString& tekst);
    const Tresc* tresc(const QString& nazwa) const;
    Odczyt_formularza odczyt_;
    std::vector<Tresc> tresci_;
};

// How a refusal names the record a form edits: "Faktura VAT sprzedaży nr 5/2024" with the form of
// the verb its gender takes.
struct Nazwa_rekordu {
    enum Rodzaj { Meski, Zenski, Nijaki, Mnogi };
    QString nazwa;
    Rodzaj rodzaj = Meski;
    // "… została w międzyczasie zmieniona na innym stanowisku. Otwórz okno ponownie !"
    QString Zmieniony() const;
    // "… została w międzyczasie usunięta na innym stanowisku !"
    QString Usuniety() const;
};
// The refusal for a record read as one set: gone, or changed.
QString Komunikat_rekordu(const Nazwa_rekordu& n, const std::vector<Roznica_odczytu>& roznice);

// A form of one record: the row of `tabela` whose `klucz` (an integer expression of its columns,
// unique in the table: the key, or hash() of a text key) is `id`, kept under the name "rekord",
// with its description `opis` for the refusal.
void Czytaj_rekord(Stanowisko& st, Odczyt_edycji& o, const QString& tabela, const QString& klucz, const QVariant& id,
                   const QStringList& kolumny, const QString& warunek = {}, const QString& opis = {});
// At the save: the record read again and held; refuses "… została w międzyczasie zmieniona na innym
// stanowisku. Otwórz okno ponownie !" or "… usunięta …" naming it. Nothing is checked for a form
// that read nothing.
void Sprawdz_rekord(Stanowisko& st, const Odczyt_edycji& o, const Nazwa_rekordu& n);
// The description of the record as the form read it (empty when none was read).
QString Opis_rekordu(const Odczyt_edycji& o);
