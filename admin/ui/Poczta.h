#pragma once
// "Poczta": sending messages, the inbox and the sent box; "Treść wiadomości" shows one message.
#include "platform/data/DataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"

#include <map>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

class TInfo_poczta : public ui::Form {
    Q_OBJECT
public:
    explicit TInfo_poczta(QWidget* parent = nullptr);
    QLabel* Label1;  // who
    QLabel* Label2;  // when
    QPlainTextEdit* Memo1;
    QPushButton* Button1;  // "&Zamknij"
};

class TPocz : public ui::Form {
    Q_OBJECT
public:
    explicit TPocz(QWidget* parent = nullptr);

    // The menu item "Po&czta" and the quick button: the recipients, then the inbox when the login
    // found new mail (nowa), else the send tab.
    void Otworz(bool nowa);

    void Button1Click();  // "&Wyślij"
    void Button2Click();  // "&Czyść"
    void Zmiana_zakladki();
    void Informuj(bool odebrane);  // "Pokaż" or a double click
    void Usuwanie(bool odebrane);  // "Usuń"
    void Poczatek_odbClick();
    void Wstecz_odbClick();
    void Naprzod_odbClick();
    void Koniec_odbClick();

    QTabWidget* PageControl1;
    QWidget* Nowa;
    QWidget* Odebrane;
    QWidget* Wyslane;
    QComboBox* Wybor1;  // the recipient (item data: the user's code)
    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    data::DataSet Query1;  // whichever box was read last
    ui::DataGrid* DBGrid1;
    ui::DataGrid* DBGrid2;
    // The toolbar buttons of both boxes by name ("Informuj_odb" ... "Koniec_wys").
    std::map<QString, QToolButton*> Przyciski;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void nawigacja(bool poczatek, bool koniec);
};

extern TPocz* Pocz;
extern TInfo_poczta* Info_poczta;

void Odswiez_odebrane();
void Odswiez_wyslane();
