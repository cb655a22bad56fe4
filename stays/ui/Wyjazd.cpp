/*
 * Lets the user end a stay on a chosen date. Pokaz fills the window for one stay and proposes a
 * date; Button1Click checks that date, asks about cleaning, collects the remaining data in
 * Dane_wyjazdu and hands it to Zakoncz_pobyt. The check and the check-out are two separate
 * Wynik_akcji calls with the question between them. Closing the window clears the shared
 * Wybrany_pobyt.
 */
#include "stays/ui/Wyjazd.h"

#include "core/Akcja.h"
#include "core/Teksty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"
#include "stays/Wyjazd.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TWyjazd* Wyjazd = nullptr;

TWyjazd::TWyjazd(QWidget* parent) : ui::Form(parent) {
    setObjectName("TWyjazd");
    setWindowTitle(QStringLiteral("Zakończenie pobytu"));
    Label1 = new QLabel(this);
    QFont f = Label1->font();
    f.setPixelSize(16);
    Label1->setFont(f);
    Datownik2 = new QDateEdit(this);
    Datownik2->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    Datownik2->setCalendarPopup(true);
    Button1 = new QPushButton(QStringLiteral("&Zakończ i przenieś do archiwum"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    auto* data = new QHBoxLayout;
    data->addWidget(Label1);
    data->addWidget(Datownik2);
    auto* p = new QHBoxLayout;
    p->addWidget(Button1);
    p->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(data);
    l->addLayout(p);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this](bool) { close(); });
}

void TWyjazd::Pokaz(int id_pb, const QString& data_roz, const QString& data_zak, const QString& caly_nr) {
    id_pb_ = id_pb;
    Label1->setText(QStringLiteral("Pobyt od  ") + data_roz + QStringLiteral("  do  "));
    // The proposal is worked out from the stay's stored end date and today; the user can still
    // change it in the field.
    Datownik2->setDate(Data_z_tekstu(Proponowana_data_wyjazdu(data_zak, Data_dzis())));
    setWindowTitle(QStringLiteral("Zakończenie pobytu nr ") + caly_nr);
    show();
    raise();
    Button1->setFocus();
}

void TWyjazd::Button1Click() {
    const int id = id_pb_;
    Dane_wyjazdu d;
    d.data = Data_z_pola(Datownik2->date());
    // Checked first, so that a refused date ends the method by its exception before the cleaning
    // question appears. The check and the check-out both use d.data, read once from the field.
    Wynik_akcji([&](Stanowisko& st) { Sprawdz_wyjazd(st, id, d.data); });
    // Asked before the unit of work, so that no lock waits for the answer.
    d.sprzatanie = msg::askYesNo(msg::applicationCaption(), Pytanie_sprzatania);
    // Read after the answer, because the question can stay open for long and the check-out should
    // carry the time it is really done.
    d.dzis = Data_dzis();
    d.teraz = Czas_teraz();
    d.koniec_doby = Koniec_doby;
    // Exactly "T" turns the option on; another text, an empty one included, leaves it off. The
    // parking option below works the same way.
    d.zwrot_depozytow = Koniec_depozytu_z_pobytem == "T";
    d.koniec_parkingu = Koniec_parkingu_z_pobytem == "T";
    Wynik_akcji([&](Stanowisko& st) { Zakoncz_pobyt(st, id, d); });
    close();
}

void TWyjazd::closeEvent(QCloseEvent* event) {
    Wybrany_pobyt = 0;
    ui::Form::closeEvent(event);
}
