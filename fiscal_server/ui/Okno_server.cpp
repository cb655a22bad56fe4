/*
 * Takes print requests over TCP, queues them and runs them one at a time from the window's event
 * loop. odbior_ hands a request to Obsluz_zadanie, which answers it at once or puts it in
 * kolejka_; Nastepne_zadanie takes the front job, runs it through a TWydruki and gives a receipt's
 * outcome to stan_, from which questions about documents are answered. Jobs are queued only after
 * z_baza_ is set, that is with the database attached and the printer's port read. wyniki_,
 * utracone_ and the timer ponawianie_ carry unfinished database work from one job to the next.
 */
#include "fiscal_server/ui/Okno_server.h"

#include "core/Bledy_bazy.h"
#include "fiscal_server/Wydruki.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <set>

TServ* Serv = nullptr;

// Overwrites only the values the file gives properly: a missing key, text that is not a number or
// a negative number leaves what u already holds. Zero is taken as given, so limit_kolejki=0 makes
// Obsluz_zadanie refuse every job it would otherwise queue.
void Czytaj_ustawienia_bonkas(const QString& plik, Ustawienia_bonkas& u) {
    QSettings ini(plik, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Bonkas"));
    const auto czytaj = [&](const char* klucz, int& wartosc) {
        bool ok = false;
        const int w = ini.value(QLatin1String(klucz)).toInt(&ok);
        if (ok && w >= 0) wartosc = w;
    };
    czytaj("limit_ciszy_ms", u.limit_ciszy_ms);
    czytaj("limit_polaczenia_ms", u.limit_polaczenia_ms);
    czytaj("limit_bezczynnosci_ms", u.limit_bezczynnosci_ms);
    czytaj("limit_polaczen", u.limit_polaczen);
    czytaj("limit_na_adres", u.limit_na_adres);
    czytaj("limit_kolejki", u.limit_kolejki);
    czytaj("czekanie_na_blokade_ms", u.czekanie_na_blokade_ms);
    czytaj("ponawianie_znacznikow_ms", u.ponawianie_znacznikow_ms);
    czytaj("odswiezanie_znacznika_ms", u.odswiezanie_znacznika_ms);
    czytaj("powtorka_raportu_ms", u.powtorka_raportu_ms);
    czytaj("ponawianie_polaczenia_ms", u.ponawianie_polaczenia_ms);
}

// One flag for the whole program; jobs get its address through Ustaw_koniec. Once it is set,
// Nastepne_zadanie takes no further job and Polacz_teraz makes no further try to connect.
std::atomic<bool>& Koniec_pracy() {
    static std::atomic<bool> koniec{false};
    return koniec;
}

namespace {
// Set and cleared together with zajety_ in Nastepne_zadanie, so that code without a TServ at hand
// can ask whether a job runs.
std::atomic<bool> g_trwa_zadanie{false};
const QString Bez_bazy = QStringLiteral(
    "Serwer drukarki fiskalnej nie ma połączenia z bazą danych: zadanie odrzucone, nic nie zostało wydrukowane.");
}  // namespace

bool Trwa_zadanie() { return g_trwa_zadanie.load(); }

// The request as the log shows it: a document by its number.
QString TServ::Opis_zadania(const Zadanie& z) {
    switch (z.rodzaj) {
    case Zadanie::Rodzaj::Paragon:
        // Nr reads the number from the database, so before z_baza_ is set the key stands in for
        // it.
        return QStringLiteral("paragon dokumentu %1")
            .arg(z_baza_ ? Wydruki().Nr(z.klucz) : QStringLiteral("(klucz %1)").arg(z.klucz));
    case Zadanie::Rodzaj::Raport_dobowy: return QStringLiteral("raport dobowy");
    case Zadanie::Rodzaj::Raport_okresowy:
        return QStringLiteral("raport okresowy %1 od %2 do %3")
            .arg(z.flaga ? QStringLiteral("(podsumowanie)") : QStringLiteral("(pełny)"), QString::fromLatin1(z.data_od),
                 QString::fromLatin1(z.data_do));
    case Zadanie::Rodzaj::Stan:
    case Zadanie::Rodzaj::Bledne: break;
    }
    return {};
}

// Only builds and connects the parts; listening and attaching are left to Uruchom. IBTransaction1
// with Query1 serves the statements, while IBTransaction2 with Query2 holds the row of a printing
// mark, so a commit or rollback of the first does not let that row go.
TServ::TServ(const Ustawienia_bonkas& ustawienia, QWidget* parent)
    : QWidget(parent),
      IBTransaction1(IBDatabase1),
      Query1(IBDatabase1, IBTransaction1),
      IBTransaction2(IBDatabase1),
      Query2(IBDatabase1, IBTransaction2),
      ustawienia_(ustawienia),
      odbior_(
          ServerSocket1,
          {ustawienia.limit_ciszy_ms, ustawienia.limit_polaczenia_ms, ustawienia.limit_bezczynnosci_ms,
           ustawienia.limit_dlugosci, ustawienia.limit_polaczen, ustawienia.limit_na_adres},
          [this](const QHostAddress& a) { return Dozwolony(a); },
          [this](const QHostAddress& a) { return Klient_znany(a, znani_); }) {
    znani_.lista = ustawienia_.klienci;
    // During a job: the workstations as last read, no database.
    odbior_.Ustaw_przyjmowanie([this] {
        // The returned check keeps its own copy of znani_, so it goes on with that list whatever
        // Odswiez_znanych later does to the member.
        return Odbior_zadan::Dozwolony([znani = znani_](const QHostAddress& a) { return Klient_dozwolony(a, znani); });
    });
    odbior_.Ustaw_obsluge([this](const QHostAddress& k, const QByteArray& t) { return Obsluz_zadanie(k, t); });
    odbior_.Ustaw_odpowiedz_o_stan([this](int klucz, bool czeka) { return Odpowiedz_o_stan(klucz, czeka); });
    Zrodlo_stanowisk = [this] {
        // Without a connection this gives an empty list instead of an error, so Odswiez_znanych
        // can run at any time.
        return IBDatabase1.isAttached() ? Stanowiska_bazy(IBDatabase1) : QList<QHostAddress>();
    };
    setWindowTitle(QStringLiteral("Bonkas – serwer drukarki fiskalnej"));
    // Started beside the login panel: it never takes the keyboard from it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // As wide as its title needs, so that the title bar shows it whole.
    const int szerokosc = std::max(249, ui::titleWidth(this));
    setFixedSize(szerokosc, 196);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(16, 16, szerokosc - 40, 137);
    // Beyond this count the oldest lines leave the window; Dopisz has written them to standard
    // error as well.
    Memo1->setMaximumBlockCount(ustawienia_.linie_dziennika);
    // Closing from the window itself: a desktop without a tray or title bar leaves no other way.
    Zamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
    Zamknij->setToolTip(
        QStringLiteral("Zamyka serwer: paragony i raporty przestaną być drukowane na drukarce "
                       "fiskalnej."));
    Zamknij->setGeometry(szerokosc - 99, 161, 75, 25);
    connect(Zamknij, &QPushButton::clicked, this, &QWidget::close);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());

    // The icon is made only where the desktop has a tray, which is why Powiadom and changeEvent
    // test TrayIcon1 before using it.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon1 = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
        TrayIcon1->setToolTip(QStringLiteral("Bonkas"));
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r != QSystemTrayIcon::DoubleClick) return;
            showNormal();
            raise();
            activateWindow();
        });
        auto* menu = new QMenu(this);
        menu->addAction(QStringLiteral("&Pokaż"), this, [this] {
            showNormal();
            raise();
            activateWindow();
        });
        menu->addAction(QStringLiteral("&Zamknij"), this, &QWidget::close);
        TrayIcon1->setContextMenu(menu);
        TrayIcon1->show();
    }
    connect(&odbior_, &Odbior_zadan::Wpis_dziennika, this, &TServ::Dopisz);
    connect(&odbior_, &Odbior_zadan::Odrzucone, this, &TServ::Zadanie_zakonczone);
    ponawianie_ = new QTimer(this);
    ponawianie_->setInterval(ustawienia_.ponawianie_znacznikow_ms);
    connect(ponawianie_, &QTimer::timeout, this, &TServ::Ponow_znaczniki);
    dolaczanie_ = new QTimer(this);
    // At least 100 ms: an interval of 0 would fire on every pass of the event loop and try to
    // attach without a pause.
    dolaczanie_->setInterval(std::max(100, ustawienia_.ponawianie_polaczenia_ms));
    connect(dolaczanie_, &QTimer::timeout, this, &TServ::Polacz_teraz);
    wygasanie_ = new QTimer(this);
    wygasanie_->setSingleShot(true);
    // Qt's default coarse timer may fire some percent early, which would end a question before its
    // time has passed.
    wygasanie_->setTimerType(Qt::PreciseTimer);
    connect(wygasanie_, &QTimer::timeout, this, [this] {
        if (pytanie_) Zakoncz_pytanie(std::nullopt);
    });
}

