#pragma once
#include <QDialog>
#include "core/Usuwanie.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
#include <QString>
#include <functional>
#include <vector>

class TUsuw : public QDialog {
    Q_OBJECT
public:
    explicit TUsuw(QWidget* parent = nullptr);

    // What a list window does: key, kind, for "ZAW_TE"/"ZAW_BA" the stay and the opener's work
    // area, caption and question of the kind, "Nie" active, then shows the form without waiting.
    void Pokaz(const QString& kod, int id, int pobyt = 0, const QString& obszar = {});

    void Button1Click();  // "Tak"
    void Button2Click();  // "Nie"

    int Tag = 0;     // key of the row to delete
    QLabel* Label1;  // the question
    QLabel* Label2;  // kind code (not shown)
    QLabel* Label3;  // stay key for "ZAW_TE"/"ZAW_BA" (not shown)
    QPushButton* Button1;
    QPushButton* Button2;

private:
    QString obszar_;
};

extern TUsuw* Usuw;
