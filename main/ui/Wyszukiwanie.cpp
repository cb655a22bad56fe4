/*
 * Finds text in whichever list has been lent to one shared, modeless dialog. Each list is kept
 * under a code; opening the dialog writes that code into the hidden Label4, and the search button
 * reads it back to pick the list and starts at row 0. Searching on reuses the text left in Edit1
 * and starts below the current row. Both ways end in Szukaj, which moves the list and then runs
 * its navigation handler.
 */
#include "main/ui/Wyszukiwanie.h"
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include "platform/messages/Messages.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/Guarded.h"

TWyszuk* Wyszuk = nullptr;

namespace {
const QString kNieZnaleziono = QStringLiteral("Nie znaleziono !!!");
}  // namespace

TWyszuk::TWyszuk(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Wyszukiwanie");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(274, 157);
    setModal(false);

    Label1 = new QLabel("Podaj dowolny ciąg znaków", this);
    QFont duzy = Label1->font();
    duzy.setPixelSize(16);
    Label1->setFont(duzy);
    Label1->setAlignment(Qt::AlignCenter);
    Label4 = new QLabel("Label4", this);
    Label4->setVisible(false);
    Edit1 = new QLineEdit(this);
    Button1 = new QPushButton("&Szukaj", this);
    Button1->setDefault(true);
    Button2 = new QPushButton("&Anuluj", this);

    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addWidget(Edit1);
    uklad->addLayout(przyciski);

    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// A code registered again replaces its entry. The entry holds a bare pointer to the list, so it
// must be withdrawn before that list is destroyed.
void TWyszuk::Zarejestruj(const QString& kod, const Lista_szukania& lista) { listy_[kod] = lista; }

void TWyszuk::Wyrejestruj(const QString& kod) { listy_.erase(kod); }

void TWyszuk::SzukajClick(const QString& kod) {
    const Kod_szukania* k = Znajdz_kod_szukania(kod);
    auto it = listy_.find(kod);
    if (!k || it == listy_.end() || !it->second.lista || it->second.lista->isEmpty()) return;
    Label4->setText(kod);
    setWindowTitle(k->tytul);
    Edit1->selectAll();
    Edit1->setFocus();
    show();
    raise();
    activateWindow();
}

void TWyszuk::Button1Click() {
    hide();
    const Kod_szukania* k = Znajdz_kod_szukania(Label4->text());
    auto it = listy_.find(Label4->text());
    // Looked up afresh, because the dialog is modeless and the list may have been withdrawn while
    // it was open.
    if (!k || it == listy_.end() || !it->second.lista) return;
    Szukaj(*k, it->second, 0);
}

void TWyszuk::Button2Click() { hide(); }

void TWyszuk::Szukaj2Click(const QString& kod) {
    const Kod_szukania* k = Znajdz_kod_szukania(kod);
    auto it = listy_.find(kod);
    if (!k || !k->dalej || it == listy_.end() || !it->second.lista || it->second.lista->isEmpty()) return;
    // Edit1 is shared by all lists, so its text counts only for the list that last opened the
    // dialog.
    if (Label4->text() != kod) {
        msg::showMessage(kNieZnaleziono);
        return;
    }
    Szukaj(*k, it->second, it->second.lista->currentRow() + 1);
}

void TWyszuk::Szukaj(const Kod_szukania& kod, Lista_szukania& lista, int od) {
    data::DataSet& q = *lista.lista;
    // Every row of the list takes part, also those not read yet; a long list is searched on the
    // server and only its candidates are compared here.
    const QByteArray szukany = Duze_litery(Edit1->text());
    // An empty text is settled here as not found, since contains() would accept it in every row.
    const int w =
        szukany.isEmpty()
            ? -1
            : q.find(
                  kod.kolumny, Edit1->text(),
                  [&](const std::vector<QVariant>& wartosci) { return Tekst_wartosci(wartosci).contains(szukany); },
                  od);
    // The list ends where a walk with first/next would: on the hit, or past the last row.
    if (w == 0)
        q.first();
    else if (w > 0)
        q.moveTo(w);
    else
        q.last();
    // By now the list has moved. A hit on row 0 went through first() because moveTo(0) would leave
    // BOF clear.
    if (w < 0) msg::showMessage(kNieZnaleziono);
    if (lista.przyciski) lista.przyciski();
}