// The socket closes first, so no new connection comes in during the teardown. Queries are closed
// before their transactions and both transactions end before the detach; whatever was not
// committed is rolled back. Database errors stop here, because an exception leaving a destructor
// would end the program.
TServ::~TServ() {
    ServerSocket1.close();
    try {
        Query2.close();
        if (IBTransaction2.isActive()) IBTransaction2.rollback();
        Query1.close();
        if (IBTransaction1.isActive()) IBTransaction1.rollback();
        if (IBDatabase1.isAttached()) IBDatabase1.detach();
    } catch (const db::Error&) {
    }
    // Cleared only when it points to this window, so that destroying one window does not drop the
    // pointer to another.
    if (Serv == this) Serv = nullptr;
}

// False means that the program cannot serve at all: the TCP port is taken, or the database is
// there but gives no usable printer port. A database that cannot be reached is no such failure:
// the result is true and dolaczanie_ keeps trying.
bool TServ::Uruchom() {
    // Listening before anything else: a workstation's connection is taken at once and its request
    // waits in the queue for the first job, instead of being turned away while the program starts.
    if (!ServerSocket1.listen(QHostAddress::Any, ustawienia_.port_tcp)) {
        msg::showMessage(QStringLiteral("Nie mogę nasłuchiwać na porcie TCP %1: %2")
                             .arg(ustawienia_.port_tcp)
                             .arg(ServerSocket1.errorString()),
                         msg::Kind::Error);
        return false;
    }
    stan_.Baza(false, Bez_bazy);
    if (!Polacz_z_baza()) {
        dolaczanie_->start();  // the database may come back: nothing is served until then
        return true;
    }
    if (Po_polaczeniu()) return true;
    ServerSocket1.close();
    return false;
}

