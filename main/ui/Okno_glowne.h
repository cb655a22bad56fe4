#pragma once
// The main window: start-up at the workstation, the login panel, the change of user, the menus
// and quick buttons that the login enables by the user's rights, and the place of the room plan.
#include "core/Trojki.h"
#include "main/Start.h"

#include <QDateTime>
#include <QFrame>
#include <QList>
#include <QMainWindow>
#include <QTimer>

#include <functional>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// Tekst_niedostepne: the hint of a menu item, quick button or popup item whose window is not part
// of the program yet.
#include "core/ui/Uprawnienia.h"

// A busy panel of the main window: the picture store's clock beside a red caption; shown over the
// window while a long operation runs.
class TPanel_zajetosci : public QFrame {
    Q_OBJECT
public:
    TPanel_zajetosci(const QString& tytul, QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& tytul);

private:
    QLabel* tytul_;
    QWidget* zegar_;
};

class TOkno_gl : public QMainWindow {
    Q_OBJECT
public:
    explicit TOkno_gl(QWidget* parent = nullptr);
    ~TOkno_gl() override;

    // The start-up of the workstation (connection, schema, settings, clean-up, Bonkas, users)
    // with wiru.ini of the folder. False when the program must end (already reported).
    bool Start(const QString& folder = QStringLiteral("."));
    // The window's part of the start-up on an already connected Proc (tests call it directly).
    bool Start_po_polaczeniu(const QString& komputer = {});

    // Login panel.
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* Wybor1 = nullptr;     // user name, editable
    QLineEdit* MaskEdit1 = nullptr;  // password
    QPushButton* Button1 = nullptr;  // "OK"
    QPushButton* Button2 = nullptr;  // "Anuluj"

    // Quick buttons along the right edge.
    QToolButton* Nowa_fakt = nullptr;
    QToolButton* Nowy_parag = nullptr;
    QToolButton* Nowa_rez = nullptr;
    QToolButton* Nowy_pobyt = nullptr;
    QToolButton* Poczta = nullptr;  // its property "obrazek": "Poczta_zielona" or "Poczta_czerwona"

    // Status bar panels: 0 the user, 1 date and time.
    QLabel* Pasek_panel0 = nullptr;
    QLabel* Pasek_panel1 = nullptr;

    TPanel_zajetosci* Panel2 = nullptr;  // busy panel of the stock check
    TPanel_zajetosci* Panel4 = nullptr;  // busy panel of the overbooking run
    QTimer Timer1;                       // 60 s clock, on from the first login

    // The wake-up check: every 30 s (Timer4, on from creation, logged in or not) each due call is
    // offered in a Yes/No box; Yes marks it done. The wake-up calls plug in the calls due at a
    // moment ("yyyy-MM-dd", "HH:MM"), earliest first, and the marking.
    struct Pobudka {
        qint64 id = 0;
        QString tytul;
        QString tekst;
    };
    QTimer Timer4;
    std::function<QList<Pobudka>(const QString& data, const QString& czas)> Nalezne_pobudki;
    std::function<void(qint64 id)> Wykonana_pobudka;
    std::function<QDateTime()> Zegar;  // the check's clock; the local clock when unset
    void Budzenie();

    // A menu item (or submenu) of the main menu by its name, e.g. "Firmy1"; null when none.
    QAction* Element_menu(const QString& nazwa) const;
    // The eight top menu items ("Menu1" ... "Oprogramie1").
    static const QStringList& Menu_glowne();
    // Runs `akcja` (guarded) when the menu item, popup item or quick button of that name is chosen;
    // false when the window has no such item. `dostepna` tells whether the command's window exists
    // (unset: it does).
    bool Podlacz(const QString& nazwa, std::function<void()> akcja, std::function<bool()> dostepna = {});
    // With this on (the program sets it once its windows are wired), every login leaves each item,
    // popup item and quick button without an available command disabled, hinted Tekst_niedostepne,
    // whatever the rights say.
    bool Wylaczaj_niepodlaczone = false;
    void Oznacz_niedostepne();

    // The room plan: the widget goes into the central area and is shown only while logged in.
    void Ustaw_plan(QWidget* plan);
    QWidget* Plan() const { return plan_; }
    // Hooks of the plan: redraw (Zmiana_daty), preparation at login (month and year of today,
    // navigation buttons, scroll mark) and hiding of its hint at a change of user.
    std::function<void()> Rysuj_plan;
    std::function<void()> Przygotuj_plan;
    std::function<void()> Ukryj_podpowiedz;
    // Repaint of the plan's position display whenever the program becomes active.
    std::function<void()> Zmiana_wsp;
    void Zmiana_daty();

    bool Zalogowany() const { return zalogowany_; }

    // Handlers.
    void Button1Click();            // login
    void Zmianauytkownika1Click();  // change of user
    void Zamknij1Click();           // close request
    void Oprogramie1Click();        // about box
    // Stock check: the busy panel while KONTROLA_STANOW runs (hidden again however it ends), then
    // its message.
    void Kontrolastanwmagazynowych1Click();
    // Backup: starts Skrytar with an empty command line and does not wait for it.
    void Archiwizacja1Click();
    void Tyk();  // clock
    // The search pieces the saves left for later, a part of them each minute (core/Trojki.h),
    // written on a thread and an attachment of their own: the window goes on at once.
    void Uzupelnij_trojki_zalegle();
    Pisarz_trojek& Pisarz_trojek_zaleglych() { return pisarz_trojek_; }
    // The running copy comes forward ("TylkoTy" of a second start).
    void Na_wierzch();
    // Ends the program without the question (the desktop session ends): the closing steps, then
    // the window closes.
    void Zakoncz_bez_pytania();
    // Closes every other window of the program, each by its own close steps.
    void Zamknij_okna();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buduj_menu();
    void buduj_przyciski();
    void wyloguj_kontrolki();
    void ustaw_poczte(bool nowa);
    void Zamkniecie();
    // The end of the program: every window closed, this workstation's login rows removed, every
    // event loop ended.
    void zakoncz();

    QWidget* obszar_ = nullptr;
    QVBoxLayout* obszar_planu_ = nullptr;
    QWidget* plan_ = nullptr;
    std::map<QString, std::function<bool()>> podlaczone_;
    bool zalogowany_ = false;
    Pisarz_trojek pisarz_trojek_;
    bool zamykanie_potwierdzone_ = false;
    bool zakonczony_ = false;
};

extern TOkno_gl* Okno_gl;
