/*
 * Lets the operator pick a folder by list, by volume or by typing, and hands the resulting text to
 * a callback. Przejdz is the centre: it checks a folder, makes it folder_, rebuilds the list and
 * rewrites the path box, and the list, the volume box and the path box losing focus all go through
 * it. Otworz finds a place to start, stores the callback and shows the window; Button1Click hides
 * it and calls back. The path box and folder_ may differ, because a typed path that can't be
 * opened stays in the box while the list stays where it was.
 */
#include "core/ui/Okno_nr_4.h"

#include "platform/messages/Messages.h"
#include "platform/ui/Guarded.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>

TOkno_4* Okno_4 = nullptr;

namespace {
// List items keep their full path under this role, as their text is just an indented last name.
constexpr int kSciezka = Qt::UserRole;
}

TOkno_4::TOkno_4(QWidget* parent) : ui::Form(parent) {
    setWindowTitle(QStringLiteral("Wybierz folder"));
    // With CustomizeWindowHint the window gets just the hints named here: a title and a close
    // button, no minimise or maximise.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    resize(353, 356);
    Label1 = new QLabel(QStringLiteral("Foldery:"), this);
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setMinimumSize(313, 145);
    DriveComboBox1 = new QComboBox(this);
    Label2 = new QLabel(QStringLiteral("Dysk:"), this);
    Button1 = new QPushButton(QStringLiteral("&OK"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Label3 = new QLabel(QStringLiteral("Ścieżka:"), this);
    Edit1 = new QLineEdit(QStringLiteral("Edit1"), this);

    auto* g = new QGridLayout(this);
    g->addWidget(Label3, 0, 0, 1, 2);
    g->addWidget(Edit1, 1, 0, 1, 2);
    g->addWidget(Label2, 2, 0, 1, 2);
    g->addWidget(DriveComboBox1, 3, 0, 1, 2);
    g->addWidget(Label1, 4, 0, 1, 2);
    g->addWidget(DirectoryListBox1, 5, 0, 1, 2);
    g->addWidget(Button1, 6, 0);
    g->addWidget(Button2, 6, 1);
    // Tab starts at the folder list and reaches the path box last, although that box is at the
    // top.
    setTabOrder(DirectoryListBox1, DriveComboBox1);
    setTabOrder(DriveComboBox1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Edit1);

    Wypelnij_dyski();
    Edit1->installEventFilter(this);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    // Przejdz clears the list and so deletes the activated item; the path is copied out of it
    // first. A folder that can't be opened leaves the list as it is, without a message.
    ui::connectGuarded(DirectoryListBox1, &QListWidget::itemActivated, this,
                       [this](QListWidgetItem* item) { Przejdz(item->data(kSciezka).toString()); });
    // This signal comes from a user's pick, not from filling the box, and also when the same entry
    // is picked again, which leads back to that volume's root.
    ui::connectGuarded(DriveComboBox1, &QComboBox::activated, this, [this](int i) {
        const QString korzen = DriveComboBox1->itemData(i).toString();
        if (!Przejdz(korzen))
            msg::showMessage(QStringLiteral("Nie mogę odczytać dysku %1.").arg(korzen), msg::Kind::Error);
    });
}

// Root and home come first. A mounted volume is added if it is ready and not yet listed, so "/"
// does not appear twice.
void TOkno_4::Wypelnij_dyski() {
    DriveComboBox1->clear();
    QStringList korzenie{QStringLiteral("/"), QDir::homePath()};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !korzenie.contains(v.rootPath())) korzenie << v.rootPath();
    for (const QString& k : korzenie) DriveComboBox1->addItem(k, k);
}

// The checks come before any change, so on false the folder, the list and the path box are as they
// were.
bool TOkno_4::Przejdz(const QString& folder) {
    if (folder.isEmpty()) return false;
    const QFileInfo info(folder);
    // Listing a folder needs the read permission, and entering it the execute permission.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) return false;
    folder_ = QDir::cleanPath(info.absoluteFilePath());
    DirectoryListBox1->clear();
    // The levels from the root down, then the subfolders of the folder.
    QStringList poziomy;
    // Climbs from the folder to the root, putting each level in front: /srv/kopie gives "/",
    // "/srv", "/srv/kopie". The root test follows the prepend, so the root itself is included.
    for (QDir d(folder_);;) {
        poziomy.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp()) break;
    }
    // Two spaces a level: "/" has none, "srv" two, "kopie" four, and the subfolders of kopie,
    // added below, six.
    int wciecie = 0;
    for (const QString& p : poziomy) {
        // The root has an empty file name, so its path is shown instead.
        const QString nazwa = p == QLatin1String("/") ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(QString(wciecie * 2, QLatin1Char(' ')) + nazwa, DirectoryListBox1);
        item->setData(kSciezka, p);
        ++wciecie;
    }
    // Must run before the subfolders are added: at this point the last row is the opened folder
    // itself.
    DirectoryListBox1->setCurrentRow(DirectoryListBox1->count() - 1);
    const QDir d(folder_);
    for (const QString& s : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(QString(wciecie * 2, QLatin1Char(' ')) + s, DirectoryListBox1);
        item->setData(kSciezka, d.filePath(s));
    }
    Zmiana();
    return true;
}

void TOkno_4::Zmiana() { Edit1->setText(folder_); }

// The result is ignored on purpose of the flow: a folder not yet there keeps its typed text and
// can still be handed over by "&OK".
void TOkno_4::Zmiana_sciezki() { Przejdz(Edit1->text()); }

bool TOkno_4::Otworz(const QString& folder, const QString& zapasowy, std::function<void(const QString&)> odbiorca) {
    // Neither there yet (a fresh installation before its first backup): the nearest folder above
    // them that exists, so that the operator can browse or type from there.
    const auto najblizszy = [](const QString& f) {
        // A relative path is resolved against the working directory. If just /var exists,
        // /var/kopie/a climbs through /var/kopie to /var; the root ends the loop at the latest.
        QString d = QDir::cleanPath(QDir(f).absolutePath());
        while (!QFileInfo(d).isDir() && d != QDir::rootPath()) d = QFileInfo(d).absolutePath();
        return d;
    };
    // The attempts run in this order and stop at the first that opens.
    if (!Przejdz(folder) && !Przejdz(zapasowy) && !Przejdz(najblizszy(folder)) && !Przejdz(najblizszy(zapasowy))) {
        msg::showMessage(QStringLiteral("Nie mogę otworzyć folderu %1.").arg(zapasowy), msg::Kind::Error);
        return false;
    }
    // Przejdz has just written the folder it opened into the box; this puts the requested one
    // back, so an immediate "&OK" returns it even when the list stands elsewhere.
    Edit1->setText(folder);
    odbiorca_ = std::move(odbiorca);
    show();
    raise();
    activateWindow();
    return true;
}

// The window is hidden before the callback runs, so whatever the callback opens doesn't compete
// with it. The callback stays stored until the next successful Otworz replaces it.
void TOkno_4::Button1Click() {
    const QString tekst = Edit1->text();
    hide();
    if (odbiorca_) odbiorca_(tekst);
}

// Cancelling tells the caller nothing: the callback is not run.
void TOkno_4::Button2Click() { hide(); }

// Leaving the path box moves the list to the typed folder. The event still goes on to the base
// class, so the box handles its loss of focus as usual.
bool TOkno_4::eventFilter(QObject* o, QEvent* e) {
    if (o == Edit1 && e->type() == QEvent::FocusOut && isVisible()) Zmiana_sciezki();
    return ui::Form::eventFilter(o, e);
}
