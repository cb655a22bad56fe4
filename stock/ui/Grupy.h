#pragma once
// The group list "Grupy towarów i usług" with its add and rename dialogs; also the group picker
// of the article dialogs (modes 1-4) and filters (5, 6).
#include "core/Odczyt_formularza.h"
#include "core/ui/Lista.h"

#include <functional>
#include <map>

class QLineEdit;
class QPushButton;

extern int Wybrana_grupa;  // ID_GR of the group being renamed; 0 when idle

class TDialog_grupy : public ui::Form {
    Q_OBJECT
public:
    TDialog_grupy(bool edycja, QWidget* parent = nullptr);
    // The rename dialog reads group id_gr and shows its name; the add dialog starts empty.
    void Pokaz(int id_gr = 0);
    void Button1Click();   // "&Zapisz"
    QLineEdit* Edit1;      // "Nazwa grupy:"
    QPushButton* Button1;  // "&Zapisz"
    QPushButton* Button2;  // "&Anuluj"

private:
    bool edycja_;
    int grupa_ = 0;
    Odczyt_formularza odczyt_;  // the rename dialog's read of its group
};

class TGrupy : public TLista {
    Q_OBJECT
public:
    explicit TGrupy(QWidget* parent = nullptr);

    QToolButton* Dodawaj = Przycisk("Dodawaj");
    QToolButton* Edytuj = Przycisk("Edytuj");
    QToolButton* Usuwaj = Przycisk("Usuwaj");

    void DodawajClick();
    void EdytujClick();
    void UsuwajClick();
    // Double click: in modes 1-6 the row goes to the opener; mode 0 does nothing.
    void DblZamknij();
    // An opener's "...": the list in its mode, on the group it has chosen (else the first row).
    void Pokaz_wybor(int tryb, int id_gr);

    // What a pick writes, by mode (the article dialogs 1-4, the filters 5 and 6).
    std::map<int, std::function<void(int id_gr, const QString& nazwa)>> Odbiorcy;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TGrupy* Grupy;
extern TDialog_grupy* Dodawanie_gr;
extern TDialog_grupy* Edytowanie_gr;

void Odswiez_grupy();
