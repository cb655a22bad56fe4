#pragma once
// "Cena sprzedaży / zakupu": the price dialog. Its Tag holds the mode: 1 the price of a contents
// line (opened by the contents editor), 2 the price of a room of price group 9 (opened by the
// room selection). The fields show the model Kalk (stock engine); confirming hands the prices to
// the opener, which writes them.
#include "core/ui/Kalkulator.h"
#include "platform/ui/Form.h"
#include "stock/Kalkulacja_cen.h"

#include <functional>

// What the contents editor shows of a line.
struct Ceny_linii {
    Kwota ost_zak_n, ost_zak_b;      // last purchase price
    Kwota ost_sp_n, ost_sp_b;        // last sale price
    Kwota zak_n, zak_b, sp_n, sp_b;  // the article's card
    QString kod_vat;
    double vat_p = 0;
    Kwota cena_jn;   // the line's unit net price
    int strona = 1;  // 1 the sale row is edited, 2 the purchase row
};

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TCeny : public ui::Form {
    Q_OBJECT
public:
    explicit TCeny(QWidget* parent = nullptr);

    Kalkulacja_cen Kalk;
    int Nr_pokoju = 0;  // the room of mode 2 (the Part's Panel1 Tag)

    QLabel *Label1, *Label2, *Label3, *Label4;  // captions of the four price rows
    QLabel *Label7, *Label8, *Label9;           // rate, "%", VAT code
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;   // last purchase and last sale price, net and gross
    QLineEdit *Edit5, *Edit6;                   // purchase price, net and gross
    QLineEdit *Edit7, *Edit8;                   // sale price, net and gross
    QLineEdit *Edit9, *Edit10;                  // markup and margin, %
    QPushButton *Button1, *Button2;             // "&Zatwierdź", "&Anuluj"
    QToolButton* Kalkulator;

    // Mode 2: a room's VAT code and rate and its prices of group 9; zapis receives the sale net
    // and gross on "&Zatwierdź".
    void Otworz_pokoj(int nr_pok, const QString& kod_vat, double vat_p, Kwota netto, Kwota brutto,
                      std::function<void(Kwota, Kwota)> zapis);

    // Mode 1: a contents line; zapis receives the edited row's net and gross on "&Zatwierdź".
    void Otworz_pozycje(const Ceny_linii& c, std::function<void(Kwota, Kwota)> zapis);

    void Zak_n_exit();
    void Zak_b_exit();
    void Sp_n_exit();
    void Sp_b_exit();
    void Narzut_exit();
    void Pamietaj();
    void Marza_exit();
    void Button1Click();
    void Button2Click();
    void KalkulatorClick();

    // The desktop calculators tried in order; a test may replace the list.
    QStringList Kalkulatory = ::Kalkulatory;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void pokaz();
    void z_pol();
    void obsluz(void (Kalkulacja_cen::*krok)());
    void zamkniecie();

    std::function<void(Kwota, Kwota)> zapis_;
};

extern TCeny* Ceny;
