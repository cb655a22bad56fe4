#include "documents/Druk_paragon.h"

#include "core/Akcja.h"
#include "core/Dokumenty.h"
#include "core/Ustawienia.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <stdexcept>

#include <sys/socket.h>

QByteArray Tekst_zadania_fisk(int rodzaj, int klucz, const QString& data_od, const QString& data_do) {
    switch (rodzaj) {
    case 1:
    case 2: return klucz > 0 ? QByteArray::number(klucz) : QByteArray();
    case 11: return "d";
    case 12:
    case 13: return (rodzaj == 12 ? "p" : "k") + data_od.toLatin1() + 'x' + data_do.toLatin1();
    default: return {};
    }
}

int Pozycje_do_wydruku(db::Connection& baza, db::Transaction& transakcja, int id_dok) {
    db::Query q(baza, transakcja);
    transakcja.ensureStarted();
    q.setSql(QStringLiteral("select count(*) as N from L_POZDOK where ID_DOK = :ID_DOK and coalesce(F, '') = ''"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    q.fetchAll();
    const int n = int(q.asInt(QStringLiteral("N")));
    q.close();
    return n;
}

bool Dokument_wydrukowany(db::Connection& baza, db::Transaction& transakcja, int id_dok) {
    db::Query q(baza, transakcja);
    transakcja.ensureStarted();
    q.setSql(QStringLiteral("select DF from L_DOKUMENTY where ID_DOK = :ID_DOK"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    const bool oznaczony = q.fetchAll() > 0 && q.asString(QStringLiteral("DF")).trimmed() == QLatin1String("F");
    q.close();
    return oznaczony && Pozycje_do_wydruku(baza, transakcja, id_dok) == 0;
}

TKlient_fisk::TKlient_fisk(QObject* parent) : QObject(parent) {
    laczenie_ = new QTimer(this);
    laczenie_->setSingleShot(true);
    connect(laczenie_, &QTimer::timeout, this, [this] { Niepowodzenie(QStringLiteral("serwer nie odpowiada.")); });
}

TKlient_fisk::~TKlient_fisk() {
    if (ClientSocket1_) ClientSocket1_->disconnect(this);
}

bool TKlient_fisk::Polaczony() const {
    return ClientSocket1_ && ClientSocket1_->state() == QAbstractSocket::ConnectedState;
}

bool TKlient_fisk::Wyslij(const QString& host, const QByteArray& tekst) {
    if (host.trimmed().isEmpty() || tekst.isEmpty()) return false;
    if (int(kolejka_.size()) >= Limit_kolejki) {
        emit Blad(QStringLiteral("Zbyt wiele zadań czeka na wysłanie do drukarki fiskalnej: zadanie odrzucone.\n"
                                 "Dokument nie został wydrukowany na drukarce fiskalnej."),
                  tekst);
        return false;
    }
    kolejka_.push_back({host.trimmed(), tekst});
    if (!biezaca_) Nastepna();
    return true;
}

void TKlient_fisk::Nastepna() {
    if (biezaca_ || kolejka_.empty()) return;
    biezaca_ = kolejka_.front();
    kolejka_.pop_front();
    if (ClientSocket1_) {
        // The earlier connection is closed in order: what it sent still reaches the server.
        QTcpSocket* stary = ClientSocket1_;
        stary->disconnect(this);
        connect(stary, &QTcpSocket::disconnected, stary, &QObject::deleteLater);
        stary->disconnectFromHost();
        if (stary->state() == QAbstractSocket::UnconnectedState) stary->deleteLater();
    }
    ClientSocket1_ = new QTcpSocket(this);
    QTcpSocket* s = ClientSocket1_;
    connect(s, &QTcpSocket::connected, this, &TKlient_fisk::ClientSocket1Connect);
    connect(s, &QTcpSocket::bytesWritten, this, &TKlient_fisk::Wyslane);
    connect(s, &QAbstractSocket::errorOccurred, this, [this, s] {
        // Only a request not yet handed over is lost; the server may close a served connection.
        if (s == ClientSocket1_ && biezaca_) Niepowodzenie(s->errorString());
    });
    laczenie_->start(Limit_laczenia_ms);
    s->connectToHost(biezaca_->host, Port);
}

void TKlient_fisk::ClientSocket1Connect() {
    if (!biezaca_ || !ClientSocket1_) return;
    // Wyslane follows from bytesWritten once the text is out.
    if (ClientSocket1_->write(biezaca_->tekst) != biezaca_->tekst.size()) Niepowodzenie(ClientSocket1_->errorString());
}

// Once the whole text is out, the sending side ends: the request is whole for the server.
void TKlient_fisk::Wyslane() {
    if (!biezaca_ || !ClientSocket1_ || ClientSocket1_->state() != QAbstractSocket::ConnectedState ||
        ClientSocket1_->bytesToWrite() > 0)
        return;
    laczenie_->stop();
    ::shutdown(int(ClientSocket1_->socketDescriptor()), SHUT_WR);
    const QByteArray tekst = biezaca_->tekst;
    biezaca_.reset();
    emit Wyslano(tekst);
    Nastepna();
}

void TKlient_fisk::Niepowodzenie(const QString& powod) {
    laczenie_->stop();
    if (!biezaca_) return;
    const QByteArray tekst = biezaca_->tekst;
    biezaca_.reset();
    if (ClientSocket1_) {
        ClientSocket1_->disconnect(this);
        ClientSocket1_->abort();
        ClientSocket1_->deleteLater();
        ClientSocket1_ = nullptr;
    }
    emit Blad(QStringLiteral("Nie można wysłać zadania do serwera drukarki fiskalnej: %1\n"
                             "Dokument nie został wydrukowany na drukarce fiskalnej.")
                  .arg(powod),
              tekst);
    Nastepna();
}

TKlient_fisk& Klient_fisk() {
    static TKlient_fisk* klient = [] {
        auto* k = new TKlient_fisk(QCoreApplication::instance());  // ends with the program
        QObject::connect(k, &TKlient_fisk::Blad, k,
                         [](const QString& komunikat) { msg::showMessage(komunikat, msg::Kind::Warning); });
        return k;
    }();
    return *klient;
}

void Zadaj_raport_dobowy() {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = 11;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(11, 0));
}

void Zadaj_raport_okresowy(const QString& data_od, const QString& data_do, int flaga) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = flaga ? 13 : 12;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(Rodzaj_zadania_fisk, 0, data_od, data_do));
}

void Zadaj_paragon(int rodzaj, int id_dok) {
    if (Komputer_drukarki_fisk.trimmed().isEmpty()) return;
    Rodzaj_zadania_fisk = rodzaj;
    Klient_fisk().Wyslij(Komputer_drukarki_fisk, Tekst_zadania_fisk(rodzaj, id_dok));
}

// ------------------------------------------------------------------ the document's print state

QString Kwoty_zerowe_fisk(Stanowisko& st, int id_dok) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select ILOSC, WART_JB, UPUST_P from L_POZDOK where ID_DOK = :ID_DOK and "
                       "coalesce(F, '') = '' order by NR_POZ, ID_POZDOK"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    const int n = q.fetchAll();
    Kwota suma;
    QString wynik;
    // As the print server counts: the unit price after the discount, times the quantity.
    for (int i = 0; i < n && wynik.isEmpty(); ++i, q.next()) {
        const db::Decimal upust = q.asDecimal(QStringLiteral("UPUST_P"));
        const db::Decimal reszta{db::rescale(100, 0, upust.scale) - upust.units, upust.scale};
        Kwota cena, wartosc;
        try {
            cena = Kwota::procent(Kwota::z_pola(q, QStringLiteral("WART_JB")), reszta);
            wartosc = Kwota::iloczyn(q.asDecimal(QStringLiteral("ILOSC")), cena);
        } catch (const std::overflow_error&) {
            continue;  // beyond the printer's amounts: the server refuses it with its own message
        }
        if (cena == Kwota() || wartosc == Kwota())
            wynik = QStringLiteral(
                        "Pozycja %1 ma wartość 0,00 zł: drukarka fiskalna nie przyjmie takiej pozycji. "
                        "Popraw cenę, ilość lub rabat.")
                        .arg(i + 1);
        suma += wartosc;
    }
    q.close();
    if (wynik.isEmpty() && n > 0 && suma == Kwota())
        wynik = QStringLiteral("Suma paragonu wynosi 0,00 zł: drukarka fiskalna nie przyjmie takiego paragonu.");
    return wynik;
}

