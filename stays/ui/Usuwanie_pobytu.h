#pragma once
// The stay list's two confirmations: delete for good (TUsuwanie_pb) and move to the archive
// (TArch_pb). Each keeps the key of the stay it was opened for.
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

class TUsuwanie_pb : public ui::Form {
    Q_OBJECT
public:
    explicit TUsuwanie_pb(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Tak"
    QPushButton* Button2 = nullptr;  // "&Nie"

    // Shown for the stay, "&Nie" focused.
    void Pokaz(int id_pb);
    // Deletes the stay in one unit of work and closes.
    void Button1Click();
    int Pobyt_okna() const { return id_pb_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int id_pb_ = 0;
};

class TArch_pb : public ui::Form {
    Q_OBJECT
public:
    explicit TArch_pb(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Tak"
    QPushButton* Button2 = nullptr;  // "&Nie"

    void Pokaz(int id_pb);
    // Marks the stay archived and closes.
    void Button1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int id_pb_ = 0;
};

extern TUsuwanie_pb* Usuwanie_pb;
extern TArch_pb* Arch_pb;
