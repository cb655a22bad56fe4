/*
 * Runs a tool's work from a window that waits for it: Button1 calls the derived class's Wykonaj
 * directly, which reports through Pokaz_postep and returns how the run ended. Dane is what the run
 * works from, and the folder chooser changes it together with the label. Closing the window also
 * hides the chooser.
 */
#include "archive_tools/ui/Okno_narzedzia.h"

#include "core/Wiru_ini.h"
#include "core/ui/Okno_nr_4.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guarded.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

const QString kTylkoJeden_2 = QStringLiteral("TylkoJedenEgzemplarz_2");
const QString kTylkoTy_2 = QStringLiteral("TylkoTy_2");

TOkno_narzedzia::TOkno_narzedzia(const QString& tytul, const QString& ramka, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setWindowTitle(tytul);
    resize(std::max(329, ui::titleWidth(this)), 157);  // the title bar shows the whole title
    Button1 = new QPushButton(QStringLiteral("&Wykonaj"), this);
    Button1->setDefault(true);
    Button1->setAutoDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Zamknij"), this);
    GroupBox1 = new QGroupBox(ramka, this);
    Label4 = new QLabel(GroupBox1);
    Label4->setTextFormat(Qt::PlainText);
    Button3 = new QPushButton(QStringLiteral("..."), GroupBox1);
    QFont f = Button3->font();
    f.setPixelSize(16);
    Button3->setFont(f);
    Button3->setFixedWidth(32);
    Postep = new QLabel(this);
    Postep->setTextFormat(Qt::PlainText);

    auto* wiersz = new QHBoxLayout(GroupBox1);
    wiersz->addWidget(Label4, 1);
    wiersz->addWidget(Button3);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(GroupBox1);
    uklad->addWidget(Postep);
    uklad->addLayout(przyciski);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    ui::connectGuarded(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TOkno_narzedzia::Button1Click() {
    // Override cursors form a stack, so the one pushed here is popped on both ways out; after an
    // exception the window stays open with the last progress line still shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Wynik_runu w;
    try {
        w = Wykonaj();
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    Postep->clear();
    if (w != Wynik_runu::Przerwany) close();
}

void TOkno_narzedzia::Button2Click() { close(); }

void TOkno_narzedzia::Button3Click() {
    if (!Okno_4) Okno_4 = new TOkno_4;
    // Label and Dane change together, so the next run uses the folder shown.
    Okno_4->Otworz(Label4->text(), Domyslny_folder_archiwum(), [this](const QString& folder) {
        Label4->setText(folder);
        Dane.Folder_archiwum = Label4->text();
    });
}

bool TOkno_narzedzia::Przywroc_program(const QString& wiadomosc) {
    if (wiadomosc != kTylkoTy_2) return false;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    return true;
}

void TOkno_narzedzia::Pokaz_postep(const QString& linia) {
    Postep->setText(linia.trimmed());
    // The event loop stands still during Wykonaj, so the label is repainted here; clicks and keys
    // wait, or a second press of Button1 would start a run inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TOkno_narzedzia::showEvent(QShowEvent* e) {
    // Centred on the screen's free area the first time, never at its corner over another
    // program's menu bar.
    if (!wysrodkowane_) {
        // Later shows keep the place the user gave the window. In a free area 1920 wide from 0, a
        // frame 329 wide starts at 795.
        wysrodkowane_ = true;
        if (const QScreen* s = screen()) {
            const QRect wolne = s->availableGeometry();
            QRect r = frameGeometry();
            r.moveCenter(wolne.center());
            move(r.topLeft());
        }
    }
    QWidget::showEvent(e);
}

void TOkno_narzedzia::closeEvent(QCloseEvent* e) {
    // A chooser left visible could keep the event loop running; it is only hidden, as
    // Uruchom_narzedzie deletes it.
    if (Okno_4) Okno_4->hide();  // the program ends with its main window
    QWidget::closeEvent(e);
}