Stan_druku_fisk Stan_druku(Stanowisko& st, int id_dok) {
    Stan_druku_fisk s;
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    q.setSql(
        QStringLiteral("select D.DF, D.CALY_NR, F.STAN, F.CZAS, cast(F.CZAS as varchar(30)) as CZAS_T, "
                       "datediff(second, F.CZAS, current_timestamp) as WIEK, "
                       "(select count(*) from L_POZDOK P where P.ID_DOK = D.ID_DOK and coalesce(P.F, '') = '') as N "
                       "from L_DOKUMENTY D left join FISK_DRUK F on F.ID_DOK = D.ID_DOK where D.ID_DOK = :ID_DOK"));
    q.bind(QStringLiteral("ID_DOK"), id_dok);
    q.open();
    if (q.fetchAll() == 0) return s;
    const QString df = q.asString(QStringLiteral("DF")).trimmed();
    const bool znacznik = !q.isNull(QStringLiteral("STAN"));
    const QString stan = q.asString(QStringLiteral("STAN")).trimmed();
    s.caly_nr = q.asString(QStringLiteral("CALY_NR")).trimmed();
    s.do_wydruku = int(q.asInt(QStringLiteral("N")));
    s.wydrukowany = df == QLatin1String("F");
    if (znacznik) {
        s.poczatek_druku = q.value(QStringLiteral("CZAS")).toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        s.czas_znacznika = q.asString(QStringLiteral("CZAS_T"));
        s.stan_znacznika = stan;
    }
    // 'Z': the printer confirmed; only the document changed before the marks landed.
    if (stan == QLatin1String("W") || stan == QLatin1String("Z"))
        s.stan = Stan_druku_fisk::Oznaczenie_czeka;
    else if (znacznik && stan == QLatin1String("D") && !q.isNull(QStringLiteral("WIEK")) &&
             q.asInt(QStringLiteral("WIEK")) < Czas_drukowania_s)
        s.stan = Stan_druku_fisk::Drukowany;
    else if (znacznik || df == QLatin1String(Df_drukowanie))
        s.stan = Stan_druku_fisk::Niepotwierdzony;
    else
        s.stan = s.do_wydruku > 0 ? Stan_druku_fisk::Do_wydruku : Stan_druku_fisk::Bez_pozycji;
    q.close();
    return s;
}