// One try to connect; a failure is told once (the log, standard error with the server's own
// words, and a notice).
bool TServ::Polacz_z_baza() {
    try {
        IBDatabase1.attach(ustawienia_.baza);
        return true;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "Bonkas: %s\n", qPrintable(e.message()));
        // blad_polaczenia_ keeps the timer's later tries out of the log and the notices, and tells
        // Polacz_teraz that a success is worth a line.
        if (!blad_polaczenia_) {
            blad_polaczenia_ = true;
            // Why, in the user's words (a missing file, no rights to it or to the lock folder).
            const QString powod = Przyczyna_braku_polaczenia(ustawienia_.baza.database, e);
            // The interval in the text has the same floor as the timer: 2500 ms reads as 2.5 s,
            // and a setting of 40 ms as 0.1 s.
            Powiadom(QStringLiteral("Nie mogę połączyć się z bazą danych !!! Próbuję ponownie co %1 s; do tego czasu "
                                    "zadania wydruku są odrzucane.")
                         .arg(std::max(100, ustawienia_.ponawianie_polaczenia_ms) / 1000.0, 0, 'g', 3) +
                     (powod.isEmpty() ? QString() : QStringLiteral("\n") + powod));
        }
        return false;
    }
}

// Called by dolaczanie_ until one try succeeds. A refused port is final here too, but the event
// loop already runs, so the end is announced with Koniec_programu instead of a return value as in
// Uruchom.
void TServ::Polacz_teraz() {
    if (z_baza_) {
        dolaczanie_->stop();
        return;
    }
    if (Koniec_pracy() || !Polacz_z_baza()) return;
    // Stopped before Po_polaczeniu, so that the timer cannot come back here while that is still at
    // work and z_baza_ is not yet set.
    dolaczanie_->stop();
    if (blad_polaczenia_) Dopisz(QStringLiteral("Połączono z bazą danych."));
    if (!Po_polaczeniu()) {
        Dopisz(QStringLiteral("Bonkas kończy pracę: nie może drukować z takim ustawieniem portu."));
        ServerSocket1.close();
        emit Koniec_programu(1);
    }
}

// Connected: the port is read, and only then are requests served.
bool TServ::Po_polaczeniu() {
    // False only when the port cannot be used or read; z_baza_ then stays unset and requests go on
    // being refused. An error while the old marks are read is milder: the port is known, so
    // serving begins and ponawianie_ tries the marks again.
    Odswiez_znanych();
    try {
        Numer_portu_com = Port_drukarki(IBTransaction1, Query1);
    } catch (const msg::Odmowa& o) {
        o.pokaz();
        return false;
    } catch (const db::Error& e) {
        Dopisz(Komunikat_bledu_bazy(e));
        msg::showMessage(QStringLiteral("Nie mogę odczytać numeru portu drukarki fiskalnej z bazy danych."),
                         msg::Kind::Error);
        return false;
    }
    // Set only after Numer_portu_com holds a checked value, because Wydruki hands that number to
    // every job.
    z_baza_ = true;
    stan_.Baza(true);
    Dopisz(QStringLiteral("Port COM%1").arg(Numer_portu_com));
    Dopisz(QStringLiteral("Oczekiwanie..."));
    // What the last run left is told to the operator, never waited for.
    // What a crash or a close left: marks to write, and prints whose outcome the operator decides.
    try {
        TWydruki wydruki = Wydruki();
        // Tried before the list is read, so that marks which can be written now no longer appear
        // in it.
        if (!wydruki.Ponow_znaczniki()) ponawianie_->start();
        QStringList niepewne;
        for (const Znacznik_druku& z : wydruki.Znaczniki_druku()) {
            // 'W' means printed with marks waiting: the timer writes those. The other states need
            // the operator, who is told of them all in one notice.
            if (z.stan == 'W') continue;
            niepewne << z.numer;
            // Zakonczony and not Odmowa, since Odmowa is the answer for a receipt that was not
            // printed, and here nobody knows that.
            stan_.Wynik(z.klucz, {Odpowiedz_fisk::Zakonczony,
                                  QStringLiteral("Wydruk paragonu został przerwany przed uruchomieniem serwera albo "
                                                 "nie został potwierdzony: decyzja należy do operatora.")});
        }
        if (!niepewne.isEmpty())
            Powiadom(QStringLiteral("Dokumenty ze znacznikiem drukowania: %1. Wydruk ich paragonów został przerwany "
                                    "albo nie został potwierdzony: sprawdź je na drukarce fiskalnej. Do decyzji "
                                    "operatora nie zostaną wydrukowane ponownie.")
                         .arg(niepewne.join(QStringLiteral(", "))));
    } catch (const db::Error& e) {
        Blad_bazy(e);
        ponawianie_->start();
    }
    return true;
}

