#pragma once
// "Drukowanie dokumentu KP" (and KW, BP, BW): the number of copies, then the voucher or the bank
// form printed once per copy, each copy its own print job, or previewed.
#include "cash/Druk_kasy.h"
#include "core/Obszar_pracy.h"
#include "reservations/ui/Druk_kasy.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QSpinBox;

class TDruk_kasy : public QDialog {
    Q_OBJECT
public:
    TDruk_kasy(const QString& typ, QWidget* parent = nullptr);

    // Shows the dialog for the document in the kind's Wybrany_… value, not modal.
    void Pokaz();
    // "&OK": with Tryb_wydruku 0 closes the dialog and prints the copies; with 1 previews
    // (the copies unused) and sets Tryb_wydruku back to 0; any other value prints nothing. The
    // print mode is back at 0 on every way out, a failure included.
    void Button1Click();

    const QString& Typ() const { return typ_; }

    QSpinBox* CSpinEdit1;  // 1-6 copies, arrows only
    QPushButton* Button1;  // "&OK"
    QPushButton* Button2;  // "&Anuluj"

    // Where a copy goes: the default printer, or a PDF in Katalog_pdf where none is set (tests
    // replace both).
    QString Katalog_pdf;
    std::function<void(const report::Document&)> Drukuj;
    std::function<void(const report::Document&)> Podglad;

private:
    QString typ_;
    Obszar_okna obszar_;
};

extern TDruk_kasy *Druk_kp, *Druk_kw, *Druk_bp, *Druk_bw;
TDruk_kasy* Druk_kasy_typu(const QString& typ);

// The cash print interface of reservations and stays, filled with these dialogs.
class Druk_kasy_okien : public Druk_dokumentu_kasowego {
public:
    void Pokaz_druk(const QString& typ, int id_kasy) override;
};
