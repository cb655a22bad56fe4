#pragma once
#include <QByteArray>
#include <QDialog>
#include "main/Wyszukiwanie.h"
#include "platform/db/Database.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

// What a list window lends the dialog: its list (Query1) and its navigation updater.
struct Lista_szukania {
    data::DataSet* lista = nullptr;
    std::function<void()> przyciski;
};

class TWyszuk : public QDialog {
    Q_OBJECT
public:
    explicit TWyszuk(QWidget* parent = nullptr);

    // A list window announces itself once, when it is created.
    void Zarejestruj(const QString& kod, const Lista_szukania& lista);
    void Wyrejestruj(const QString& kod);

    // The windows' SzukajClick: sets the dialog up for the window and shows it (modeless).
    void SzukajClick(const QString& kod);
    // The windows' Szukaj2Click: searches on from the row after the current one.
    void Szukaj2Click(const QString& kod);

    void Button1Click();  // OK
    void Button2Click();  // cancel

    QLabel* Label1;
    QLabel* Label4;  // search code of the window that set the dialog up last
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void Szukaj(const Kod_szukania& kod, Lista_szukania& lista, int od);

    std::map<QString, Lista_szukania> listy_;
};

extern TWyszuk* Wyszuk;