// Answers from stan_ alone, without the database, so that it can be given while a job is using the
// transactions.
QByteArray TServ::Odpowiedz_o_stan(int klucz, bool czeka) const {
    return Tekst_odpowiedzi_fisk(stan_.Odpowiedz(klucz, czeka));
}

// Rebuilds what stan_ knows of waiting documents from kolejka_ and wyniki_, so it has to follow
// each change that concerns a receipt. Reports are left out, which is why the repeated daily
// report can be queued without a call to it.
void TServ::Stan_kolejki() {
    std::vector<int> klucze;
    for (const Zadanie& z : kolejka_)
        if (z.rodzaj == Zadanie::Rodzaj::Paragon) klucze.push_back(z.klucz);
    stan_.Kolejka(klucze);
    std::set<int> czekajace;
    for (const auto& [klucz, wydrukowany] : wyniki_) czekajace.insert(klucz);
    stan_.Wyniki_czekaja(czekajace);
}

// A stranger may be a workstation that has just attached to the database: the workstations are
// read again, at most once a second however many strangers knock.
bool TServ::Dozwolony(const QHostAddress& adres) {
    if (Klient_dozwolony(adres, znani_)) return true;
    // With a read at 0 ms, a stranger at 400 ms is refused on the same list and one at 1000 ms
    // causes a new read. Before the first read the timer is not valid and nothing is held back.
    if (znani_czytani_.isValid() && znani_czytani_.elapsed() < 1000) return false;
    Odswiez_znanych();
    return Klient_dozwolony(adres, znani_);
}

void TServ::Odswiez_znanych() {
    // Started before the read, so that a failing read counts towards the one-second limit too and
    // a broken database is not asked again for each stranger.
    znani_czytani_.start();
    znani_.wlasne = Adresy_komputera();
    if (!Zrodlo_stanowisk) return;
    try {
        znani_.stanowiska = Zrodlo_stanowisk();
        blad_stanowisk_ = false;
    } catch (const db::Error& e) {
        // The last list read stays; the failure is logged once until a read succeeds again.
        if (!blad_stanowisk_)
            Dopisz(QStringLiteral("Nie mogę odczytać stanowisk połączonych z bazą danych: %1")
                       .arg(Komunikat_bledu_bazy(e)));
        blad_stanowisk_ = true;
    }
}

// A TWydruki is made anew for each use. What must outlive it, such as wyniki_, the transactions
// and the connection, belongs to the window and is passed by reference or pointer. Its Wynik lives
// in the object itself, so it has to be asked of the same one that ran the job.
TWydruki TServ::Wydruki() {
    TWydruki w(
        IBDatabase1, IBTransaction1, Query1, ustawienia_.biblioteka, Numer_portu_com,
        [this](const QString& linia) { Dopisz(linia); }, ustawienia_.czekanie_na_blokade_ms,
        [this](const QString& linia) { Powiadom(linia); }, ustawienia_.odswiezanie_znacznika_ms);
    w.Ustaw_wyniki(&wyniki_);
    w.Ustaw_polaczenie([this] { return Polacz_ponownie(); });
    w.Ustaw_trzymanie(IBTransaction2, Query2);
    w.Ustaw_drukowany([this](int klucz) { stan_.Drukowany(klucz); });
    w.Ustaw_koniec(&Koniec_pracy());
    return w;
}

// True when the database is attached again. After a failure utracone_ stays set, so the next job
// and each tick of ponawianie_ try once more, while the loss is logged only once.
bool TServ::Polacz_ponownie() {
    if (!utracone_) {
        utracone_ = true;
        Dopisz(QStringLiteral("Utracono połączenie z bazą danych: łączę ponownie."));
    }
    // Started before the attempt, because even after a quick return results or marks may be left
    // to write.
    if (!ponawianie_->isActive()) ponawianie_->start();
    try {
        // Both queries are closed and emptied before the new attach, so that neither goes on with
        // a statement of the lost connection. An error in doing so is ignored: the connection it
        // speaks of is already gone.
        Query1.close();
        Query1.setSql({});
        Query2.close();
        Query2.setSql({});
    } catch (const db::Error&) {
    }
    try {
        IBDatabase1.reattach();
    } catch (const db::Error&) {
        return false;
    }
    utracone_ = false;
    Dopisz(QStringLiteral("Połączenie z bazą danych zostało przywrócone."));
    return true;
}

// A lost connection is answered with an immediate try to attach, which writes its own log lines;
// other errors are only logged. The result is not needed here, since utracone_ remembers a
// failure.
void TServ::Blad_bazy(const db::Error& e) {
    if (e.connectionLost())
        Polacz_ponownie();
    else
        Dopisz(Komunikat_bledu_bazy(e));
}

