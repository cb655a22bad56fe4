#pragma once
// The list window of the suite: its query rebuilt from a sort text and a filter, title-click
// sorting, the filter status, the four navigation buttons and their updater.
#include "core/Filtr_listy.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QHBoxLayout;
class QStatusBar;
class QToolButton;

// The status text of a list with a filter (16 spaces first).
inline const QString Filtr_aktywny = QStringLiteral("                Filtr aktywny");

class TLista : public ui::Form {
    Q_OBJECT
public:
    // sortowanie and filtr are the list's program-wide sort text and filter (may be null for
    // lists without them); klucz is the integer key column of the list query.
    TLista(const QString& caption, const QString& klucz, QString* sortowanie, Filtr_listy* filtr,
           QWidget* parent = nullptr);
    ~TLista() override;

    // The list query (on Proc's connection and statement transaction) and its grid.
    data::DataSet Query1;
    ui::DataGrid* RxDBGrid1 = nullptr;

    QWidget* Panel1 = nullptr;  // toolbar
    QToolButton* Poczatek = nullptr;
    QToolButton* Wstecz = nullptr;
    QToolButton* Naprzod = nullptr;
    QToolButton* Koniec = nullptr;
    QStatusBar* Pasek = nullptr;
    QLabel* Pasek_panel0 = nullptr;  // the filter status panel

    const QString& Klucz_pola() const { return klucz_; }
    QString* Sortowanie() const { return sortowanie_; }
    Filtr_listy* Filtr() const { return filtr_; }

    // The list's refresh function: rebuilds its statement and opens it.
    virtual void Odswiez() = 0;

    // Key of the current row; false when the list has no rows.
    bool Klucz(qint64& klucz) const;
    // Makes the row with this key current, else the first row; true when found.
    bool Idz_do(qint64 klucz);

    // Navigation updater: BOF disables Poczatek and Wstecz, EOF Koniec and Naprzod.
    void Przyciski();
    void PoczatekClick();
    void WsteczClick();
    void NaprzodClick();
    void KoniecClick();
    // Title click: re-sorts by the field (a second click descending) and stays on the row.
    void RxDBGrid1TitleBtnClick(const QString& pole);

    // The find window of the list (set by the program); "Znajdź" opens it when the list has rows.
    std::function<void()> Pokaz_szukanie;
    void SzukajClick();

    // Translation of the sort text around the refresh (document lists set one); none by default.
    std::function<QString(const QString&)> Tlumacz_sortowanie;

    // Adds a speed button to the toolbar, before the navigation buttons.
    QToolButton* Dodaj_przycisk(const QString& nazwa, const QString& podpowiedz);

protected:
    // The common refresh: select_from + " where ((" + warunki + filter + ") order by " + sort;
    // binds the given values and the filter's, opens, sets the filter status panel.
    // lekki_select_from: the same rows' statement without joins that only add shown columns; with no
    // filter set, a list counts and searches its rows through it.
    void Otworz(const QString& select_from, const QString& warunki, const db::Params& wartosci = {},
                const QString& lekki_select_from = {});
    // Called after each navigation move, after the updater (the room list refreshes its panels).
    virtual void Po_ruchu() {}
    // Reopens the list whose cursor was lost while reading rows (a change of user commits the
    // transaction; a server connection may drop): the same rows read, on the same row.
    void Odnow_liste();

private:
    QString klucz_;
    QString* sortowanie_;
    Filtr_listy* filtr_;
    QHBoxLayout* toolbar_ = nullptr;
    int navigationAt_ = 0;
    bool odnawianie_ = false;
};
