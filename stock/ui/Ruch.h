#pragma once
// The movement history window "Ruch towaru / usługi": the history of one article, opening a
// row's document or stay, and the printout from the window's own work area of RUCH.
#include "core/Obszar_pracy.h"
#include "platform/data/DataSet.h"
#include "platform/report/Report.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "stock/Ruch.h"

#include <functional>
#include <map>

class QLabel;
class QPushButton;

class TRuch : public ui::Form {
    Q_OBJECT
public:
    explicit TRuch(QWidget* parent = nullptr);

    // Shows the header and the history of article id_tw (towar: with the running quantity).
    void Pokaz(int id_tw, bool towar, const Naglowek_ruchu& naglowek);

    void Informuj();      // double click: the row's document or stay
    void Button2Click();  // "&Drukuj"
    void Button3Click();  // "&Podgląd wydruku"

    // The information windows of higher subsystems, by TYP_DOK ("Pobyt" for a stay line).
    std::map<QString, std::function<void(int id)>> Otwieracze;
    // Shows a laid-out printout (the preview; a test may replace it).
    std::function<void(const report::Document&)> Podglad;
    // The window's work area: taken at its first printout, freed when it closes.
    Obszar_okna Obszar;

    data::DataSet Query1;
    ui::DataGrid* DBGrid1;
    QLabel *Label1, *Label2, *Label3, *Label4;
    QPushButton* Button1;  // "&Zamknij"
    QPushButton* Button2;
    QPushButton* Button3;

protected:
    // Closing frees the window's rows.
    void closeEvent(QCloseEvent* event) override;

private:
    Naglowek_ruchu naglowek_;
    int artykul_ = 0;
};

extern TRuch* Ruch;
