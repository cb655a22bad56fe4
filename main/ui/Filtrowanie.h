#pragma once
#include <QDialog>
#include "core/Filtr_listy.h"
#include "core/Ustawienia.h"
#include "main/Filtrowanie.h"
#include "platform/db/Database.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
#include <QString>
#include <functional>
#include <map>

class TFiltr : public QDialog {
    Q_OBJECT
public:
    explicit TFiltr(QWidget* parent = nullptr);

    // The lists' FiltrujClick: turns the dialog to the list and shows it (modeless).
    void FiltrujClick(const QString& kod);

    void Button1Click();  // OK
    void Button2Click();  // cancel
    void Zmiana1();       // a date picker touched
    void Zmiana2();       // an amount box touched
    void Zmiana3();       // the text box touched
    void Zmiana_kw_1();   // left the first amount box
    void Zmiana_kw_2();   // left the second amount box

    Ustawienia_filtra Ustawienia() const;

    QLabel* Label1;
    QCheckBox* CB1;
    QDateEdit* Datownik1;
    QDateEdit* Datownik2;
    QCheckBox* CB2;
    QLineEdit* Edit1;
    QLineEdit* Edit3;
    QCheckBox* CB3;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QLabel* Label4;  // code of the list the dialog serves

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
};

class TFiltrowanie_pb_ar : public QDialog {
    Q_OBJECT
public:
    explicit TFiltrowanie_pb_ar(QWidget* parent = nullptr);

    void FiltrujClick();
    void Button1Click();
    void Button2Click();
    void Zmiana1();
    void Zmiana3();

    QCheckBox* CB1;
    QComboBox* Wybor1;
    QCheckBox* CB3;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
};

extern TFiltr* Filtr;
extern TFiltrowanie_pb_ar* Filtrowanie_pb_ar;
