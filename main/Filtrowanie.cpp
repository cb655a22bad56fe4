#include "main/Filtrowanie.h"

#include "core/Teksty.h"
#include "platform/text/Cp1250.h"
#include "platform/ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <stdexcept>

TFiltr* Filtr = nullptr;
TFiltrowanie_pb_ar* Filtrowanie_pb_ar = nullptr;

namespace {
std::map<QString, std::function<void()>>& odswiezanie() {
    static std::map<QString, std::function<void()>> m;
    return m;
}

bool kasa(const QString& kod) { return kod == "KP" || kod == "KW" || kod == "BP" || kod == "BW"; }
bool korekta(const QString& kod) { return kod == "KFS" || kod == "KFZ"; }

// Hundredths of an amount text ("-12,5" gives -1250); more decimals are cut.
qint64 grosze(const QString& tekst) {
    static const QRegularExpression wzor(QStringLiteral("^\\s*(-?)(\\d+)(?:[,.](\\d*))?\\s*$"));
    const auto m = wzor.match(tekst);
    if (!m.hasMatch() || m.captured(2).size() > 15)
        throw std::invalid_argument(("\"" + tekst + "\" nie jest prawidłową kwotą !").toStdString());
    const QString ulamek = (m.captured(3) + "00").left(2);
    const qint64 g = m.captured(2).toLongLong() * 100 + ulamek.toLongLong();
    return m.captured(1).isEmpty() ? g : -g;
}

QString liczba(qint64 g) {
    const qint64 a = g < 0 ? -g : g;
    return QString("%1%2.%3").arg(g < 0 ? "-" : "").arg(a / 100).arg(a % 100, 2, 10, QChar('0'));
}

// One LIKE test per column, joined by " or ", inside " and (...)"; the pattern is bound once.
QString testy_tekstu(const QStringList& kolumny, const QString& wzor) {
    QStringList testy;
    for (const QString& k : kolumny) testy << "(" + k + " like " + wzor + ")";
    return " and (" + testy.join(" or ") + ")";
}

// The pattern parameter is cast to its own length: a parameter of LIKE otherwise takes the
// column's length and a longer typed text would fail.
QString wzor_tekstu(const QString& t, db::Params& wartosci) {
    const QString wzor = "%" + t + "%";
    wartosci.emplace_back("F_TEKST", wzor);
    return QString("cast(:F_TEKST as varchar(%1))").arg(std::max<qsizetype>(text::toCp1250(wzor).size(), 1));
}

QStringList kolumny_tekstu(const QString& kod) {
    const QStringList firma = {"L_FIRMY.NAZWA_FI_1", "L_FIRMY.NAZWA_FI_2", "L_FIRMY.MIASTO_FI"};
    const QStringList dok = {"L_DOKUMENTY.DATA_WST", "L_DOKUMENTY.DATA_SPR", "L_DOKUMENTY.UWAGI",
                             "L_DOKUMENTY.NR_ORYGIN", "L_DOKUMENTY.CALY_NR"};
    if (kod == "FS" || kod == "FZ" || korekta(kod)) return firma + QStringList{"UZYTKOWNICY.NAME", "FORMY.NAZWA_FO"} + dok;
    if (kod == "PZ" || kod == "WZ") return firma + QStringList{"UZYTKOWNICY.NAME"} + dok;
    if (kod == "PW" || kod == "RW") return QStringList{"UZYTKOWNICY.NAME"} + dok;
    return {};
}
}  // namespace

Filtr_listy* Filtr_dla(const QString& kod) {
    static const std::map<QString, Filtr_listy*> m = {
        {"FS", &Filtr_faktury}, {"FZ", &Filtr_faktury_za}, {"KFS", &Filtr_korekty_fs}, {"KFZ", &Filtr_korekty_fz},
        {"PZ", &Filtr_pz},      {"WZ", &Filtr_wz},         {"PW", &Filtr_pw},          {"RW", &Filtr_rw},
        {"KP", &Filtr_kp},      {"KW", &Filtr_kw},         {"BP", &Filtr_bp},          {"BW", &Filtr_bw}};
    auto it = m.find(kod);
    return it == m.end() ? nullptr : it->second;
}

