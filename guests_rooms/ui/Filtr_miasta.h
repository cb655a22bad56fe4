#pragma once
// The filter dialog of the guest and company lists: "Miasto:" and "Dowolnie:" with their fields;
// a click into a field ticks its box. "&OK" is the list's own.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The window flags every dialog of the guest and company lists uses.
void Ustaw_okno_dialogu(QDialog* d, const QString& tytul);

class TFiltr_miasta : public QDialog {
    Q_OBJECT
public:
    TFiltr_miasta(const QString& tytul, QWidget* parent);
    void Pokaz();
    virtual void Button1Click() = 0;  // "&OK": builds the list's filter and refreshes it
    void Button2Click();              // "&Anuluj"
    void Zmiana1();                   // a click into Edit1 ticks "Miasto:"
    void Zmiana2();                   // a click into Edit2 ticks "Dowolnie:"

    QCheckBox* CB1;
    QLineEdit* Edit1;
    QCheckBox* CB2;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
};
