#pragma once
// The installer's pages, each a window of its own shown one at a time: welcome, licence,
// target folder (with the folder chooser), shortcuts, progress and finish.
#include "platform/ui/Form.h"
#include "setup/Instalacja.h"

#include <QTimer>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The frame of every page: fixed size, the caption, a line above the buttons at the bottom right.
class TStrona : public ui::Form {
    Q_OBJECT
public:
    explicit TStrona(QWidget* parent = nullptr);
    // The cancel question; true when the operator ends the installer.
    virtual bool Czy_zakonczyc();

protected:
    QWidget* Tresc;  // the page's own controls go here
    QPushButton* Przycisk(const QString& tekst);
    void closeEvent(QCloseEvent* e) override;

private:
    class QHBoxLayout* przyciski_;
};

class TOkno_1 : public TStrona {
    Q_OBJECT
public:
    explicit TOkno_1(int tryb);
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton *Button1, *Button2;
    QString Folder_zrodlowy;
    int Tryb_instalacji;
    void Button1Click();
};

class TOkno_2 : public TStrona {
    Q_OBJECT
public:
    TOkno_2();
    QLabel* Label1;
    QTextEdit* Umowa;
    QRadioButton *RB1, *RB2;
    QPushButton *Button3, *Button1, *Button2;
    void Zmiana();
    void Button1Click();
    void Button3Click();
};

class TOkno_3 : public TStrona {
    Q_OBJECT
public:
    TOkno_3();
    QLabel *Label1, *Label2, *Label3, *Label4;
    QGroupBox *GroupBox1, *GroupBox2;
    // For whom: the running user, or every user of the computer.
    QRadioButton *RB_uzytkownik, *RB_wszyscy;
    QPushButton *Button4, *Button3, *Button1, *Button2;
    QString Folder_docelowy;
    bool Dla_wszystkich = false;
    void Button1Click();
    void Button3Click();
    void Button4Click();
    void Zmiana_zakresu();
};

class TOkno_5 : public TStrona {
    Q_OBJECT
public:
    TOkno_5();
    QLabel* Label1;
    QCheckBox *CB1, *CB2;
    QPushButton *Button3, *Button1, *Button2;
    QTimer Timer1;
    void Button1Click();
    void Button3Click();
    void Tyk();
};

class TOkno_6 : public TStrona {
    Q_OBJECT
public:
    TOkno_6();
    QGroupBox* GroupBox1;
    QProgressBar* Postep;
    QPushButton* Button2;
    bool Czy_zakonczyc() override;
};

class TOkno_7 : public TStrona {
    Q_OBJECT
public:
    TOkno_7();
    QLabel* Label1;
    QPushButton* Button2;
    bool Czy_zakonczyc() override;
};

extern TOkno_1* Okno_1;
extern TOkno_2* Okno_2;
extern TOkno_3* Okno_3;
extern TOkno_5* Okno_5;
extern TOkno_6* Okno_6;
extern TOkno_7* Okno_7;
// The running installation, made by "&Instaluj".
extern std::unique_ptr<Instalacja> Instal;
// Set when the installer ends (the event loop is told to end too).
extern bool Instalator_zakonczony;

// Creates the pages in the installer's order and shows the welcome page; `dla_wszystkich` is
// the choice the folder page starts with; `grupa` gives the group of an installation for every
// user and who is added to it (Grupa, Uzytkownicy, Wszyscy_uzytkownicy, from the command line).
void Utworz_okna_instalatora(int tryb, bool dla_wszystkich = false, const Ustawienia_instalacji& grupa = {});
void Usun_okna_instalatora();
