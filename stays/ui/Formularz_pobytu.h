#pragma once
// "Deklaracja pobytu": the new stay, declared directly or checked in from a reservation. The form
// keeps the renter, the reservation and the number it was opened with, so other windows closing
// meanwhile cannot change what it saves; the beds and their guests live in the form's own work
// area, taken when it opens and freed when it closes, which the room selection and the guest
// picker fill.
#include "guests_rooms/ui/Formularz_pokoi.h"
#include "guests_rooms/ui/Goscie.h"
#include "guests_rooms/ui/Wolne_pokoje.h"
#include "platform/ui/Form.h"
#include "reservations/Rezerwacje.h"
#include "reservations/ui/Wyzywienie.h"
#include "stays/Edycja_pobytu.h"
#include "stays/Nowy_pobyt.h"
#include "stays/Pobyty.h"

#include <QDate>
#include <QList>

#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class TDodawanie_pb : public TFormularz_pokoi,
                      public Odbiorca_goscia,
                      public Odbiorca_wyzywienia,
                      public Odbiorca_rezerwacji {
    Q_OBJECT
public:
    static constexpr int kMiejsc = 8;

    explicit TDodawanie_pb(QWidget* parent = nullptr);

    // The booking form's controls under this window's names.
    QPushButton* Button11 = Przycisk_pokoi;   // rooms "..."
    QLineEdit* Edit9 = Pole_zaliczki;         // advance
    QLineEdit* Edit10 = Pole_kosztu;          // expected cost
    QLineEdit* Edit23 = Pole_ceny;            // the method's price
    QLabel* Label13 = Zl_brutto;              // "zł  brutto"
    QPushButton* Button13 = Przycisk_zapisu;  // "&Zapisz"
    QPushButton* Button14 = Przycisk_anuluj;  // "&Anuluj"
    QPushButton* Button15 = nullptr;          // "Rezerwacje"
    QGroupBox* Ramka = nullptr;               // " Meldowanie gości "
    QLineEdit* Edit12 = nullptr;              // the current room
    QToolButton* Poprzedni = nullptr;
    QToolButton* Nastepny = nullptr;
    std::array<QLabel*, kMiejsc> Label{};        // "1." .. "8."
    std::array<QLineEdit*, kMiejsc> Edit{};      // Edit1..Edit8: the guest of a bed
    std::array<QPushButton*, kMiejsc> Button{};  // Button1..Button8 "..."
    std::array<QLineEdit*, kMiejsc> Oplata{};    // Edit15..Edit22: the bed's climate fee
    QGroupBox* Wynajmowal = nullptr;             // " Wynajmował " / " Rezerwował "
    QLineEdit* Edit11 = nullptr;                 // renter
    QPushButton* Button9 = nullptr;              // renter "..."
    QLineEdit* Edit14 = nullptr;                 // climate fee of the stay

    // TPobyt's "Nowy pobyt": the prepared number, the form emptied and shown.
    void Otworz(const Nowy_pobyt& n);
    // The room plan's "Nowy pobyt": as Otworz, arriving on `dzien` (today for a later day) in room
    // `nr_pok` when it is free.
    void Otworz_w_pokoju(const Nowy_pobyt& n, int nr_pok, const QDate& dzien);

    void Button11Click();
    void Zmiana_daty() override;
    void Wybierz_pokoje() override { Button11Click(); }
    void Zapisz_formularz() override { Button13Click(); }
    void Button9Click();
    void Wybierz_lokatora(int slot);  // Button1Click..Button8Click
    void Usun(int slot);              // Usu1Click..Usu8Click
    void NastepnyClick();
    void PoprzedniClick();
    void Pokaz_obsade();
    virtual void Button10Click();  // the board planner
    virtual void Button15Click();  // the reservations to check in
    virtual void Button13Click();

    // The pickers' and planner's view of the form.
    void Wpisz_goscia(const Wybrany_gosc& gosc) override;
    void Wpisz_lokatora(int slot, const Wybrany_gosc& gosc, const Kwota* oplata) override;
    int Pokoj() const override;
    int Liczba_doroslych() const override;
    void Ustaw_liczbe_doroslych(int ile) override;
    void Po_obsadzie(int zajete_miejsca) override;
    int Dorosli() const override;
    int Dzieci() const override;
    void Zmiana_kosztow() override { Zmiana_spos(); }
    // The reservation list's check-in pick.
    void Wpisz_rezerwacje(const Przyjecie_rezerwacji& p) override;
    // The form's work area (empty while closed).
    QString Obszar() const override { return obszar_.Klucz(); }

    // The form's values as the save takes them; a malformed amount is refused.
    Dane_nowego_pobytu Dane() const;
    const QList<int>& Pokoje() const { return pokoje_; }
    int Rezerwacja() const { return id_rez_; }
    int Numer() const { return nr_pb_; }

    // After a save: the stay list refreshed and on the new stay.
    std::function<void(int id_pb)> Po_zapisie;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The form closes: the new stay's held number is released.
    virtual void Zwolnij();

    int tag_gosc_ = 6;   // the guest picker's renter mode
    int rodzina_ = 100;  // its occupant modes: rodzina_ + slot
    int id_pb_ = 0;      // the edited stay
    int nr_pb_ = 0;
    void ustaw_forme(const QString& forma);
    void ustaw_pokoje(const QList<int>& pokoje, int miejsca);
    void oplata_klimatyczna();
    // Room selection reads the form's period, price group, persons and method from here.
    void przygotuj_wybor();
    // What the expected cost adds to the accommodation: the board plan.
    virtual Kwota Dodatki(Stanowisko& st);
    // The arrows follow the room cursor as a data set's does: a step past the last (first) room
    // stays put and only then disables its arrow.
    bool strzalki_kursora_ = false;
    QHBoxLayout* przyciski_ = nullptr;  // the buttons' row

private:
    QList<int> pokoje_;  // the rooms of the work rows; biezacy_ the one shown
    int biezacy_ = -1;
    int id_rez_ = 0;
    Odczyt_formularza odczyt_;  // the edited stay, or the reservation checked in, as read
    int gosc_ = 0;

    friend class TEdytowanie_pb;
};

