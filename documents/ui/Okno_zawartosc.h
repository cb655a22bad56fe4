#pragma once
// "Zawartość": the one editor of the lines of a document or stay being edited, with its quantity,
// discount and note dialogs (the price dialog is stock's TCeny in its line mode). The caller opens
// it in a mode of the callers' table (documents/Zawartosc.h) over the work area of its lines; the
// editor keeps the lines and totals in its model, which other windows read also while it is
// hidden; closing it hands the totals to the caller's receiver of that mode.
#include "core/Akcja.h"
#include "core/ui/Formularz_dokumentu.h"
#include "documents/Zawartosc.h"
#include "platform/ui/Form.h"

#include <functional>
#include <map>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

struct Model_zawartosci_dokumentu {
    int Tag = 0;
    QString obszar;  // the opener's work area (core/Obszar_pracy.h); empty: the bare workstation name
    std::vector<Pozycja_zawartosci> pozycje;
    Sumy_zawartosci sumy;
};

class TZawart : public ui::Form {
    Q_OBJECT
public:
    explicit TZawart(QWidget* parent = nullptr);

    // The opening protocol: caption (the mode's text and nr), Tag, basis (Sposob_liczenia_zaw,
    // from the document's own basis for the invoice modes), price columns, reload, read-only
    // views locked; shown when pokaz. While the editor is shown for one use (a mode over an
    // area), another use is refused with a message naming the first; the same use is refreshed.
    void Otworz(int tag, const QString& nr, int sposob_dokumentu = 0, const QString& obszar = {}, bool pokaz = true);

    // Mode 1 the net price and value columns, any other the gross ones.
    void Ustaw_kolumny_cen(int tryb);
    // Re-reads the lines and the totals of the mode's side; a basis other than 1 or 2 becomes 2.
    void Odswiez_zawartosc();
    // Disables the eight buttons and their menu items (the grid and "&OK" stay).
    void Blokuj_zawartosc();
    // Every line recomputed from its unit net (gross) price, then reloaded.
    void Przelicz_zawartosc_od_netto();
    void Przelicz_zawartosc_od_brutto();

    void TowarClick();
    void UslugaClick();
    void IloscClick();
    void CenaClick();
    void UpustClick();
    void UsunClick();
    void UwagiClick();
    void FClick();
    void Dwuklik();       // the split views move the line to the other side
    void Button1Click();  // "&OK": closes
    void Zamknij();       // the close handler: the hand-back of the mode, then Tag 0

    // NR_POZ of the grid's current line, 0 on an empty grid.
    int Biezaca_pozycja() const;
    void Na_ostatnia();

    // Runs a rule on the editor's work area.
    template <class F>
    auto Akcja(F&& f);

    Model_zawartosci_dokumentu Model;
    std::map<int, Odbiorca_zawartosci*> Odbiorcy;  // by Tag
    // The goods picker (with the catalogue prices of the mode: 1 purchase, 2 sale) and the services
    // picker; set by the program, the buttons are disabled while unset.
    std::function<void(int ceny_zakupu)> Pokaz_towary;
    std::function<void()> Pokaz_uslugi;

    QTableWidget* Siatka;
    // "&Towar", "&Usługa", "&Ilość", "Zmiana &ceny", "U&pust", "U&suń", "U&wagi", "&F", and the
    // pop-up menu's items in the same order.
    QToolButton* SpeedButton[8];
    QMenu* PopupMenu1;
    QAction* Pozycja_menu[8];
    QLabel* Label2;  // "Netto:"
    QLabel* Label5;  // "Brutto:"
    QPushButton* Button1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void wypelnij(int nr_poz);
    void odblokuj();
    int tryb_cen_ = 2;
};

extern TZawart* Zawart;

// What a line dialog acts on, fixed when it opens: the work area and the line, the basis the
// line is priced in, and the editor's mode then (the editor is refreshed only while it still
// shows that use).
struct Linia_dialogu {
    QString obszar;
    int nr_poz = 0;
    int sposob = 2;
    int tag_edytora = 0;
    // The editor's current line, in its current use.
    static Linia_dialogu Edytora(int nr_poz);
};

// The refusal of a line dialog asked for another line while one is pending.
QString Tekst_dialogu_zajetego(const QString& tytul, int nr_poz);

// "Ilość": Tag 1 a line just inserted, 2 a change of an existing one. Its OK may be run without
// showing the dialog (the pickers and the settlement): the line it was opened for is priced, the
// editor reloaded if it still shows that use, and the Tag back at 0 when it returns.
class TIlosciownik : public ui::Form {
    Q_OBJECT
public:
    explicit TIlosciownik(QWidget* parent = nullptr);
    // Opens for a line in a mode (1 new, 2 change) with the quantity shown; refused while the
    // dialog waits for another line's quantity.
    void Otworz(int tag, const Linia_dialogu& linia, const QString& ilosc, bool pokaz = true);
    Linia_dialogu Linia;
    QLineEdit* Edit1;
    QPushButton* Button1;
    void Button1Click();
    void Zamknij();  // reloads the editor, on its last line

protected:
    void closeEvent(QCloseEvent* e) override;
};

// "Upust procentowy do pozycji": Tag 1 a change of the line's discount.
class TUpust : public ui::Form {
    Q_OBJECT
public:
    explicit TUpust(QWidget* parent = nullptr);
    void Otworz(const Linia_dialogu& linia, const QString& upust, bool pokaz = true);
    Linia_dialogu Linia;
    QLineEdit* Edit1;
    QPushButton* Button1;
    void Button1Click();
    void Zamknij();

protected:
    void closeEvent(QCloseEvent* e) override;
};

// "Uwagi": the line's note.
class TUwagi : public ui::Form {
    Q_OBJECT
public:
    explicit TUwagi(QWidget* parent = nullptr);
    void Otworz(const Linia_dialogu& linia, const QString& uwagi, bool pokaz = true);
    Linia_dialogu Linia;
    QLineEdit* Edit1;
    QPushButton* Button1;
    void Button1Click();
};

extern TIlosciownik* Ilosciownik;
extern TUpust* Upust;
extern TUwagi* Uwagi;

// ------------------------------------------------------------------ inline

template <class F>
auto TZawart::Akcja(F&& f) {
    return Wynik_akcji(Model.obszar, std::forward<F>(f));
}
