/*
 * Asks whether a saved document should go to the fiscal printer, and takes the date range for a
 * periodic fiscal report. On OK, TDruk_pa reads the document's print state from the database,
 * settles an earlier print whose outcome is open, and only then hands the remaining lines to
 * Zadaj_paragon. Refusals leave the dialog open, so that the operator can try again.
 * Zapytaj_o_druk_fisk decides whether the shared Druk_pa asks the question or a separate dialog
 * does. TRap_okr is independent of that path: it checks the order of its two dates and passes them
 * to Zadaj_raport_okresowy.
 */
#include "documents/ui/Druk_paragon.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "core/Wartosci_okien.h"
#include "documents/Druk_paragon.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QCloseEvent>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDruk_pa* Druk_pa = nullptr;
TRap_okr* Rap_okr = nullptr;

TDruk_pa::TDruk_pa(QWidget* parent) : ui::Form(parent) {
    setObjectName("TDruk_pa");
    setWindowTitle(QStringLiteral("Drukowanie paragonu"));
    auto* v = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Czy wydrukować paragon"), this);
    Label2 = new QLabel(QStringLiteral("na drukarce fiskalnej ?"), this);
    for (QLabel* l : {Label1, Label2}) {
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        v->addWidget(l);
    }
    auto* h = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button1->setDefault(true);
    h->addStretch(1);
    h->addWidget(Button1);
    h->addWidget(Button2);
    h->addStretch(1);
    v->addLayout(h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

// Keeps the kind both in the form and in Rodzaj_zadania_fisk. show() does nothing for a dialog
// already on screen, so raise() and activateWindow() bring it forward in that case.
void TDruk_pa::Otworz(int rodzaj, int id_dok) {
    Rodzaj = rodzaj;
    Klucz = id_dok;
    Rodzaj_zadania_fisk = rodzaj;
    show();
    raise();
    activateWindow();
    Button1->setFocus();
}

void TDruk_pa::Button1Click() {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) {
        msg::showMessage(Brak_stanowiska_fisk, msg::Kind::Warning);
        return;
    }
    // A copy, so the whole click works on one document even if Klucz is set again while a message
    // or question is open.
    const int klucz = Klucz;
    Stan_druku_fisk s = Wynik_akcji([&](Stanowisko& st) { return Stan_druku(st, klucz); });
    if (s.stan == Stan_druku_fisk::Do_wydruku) {
        // A non-empty text means amounts that stop the print: it is shown and nothing is sent.
        const QString zerowe = Wynik_akcji([&](Stanowisko& st) { return Kwoty_zerowe_fisk(st, klucz); });
        if (!zerowe.isEmpty()) {
            msg::showMessage(zerowe, msg::Kind::Warning);
            return;
        }
    }
    // A case that returns ends the click; a case that breaks goes on to the do_wydruku check and
    // the sending below the switch.
    switch (s.stan) {
    case Stan_druku_fisk::Brak_dokumentu:
        msg::showMessage(QStringLiteral("Ten dokument już nie istnieje."), msg::Kind::Warning);
        return;
    case Stan_druku_fisk::Oznaczenie_czeka: {
        // Printed: the marks the server could not write yet are written here.
        const Stan_druku_fisk pokazany = s;
        // Taken now, because s is replaced by a fresh reading below while the text has to describe
        // the state before the marks were settled.
        const QString zmiany = Tekst_zmian(s);
        bool rozstrzygniety = false;
        // Settling and reading again share one action, so the messages below speak of the state
        // after the settlement.
        s = Wynik_akcji([&](Stanowisko& st) {
            rozstrzygniety = Rozstrzygnij_pokazany(st, klucz, pokazany, true);
            return Stan_druku(st, klucz);
        });
        // A refused settlement is still a success when the fresh state shows the document as
        // printed, with or without new lines waiting: the marks were then written by someone else
        // in the meantime.
        const bool oznaczony =
            s.wydrukowany && (s.stan == Stan_druku_fisk::Bez_pozycji || s.stan == Stan_druku_fisk::Do_wydruku);
        if (!rozstrzygniety && !oznaczony) {
            msg::showMessage(Tekst_wydruk_zmieniony(s), msg::Kind::Warning);
            return;
        }
        QString tekst =
            QStringLiteral("Paragon dokumentu %1 został już wydrukowany na drukarce fiskalnej.").arg(s.caly_nr);
        // Lines changed or deleted while it printed are put to the operator, as added ones are.
        if (!zmiany.isEmpty()) tekst += QLatin1Char('\n') + zmiany;
        // With 2 lines added since the print the text says (2). They are not sent by this click;
        // the dialog closes and a new request is needed.
        if (s.do_wydruku > 0)
            tekst += QStringLiteral("\nPozycje dopisane po jego wydruku (%1) czekają na wydruk: zleć go ponownie.")
                         .arg(s.do_wydruku);
        msg::showMessage(tekst, msg::Kind::Information);
        close();
        return;
    }
    case Stan_druku_fisk::Drukowany:
    case Stan_druku_fisk::Niepotwierdzony: {
        // The server says whether the print is still its own: its mark's age alone does not.
        const Ocena_druku ocena = Ocen_druk(
            s, Zapytaj_o_stan_fisk(Komputer_drukarki_fisk, Klient_fisk().Port, klucz, Limit_pytania_o_stan_ms));
        // A refusal gives no outcome to record, so the mark stays as it is and the dialog stays
        // open.
        if (ocena.rodzaj == Ocena_druku::Odmowa) {
            msg::showMessage(ocena.tekst, msg::Kind::Warning);
            return;
        }
        // The answer settles the mark as it was read, however fresh.
        Stan_druku_fisk pokazany = s;
        pokazany.stan = Stan_druku_fisk::Niepotwierdzony;
        bool wydrukowany = false;
        if (ocena.niepewne) {
            // The receipt may still be printing: Enter changes nothing.
            const msg::Answer a = msg::askYesNoCancel(msg::applicationCaption(), ocena.tekst, msg::Answer::Cancel);
            if (a != msg::Answer::Yes && a != msg::Answer::No) return;
            // Yes records the receipt as printed. No records that it was not, and the click then
            // goes on to send the lines.
            wydrukowany = a == msg::Answer::Yes;
        } else {
            wydrukowany = msg::askYesNo(msg::applicationCaption(), ocena.tekst);
        }
        bool rozstrzygniety = false, zajety = false;
        s = Wynik_akcji([&](Stanowisko& st) {
            rozstrzygniety = Rozstrzygnij_pokazany(st, klucz, pokazany, wydrukowany, &zajety);
            return Stan_druku(st, klucz);
        });
        // Settled by another answer or a print since the question, or the server holds the mark:
        // this answer changes nothing.
        if (!rozstrzygniety) {
            msg::showMessage(zajety ? Tekst_zajety(s) : Tekst_wydruk_zmieniony(s), msg::Kind::Warning);
            return;
        }
        // Only "printed" with nothing left ends here. Printed with 3 lines added later, or not
        // printed at all, leaves the switch and sends what do_wydruku counts.
        if (wydrukowany && s.do_wydruku == 0) {
            msg::showMessage(
                QStringLiteral("Dokument %1 oznaczono jako wydrukowany na drukarce fiskalnej.").arg(s.caly_nr),
                msg::Kind::Information);
            close();
            return;
        }
        break;
    }
    case Stan_druku_fisk::Bez_pozycji:
    case Stan_druku_fisk::Do_wydruku: break;
    }
    // s may have been read again in the switch, so this count is the one after any settlement, not
    // the one from the start of the click.
    if (s.do_wydruku == 0) {
        msg::showMessage(Brak_pozycji_paragonu, msg::Kind::Warning);
        return;
    }
    Nadzor_druku().Po_wyslaniu(Klient_fisk(), klucz);
    Zadaj_paragon(Rodzaj, klucz);
    close();
}

void TDruk_pa::Button2Click() { close(); }

void TDruk_pa::closeEvent(QCloseEvent* e) {
    ui::Form::closeEvent(e);
    // deleteLater() and not delete: close() is called from the dialog's own button handlers, which
    // are still running on this object.
    if (Wlasne_pytanie) deleteLater();
}

// If Druk_pa is open for document 15, a call for 15 reuses it, while a call for 16 creates a
// second dialog; a hidden Druk_pa is reused for either. A separate dialog deletes itself on
// closing, so the caller must not keep the returned pointer beyond that.
TDruk_pa* Zapytaj_o_druk_fisk(int rodzaj, int id_dok) {
    if (!Druk_pa) return nullptr;
    TDruk_pa* d = Druk_pa;
    if (Druk_pa->isVisible() && Druk_pa->Klucz != id_dok) {
        d = new TDruk_pa(Druk_pa->parentWidget());
        // The constructor takes only a parent, so the window flags are copied to make the separate
        // dialog look and behave like the shared one.
        d->setWindowFlags(Druk_pa->windowFlags());
        d->Wlasne_pytanie = true;
    }
    d->Otworz(rodzaj, id_dok);
    return d;
}

TRap_okr::TRap_okr(QWidget* parent) : ui::Form(parent) {
    setObjectName("TRap_okr");
    setWindowTitle(QStringLiteral("Raport okresowy"));
    auto* g = new QGridLayout(this);
    Datownik1 = new QDateEdit(this);
    Datownik2 = new QDateEdit(this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy-MM-dd");
    }
    g->addWidget(new QLabel(QStringLiteral("Od dnia:"), this), 0, 0);
    g->addWidget(Datownik1, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("do dnia:"), this), 1, 0);
    g->addWidget(Datownik2, 1, 1);
    auto* h = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("&Pełny"), this);
    Button3 = new QPushButton(QStringLiteral("Podsu&mowanie"), this);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button1->setDefault(true);
    h->addWidget(Button1);
    h->addWidget(Button3);
    h->addWidget(Button2);
    g->addLayout(h, 2, 0, 1, 2);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this](bool) { Button3Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { Button2Click(); });
}

