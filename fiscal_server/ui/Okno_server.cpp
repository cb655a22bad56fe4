#include "fiscal_server/ui/Okno_server.h"

#include "fiscal_server/Wydruki.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Odmowa.h"
#include "platform/messages/SilentAbort.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <memory>

TServ* Serv = nullptr;

TServ::TServ(const Ustawienia_bonkas& ustawienia, QWidget* parent)
    : QWidget(parent),
      IBTransaction1(IBDatabase1),
      Query1(IBDatabase1, IBTransaction1),
      ustawienia_(ustawienia),
      odbior_(ServerSocket1,
              {ustawienia.limit_ciszy_ms, ustawienia.limit_polaczenia_ms, ustawienia.limit_bezczynnosci_ms,
               ustawienia.limit_dlugosci, ustawienia.limit_polaczen, ustawienia.limit_na_adres},
              [this](const QHostAddress& a) { return Klient_dozwolony(a, Sieci_komputera(), ustawienia_.klienci); }) {
    setWindowTitle(QStringLiteral("Serv"));
    setFixedSize(249, 196);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(16, 16, 209, 137);
    Memo1->setMaximumBlockCount(ustawienia_.linie_dziennika);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        TrayIcon1 = new QSystemTrayIcon(style()->standardIcon(QStyle::SP_ComputerIcon), this);
        TrayIcon1->setToolTip(QStringLiteral("Bonkas"));
        connect(TrayIcon1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
            if (r != QSystemTrayIcon::DoubleClick) return;
            showNormal();
            raise();
            activateWindow();
        });
        TrayIcon1->show();
    }
    connect(&odbior_, &Odbior_zadan::Zadanie_odebrane, this, &TServ::Obsluz_zadanie);
    connect(&odbior_, &Odbior_zadan::Wpis_dziennika, this, &TServ::Dopisz);
    connect(&odbior_, &Odbior_zadan::Odrzucone, this, &TServ::Zadanie_zakonczone);
    ponawianie_ = new QTimer(this);
    ponawianie_->setInterval(ustawienia_.ponawianie_znacznikow_ms);
    connect(ponawianie_, &QTimer::timeout, this, &TServ::Ponow_znaczniki);
}

TServ::~TServ() {
    ServerSocket1.close();
    try {
        Query1.close();
        if (IBTransaction1.isActive()) IBTransaction1.rollback();
        if (IBDatabase1.isAttached()) IBDatabase1.detach();
    } catch (const db::Error&) {
    }
    if (Serv == this) Serv = nullptr;
}

bool TServ::Uruchom() {
    try {
        IBDatabase1.attach(ustawienia_.baza);
    } catch (const db::Error& e) {
        std::fprintf(stderr, "Bonkas: %s\n", qPrintable(e.message()));
        msg::showMessage(QStringLiteral("Nie mogę połączyć się z bazą danych !!!"), msg::Kind::Error);
        return false;
    }
    try {
        Numer_portu_com = Port_drukarki(IBTransaction1, Query1);
    } catch (const msg::Odmowa& o) {
        o.pokaz();
        return false;
    } catch (const db::Error& e) {
        msg::showMessage(e.message(), msg::Kind::Error);
        return false;
    }
    Dopisz(QStringLiteral("Port COM%1").arg(Numer_portu_com));
    // What a crash or a close left: marks to write, and prints whose outcome the operator decides.
    try {
        TWydruki wydruki = Wydruki();
        if (!wydruki.Ponow_znaczniki()) ponawianie_->start();
        QStringList niepewne;
        for (const Znacznik_druku& z : wydruki.Znaczniki_druku())
            if (z.stan != 'W') niepewne << QString::number(z.klucz);
        if (!niepewne.isEmpty()) {
            const QString tekst =
                QStringLiteral(
                    "Dokumenty ze znacznikiem drukowania: %1. Wydruk ich paragonów został przerwany albo "
                    "nie został potwierdzony: sprawdź je na drukarce fiskalnej. Do decyzji operatora "
                    "nie zostaną wydrukowane ponownie.")
                    .arg(niepewne.join(QStringLiteral(", ")));
            Dopisz(tekst);
            msg::showMessage(tekst, msg::Kind::Warning);
        }
    } catch (const db::Error& e) {
        msg::showMessage(e.message(), msg::Kind::Error);
        return false;
    }
    if (!ServerSocket1.listen(QHostAddress::Any, ustawienia_.port_tcp)) {
        msg::showMessage(QStringLiteral("Nie mogę nasłuchiwać na porcie TCP %1: %2")
                             .arg(ustawienia_.port_tcp)
                             .arg(ServerSocket1.errorString()),
                         msg::Kind::Error);
        return false;
    }
    Dopisz(QStringLiteral("Oczekiwanie..."));
    return true;
}

