#pragma once
// The confirmations of a reservation's removal: "Usuwanie rezerwacji" deletes it, "Rezerwacje"
// moves it to the archive; and the stay's archive confirmation "Pobyt". Each acts on the row it
// was opened for, whatever other windows do with the hand-over values meanwhile.
#include "platform/ui/Form.h"

#include <functional>

class QLabel;
class QPushButton;

class TPotwierdzenie_re : public ui::Form {
    Q_OBJECT
public:
    TPotwierdzenie_re(const QString& tytul, const QString& pytanie, QWidget* parent = nullptr);

    // Opened for a row: "&Nie" active, shown without waiting.
    void Pokaz(int id);
    int Id() const { return id_; }

    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Tak"
    QPushButton* Button2 = nullptr;  // "&Nie"

    virtual void Button1Click() = 0;
    void Button2Click() { close(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    virtual void Zamkniecie() = 0;
    int id_ = 0;
};

class TUsuwanie_re : public TPotwierdzenie_re {
    Q_OBJECT
public:
    explicit TUsuwanie_re(QWidget* parent = nullptr);
    QLabel* Panel4 = nullptr;  // "Trwa ustalanie overbookingu..."
    void Button1Click() override;

protected:
    void Zamkniecie() override;
};

class TArch_re : public TPotwierdzenie_re {
    Q_OBJECT
public:
    explicit TArch_re(QWidget* parent = nullptr);
    void Button1Click() override;

protected:
    void Zamkniecie() override;
};

extern TUsuwanie_re* Usuwanie_re;
extern TArch_re* Arch_re;

// TRezerwa::UsuwajClick for a reservation: the message when it is archived, then the matching
// confirmation.
void Usun_rezerwacje_z_listy(int id_rez);
