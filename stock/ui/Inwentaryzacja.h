#pragma once
// "Inwentaryzacja": the stocktaking list, the count dialog and the previews of its printouts.
#include "core/ui/Lista.h"
#include "platform/report/Report.h"
#include "stock/Inwentaryzacja.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TPanel_zajetosci;

class TInwent : public TLista {
    Q_OBJECT
public:
    explicit TInwent(QWidget* parent = nullptr);

    QToolButton* Tworz_liste = Przycisk("Tworz_liste");
    QToolButton* Usun_liste = Przycisk("Usun_liste");
    QToolButton* Ilosc = Przycisk("Ilosc");
    QToolButton* Wykonanie = Przycisk("Wykonanie");
    QToolButton* Wydruk_pusty = Przycisk("Wydruk_pusty");
    QToolButton* Wydruk_pelny = Przycisk("Wydruk_pelny");

    void Tworz_listeClick();
    void Usun_listeClick();
    void IloscClick();
    void WykonanieClick();
    void Wydruk_pustyClick();
    void Wydruk_pelnyClick();

    // Where the printouts go: the print preview (tests replace it).
    std::function<void(const report::Document&)> Podglad;

    // The busy notice over the list while it is made or executed.
    TPanel_zajetosci* Panel2 = nullptr;

private:
    void wydruk(bool roznice);
    // Runs praca as one unit of work under the busy notice tekst, hidden again however it ends
    // and before any message. False after a failure (message shown).
    bool pod_panelem(const QString& tekst, const std::function<void(Stanowisko&)>& praca);
};

// "Wprowadź aktualną ilość ": the count of the row it was opened for.
class TAktual_ilosc : public QDialog {
    Q_OBJECT
public:
    explicit TAktual_ilosc(QWidget* parent = nullptr);
    // Opens for the row the offer was read for, with the offered quantity.
    void Pokaz(const Liczenie_inwentaryzacji& oferta);
    // "&OK": books the count, the list on the next row. An offer gone stale stays open with the
    // offer as it is now.
    void Button1Click();

    int Id_inw = 0;
    QLabel* Label2;  // the article's name
    QLineEdit* Edit1;
    QPushButton* Button1;

private:
    Liczenie_inwentaryzacji oferta_;
};

extern TInwent* Inwent;
extern TAktual_ilosc* Aktual_ilosc;

void Odswiez_inwentaryzacje();
