/*
 * Asks whether to delete a document and, on \"&Tak\", has Usun do it. Pokaz stores the request in
 * the form itself: the key in Tag, the kind in the hidden Label2, the stay in the hidden Label3
 * and the opener's area in obszar_. Button1Click reads them back later, since the form is not
 * modal and Pokaz returns at once.
 */
#include "core/ui/Usuwanie.h"
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include "core/Dokumenty.h"
#include "core/Obszar_pracy.h"
#include "core/Procedury.h"
#include "platform/ui/Guarded.h"

TUsuw* Usuw = nullptr;

TUsuw::TUsuw(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Usuwanie");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(322, 140);
    setModal(false);

    Label1 = new QLabel("Czy na pewno usunąć dokument ?!", this);
    QFont duzy = Label1->font();
    duzy.setPixelSize(16);
    Label1->setFont(duzy);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(this);
    Label2->setVisible(false);
    Label3 = new QLabel(this);
    Label3->setVisible(false);
    Button1 = new QPushButton("&Tak", this);
    Button2 = new QPushButton("&Nie", this);
    Button2->setDefault(true);

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    przyciski->addStretch();
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addLayout(przyciski);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Asked for an opener's lines: it goes with the opener's area.
    Przy_zwalnianiu_obszaru(this, [this](const QString& obszar) {
        // Closes only for the area the question came from; a question asked without an area
        // ignores all releases.
        if (obszar_.isEmpty() || obszar_ != obszar) return;
        close();
        obszar_.clear();
    });
}

void TUsuw::Pokaz(const QString& kod, int id, int pobyt, const QString& obszar) {
    const Rodzaj_usuwania* r = Znajdz_rodzaj_usuwania(kod);
    // An unknown kind leaves the form as it was, neither filled nor shown.
    if (!r) return;
    Tag = id;
    obszar_ = obszar;
    Label2->setText(kod);
    // For other kinds the text is empty, which Button1Click reads as stay 0.
    Label3->setText(kod == "ZAW_TE" || kod == "ZAW_BA" ? QString::number(pobyt) : QString());
    setWindowTitle(r->tytul);
    Label1->setText(r->pytanie);
    // The form is reused, so the focus may still be on \"&Tak\" from the last question.
    Button2->setFocus();
    show();
    raise();
    activateWindow();
}

void TUsuw::Button1Click() {
    // A failure stops here (silent abort): Tag stays and the form stays open.
    Usun(Label2->text(), Tag, Label3->text().toInt(), obszar_);
    Tag = 0;
    close();
}

void TUsuw::Button2Click() { close(); }