// Both dates are reset on each call, so a range chosen earlier does not come back.
void TRap_okr::Pokaz() {
    Datownik1->setDate(QDate::currentDate());
    Datownik2->setDate(QDate::currentDate());
    show();
    raise();
    activateWindow();
}

namespace {
// The printer would take the dates as chosen: the wrong order is refused here, the dialog stays.
bool Daty_w_kolejnosci(const QDate& od, const QDate& do_) {
    // Equal dates pass and give a report for one day.
    if (od <= do_) return true;
    msg::showMessage(QStringLiteral("Data początkowa raportu jest późniejsza niż data końcowa."), msg::Kind::Warning);
    return false;
}
}  // namespace

// The full report, asked for with 0 as the last argument; Button3Click sends 1 for the summary.
// Both leave before close() when the dates are refused.
void TRap_okr::Button1Click() {
    if (!Daty_w_kolejnosci(Datownik1->date(), Datownik2->date())) return;
    Zadaj_raport_okresowy(Data_z_pola(Datownik1->date()), Data_z_pola(Datownik2->date()), 0);
    close();
}

void TRap_okr::Button3Click() {
    if (!Daty_w_kolejnosci(Datownik1->date(), Datownik2->date())) return;
    Zadaj_raport_okresowy(Data_z_pola(Datownik1->date()), Data_z_pola(Datownik2->date()), 1);
    close();
}

void TRap_okr::Button2Click() { close(); }