bool Rozstrzygnij_pokazany(Stanowisko& st, int id_dok, const Stan_druku_fisk& pokazany, bool wydrukowany) {
    st.transakcja.ensureStarted();
    db::Query q(st.polaczenie, st.transakcja);
    QString df, czas, stan;
    bool dokument = false, znacznik = false;
    try {
        q.setSql(QStringLiteral("select DF from L_DOKUMENTY where ID_DOK = :ID_DOK with lock"));
        q.bind(QStringLiteral("ID_DOK"), id_dok);
        q.open();
        dokument = q.fetchAll() > 0;
        if (dokument) df = q.asString(QStringLiteral("DF")).trimmed();
        q.close();
        q.setSql(QStringLiteral(
            "select STAN, cast(CZAS as varchar(30)) as CZAS_T from FISK_DRUK where ID_DOK = :ID_DOK with lock"));
        q.bind(QStringLiteral("ID_DOK"), id_dok);
        q.open();
        znacznik = q.fetchAll() > 0;
        if (znacznik) {
            stan = q.asString(QStringLiteral("STAN")).trimmed();
            czas = q.asString(QStringLiteral("CZAS_T"));
        }
        q.close();
    } catch (const db::Error& e) {
        // Held or changed by another answer or by the print server since this unit began.
        if (e.lockConflict()) return false;
        throw;
    }
    if (!dokument) return false;
    bool ten_sam = false;
    switch (pokazany.stan) {
    case Stan_druku_fisk::Niepotwierdzony:
        ten_sam = pokazany.stan_znacznika.isEmpty()
                      ? !znacznik && df == QLatin1String(Df_drukowanie)
                      : znacznik && stan == QLatin1String("D") && czas == pokazany.czas_znacznika;
        break;
    case Stan_druku_fisk::Oznaczenie_czeka:
        ten_sam = znacznik && stan == pokazany.stan_znacznika && czas == pokazany.czas_znacznika;
        break;
    default: break;
    }
    if (!ten_sam) return false;
    return Rozstrzygnij_druk_fisk(st, id_dok, wydrukowany);
}

