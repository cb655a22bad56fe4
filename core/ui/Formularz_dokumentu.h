#pragma once
// The base of the document forms (sales and purchase invoice, receipt, correction, warehouse
// document). A form is one use at a time: it takes its own work area when it opens, refuses a
// second use while the first is pending (nothing is replaced silently), opens the contents editor
// over its area and takes the editor's totals back, checks its number, and before a save takes
// the totals of the lines it is about to save, never the last totals an editor handed back.
#include "core/Kwota.h"
#include "core/Obszar_pracy.h"
#include "platform/ui/Form.h"

#include <functional>
#include <optional>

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

    Obszar_okna obszar_;
};
