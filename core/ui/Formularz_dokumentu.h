#pragma once
// The base of the document forms (sales and purchase invoice, receipt, correction, warehouse
// document). A form is one use at a time: it takes its own work area when it opens, refuses a
// second use while the first is pending (nothing is replaced silently), opens the contents editor
// over its area and takes the editor's totals back, checks its number, and before a save takes
// the totals of the lines it is about to save, never the last totals an editor handed back. The
// payment block (amounts, due date, form of payment and the card fields that follow it) is built
// and shown here; each form keeps only its kind's rules of what is paid.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "platform/ui/Form.h"

#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;

// The form that opened the contents editor in a mode: it receives the totals when the editor
// closes.
class Odbiorca_zawartosci {
public:
    virtual ~Odbiorca_zawartosci() = default;
    virtual void Zamknieta_zawartosc(int tag, Kwota netto, Kwota brutto) = 0;
};

struct Sumy_linii {
    Kwota netto, brutto;
    bool operator==(const Sumy_linii&) const = default;
};

// The totals of the lines in a document form's area in the editor's mode tag (the form's basis
// sposob, 0 the mode's own), as a save prices them. Set by the documents' windows, which own the
// lines' rules; unset, a form's totals are not checked against its lines.
extern std::function<Sumy_linii(const QString& obszar, int tag, int sposob)> Sumy_linii_obszaru;

// The refusal of a contents window open for one use when another use asks for it: its caption.
QString Tekst_zawartosci_zajetej(const QString& tytul);

// The refusal of a second use of a form whose first use is pending: what the form holds, in words.
QString Tekst_formularza_zajetego(const QString& okno, const QString& praca);

// A settlement's document, payment or choice closed unsaved: the operator is told the settlement
// was dropped (opis: its stays in words, "pobytu nr 7/2004").
QString Tekst_anulowanego_rozliczenia(const QString& opis);

// The payment block's widgets; a form names them as its own fields.
struct Blok_platnosci {
    QLabel* podpis = nullptr;        // "Do zapłaty:" or, for a refund, "Do zwrotu:"
    QLabel* do_zaplaty = nullptr;    // the amount beside it
    QLineEdit* zaplacono = nullptr;  // "Zapłacono:"; none where the whole amount is paid at once
    QLabel* pozostaje = nullptr;     // "Pozostaje:", with zaplacono
    QDateEdit* termin = nullptr;     // due date
    QComboBox* forma = nullptr;      // form of payment
    QLabel* karta_podpis = nullptr;  // the card number, where a form is paid by card
    QLineEdit* karta = nullptr;
    QLabel* wlasciciel_podpis = nullptr;  // "Właściciel karty:", where the form records it
    QComboBox* wlasciciel = nullptr;
};

// What a form's payment block holds.
struct Uklad_platnosci {
    QStringList formy;             // the forms of payment offered
    bool wpisywana_forma = false;  // the form may be typed as well as chosen
    bool zaplacono = true;         // "Zapłacono:" and "Pozostaje:"
    QString karta;                 // the card number's caption; empty: no card fields
    bool wlasciciel = false;       // "Właściciel karty:"
};

class TFormularz_dokumentu : public ui::Form, public Odbiorca_zawartosci {
    Q_OBJECT
public:
    explicit TFormularz_dokumentu(QWidget* parent = nullptr);

    // The area of the lines of the use in progress; empty while the form is closed.
    const QString& Obszar() const { return obszar_.Klucz(); }

    // A use is pending from the opening until the save or the cancel closes the form.
    bool Zajety() const { return isVisible(); }
    // The pending use in words ("dokument nr 12", with what began it).
    virtual QString Opis_pracy() const;
    // The openers call it first: a pending use is refused with a message that names it, and the
    // form, its area and its lines stay as they are.
    void Sprawdz_wolny() const;

    // The contents editor over the form's area: opened in the form's mode (caption number), and
    // closed when the form closes. Set by the program.
    std::function<void(int tag, const QString& nr, const QString& obszar)> Pokaz_zawartosc;
    std::function<void(int tag)> Zamknij_zawartosc;
    virtual int Tag_zawartosci() const = 0;
    void Otworz_zawartosc();

protected:
    // The number of the document in words for the messages and the editor's caption.
    virtual QString Numer_dokumentu() const = 0;
    // The totals of the lines in the form's area as the save writes them (Sumy_linii_obszaru in
    // the form's mode); none where the form's totals are not its lines' (its own hold then).
    virtual std::optional<Sumy_linii> Sumy_z_linii();
    // The totals the form shows.
    virtual Sumy_linii Sumy_pokazane() const { return {}; }
    // Before a save: when the lines make other totals than the form shows (the editor's
    // hand-back was lost to another use, or the lines changed since), the form takes the lines'
    // totals as a hand-back, shows them and its payment, and the save is refused so the operator
    // sees them first.
    void Sprawdz_sumy_przed_zapisem();
    // The number typed checked as free for the document (tryb "AD" new, "ED" edit of id); a
    // number taken is said and the field takes the focus again. False then.
    bool Sprawdz_numer(const QString& typ, const QString& data, QLineEdit* pole, int id_dok);
    // Closes the editor if it is open for this form.
    void Zamknij_zawartosc_formularza();

    // The payment block: built once in the form's constructor, then laid out by the form in its
    // two groups (amounts; due date, form and card).
    void Zbuduj_platnosc(const Uklad_platnosci& u);
    QGroupBox* Ramka_platnosci(const QString& tytul = QStringLiteral(" Płatność "));
    QGroupBox* Ramka_terminu(const QString& tytul = QStringLiteral("Termin i forma płatności "));
    // The amounts as the form's rules made them.
    void Pokaz_platnosc(Kwota do_zaplaty, Kwota zaplacono, Kwota pozostaje);
    // The form of payment set without its change handler running.
    void Ustaw_forme(const QString& forma);
    // The card fields follow the form of payment: usable for a card, else greyed.
    bool Karta_wybrana() const;
    void Pola_karty(bool karta);
    // The due date usable or greyed, where the form of payment decides it.
    void Pole_terminu(bool czynne);

    Blok_platnosci platnosc_bl_;

    Obszar_okna obszar_;
};