QString Tekst_wydruk_zmieniony(const Stan_druku_fisk& s) {
    return QStringLiteral(
               "Wydruk paragonu dokumentu %1 zmienił się od chwili pytania (odpowiedziano na innym stanowisku albo "
               "paragon jest drukowany ponownie). Odpowiedź nie została zapisana i nic nie wysłano do druku.")
        .arg(s.caly_nr);
}

QString Pytanie_niepotwierdzony(const Stan_druku_fisk& s) {
    QString kiedy = s.poczatek_druku.isEmpty() ? QString() : QStringLiteral(" (rozpoczęty %1)").arg(s.poczatek_druku);
    return QStringLiteral(
               "Wydruk paragonu dokumentu %1%2 nie został potwierdzony przez drukarkę fiskalną.\n"
               "Sprawdź na drukarce fiskalnej, czy paragon został wydrukowany.\n\n"
               "Czy paragon został wydrukowany ?")
        .arg(s.caly_nr, kiedy);
}

QString Tekst_drukowany(const Stan_druku_fisk& s) {
    return QStringLiteral(
               "Paragon dokumentu %1 jest właśnie drukowany na drukarce fiskalnej. Nie zlecaj wydruku "
               "ponownie: poczekaj, aż drukarka skończy, i sprawdź paragon.")
        .arg(s.caly_nr);
}

// ------------------------------------------------------------------ following a sent request

TNadzor_druku::TNadzor_druku(QObject* parent) : QObject(parent) {
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &TNadzor_druku::sprawdz);
    Czytaj = [](int id_dok) {
        Stan_druku_fisk s;
        s.stan = Stan_druku_fisk::Niepotwierdzony;  // unreadable: never taken as printed
        Wykonaj_akcje([&](Stanowisko& st) { s = Stan_druku(st, id_dok); });
        return s;
    };
}

void TNadzor_druku::Sledz(int id_dok) {
    for (Sledzony& s : sledzone_)
        if (s.id_dok == id_dok) {
            s = {id_dok, QDateTime::currentMSecsSinceEpoch() + Limit_ms};
            return;
        }
    sledzone_.push_back({id_dok, QDateTime::currentMSecsSinceEpoch() + Limit_ms});
    timer_->start(Co_ms);
}

void TNadzor_druku::Po_wyslaniu(TKlient_fisk& klient, int id_dok) {
    wysylane_.push_back(id_dok);
    const QByteArray tekst = QByteArray::number(id_dok);
    // One connection per request: it ends when its text is sent or fails.
    auto* wyslano = new QMetaObject::Connection;
    auto* blad = new QMetaObject::Connection;
    auto koniec = [this, id_dok, wyslano, blad](bool wyslany) {
        QObject::disconnect(*wyslano);
        QObject::disconnect(*blad);
        delete wyslano;
        delete blad;
        const auto it = std::find(wysylane_.begin(), wysylane_.end(), id_dok);
        if (it != wysylane_.end()) wysylane_.erase(it);
        if (wyslany) Sledz(id_dok);
    };
    *wyslano = connect(&klient, &TKlient_fisk::Wyslano, this, [tekst, koniec](const QByteArray& t) {
        if (t == tekst) koniec(true);
    });
    *blad = connect(&klient, &TKlient_fisk::Blad, this, [tekst, koniec](const QString&, const QByteArray& t) {
        if (t == tekst) koniec(false);
    });
}

bool TNadzor_druku::Sledzi(int id_dok) const {
    for (const Sledzony& s : sledzone_)
        if (s.id_dok == id_dok) return true;
    return std::find(wysylane_.begin(), wysylane_.end(), id_dok) != wysylane_.end();
}

