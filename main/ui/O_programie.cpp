/*
 * Builds the about box: product name, version, contact details and an OK button. The two addresses
 * are clickable labels of the local class Odnosnik, which hands a click to a callback; the
 * callbacks open the mail program or the browser through QDesktopServices. O_progr is the shared
 * pointer by which the main window finds the dialog, and the destructor clears it.
 */
#include "main/ui/O_programie.h"

#include "core/Update.h"
#include "platform/ui/Guarded.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

TO_progr* O_progr = nullptr;

// The two constants serve both as the text shown and as the target opened, so the label and its
// link cannot differ.
const QString TO_progr::Adres_poczty = QStringLiteral("biuro@wiru.example");
const QString TO_progr::Adres_strony = QStringLiteral("https://wiru.example");

namespace {
// A size of 0 keeps the default font size; any positive value is taken in pixels, as with 64 for
// the product name.
QLabel* etykieta(const QString& tekst, QWidget* rodzic, int rozmiar = 0, bool gruba = false) {
    auto* l = new QLabel(tekst, rodzic);
    l->setAlignment(Qt::AlignCenter);
    QFont f = l->font();
    if (rozmiar > 0) f.setPixelSize(rozmiar);
    f.setBold(gruba);
    l->setFont(f);
    return l;
}

// A label that reacts to a click like a link.
class Odnosnik : public QLabel {
public:
    // The class declares no Q_OBJECT and so has no signal of its own; the click is delivered
    // through the stored function.
    Odnosnik(const QString& tekst, std::function<void()> klik, QWidget* rodzic)
        : QLabel(tekst, rodzic), klik_(std::move(klik)) {
        setAlignment(Qt::AlignCenter);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(QStringLiteral("color: #0645ad; text-decoration: underline;"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override {
        // Calling an empty std::function would throw, so a label without a callback ignores the
        // click.
        if (klik_) klik_();
    }

private:
    std::function<void()> klik_;
};
}  // namespace

TO_progr::TO_progr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TO_progr"));
    setWindowTitle(QStringLiteral("Wiru"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(353, 509);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(20, 30, 20, 20);
    uklad->addWidget(etykieta(QStringLiteral("Wiru"), this, 64, true));
    uklad->addWidget(etykieta(QStringLiteral("System obsługi hotelu"), this, 16));
    uklad->addSpacing(24);
    uklad->addWidget(etykieta(QStringLiteral("Wersja %1 z dnia 2005.12.18").arg(QLatin1String(Wersja_programu)), this));
    uklad->addStretch(1);
    uklad->addWidget(etykieta(QStringLiteral("Wiru sp. z o.o.,  tel. (00) 000 00 00"), this));
    uklad->addWidget(etykieta(QStringLiteral("e-mail:"), this));
    // The callback runs inside a Qt event handler, through which an exception must not pass, hence
    // the guarded call.
    Label10 = new Odnosnik(
        Adres_poczty, [this] { msg::guarded([this] { Label10Click(); }); }, this);
    uklad->addWidget(Label10);
    Panel1 = new Odnosnik(
        Adres_strony, [this] { msg::guarded([this] { Panel1Click(); }); }, this);
    uklad->addWidget(Panel1);
    uklad->addSpacing(16);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    uklad->addWidget(Button1, 0, Qt::AlignCenter);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
}

TO_progr::~TO_progr() {
    // The pointer is cleared only if it refers to this very object, so destroying a second
    // instance would not hide the shared one from the main window.
    if (O_progr == this) O_progr = nullptr;
}

void TO_progr::Button1Click() { close(); }
void TO_progr::Label10Click() { QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + Adres_poczty)); }
void TO_progr::Panel1Click() { QDesktopServices::openUrl(QUrl(Adres_strony)); }
