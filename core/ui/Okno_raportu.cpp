/*
 * Wires the report dialogs to the real preview and print, and frees the work area before the base
 * class handles a close or a hide by the program.
 */
#include "core/ui/Okno_raportu.h"

#include "core/ui/Drukowanie.h"
#include "platform/report/ui/Preview.h"

#include <QHideEvent>

TOkno_raportu::TOkno_raportu(QWidget* parent) : ui::Form(parent) {
    Podglad = [this](const report::Document& d) { report::preview(d, this); };
    // Katalog_pdf is read at each call, so a folder set later still counts.
    Drukuj = [this](const report::Document& d, const QString& plik) { Drukuj_dokument(d, plik, Katalog_pdf); };
}

void TOkno_raportu::closeEvent(QCloseEvent* event) {
    obszar_.Zwolnij();
    ui::Form::closeEvent(event);
}

void TOkno_raportu::hideEvent(QHideEvent* event) {
    if (!event->spontaneous()) obszar_.Zwolnij();
    ui::Form::hideEvent(event);
}