// The window's log, and standard error with the time, which outlives the window.
void TServ::Dopisz(const QString& linia) {
    Memo1->appendPlainText(linia);
    std::fprintf(stderr, "Bonkas %s %s\n",
                 qPrintable(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))),
                 linia.toUtf8().constData());
    // Flushed line by line, so that the last lines are not left in a buffer when the process ends
    // abruptly.
    std::fflush(stderr);
}

void TServ::Powiadom(const QString& tekst) {
    Dopisz(tekst);
    if (TrayIcon1) TrayIcon1->showMessage(QStringLiteral("Bonkas"), tekst, QSystemTrayIcon::Warning);
    // One notice; a later warning joins it. Shown without a modal loop, it stops nothing.
    if (!powiadomienie_) {
        powiadomienie_ = new QMessageBox(QMessageBox::Warning, QStringLiteral("Bonkas"), QString(), QMessageBox::Ok,
                                         this, Qt::Dialog);
        powiadomienie_->setModal(false);
        powiadomienie_->setWindowModality(Qt::NonModal);
        powiadomienie_->setAttribute(Qt::WA_DeleteOnClose);
        powiadomienie_->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    QString pelny = powiadomienie_->text();
    if (!pelny.isEmpty()) pelny += QStringLiteral("\n\n");
    pelny += tekst;
    // The newest text is kept: 3900 characters, a blank line and a warning of 300 make 4202, so
    // the first 202 go.
    if (pelny.size() > 4000) pelny = pelny.right(4000);
    powiadomienie_->setText(pelny);
    powiadomienie_->show();
}

QStringList TServ::Linie_dziennika() const { return Memo1->toPlainText().split('\n'); }

// The returned bytes are the answer to the workstation. Przyjete says only that the request was
// taken, not that anything was printed; how a receipt ended is learned later by asking about the
// document.
QByteArray TServ::Obsluz_zadanie(const QHostAddress& klient, const QByteArray& tekst) {
    // For requests that end here. A queued job sends Zadanie_zakonczone at the end of
    // Nastepne_zadanie instead, so the acceptance at the bottom does not use this helper.
    const auto Odpowiedz = [this](Odpowiedz_fisk::Kod kod, const QString& powod) {
        emit Zadanie_zakonczone();
        return Tekst_odpowiedzi_fisk({kod, powod});
    };
    // A refusal of a receipt is also what the document's question is answered with.
    const auto Odmowa = [&](const Zadanie& z, const QString& powod) {
        if (z.rodzaj == Zadanie::Rodzaj::Paragon) stan_.Wynik(z.klucz, {Odpowiedz_fisk::Odmowa, powod});
        return Odpowiedz(Odpowiedz_fisk::Odrzucone, powod);
    };
    // Checked again on the list as it is now, which may differ from the one the connection was let
    // in on.
    if (!Klient_dozwolony(klient, znani_)) {
        const QString tekst = QStringLiteral("Odrzucono zadanie z adresu %1.").arg(Adres_klienta(klient));
        Dopisz(tekst);
        return Odpowiedz(Odpowiedz_fisk::Odrzucone, tekst);
    }
    const Zadanie zadanie = Rozpoznaj_zadanie(tekst);
    // Before any logging and before the check of z_baza_: a question prints nothing, so it is
    // answered without the database too.
    if (zadanie.rodzaj == Zadanie::Rodzaj::Stan) return Odpowiedz_o_stan(zadanie.klucz, false);
    if (zadanie.rodzaj == Zadanie::Rodzaj::Bledne) {
        Dopisz(Tekst_do_dziennika(tekst));
        Dopisz(QStringLiteral("Nieprawidłowe zadanie: odrzucone."));
        return Odpowiedz(Odpowiedz_fisk::Odrzucone, QStringLiteral("Nieprawidłowe zadanie: odrzucone."));
    }
    Dopisz(QStringLiteral("Przyjęto z adresu %1: %2").arg(Adres_klienta(klient), Opis_zadania(zadanie)));
    // Never served with a port not read from the database.
    if (!z_baza_) {
        Dopisz(Bez_bazy);
        return Odmowa(zadanie, Bez_bazy);
    }
    // Plain byte order is date order here, because Rozpoznaj_zadanie lets through only yyyy-MM-dd:
    // 2024-09-30 sorts before 2024-10-01.
    if (zadanie.rodzaj == Zadanie::Rodzaj::Raport_okresowy && zadanie.data_od > zadanie.data_do) {
        const QString tekst =
            QStringLiteral("Raport okresowy nie został wydrukowany: data początkowa jest późniejsza niż końcowa.");
        Dopisz(tekst);
        return Odmowa(zadanie, tekst);
    }
    // Daily reports one at a time; another soon after one asks the operator here.
    if (zadanie.rodzaj == Zadanie::Rodzaj::Raport_dobowy) {
        // Answered as taken although nothing is added: the report already queued or printing
        // serves this request as well.
        if (Raport_dobowy_czeka()) {
            const QString tekst = QStringLiteral("Raport dobowy już czeka na wydruk: powtórzone zadanie pominięte.");
            Powiadom(tekst);
            return Odpowiedz(Odpowiedz_fisk::Przyjete, tekst);
        }
        // An open question about the last report also catches the request, even when the time
        // since that report has just run out.
        const bool pytane = std::any_of(pytania_.begin(), pytania_.end(),
                                        [w = Wydruk_raportu_dobowego()](const Pytanie& p) { return p.wydruk == w; });
        if (pytane || (raport_dobowy_.isValid() && raport_dobowy_.elapsed() < ustawienia_.powtorka_raportu_ms)) {
            Zapytaj_o_raport_dobowy();  // or joins the question already asked
            return Odpowiedz(Odpowiedz_fisk::Przyjete,
                             QStringLiteral("Raport dobowy był niedawno drukowany: o powtórnym wydruku decyduje "
                                            "operator serwera drukarki fiskalnej."));
        }
    }
    // The job in progress has already left kolejka_ and does not count: with a limit of 5, five
    // more may wait beside it.
    if (int(kolejka_.size()) >= ustawienia_.limit_kolejki) {
        const QString tekst =
            QStringLiteral("Zbyt wiele zadań w kolejce: zadanie z adresu %1 odrzucone.").arg(Adres_klienta(klient));
        Dopisz(tekst);
        return Odmowa(zadanie, tekst);
    }
    Tekst_zadania = tekst;
    kolejka_.push_back(zadanie);
    Stan_kolejki();
    // Started from the event loop, so that this call returns its answer before the job begins.
    QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
    return Tekst_odpowiedzi_fisk({Odpowiedz_fisk::Przyjete, QStringLiteral("Zadanie przyjęte do kolejki.")});
}

// biezace_ has to be looked at too, because a job is taken off kolejka_ before it prints.
bool TServ::Raport_dobowy_czeka() const {
    if (biezace_ && biezace_->rodzaj == Zadanie::Rodzaj::Raport_dobowy) return true;
    return std::any_of(kolejka_.begin(), kolejka_.end(),
                       [](const Zadanie& z) { return z.rodzaj == Zadanie::Rodzaj::Raport_dobowy; });
}

// Names one printed report by its time with milliseconds, so that requests about the same report
// meet in one question and a later report gets its own.
QString TServ::Wydruk_raportu_dobowego() const {
    return QStringLiteral("raport dobowy %1").arg(raport_dobowy_o_.toString(Qt::ISODateWithMs));
}

// The question is about the report printed at its time: once the window after it has passed, the
// question goes and a later request prints without it.
void TServ::Zapytaj_o_raport_dobowy() {
    // Copied, because another report may be printed while the question waits, and the callback
    // below must know which one it was about.
    const QDateTime o = raport_dobowy_o_;
    const QString tekst = QStringLiteral("Raport dobowy został wydrukowany o %1. Czy wydrukować go ponownie ?")
                              .arg(o.toString(QStringLiteral("hh:mm:ss")));
    // The question lives only for the rest of the window: with 60000 ms set and a request 40 s
    // after the report, the operator has 20 s to answer.
    const qint64 zostalo = std::max<qint64>(0, ustawienia_.powtorka_raportu_ms - raport_dobowy_.elapsed());
    Zapytaj_o_wydruk(
        Wydruk_raportu_dobowego(), tekst, zostalo,
        [this](bool tak, int zadan) {
            const QString zlecen = zadan > 1 ? QStringLiteral(" (zleceń: %1)").arg(zadan) : QString();
            if (!tak) {
                Dopisz(QStringLiteral("Powtórny raport dobowy nie został wydrukowany%1.").arg(zlecen));
                return;
            }
            if (zadan > 1) Dopisz(QStringLiteral("Powtórny raport dobowy zostanie wydrukowany raz%1.").arg(zlecen));
            // Put straight into the queue: sent through Obsluz_zadanie it would only raise the
            // same question again. However many requests joined, one report is printed.
            Zadanie z;
            z.rodzaj = Zadanie::Rodzaj::Raport_dobowy;
            kolejka_.push_back(z);
            QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
        },
        [this, o](int) {
            // Ends the window so that the next request prints unasked, but only if no newer report
            // has opened its own window meanwhile.
            if (raport_dobowy_o_ == o) raport_dobowy_.invalidate();
            Powiadom(
                QStringLiteral("Pytanie o powtórny raport dobowy pozostało bez odpowiedzi: raport nie został "
                               "wydrukowany ponownie. Następne zlecenie raportu dobowego zostanie wydrukowane."));
        });
}

// wydruk identifies the print that is asked about. A request for a print already in question only
// raises its count and does not extend its time. When the question ends, one of the two callbacks
// gets the number of requests: odpowiedz with the operator's choice, or bez_odpowiedzi.
void TServ::Zapytaj_o_wydruk(const QString& wydruk, const QString& tekst, qint64 wazne_ms,
                             std::function<void(bool, int)> odpowiedz, std::function<void(int)> bez_odpowiedzi) {
    for (Pytanie& p : pytania_) {
        if (p.wydruk != wydruk) continue;
        ++p.zadan;
        Dopisz(QStringLiteral("Zlecenie dołączone do pytania o powtórny wydruk, które czeka na odpowiedź (zleceń: %1).")
                   .arg(p.zadan));
        // Only the front question can have a box on the screen, so only its text is updated.
        if (pytanie_ && &p == &pytania_.front()) {
            pytanie_->setText(p.tekst + QStringLiteral("\n\nZleceń czekających na tę odpowiedź: %1.").arg(p.zadan));
            pytanie_->raise();
        }
        return;
    }
    Dopisz(tekst);
    pytania_.push_back({wydruk, tekst, QDeadlineTimer(wazne_ms, Qt::PreciseTimer), 1, std::move(odpowiedz),
                        std::move(bez_odpowiedzi)});
    Pokaz_pytanie();
}

// Asked without a modal loop: jobs go on while the question waits.
void TServ::Pokaz_pytanie() {
    // One box at a time; Zakoncz_pytanie calls here again for the next question in line.
    if (pytanie_) return;
    // Questions whose time passed while they waited go unasked.
    while (!pytania_.empty() && pytania_.front().wazne.hasExpired()) Zakoncz_pytanie(std::nullopt);
    if (pytania_.empty()) return;
    const Pytanie& p = pytania_.front();
    auto* pytanie = new QMessageBox(QMessageBox::Question, QStringLiteral("Bonkas"), p.tekst,
                                    QMessageBox::Yes | QMessageBox::No, this, Qt::Dialog);
    pytanie->setDefaultButton(QMessageBox::No);
    pytanie->setWindowModality(Qt::NonModal);
    pytanie->setAttribute(Qt::WA_DeleteOnClose);
    pytanie->setAttribute(Qt::WA_ShowWithoutActivating);
    pytanie_ = pytanie;
    connect(pytanie, &QMessageBox::finished, this, [this, pytanie](int) {
        // When the time runs out, Zakoncz_pytanie clears pytanie_ and then closes the box itself.
        // The signal this causes stops here; otherwise it would end the question that follows.
        if (pytanie_ != pytanie) return;
        // Anything but a click on Yes counts as no, so closing the box prints nothing.
        Zakoncz_pytanie(pytanie->clickedButton() == pytanie->button(QMessageBox::Yes));
    });
    // QTimer takes an int, so a longer remainder is cut to 2147483647 ms, close to 25 days.
    wygasanie_->start(int(std::min<qint64>(p.wazne.remainingTime(), std::numeric_limits<int>::max())));
    pytanie->show();
}

// Ends the first question with the operator's answer, or without one; the next question follows.
void TServ::Zakoncz_pytanie(std::optional<bool> tak) {
    if (pytania_.empty()) return;
    // Taken out of the list before its callback runs, so that the callback may ask a new question
    // or look through pytania_ without meeting this one.
    Pytanie p = std::move(pytania_.front());
    pytania_.pop_front();
    wygasanie_->stop();
    if (QMessageBox* pytanie = pytanie_) {
        // Cleared before close(), because closing emits finished, whose handler compares the box
        // with pytanie_. A box that reported the answer itself is already hidden and is not closed
        // again.
        pytanie_ = nullptr;
        if (pytanie->isVisible()) pytanie->close();
    }
    if (tak)
        p.odpowiedz(*tak, p.zadan);
    else
        p.bez_odpowiedzi(p.zadan);
    QTimer::singleShot(0, this, &TServ::Pokaz_pytanie);
}

// One job at a time; also while a question of this window waits for its answer.
void TServ::Nastepne_zadanie() {
    // Several calls may be pending, one for each queued request; the surplus ones return here.
    // zajety_ also stops a call that arrives through an event loop run inside a job, which would
    // otherwise start a second job on the same transaction.
    if (zajety_ || kolejka_.empty() || Koniec_pracy()) return;
    zajety_ = true;
    g_trwa_zadanie = true;
    odbior_.Praca(true);
    const Zadanie zadanie = kolejka_.front();
    kolejka_.pop_front();
    // Named as current before Stan_kolejki drops it from the waiting ones, so that the document
    // does not vanish from stan_ in between.
    if (zadanie.rodzaj == Zadanie::Rodzaj::Paragon) stan_.Biezacy(zadanie.klucz);
    Stan_kolejki();
    biezace_ = zadanie;
    // Nothing here waits for a click: the next request must not wait for one.
    try {
        if (utracone_) Polacz_ponownie();
        // What an earlier job knows lands before a new print of the same document can begin.
        if (!wyniki_.empty()) Wydruki().Zapisz_wyniki();
        TWydruki wydruki = Wydruki();
        // Only a report the printer took opens the window of the repeat question.
        if (wydruki.Wykonaj_zadanie(zadanie) && zadanie.rodzaj == Zadanie::Rodzaj::Raport_dobowy) {
            // The timer measures the window of the repeat question, and the time beside it names
            // the report in that question; the two are set together.
            raport_dobowy_.start();
            raport_dobowy_o_ = QDateTime::currentDateTime();
        }
        if (zadanie.rodzaj == Zadanie::Rodzaj::Paragon) {
            // Read from the same object that ran the job. A receipt known not to be printed
            // becomes Odmowa; a printed one and one with an uncertain outcome both become
            // Zakonczony, and opis tells them apart.
            const Wynik_paragonu& w = wydruki.Wynik();
            stan_.Wynik(zadanie.klucz, {w.rodzaj == Wynik_paragonu::Niewydrukowany ? Odpowiedz_fisk::Odmowa
                                                                                   : Odpowiedz_fisk::Zakonczony,
                                        w.opis});
        }
    } catch (const msg::SilentAbort&) {
    } catch (const msg::Odmowa& o) {
        Powiadom(o.tekst());
    } catch (const db::Error& e) {
        Blad_bazy(e);
        const QString tekst = QStringLiteral("Zadanie nie zostało wykonane: błąd bazy danych (szczegóły w dzienniku).");
        Powiadom(tekst);
        if (zadanie.rodzaj == Zadanie::Rodzaj::Paragon) stan_.Wynik(zadanie.klucz, {Odpowiedz_fisk::Odmowa, tekst});
    } catch (const std::exception& e) {
        Dopisz(QString::fromUtf8(e.what()));
    }
    // Reached after a handled error as well as after success. If zajety_ stayed set, no later job
    // would ever start.
    biezace_.reset();
    stan_.Drukowany(0);
    stan_.Biezacy(0);
    Stan_kolejki();
    zajety_ = false;
    g_trwa_zadanie = false;
    odbior_.Praca(false);
    if (!ponawianie_->isActive()) ponawianie_->start();  // stops itself once nothing waits
    emit Zadanie_zakonczone();
    // Zakoncz was called while the job ran. The program ends now, and jobs still in the queue are
    // not printed.
    if (koniec_po_zadaniu_) {
        QApplication::exit(0);  // not quit(): that would ask the close question again
        return;
    }
    // Through the event loop rather than a direct loop, so that requests, timers and the window
    // get their turn between two jobs.
    if (!kolejka_.empty()) QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
}

// Marks of printed receipts that met a lock, tried again between jobs until they land.
void TServ::Ponow_znaczniki() {
    // Not during a job, which is using the same Query1 and IBTransaction1. When the connection
    // cannot be restored the timer simply runs on to its next tick.
    if (zajety_ || !z_baza_) return;
    if (utracone_ && !Polacz_ponownie()) return;
    try {
        TWydruki w = Wydruki();
        // Kept in a variable so that a result still unwritten does not keep the waiting marks
        // below from being tried.
        const bool wyniki = w.Zapisz_wyniki();
        Stan_kolejki();
        // The timer stops only when no mark waits, no result is left and the connection holds;
        // utracone_ is looked at last because the calls before it may have found the connection
        // gone.
        if (w.Ponow_znaczniki() && wyniki && !utracone_) ponawianie_->stop();
    } catch (const db::Error& e) {
        Blad_bazy(e);
    }
}

QString TServ::Pytanie_zamkniecia() {
    QString pytanie;
    if (zajety_) pytanie += QStringLiteral("Trwa wydruk. Program zakończy się po nim.\n");
    if (!kolejka_.empty())
        pytanie += QStringLiteral("Zadania czekające w kolejce (%1) nie zostaną wydrukowane.\n").arg(kolejka_.size());
    // While a job runs the marks are not read, because that would go through the transaction the
    // job is using. The text then says only that a print is in progress.
    if (!zajety_) {
        try {
            QStringList czekajace;
            if (z_baza_)
                for (const Znacznik_druku& z : Wydruki().Znaczniki_druku())
                    if (z.stan == 'W') czekajace << z.numer;
            if (!czekajace.isEmpty())
                pytanie += QStringLiteral(
                               "Paragony dokumentów %1 zostały wydrukowane, a ich oznaczenie w bazie danych "
                               "czeka; zostanie ponowione przy następnym uruchomieniu programu.\n")
                               .arg(czekajace.join(QStringLiteral(", ")));
        } catch (const db::Error& e) {
            Blad_bazy(e);
        }
    }
    return pytanie + QStringLiteral(
                         "Po zamknięciu programu paragony i raporty nie będą drukowane na drukarce "
                         "fiskalnej.\nCzy na pewno chcesz zamknąć program ?");
}

// Jobs go on while the question waits: its box's loop runs them as the main loop would.
void TServ::closeEvent(QCloseEvent* event) {
    // The question can stay open for a long time, so Zakoncz looks at zajety_ only after the
    // answer: a job may have begun or ended since the text was made.
    const bool tak = msg::askYesNo(QStringLiteral("Bonkas"), Pytanie_zamkniecia(), msg::Kind::Warning);
    if (!tak) {
        event->ignore();
        // Makes sure that waiting jobs are taken up after a refusal; when one is running or none
        // waits, the call returns at once.
        QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
        return;
    }
    event->accept();
    Zakoncz();
}

// With a job in progress only the flag is set, and Nastepne_zadanie leaves the program once the
// job is done, so that a receipt is not cut off halfway.
void TServ::Zakoncz() {
    if (zajety_)
        koniec_po_zadaniu_ = true;  // the job in progress ends first
    else
        QApplication::exit(0);  // not quit(): that would ask the close question again
}

// The window hides only when there is a tray icon to bring it back, and through the event loop,
// after the change of state has been handled.
void TServ::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimized, the program lives in the tray only.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayIcon1)
        QTimer::singleShot(0, this, &QWidget::hide);
}