TWydruki TServ::Wydruki() {
    return TWydruki(
        IBDatabase1, IBTransaction1, Query1, ustawienia_.biblioteka, Numer_portu_com,
        [this](const QString& linia) { Dopisz(linia); }, ustawienia_.czekanie_na_blokade_ms);
}

void TServ::Dopisz(const QString& linia) { Memo1->appendPlainText(linia); }

QStringList TServ::Linie_dziennika() const { return Memo1->toPlainText().split('\n'); }

void TServ::Obsluz_zadanie(const QHostAddress& klient, const QByteArray& tekst) {
    if (!Klient_dozwolony(klient, Sieci_komputera(), ustawienia_.klienci)) {
        Dopisz(QStringLiteral("Odrzucono zadanie z adresu %1.").arg(Adres_klienta(klient)));
        emit Zadanie_zakonczone();
        return;
    }
    Dopisz(Tekst_do_dziennika(tekst));
    const Zadanie zadanie = Rozpoznaj_zadanie(tekst);
    if (zadanie.rodzaj == Zadanie::Rodzaj::Bledne) {
        Dopisz(QStringLiteral("Nieprawidłowe zadanie: odrzucone."));
        emit Zadanie_zakonczone();
        return;
    }
    if (int(kolejka_.size()) >= ustawienia_.limit_kolejki) {
        Dopisz(QStringLiteral("Zbyt wiele zadań w kolejce: zadanie z adresu %1 odrzucone.").arg(Adres_klienta(klient)));
        emit Zadanie_zakonczone();
        return;
    }
    Tekst_zadania = tekst;
    kolejka_.push_back(zadanie);
    QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
}

// One job at a time, never inside the loop of a question box of this window.
void TServ::Nastepne_zadanie() {
    if (zajety_ || pytania_ > 0 || kolejka_.empty()) return;
    zajety_ = true;
    odbior_.Praca(true);
    const Zadanie zadanie = kolejka_.front();
    kolejka_.pop_front();
    try {
        Wydruki().Wykonaj_zadanie(zadanie);
    } catch (const msg::SilentAbort&) {
    } catch (const msg::Odmowa& o) {
        o.pokaz();
    } catch (const db::Error& e) {
        Dopisz(e.message());
        msg::showMessage(e.message(), msg::Kind::Error);
    } catch (const std::exception& e) {
        Dopisz(QString::fromUtf8(e.what()));
    }
    zajety_ = false;
    odbior_.Praca(false);
    if (!ponawianie_->isActive()) ponawianie_->start();  // stops itself once nothing waits
    emit Zadanie_zakonczone();
    if (koniec_po_zadaniu_) {
        QApplication::exit(0);  // not quit(): that would ask the close question again
        return;
    }
    if (!kolejka_.empty()) QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
}

// Marks of printed receipts that met a lock, tried again between jobs until they land.
void TServ::Ponow_znaczniki() {
    if (zajety_ || pytania_ > 0) return;
    try {
        if (Wydruki().Ponow_znaczniki()) ponawianie_->stop();
    } catch (const db::Error& e) {
        Dopisz(e.message());
    }
}

QString TServ::Pytanie_zamkniecia() {
    QString pytanie;
    if (zajety_) pytanie += QStringLiteral("Trwa wydruk. Program zakończy się po nim.\n");
    if (!kolejka_.empty())
        pytanie += QStringLiteral("Zadania czekające w kolejce (%1) nie zostaną wydrukowane.\n").arg(kolejka_.size());
    if (!zajety_) {
        try {
            QStringList czekajace;
            for (const Znacznik_druku& z : Wydruki().Znaczniki_druku())
                if (z.stan == 'W') czekajace << QString::number(z.klucz);
            if (!czekajace.isEmpty())
                pytanie += QStringLiteral(
                               "Paragony dokumentów %1 zostały wydrukowane, a ich oznaczenie w bazie danych "
                               "czeka; zostanie ponowione przy następnym uruchomieniu programu.\n")
                               .arg(czekajace.join(QStringLiteral(", ")));
        } catch (const db::Error& e) {
            Dopisz(e.message());
        }
    }
    return pytanie + QStringLiteral("Czy na pewno chcesz zamknąć program ?");
}

void TServ::closeEvent(QCloseEvent* event) {
    ++pytania_;
    const bool tak = msg::askYesNo(QStringLiteral("Bonkas"), Pytanie_zamkniecia(), msg::Kind::Warning);
    --pytania_;
    if (!tak) {
        event->ignore();
        QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
        return;
    }
    event->accept();
    Zakoncz();
}

void TServ::Zakoncz() {
    if (zajety_)
        koniec_po_zadaniu_ = true;  // the job in progress ends first
    else
        QApplication::exit(0);  // not quit(): that would ask the close question again
}

void TServ::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimized, the program lives in the tray only.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && TrayIcon1)
        QTimer::singleShot(0, this, &QWidget::hide);
}
