/*
 * Builds a data entry window whose fields are driven by a table tying each database column to a
 * field number and a label. The constructor creates one line edit per column and stores it under
 * its number, and layout, tab order, loading and saving all find it by that number. Opening the
 * window fills the fields from the stored row and keeps the record of that read. Saving gathers
 * the texts back by column and hands them over with that record, so the window has to be opened
 * through Otworz before a save.
 */
#include "admin/ui/Wlasciciel.h"

#include "admin/Wlasciciel.h"
#include "core/Akcja.h"
#include "platform/ui/Guarded.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TWlasciciel* Wlasciciel = nullptr;

namespace {
// The fields by column, in the order of Pola_wlasciciela(): number and label.
struct Pole {
    // Serves as the key in Pola, the suffix of the object name and the position in the layout
    // code, so a changed number must change in all three.
    int nr;
    const char* etykieta;
};
const std::map<QString, Pole>& pola() {
    static const std::map<QString, Pole> p = {
        {"NAZWA_1", {1, "Nazwa:"}},    {"NAZWA_2", {2, "Nazwa c.d.:"}},
        {"K_P", {3, "Kod poczt.:"}},   {"MIASTO", {4, "Miasto:"}},
        {"ULICA", {5, "Ulica:"}},      {"NR", {6, "Nr:"}},
        {"NIP", {7, "NIP:"}},          {"REGON", {8, "REGON:"}},
        {"KONTO", {9, "Nr konta:"}},   {"BANK", {12, "Bank:"}},
        {"TEL_1", {13, "Tel.:"}},      {"FAX", {14, "Fax:"}},
        {"LINIA_1", {15, "Linia 1:"}}, {"LINIA_2", {16, "Linia 2:"}},
        {"LINIA_3", {17, "Linia 3:"}}, {"LINIA_4", {18, "Linia 4:"}},
        {"LINIA_5", {19, "Linia 5:"}}, {"LINIA_6", {20, "Linia 6:"}},
        {"LINIA_7", {21, "Linia 7:"}}, {"MIEJSCE", {22, "Miejsce wystawiania dokumentów:"}},
    };
    return p;
}
}  // namespace

TWlasciciel::TWlasciciel(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TWlasciciel"));
    setWindowTitle(QStringLiteral("Właściciel"));
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    for (const Pole_wlasciciela& k : Pola_wlasciciela()) {
        // at() throws for a column without an entry in pola(), so a column added to
        // Pola_wlasciciela() needs one there too.
        const Pole& p = pola().at(QLatin1String(k.kolumna));
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(p.nr));
        e->setMaxLength(k.dlugosc);
        Pola[p.nr] = e;
    }
    auto etykieta = [this](int nr) {
        for (const auto& [k, p] : pola())
            if (p.nr == nr) return new QLabel(QString::fromUtf8(p.etykieta), this);
        return new QLabel(this);
    };
    auto* uklad = new QVBoxLayout(this);
    auto* siatka = new QGridLayout;
    int w = 0;
    // The row counter moves on only with the last widget, so a label and its field share a row;
    // the field spans columns 1 to 3, as wide as a pair.
    auto jeden = [&](int nr) {
        siatka->addWidget(etykieta(nr), w, 0);
        siatka->addWidget(Pola[nr], w++, 1, 1, 3);
    };
    auto para = [&](int a, int b) {
        siatka->addWidget(etykieta(a), w, 0);
        siatka->addWidget(Pola[a], w, 1);
        siatka->addWidget(etykieta(b), w, 2);
        siatka->addWidget(Pola[b], w++, 3);
    };
    jeden(1);
    jeden(2);
    para(3, 4);
    para(5, 6);
    para(7, 8);
    jeden(9);
    jeden(12);
    para(13, 14);
    uklad->addLayout(siatka);
    auto* grupa = new QGroupBox(QStringLiteral(" Nagłówek na dokumentach "), this);
    auto* naglowek = new QGridLayout(grupa);
    // Edit15 lands in row 0 and Edit21 in row 6.
    for (int nr = 15; nr <= 21; ++nr) {
        naglowek->addWidget(etykieta(nr), nr - 15, 0);
        naglowek->addWidget(Pola[nr], nr - 15, 1);
    }
    uklad->addWidget(grupa);
    auto* miejsce = new QHBoxLayout;
    miejsce->addWidget(etykieta(22));
    miejsce->addWidget(Pola[22], 1);
    uklad->addLayout(miejsce);
    Button1 = new QPushButton(QStringLiteral("&Zapisz"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    uklad->addLayout(przyciski);
    // Tab order as listed, the header lines before the place.
    QWidget* poprzedni = nullptr;
    for (int nr : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
        if (poprzedni) setTabOrder(poprzedni, Pola[nr]);
        poprzedni = Pola[nr];
    }
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void TWlasciciel::Otworz() {
    // Read into a local first: if the read throws, odczyt_ still matches the texts left in the
    // fields.
    Odczyt_formularza odczyt;
    const QMap<QString, QString> dane = Wynik_akcji([&](Stanowisko& st) { return Wczytaj_wlasciciela(st, &odczyt); });
    odczyt_ = std::move(odczyt);
    // A column missing from the result gives an empty text, which clears what an earlier opening
    // left.
    for (const auto& [kolumna, p] : pola()) Pola[p.nr]->setText(dane.value(kolumna));
    centre();
    show();
    raise();
    Pola[1]->setFocus();
}

void TWlasciciel::Button1Click() {
    QMap<QString, QString> dane;
    for (const auto& [kolumna, p] : pola()) dane[kolumna] = Pola[p.nr]->text();
    // On failure the window stays open with the typed texts.
    if (!Wykonaj_akcje([&](Stanowisko& st) { Zapisz_wlasciciela(st, dane, &odczyt_); })) return;
    close();
}