QString Kwota_filtra(const QString& tekst) { return liczba(grosze(tekst)); }

Warunek_filtra Zbuduj_filtr(const QString& kod, const Ustawienia_filtra& u) {
    if (!Filtr_dla(kod)) throw std::invalid_argument(("Nieznana lista " + kod).toStdString());
    // Both amounts are read first, ticked or not.
    const qint64 a = grosze(u.kwota_od);
    const qint64 b = grosze(u.kwota_do);
    Warunek_filtra f;
    if (u.data) {
        const QString k = kasa(kod) ? "L_KASA.DATA" : "L_DOKUMENTY.DATA_WST";
        f.sql += " and (" + k + " >= :F_OD_DATY) and (" + k + " <= :F_DO_DATY) ";
        f.wartosci.emplace_back("F_OD_DATY", u.od_daty);
        f.wartosci.emplace_back("F_DO_DATY", u.do_daty);
    }
    if (u.kwota) {
        const QString k = kasa(kod) ? "L_KASA.WART" : "L_DOKUMENTY.WART_BU";
        if (korekta(kod)) {
            f.sql += " and (((" + k + " >= :F_KW_OD) and (" + k + " <= :F_KW_DO)) or ((" + k + " <= :F_KW_OD_U) and (" +
                     k + " >= :F_KW_DO_U))) ";
            f.wartosci.emplace_back("F_KW_OD_U", liczba(-a));
            f.wartosci.emplace_back("F_KW_DO_U", liczba(-b));
        } else {
            f.sql += " and (" + k + " >= :F_KW_OD) and (" + k + " <= :F_KW_DO) ";
        }
        f.wartosci.emplace_back("F_KW_OD", liczba(a));
        f.wartosci.emplace_back("F_KW_DO", liczba(b));
    }
    if (u.tekst) {
        const QString wzor = wzor_tekstu(u.szukany, f.wartosci);
        if (kasa(kod)) {
            // Rows of guests have no company: the company columns are looked up by ID_FI.
            const QString firma = "exists (select 1 from L_FIRMY F_FI where L_KASA.ID_FI <> 0 and F_FI.ID_FI = "
                                  "L_KASA.ID_FI and ((F_FI.NAZWA_FI_1 like " + wzor + ") or (F_FI.NAZWA_FI_2 like " +
                                  wzor + ") or (F_FI.MIASTO_FI like " + wzor + ")))";
            QStringList testy = {"(" + firma + ")"};
            for (const char* k : {"UZYTKOWNICY.NAME", "L_KASA.DATA", "L_KASA.UWAGI", "L_KASA.TYTUL", "L_KASA.CALY_NR_DK"})
                testy << "(" + QString(k) + " like " + wzor + ")";
            f.sql += " and (" + testy.join(" or ") + ")";
        } else {
            f.sql += testy_tekstu(kolumny_tekstu(kod), wzor);
        }
    }
    return f;
}

Warunek_filtra Zbuduj_filtr_pobyt_ar(bool stan, const QString& rozliczone, bool tekst, const QString& szukany) {
    Warunek_filtra f;
    if (stan) f.sql = rozliczone == "Rozliczone" ? " and (L_POBYT.ROZLICZ = 'T') " : " and (L_POBYT.ROZLICZ = 'N') ";
    if (tekst) {
        const QString wzor = wzor_tekstu(szukany, f.wartosci);
        f.sql += testy_tekstu({"L_POBYT.DATA_ROZ", "L_POBYT.DATA_ZAK", "L_GOSCIE.NAZWA_GO", "L_POBYT.UWAGI_PB",
                               "L_POBYT.LISTA_POK", "L_POBYT.CALY_NR_PB"},
                              wzor);
    }
    return f;
}

void Zarejestruj_odswiezanie_filtru(const QString& kod, std::function<void()> odswiez) {
    odswiezanie()[kod] = std::move(odswiez);
}