// "Edycja danych o pobycie": the same form over a current, unsettled stay; the arrival stays.
class TEdytowanie_pb : public TDodawanie_pb {
    Q_OBJECT
public:
    explicit TEdytowanie_pb(QWidget* parent = nullptr);
    // TPobyt's "Edytuj": the stay loaded into the work rows, the free rooms computed for its
    // period without showing room selection, and the form shown; a settled stay is refused.
    void Otworz(int id_pb);
    void Button13Click() override;
    int Pobyt() const { return id_pb_; }

    // Button10 reads "Zawartość" here and Button15 "Rozmowy tel.".
    QPushButton* Button12 = nullptr;  // "&Wyżywienie"
    QPushButton* Button16 = nullptr;  // "Bar/Rest."
    void Button10Click() override;    // the stay's contents
    void Button12Click();             // the board planner
    void Button15Click() override;    // telephone calls
    void Button16Click();             // bar charges

    // Set by the program: the contents editor over the work lines, closed with the form, and the
    // bar and telephone windows over the stay's work rows. `nr` is number "/" year.
    std::function<void(const QString&nr)> Pokaz_zawartosc, Zamknij_zawartosc;
    std::function<void(const QString&nr, int id_pb, const QString&od, const QString&do_)> Pokaz_bar, Pokaz_tel;

protected:
    void Zwolnij() override;
    // The contents, bar and telephone of the work rows besides the board.
    Kwota Dodatki(Stanowisko& st) override;

private:
    QString numer() const;
};

extern TDodawanie_pb* Dodawanie_pb;
extern TEdytowanie_pb* Edytowanie_pb;

// The room plan's "Nowy pobyt" for a room (0: none) and arrival day: the number prepared as the
// stay list prepares it, then the form; "Rezerwacje" on when reservations arrive that day. Over
// the bar of a reservation due by today (`id_rez`), the form checks that reservation in, as the
// reservation list's check-in pick does.
void Nowy_pobyt_z_planu(int nr_pok, const QDate& dzien, bool rezerwacje, int id_rez = 0);