QString TNadzor_druku::Komunikat(const Stan_druku_fisk& s, bool widziany) {
    switch (s.stan) {
    case Stan_druku_fisk::Do_wydruku:
        if (!widziany)
            return QStringLiteral(
                       "Paragon dokumentu %1 nie jest jeszcze drukowany: zadanie czeka w kolejce serwera drukarki "
                       "fiskalnej albo serwer go nie przyjął (przyczyna w oknie serwera drukarki fiskalnej).\n"
                       "Nie zlecaj wydruku ponownie: zadanie z kolejki zostanie wydrukowane, gdy serwer skończy "
                       "wcześniejsze.")
                .arg(s.caly_nr);
        return QStringLiteral(
                   "Paragon dokumentu %1 nie został wydrukowany: drukarka przerwała albo odrzuciła wydruk "
                   "(przyczyna w oknie serwera drukarki fiskalnej).\n"
                   "Paragon można wydrukować ponownie z listy paragonów.")
            .arg(s.caly_nr);
    case Stan_druku_fisk::Drukowany:
    case Stan_druku_fisk::Niepotwierdzony:
        return QStringLiteral(
                   "Drukarka fiskalna nie potwierdziła wydruku paragonu dokumentu %1.\n"
                   "Sprawdź wydruk na drukarce fiskalnej: przy następnym zleceniu wydruku tego dokumentu program "
                   "zapyta, czy paragon został wydrukowany.")
            .arg(s.caly_nr);
    case Stan_druku_fisk::Brak_dokumentu:
        return QStringLiteral("Dokument wysłany do druku na drukarce fiskalnej już nie istnieje.");
    case Stan_druku_fisk::Bez_pozycji:
    case Stan_druku_fisk::Oznaczenie_czeka: return {};
    }
    return {};
}

void TNadzor_druku::sprawdz() {
    const qint64 teraz = QDateTime::currentMSecsSinceEpoch();
    // Copied: a slot of Wynik may start following another document.
    std::vector<int> biezace;
    for (const Sledzony& s : sledzone_) biezace.push_back(s.id_dok);
    for (const int id_dok : biezace) {
        const auto it =
            std::find_if(sledzone_.begin(), sledzone_.end(), [&](const Sledzony& x) { return x.id_dok == id_dok; });
        if (it == sledzone_.end()) continue;
        const Stan_druku_fisk stan = Czytaj(id_dok);
        const bool wydrukowany = stan.stan == Stan_druku_fisk::Oznaczenie_czeka ||
                                 (stan.stan == Stan_druku_fisk::Bez_pozycji && stan.wydrukowany);
        bool koniec = wydrukowany;
        switch (wydrukowany ? Stan_druku_fisk::Oznaczenie_czeka : stan.stan) {
        case Stan_druku_fisk::Drukowany:
            // Renewed: still printing, however long. Left as it was: nobody confirms it.
            if (!it->widziany || it->czas != stan.czas_znacznika) {
                it->widziany = true;
                it->czas = stan.czas_znacznika;
                it->zmiana_ms = teraz;
            } else {
                koniec = teraz - it->zmiana_ms >= Limit_ms;
            }
            break;
        case Stan_druku_fisk::Do_wydruku: koniec = it->widziany || teraz >= it->koniec_ms; break;
        case Stan_druku_fisk::Bez_pozycji: koniec = teraz >= it->koniec_ms; break;
        case Stan_druku_fisk::Niepotwierdzony:
        case Stan_druku_fisk::Brak_dokumentu:
        case Stan_druku_fisk::Oznaczenie_czeka: koniec = true; break;
        }
        if (!koniec) continue;
        const bool widziany = it->widziany;
        sledzone_.erase(it);
        emit Wynik(id_dok, wydrukowany, wydrukowany ? QString() : Komunikat(stan, widziany));
    }
    if (sledzone_.empty()) timer_->stop();
}

TNadzor_druku& Nadzor_druku() {
    static TNadzor_druku* nadzor = [] {
        auto* n = new TNadzor_druku(QCoreApplication::instance());
        QObject::connect(n, &TNadzor_druku::Wynik, n, [](int, bool, const QString& komunikat) {
            if (!komunikat.isEmpty()) msg::showMessage(komunikat, msg::Kind::Warning);
        });
        return n;
    }();
    return *nadzor;
}