void Odswiez_po_filtrze(const QString& kod) {
    auto it = odswiezanie().find(kod);
    if (it != odswiezanie().end() && it->second) it->second();
}

// ---- TFiltr ----

TFiltr::TFiltr(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Filtr");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    Label1 = new QLabel("Filtruj wg:", this);
    CB1 = new QCheckBox("Data wystaw. od", this);
    Datownik1 = new QDateEdit(QDate::currentDate(), this);
    Datownik2 = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* d : {Datownik1, Datownik2}) {
        d->setDisplayFormat("yyyy-MM-dd");
        d->setCalendarPopup(true);
    }
    CB2 = new QCheckBox("Wartość od", this);
    Edit1 = new QLineEdit("0,00", this);
    Edit3 = new QLineEdit("0,00", this);
    CB3 = new QCheckBox("Dowolnie:", this);
    Edit2 = new QLineEdit(this);
    Button1 = new QPushButton("&OK", this);
    Button1->setDefault(true);
    Button2 = new QPushButton("&Anuluj", this);
    Label4 = new QLabel(this);
    Label4->setVisible(false);

    auto* siatka = new QGridLayout;
    siatka->addWidget(CB1, 0, 0);
    siatka->addWidget(Datownik1, 0, 1);
    siatka->addWidget(new QLabel("do", this), 0, 2);
    siatka->addWidget(Datownik2, 0, 3);
    siatka->addWidget(CB2, 1, 0);
    siatka->addWidget(Edit1, 1, 1);
    siatka->addWidget(new QLabel("do", this), 1, 2);
    siatka->addWidget(Edit3, 1, 3);
    siatka->addWidget(CB3, 2, 0);
    siatka->addWidget(Edit2, 2, 1, 1, 3);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(Label1);
    uklad->addLayout(siatka);
    uklad->addLayout(przyciski);

    for (QWidget* w : std::initializer_list<QWidget*>{Datownik1, Datownik2, Edit1, Edit3, Edit2}) {
        w->installEventFilter(this);
        for (QWidget* dziecko : w->findChildren<QWidget*>()) dziecko->installEventFilter(this);
    }
    connect(Edit1, &QLineEdit::editingFinished, this, [this] { Zmiana_kw_1(); });
    connect(Edit3, &QLineEdit::editingFinished, this, [this] { Zmiana_kw_2(); });
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TFiltr::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto dotyczy = [obj](QWidget* w) { return obj == w || w->isAncestorOf(qobject_cast<QWidget*>(obj)); };
        if (dotyczy(Datownik1) || dotyczy(Datownik2)) Zmiana1();
        else if (dotyczy(Edit1) || dotyczy(Edit3)) Zmiana2();
        else if (dotyczy(Edit2)) Zmiana3();
    }
    return QDialog::eventFilter(obj, event);
}

void TFiltr::FiltrujClick(const QString& kod) {
    static const std::map<QString, QString> tytuly = {
        {"FS", "Filtrowanie faktur sprzedaży"},        {"FZ", "Filtrowanie faktur zakupu"},
        {"KFS", "Filtrowanie korekt faktur sprzedaży"}, {"KFZ", "Filtrowanie korekt faktur zakupu"},
        {"PZ", "Filtrowanie dokumentów PZ"},            {"WZ", "Filtrowanie dokumentów WZ"},
        {"PW", "Filtrowanie dokumentów PW"},            {"RW", "Filtrowanie dokumentów RW"},
        {"KP", "Filtrowanie dokumentów KP"},            {"KW", "Filtrowanie dokumentów KW"},
        {"BP", "Filtrowanie dokumentów BP"},            {"BW", "Filtrowanie dokumentów BW"}};
    auto it = tytuly.find(kod);
    if (it == tytuly.end()) return;
    Label4->setText(kod);
    setWindowTitle(it->second);
    Button1->setFocus();
    show();
    raise();
    activateWindow();
}

