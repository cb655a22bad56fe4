#pragma once
// The company list "Firmy", which is also the company picker, and the company's document list.
#include "core/Ustawienia.h"
#include "core/ui/Lista.h"
#include "guests_rooms/Firmy.h"

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QLabel;
class QMenuBar;
class QPushButton;

class TFirmy : public TLista {
    Q_OBJECT
public:
    explicit TFirmy(QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");
    QToolButton* Informuj = Przycisk("Informuj");
    QToolButton* Historia = Przycisk("Historia");
    QToolButton* Szukaj = Przycisk("Szukaj");
    QToolButton* Szukaj2 = Przycisk("Szukaj2");
    QToolButton* Filtruj = Przycisk("Filtruj");
    QAction* Nowygo1 = Element_menu("Nowygo1");  // "&Nowa firma"
    QAction* Popraw1 = Element_menu("Popraw1");  // "&Edytuj"
    QAction* Usu1 = Element_menu("Usu1");        // "&Usuń"

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    void InformujClick();
    void HistoriaClick();
    void FiltrujClick();
    // The pick (double click or Enter): with mode 0 the information window.
    void DblZamknij();

    // The current row as the pick hands it on.
    Firma_wybrana Wiersz() const;

    // The forms that opened the picker, by mode (1-18).
    std::map<int, Odbiorca_firmy*> Odbiorcy;
};

extern TFirmy* Firmy;

// The company list's refresh function.
void Odswiez_firmy();

// "Lista dokumentów": every document issued to or by one company.
class TLista_dok : public QDialog {
    Q_OBJECT
public:
    explicit TLista_dok(QWidget* parent = nullptr);

    // Fills the window for the company and shows it.
    void Pokaz(int id_fi, const QString& nazwa);
    void Button1Click();

    data::DataSet Query1;
    ui::DataGrid* RxDBGrid1;
    QLabel* Label2;  // the company's name
    QPushButton* Button1;
};

extern TLista_dok* Lista_dok;
