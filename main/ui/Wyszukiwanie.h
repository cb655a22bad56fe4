#pragma once
#include <QByteArray>
#include <QDialog>
#include "core/ui/Lista.h"
#include "main/Wyszukiwanie.h"
#include "platform/data/DataSet.h"
#include "platform/db/Database.h"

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
#include <optional>
#include <vector>

// What a list window lends the dialog: its list (Query1) and its navigation updater.
struct Lista_szukania {
    data::DataSet* lista = nullptr;
    std::function<void()> przyciski;
};

// The find dialog of the program: it serves every list window by the find code of its
// description (core/ui/Lista.h), and any other list lent to it here.
class TWyszuk : public QDialog, public Okno_szukania {
    Q_OBJECT
public:
    explicit TWyszuk(QWidget* parent = nullptr);
    ~TWyszuk() override;

    // A list that is not a list window lends itself under a code.
    void Zarejestruj(const QString& kod, const Lista_szukania& lista);
    void Wyrejestruj(const QString& kod);

    // The windows' SzukajClick: sets the dialog up for the window and shows it (modeless).
    void SzukajClick(const QString& kod) override;
    // The windows' Szukaj2Click: searches on from the row after the current one.
    void Szukaj2Click(const QString& kod) override;

    void Button1Click();  // OK
    void Button2Click();  // cancel

    QLabel* Label1;
    QLabel* Label4;  // search code of the window that set the dialog up last
    QLineEdit* Edit1;
    QPushButton* Button1;
    QPushButton* Button2;

private:
    void Szukaj(const Kod_szukania& kod, const Lista_szukania& lista, int od);
    // The list of a code: one lent here, else the list window of that find code.
    std::optional<Lista_szukania> lista(const QString& kod) const;

    std::map<QString, Lista_szukania> listy_;
};

extern TWyszuk* Wyszuk;
