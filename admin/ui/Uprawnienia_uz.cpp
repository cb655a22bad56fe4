/*
 * Shows a user's rights as check boxes and saves the ticked ones as a set of column names. One
 * table drives everything: the constructor builds tabs and boxes from it, Zmiana_uzyt ticks them
 * from the stored rights, and Button1Click collects them again. Choosing a user also stores
 * odczyt_, which the next save is checked against, so a save must follow a read of the same user.
 * The flag wczytywanie_ separates ticks set by the program from those of the person at the screen,
 * and only the latter enable Button1.
 */
#include "admin/ui/Uprawnienia_uz.h"

#include "admin/Uprawnienia_uz.h"
#include "core/Akcja.h"
#include "core/Uprawnienia.h"
#include "platform/ui/Guarded.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TUpr_uz* Upr_uz = nullptr;

// Each row holds a number, outer tab, inner page, caption, rights column and, for 93 and 94, the
// mark that indents them under "Rozliczanie pobytu". Rows appear on the screen in this order, not
// by number: 101 and 102 stand between 8 and 9. The number is the key in CB and part of the object
// name, so it must be unique. The column is what gets read and saved; changing it ties the caption
// to another stored right. The warehouse rows 70 to 81 have none.
const std::vector<Pole_uprawnien>& Pola_uprawnien() {
    // Shared captions of the outer tabs. Rows with the same text land on the same tab, so a
    // different spelling would open a new one.
    static const char* R = "Recepcja";
    static const char* S = "Sprzedaż / Zakup";
    static const char* M = "Magazyn";
    static const char* K = "Kasa";
    static const std::vector<Pole_uprawnien> p = {
        {1, R, "Firmy", "Dodawanie nowej firmy", "A1"},
        {2, R, "Firmy", "Poprawianie danych o firmie", "A2"},
        {3, R, "Firmy", "Usuwanie firmy", "B1"},
        {4, R, "Księga gości", "Dodawanie nowego gościa", "A3"},
        {5, R, "Księga gości", "Poprawianie danych gościa", "A4"},
        {6, R, "Księga gości", "Usuwanie gościa", "B2"},
        {7, R, "Rezerwacja", "Dodawanie rezerwacji", "A5"},
        {8, R, "Rezerwacja", "Poprawianie rezerwacji", "A6"},
        {101, R, "Rezerwacja", "Dzielenie rezerwacji", "B34"},
        {102, R, "Rezerwacja", "Łączenie rezerwacji", "B35"},
        {9, R, "Rezerwacja", "Usuwanie rezerwacji", "B3"},
        {10, R, "Pobyt", "Dodawanie pobytu", "A7"},
        {58, R, "Pobyt", "Rozliczanie pobytu", "A20"},
        {93, R, "Pobyt", "Rozliczanie bez dokumentu", "A23", true},
        {94, R, "Pobyt", "Rozliczanie na \"koszt firmy\"", "A24", true},
        {11, R, "Pobyt", "Zakończenie pobytu", "A8"},
        {12, R, "Pobyt", "Poprawianie danych o pobycie", "A9"},
        {91, R, "Pobyt", "Dzielenie pobytu", "B30"},
        {92, R, "Pobyt", "Łączenie pobytu", "B31"},
        {13, R, "Pobyt", "Usuwanie pobytu", "B4"},
        {62, R, "Pokoje", "Dodawanie nowych pokoi", "C18"},
        {14, R, "Pokoje", "Poprawianie danych o pokojach", "C1"},
        {63, R, "Pokoje", "Usuwanie pokoi", "C19"},
        {95, R, "Bar / Restauracja", "Dodawanie nowej pozycji", "A25"},
        {96, R, "Bar / Restauracja", "Poprawianie pozycji", "A26"},
        {97, R, "Bar / Restauracja", "Usuwanie pozycji", "B32"},
        {98, R, "Rozmowy telefoniczne", "Dodawanie nowej pozycji", "A27"},
        {99, R, "Rozmowy telefoniczne", "Poprawianie pozycji", "A28"},
        {100, R, "Rozmowy telefoniczne", "Usuwanie pozycji", "B33"},
        {54, R, "Depozyty", "Tworzenie depozytu", "A16"},
        {55, R, "Depozyty", "Usuwanie depozytu", "A17"},
        {56, R, "Parking", "Przydzielanie parkingu", "A18"},
        {57, R, "Parking", "Usuwanie z parkingu", "A19"},
        {15, S, "Faktury VAT - sprzedaż", "Wypisywanie faktury", "A10"},
        {16, S, "Faktury VAT - sprzedaż", "Poprawianie faktury", "B5"},
        {17, S, "Faktury VAT - sprzedaż", "Usuwanie faktury", "C2"},
        {18, S, "Paragony", "Wypisywanie paragonu", "A11"},
        {19, S, "Paragony", "Poprawianie paragonu", "B6"},
        {20, S, "Paragony", "Usuwanie paragonu", "C3"},
        {49, S, "Faktury VAT - zakup", "Wypisywanie faktury", "B22"},
        {50, S, "Faktury VAT - zakup", "Poprawianie faktury", "B23"},
        {51, S, "Faktury VAT - zakup", "Usuwanie faktury", "C13"},
        {67, S, "Korekty faktur sprzedaży", "Wypisywanie korekty", "A21"},
        {68, S, "Korekty faktur sprzedaży", "Poprawianie korekty", "B26"},
        {69, S, "Korekty faktur sprzedaży", "Usuwanie korekty", "B27"},
        {82, S, "Korekty faktur zakupu", "Wypisywanie korekty", "A22"},
        {83, S, "Korekty faktur zakupu", "Poprawianie korekty", "B28"},
        {84, S, "Korekty faktur zakupu", "Usuwanie korekty", "B29"},
        {21, S, "Towary", "Dodawanie nowego towaru", "B7"},
        {22, S, "Towary", "Poprawianie danych o towarze", "B8"},
        {23, S, "Towary", "Usuwanie towaru", "B9"},
        {24, S, "Usługi", "Dodawanie nowej usługi", "B10"},
        {25, S, "Usługi", "Poprawianie danych o usłudze", "B11"},
        {26, S, "Usługi", "Usuwanie usługi", "B12"},
        {27, S, "Grupy", "Dodawanie nowej grupy", "B13"},
        {28, S, "Grupy", "Poprawianie danych o grupie", "C4"},
        {29, S, "Grupy", "Usuwanie grupy", "C5"},
        {30, S, "Drukarka fiskalna", "Raport dobowy", "B14"},
        {31, S, "Drukarka fiskalna", "Raport okresowy", "B15"},
        {70, M, "PZ", "Dodawanie dokumentu PZ", nullptr},
        {71, M, "PZ", "Poprawianie dokumentu PZ", nullptr},
        {72, M, "PZ", "Usuwanie dokumentu PZ", nullptr},
        {73, M, "WZ", "Dodawanie dokumentu WZ", nullptr},
        {74, M, "WZ", "Poprawianie dokumentu WZ", nullptr},
        {75, M, "WZ", "Usuwanie dokumentu WZ", nullptr},
        {76, M, "PW", "Dodawanie dokumentu PW", nullptr},
        {77, M, "PW", "Poprawianie dokumentu PW", nullptr},
        {78, M, "PW", "Usuwanie dokumentu PW", nullptr},
        {79, M, "RW", "Dodawanie dokumentu RW", nullptr},
        {80, M, "RW", "Poprawianie dokumentu RW", nullptr},
        {81, M, "RW", "Usuwanie dokumentu RW", nullptr},
        {32, K, "Należności", "Rozliczenie należności", "B16"},
        {33, K, "Należ. z kart", "Rozliczenie należności z kart", "B17"},
        {52, K, "Zobowiązania", "Rozliczenie zobowiązania", "B24"},
        {34, K, "Kasa przyjmie", "Wypisywanie dokumentu KP", "A12"},
        {35, K, "Kasa przyjmie", "Poprawianie dokumentu KP", "B18"},
        {36, K, "Kasa przyjmie", "Usuwanie dokumentu KP", "C6"},
        {37, K, "Kasa wyda", "Wypisywanie dokumentu KW", "A13"},
        {38, K, "Kasa wyda", "Poprawianie dokumentu KW", "B19"},
        {39, K, "Kasa wyda", "Usuwanie dokumentu KW", "C7"},
        {40, K, "Bank przyjmie", "Wypisywanie dokumentu BP", "A14"},
        {41, K, "Bank przyjmie", "Poprawianie dokumentu BP", "B20"},
        {42, K, "Bank przyjmie", "Usuwanie dokumentu BP", "C8"},
        {43, K, "Bank wyda", "Wypisywanie dokumentu BW", "A15"},
        {44, K, "Bank wyda", "Poprawianie dokumentu BW", "B21"},
        {45, K, "Bank wyda", "Usuwanie dokumentu BW", "C9"},
        {59, "Szef", "", "Archiwum", "C15"},
        {60, "Szef", "", "Bezczynność obiektu", "C16"},
        {61, "Szef", "", "Sprawozdanie KT-1 dla GUS-u", "C17"},
        {85, "Szef", "", "Statystyka obłożenia obiektu", "C22"},
        {86, "Szef", "", "Zestawienie obrotów", "C23"},
        {87, "Szef", "", "Raport wyżywienia", "C24"},
        {88, "Szef", "", "Raport opłaty klimatycznej", "C25"},
        {89, "Szef", "", "Rejestr VAT", "C26"},
        {90, "Szef", "", "Sprzedaż / zakup wg asortymentu", "C27"},
        {46, "Administrator", "", "Ustawienia / Dane dla GUS-u", "C10"},
        {47, "Administrator", "", "Stawki VAT", "C11"},
        {64, "Administrator", "", "Właściciel", "C20"},
        {48, "Administrator", "", "Użytkownicy", "C12"},
        {65, "Administrator", "", "Standardy pokoi", "C21"},
        {53, "Administrator", "", "Kontrola stanów magazynowych", "C14"},
        {66, "Administrator", "", "Archiwizacja", "B25"},
    };
    return p;
}

