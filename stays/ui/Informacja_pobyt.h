#pragma once
// "Informacja o zadeklarowanym pobycie" (read only) with Info_pobyt, which every window that
// shows a stay calls, and "Informacja o pobytach", the stays a guest slept in.
#include "core/Obszar_pracy.h"
#include "guests_rooms/ui/Goscie.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "stays/Informacja_pobyt.h"

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TInformowanie_pb : public ui::Form {
    Q_OBJECT
public:
    explicit TInformowanie_pb(QWidget* parent = nullptr);

    // Loads the stay into the window's own work area, fills and shows (Info_pobyt).
    void Pokaz(int id_pb);
    const Informacja_pobytu& Model() const { return info_; }
    const QString& Obszar() const { return obszar_; }
    // The occupants of the current room.
    void Pokaz_obsade_informacji();
    void NastepnyClick();
    void PoprzedniClick();
    void Button10Click();  // "Zawartość"
    void Button1Click();   // "&Wyżywienie"
    void Button16Click();  // "Bar/Rest."
    void Button15Click();  // "Rozmowy tel."

    QLineEdit *Datownik1, *Datownik2, *Edit9, *Edit10, *Edit11, *Edit12, *Edit14, *Edit23;
    QLineEdit* Osoby[8];   // Edit1..Edit8: the guests of the bed slots
    QLineEdit* Oplaty[8];  // Edit15..Edit22: their fees per night
    QLabel* Miejsca[8];    // Label1..Label8
    QPushButton *Poprzedni, *Nastepny;
    QListWidget* Lista1;
    QPlainTextEdit* Memo1;
    QLabel *Label10, *Label13, *Label17, *Label18, *Label19;
    QPushButton *Button10, *Button1, *Button16, *Button15, *Button13;

    // The windows of other work: the contents editor (read only) and the bar and telephone
    // windows in information mode, with the caption's number "nr/rok".
    std::function<void(const QString&nr)> Pokaz_zawartosc, Zamknij_zawartosc;
    std::function<void(const QString&nr, const Dane_pobytu&p)> Pokaz_bar, Pokaz_tel;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QString numer() const;
    // The windows reading this window's work rows close with it.
    void zamknij_podrzedne();
    Informacja_pobytu info_;
    int pokoj_ = 0;  // index into info_.pokoje
    Obszar_okna obszar_;
};

// "Informacja o pobytach" of one guest: the stays whose beds the guest occupied.
class TInformacja_p_r : public ui::Form, public Okno_pobytow_goscia {
    Q_OBJECT
public:
    explicit TInformacja_p_r(QWidget* parent = nullptr);

    void Pokaz_pobyty_goscia(int id_go, const QString& nazwa) override;
    // Double click: the stay's information.
    void Informuj();

    QLabel* Label2;
    data::DataSet Query1;
    ui::DataGrid* DBGrid1;
    QPushButton* Button1;  // "&Zamknij"
};

extern TInformowanie_pb* Informowanie_pb;
extern TInformacja_p_r* Informacja_p_r;

// Fills and shows the stay information for the stay.
void Info_pobyt(int id_pb);