Ustawienia_filtra TFiltr::Ustawienia() const {
    Ustawienia_filtra u;
    u.data = CB1->isChecked();
    u.od_daty = Data_z_pola(Datownik1->date());
    u.do_daty = Data_z_pola(Datownik2->date());
    u.kwota = CB2->isChecked();
    u.kwota_od = Edit1->text();
    u.kwota_do = Edit3->text();
    u.tekst = CB3->isChecked();
    u.szukany = Edit2->text();
    return u;
}

void TFiltr::Button1Click() {
    const QString kod = Label4->text();
    Filtr_listy* cel = Filtr_dla(kod);
    if (!cel) return;
    Warunek_filtra nowy;
    try {
        nowy = Zbuduj_filtr(kod, Ustawienia());
    } catch (const std::invalid_argument& e) {
        ui::showMessage(QString::fromStdString(e.what()), ui::Kind::Error);
        return;
    }
    cel->ustaw(nowy.sql, nowy.wartosci);
    Odswiez_po_filtrze(kod);
    close();
}

void TFiltr::Button2Click() { close(); }
void TFiltr::Zmiana1() { CB1->setChecked(true); }
void TFiltr::Zmiana2() { CB2->setChecked(true); }
void TFiltr::Zmiana3() { CB3->setChecked(true); }
void TFiltr::Zmiana_kw_1() { Edit1->setText(Formatuj_kwote(Edit1->text())); }
void TFiltr::Zmiana_kw_2() { Edit3->setText(Formatuj_kwote(Edit3->text())); }

// ---- TFiltrowanie_pb_ar ----

TFiltrowanie_pb_ar::TFiltrowanie_pb_ar(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Filtrowanie bazy pobytów archiwalnych");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(false);

    CB1 = new QCheckBox("Pobyty", this);
    Wybor1 = new QComboBox(this);
    Wybor1->setEditable(true);
    Wybor1->addItems({"Rozliczone", "Nierozliczone"});
    Wybor1->setCurrentText("Rozliczone");
    CB3 = new QCheckBox("Dowolnie:", this);
    Edit2 = new QLineEdit(this);
    Button1 = new QPushButton("&OK", this);
    Button1->setDefault(true);
    Button2 = new QPushButton("&Anuluj", this);

    auto* siatka = new QGridLayout;
    siatka->addWidget(CB1, 0, 0);
    siatka->addWidget(Wybor1, 0, 1);
    siatka->addWidget(CB3, 1, 0);
    siatka->addWidget(Edit2, 1, 1);
    auto* przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button1);
    przyciski->addWidget(Button2);
    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(new QLabel("Filtruj wg:", this));
    uklad->addLayout(siatka);
    uklad->addLayout(przyciski);

    for (QWidget* w : std::initializer_list<QWidget*>{Wybor1, Edit2}) {
        w->installEventFilter(this);
        for (QWidget* dziecko : w->findChildren<QWidget*>()) dziecko->installEventFilter(this);
    }
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connectGuarded(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TFiltrowanie_pb_ar::eventFilter(QObject* obj, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto dotyczy = [obj](QWidget* w) { return obj == w || w->isAncestorOf(qobject_cast<QWidget*>(obj)); };
        if (dotyczy(Wybor1)) Zmiana1();
        else if (dotyczy(Edit2)) Zmiana3();
    }
    return QDialog::eventFilter(obj, event);
}

void TFiltrowanie_pb_ar::FiltrujClick() {
    Button1->setFocus();
    show();
    raise();
    activateWindow();
}

void TFiltrowanie_pb_ar::Button1Click() {
    const Warunek_filtra f =
        Zbuduj_filtr_pobyt_ar(CB1->isChecked(), Wybor1->currentText(), CB3->isChecked(), Edit2->text());
    Filtr_pobyt_ar.ustaw(f.sql, f.wartosci);
    close();
    Odswiez_po_filtrze("PBAR");
}

void TFiltrowanie_pb_ar::Button2Click() { close(); }
void TFiltrowanie_pb_ar::Zmiana1() { CB1->setChecked(true); }
void TFiltrowanie_pb_ar::Zmiana3() { CB3->setChecked(true); }