TUpr_uz::TUpr_uz(QWidget* parent) : ui::Form(parent) {
    setObjectName(QStringLiteral("TUpr_uz"));
    setWindowTitle(QStringLiteral("Uprawnienia użytkowników programu"));
    auto* v = new QVBoxLayout(this);
    auto* gora = new QFormLayout;
    Wybor1 = new QComboBox(this);
    Wybor1->setObjectName(QStringLiteral("Wybor1"));
    Wybor1->setEditable(false);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setFocusPolicy(Qt::NoFocus);
    Edit1->setStyleSheet(QStringLiteral("background: #d4d0c8;"));
    gora->addRow(QStringLiteral("Użytkownik:"), Wybor1);
    gora->addRow(QString(), Edit1);
    v->addLayout(gora);

    TabbedNotebook1 = new QTabWidget(this);
    TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
    v->addWidget(TabbedNotebook1, 1);
    // Needed only while building: `strony` finds the inner tab widget of an outer tab, `uklady`
    // the layout of a finished page.
    std::map<QString, QTabWidget*> strony;
    std::map<QString, QVBoxLayout*> uklady;
    for (const Pole_uprawnien& p : Pola_uprawnien()) {
        const QString zakladka = QString::fromUtf8(p.zakladka);
        const QString strona = QString::fromUtf8(p.strona);
        const QString klucz = zakladka + u'/' + strona;
        // A page is made when its first row is met. Row 1 has the key "Recepcja/Firmy": it creates
        // the outer tab "Recepcja", an inner tab widget and the page "Firmy". Row 2 finds that
        // page, and row 4 adds "Księga gości" to the same inner widget. Row 59 has no page name,
        // so its key is "Szef/" and its page goes straight onto the outer tabs.
        if (!uklady.count(klucz)) {
            QWidget* kartka = new QWidget;
            auto* l = new QVBoxLayout(kartka);
            l->setAlignment(Qt::AlignTop);
            uklady[klucz] = l;
            if (strona.isEmpty()) {
                TabbedNotebook1->addTab(kartka, zakladka);
            } else {
                // A reference to the map's entry: the first lookup creates it as null, and
                // assigning to `drugi` stores the new widget for later pages of this tab.
                QTabWidget*& drugi = strony[zakladka];
                if (!drugi) {
                    drugi = new QTabWidget;
                    TabbedNotebook1->addTab(drugi, zakladka);
                }
                drugi->addTab(kartka, strona);
            }
        }
        // The window is only the first parent; adding the box to the page's layout moves it onto
        // that page.
        auto* cb = new QCheckBox(QString::fromUtf8(p.tytul), this);
        cb->setObjectName(QStringLiteral("CB%1").arg(p.nr));
        if (!p.kolumna) {
            // No column stores it: shown, never ticked, never saved.
            cb->setEnabled(false);
            cb->setToolTip(QStringLiteral("Tego uprawnienia nie można zapisać"));
        }
        if (p.wciecie) {
            auto* h = new QHBoxLayout;
            h->addSpacing(20);
            h->addWidget(cb);
            uklady[klucz]->addLayout(h);
        } else {
            uklady[klucz]->addWidget(cb);
        }
        CB[p.nr] = cb;
        // toggled also fires when setChecked changes a box from code, which is why Zmiana_upr
        // looks at wczytywanie_.
        connect(cb, &QCheckBox::toggled, this, [this] { Zmiana_upr(); });
    }

    Button1 = new QPushButton(QStringLiteral("&Zastosuj"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("&OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("&Anuluj"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    auto* h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(Button1);
    h->addWidget(Button3);
    h->addWidget(Button2);
    v->addLayout(h);
    ui::connectGuarded(Button1, &QPushButton::clicked, this, [this](bool) { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    connect(Button3, &QPushButton::clicked, this, &QWidget::close);
    // activated comes only from a choice made by the user, so clearing and filling the list in
    // Otworz does not start a read of rights.
    ui::connectGuarded(Wybor1, &QComboBox::activated, this, [this](int) { Zmiana_uzyt(); });
}

void TUpr_uz::Otworz() {
    const auto uzytkownicy = Wynik_akcji([](Stanowisko& st) { return Uzytkownicy_uprawnien(st); });
    // Held while the boxes are cleared, so that unticking them does not count as an edit.
    wczytywanie_ = true;
    Edit1->clear();
    Wybor1->clear();
    for (const Uzytkownik_uprawnien& u : uzytkownicy) Wybor1->addItem(u.nazwa, u.kod);
    // Filling an empty list selects its first entry by itself. Undoing that matters: the window
    // would otherwise name a user whose rights were not read, and a save would send the cleared
    // boxes as his. With nothing chosen the code is empty, and both Zmiana_uzyt and Button1Click
    // return at once.
    Wybor1->setCurrentIndex(-1);
    for (auto& [nr, cb] : CB) cb->setChecked(false);
    wczytywanie_ = false;
    // Stays off until a box is toggled.
    Button1->setEnabled(false);
    centre();
    show();
    raise();
}

void TUpr_uz::Zmiana_uzyt() {
    const QString kod = Wybor1->currentData().toString();
    if (kod.isEmpty()) return;
    QString funkcja;
    QSet<QString> prawa;
    Odczyt_formularza odczyt;
    if (!Wykonaj_akcje([&](Stanowisko& st) {
            // The data for the later check is read first, then the values shown. A change made
            // between the two reads is thus not taken for one the window already displays.
            odczyt = Czytaj_prawa_do_edycji(st, kod);
            funkcja = Funkcja_uzytkownika(st, kod);
            prawa = Prawa_uzytkownika(st, kod);
        }))
        return;
    odczyt_ = std::move(odczyt);
    wczytywanie_ = true;
    Edit1->setText(funkcja);
    // Every box with a column is set, ticked or not, so nothing remains from the user shown
    // before. Row 101, for example, is ticked exactly when the set contains "B34". Rows without a
    // column are passed over, since there is no name to look for.
    for (const Pole_uprawnien& p : Pola_uprawnien())
        if (p.kolumna) CB[p.nr]->setChecked(prawa.contains(QLatin1String(p.kolumna)));
    wczytywanie_ = false;
    // The boxes now equal what was read, so there is nothing to save yet.
    Button1->setEnabled(false);
}

void TUpr_uz::Zmiana_upr() {
    // Any toggle counts, without comparing with the stored rights: ticking a box and unticking it
    // again leaves the button enabled.
    if (!wczytywanie_) Button1->setEnabled(true);
}

void TUpr_uz::Button1Click() {
    const QString kod = Wybor1->currentData().toString();
    if (kod.isEmpty()) return;
    QSet<QString> prawa;
    // The set is complete, not a list of changes, and a right is withdrawn by being absent. If a
    // user has A1 and A2 and row 2 is unticked, only A1 is passed on. Boxes without a column are
    // left out.
    for (const Pole_uprawnien& p : Pola_uprawnien())
        if (p.kolumna && CB[p.nr]->isChecked()) prawa.insert(QLatin1String(p.kolumna));
    // When the save fails or is refused, the ticks stay as they were set and the button stays
    // enabled.
    if (!Wykonaj_akcje([&](Stanowisko& st) { Zapisz_prawa(st, kod, prawa, &odczyt_); })) return;
    // The rights as saved, and what a further save is booked against.
    Zmiana_uzyt();
}
