#pragma once
// Base of the dialogs that build a printout in a work area of their own and print or preview it.
#include "core/Obszar_pracy.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>

namespace report {
class Document;
}

class TOkno_raportu : public ui::Form {
    Q_OBJECT
public:
    explicit TOkno_raportu(QWidget* parent = nullptr);

    // The preview, and the printer or a PDF in Katalog_pdf where no printer is set (empty:
    // documents); tests replace them.
    std::function<void(const report::Document&)> Podglad;
    std::function<void(const report::Document&, const QString& plik)> Drukuj;
    QString Katalog_pdf;
    const QString& Obszar() const { return obszar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Hidden by the program (a list closing, a change of user) it keeps no work: showing takes a
    // fresh area. A window minimised by the user is hidden by the system and keeps it.
    void hideEvent(QHideEvent* event) override;

    Obszar_okna obszar_;
};
