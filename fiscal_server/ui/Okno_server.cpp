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
    : QWidget(parent), IBTransaction1(IBDatabase1), Query1(IBDatabase1, IBTransaction1), ustawienia_(ustawienia) {
    setWindowTitle(QStringLiteral("Serv"));
    setFixedSize(249, 196);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(16, 16, 209, 137);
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
    connect(&ServerSocket1, &QTcpServer::newConnection, this, &TServ::Nowe_polaczenie);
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
        IBTransaction1.ensureStarted();
        Query1.setSql(QStringLiteral("select * from SYSTEM"));
        Query1.open();
        bool liczba = false;
        int port = 0;
        if (Query1.fetchAll() > 0 && !Query1.isNull(QStringLiteral("PORT")))
            port = Query1.value(QStringLiteral("PORT")).toString().trimmed().toInt(&liczba);
        Query1.close();
        IBTransaction1.commit();
        // The library takes only the first digit: any other value would open another port.
        if (!liczba || port < 1 || port > 9) {
            msg::showMessage(QStringLiteral("Numer portu drukarki fiskalnej w ustawieniach musi być liczbą od 1 do 9."),
                            msg::Kind::Error);
            return false;
        }
        Numer_portu_com = port;
    } catch (const db::Error& e) {
        msg::showMessage(e.message(), msg::Kind::Error);
        return false;
    }
    Dopisz(QStringLiteral("Port COM%1").arg(Numer_portu_com));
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

void TServ::Dopisz(const QString& linia) { Memo1->appendPlainText(linia); }

QStringList TServ::Dziennik() const { return Memo1->toPlainText().split('\n'); }

// A request is whole when the client has closed its side; a silent or too long connection is
// dropped unread, so that "125" is never served as "12".
void TServ::Nowe_polaczenie() {
    while (QTcpSocket* s = ServerSocket1.nextPendingConnection()) {
        const QHostAddress klient = s->peerAddress();
        if (!Klient_dozwolony(klient, Sieci_komputera(), ustawienia_.klienci)) {
            Dopisz(QStringLiteral("Odrzucono połączenie z adresu %1.").arg(Adres_klienta(klient)));
            s->abort();
            s->deleteLater();
            continue;
        }
        if (czytane_ >= ustawienia_.limit_polaczen) {
            Dopisz(QStringLiteral("Zbyt wiele połączeń naraz: odrzucono połączenie z adresu %1.").arg(Adres_klienta(klient)));
            s->abort();
            s->deleteLater();
            continue;
        }
        ++czytane_;
        struct Stan {
            QByteArray tekst;
            bool koniec = false;
        };
        auto stan = std::make_shared<Stan>();
        auto* cisza = new QTimer(s);
        cisza->setSingleShot(true);
        cisza->setInterval(ustawienia_.limit_ciszy_ms);

        const auto zakoncz = [this, s, stan, cisza, klient](bool caly, const QString& powod) {
            if (stan->koniec) return;
            stan->koniec = true;
            --czytane_;
            cisza->stop();
            s->disconnect(this);
            s->abort();
            s->deleteLater();
            if (caly) {
                Obsluz_zadanie(klient, stan->tekst);
            } else {
                Dopisz(powod.arg(Adres_klienta(klient)));
                emit Zadanie_zakonczone();
            }
        };
        const auto czytaj = [this, s, stan, zakoncz]() -> bool {
            stan->tekst += s->readAll();
            if (stan->tekst.size() <= ustawienia_.limit_dlugosci) return true;
            zakoncz(false, QStringLiteral("Zbyt długie zadanie z adresu %1: odrzucone."));
            return false;
        };
        connect(s, &QTcpSocket::readyRead, this, [czytaj, cisza] {
            if (czytaj()) cisza->start();
        });
        const auto koniec_nadawania = [czytaj, zakoncz] {
            if (czytaj()) zakoncz(true, {});
        };
        connect(s, &QTcpSocket::readChannelFinished, this, koniec_nadawania);
        connect(s, &QTcpSocket::disconnected, this, koniec_nadawania);
        connect(cisza, &QTimer::timeout, this, [this, cisza, zakoncz] {
            // Time spent in a job is not the client's silence.
            if (zajety_ || (po_zadaniu_.isValid() && po_zadaniu_.elapsed() < ustawienia_.limit_ciszy_ms)) {
                cisza->start();
                return;
            }
            zakoncz(false, QStringLiteral("Niepełne zadanie z adresu %1 (połączenie nie zostało zamknięte): odrzucone."));
        });
        cisza->start();
    }
}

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
    Tekst_zadania = tekst;
    kolejka_.push_back(zadanie);
    QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
}

// One job at a time, never inside the loop of a question box of this window.
void TServ::Nastepne_zadanie() {
    if (zajety_ || pytania_ > 0 || kolejka_.empty()) return;
    zajety_ = true;
    const Zadanie zadanie = kolejka_.front();
    kolejka_.pop_front();
    try {
        Wykonaj(zadanie);
    } catch (const msg::SilentAbort&) {
    } catch (const msg::Odmowa& o) {
        o.pokaz();
    } catch (const db::Error& e) {
        try {
            Query1.close();
            if (IBTransaction1.isActive()) IBTransaction1.rollback();
        } catch (const db::Error&) {
        }
        Dopisz(e.message());
        msg::showMessage(e.message(), msg::Kind::Error);
    } catch (const std::exception& e) {
        Dopisz(QString::fromUtf8(e.what()));
    }
    zajety_ = false;
    po_zadaniu_.start();
    emit Zadanie_zakonczone();
    if (koniec_po_zadaniu_) {
        QApplication::exit(0);  // not quit(): that would ask the close question again
        return;
    }
    if (!kolejka_.empty()) QTimer::singleShot(0, this, &TServ::Nastepne_zadanie);
}

void TServ::Wykonaj(const Zadanie& zadanie) {
    TWydruki wydruki(IBDatabase1, IBTransaction1, Query1, ustawienia_.biblioteka, Numer_portu_com,
                     [this](const QString& linia) { Dopisz(linia); });
    switch (zadanie.rodzaj) {
    case Zadanie::Rodzaj::Raport_dobowy:
        wydruki.Wydrukuj_raport_dobowy();
        break;
    case Zadanie::Rodzaj::Raport_okresowy:
        wydruki.Wydrukuj_raport_okresowy(zadanie.data_od, zadanie.data_do, zadanie.flaga);
        break;
    case Zadanie::Rodzaj::Paragon:
        wydruki.Wydrukuj_paragon(zadanie.klucz);
        break;
    case Zadanie::Rodzaj::Bledne:
        break;
    }
}

void TServ::closeEvent(QCloseEvent* event) {
    ++pytania_;
    const bool tak = msg::askYesNo(QStringLiteral("Bonkas"), QStringLiteral("Czy na pewno chcesz zamknąć program ?"));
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
