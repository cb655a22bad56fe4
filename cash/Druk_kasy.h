#pragma once
// Printouts of cash and bank documents: the cash vouchers of KP ("DOWÓD WPŁATY") and KW ("DOWÓD
// WYPŁATY") and the bank transfer and deposit form of BP and BW (four forms on one landscape
// page). TEMP_07 holds the printout's header row: written and read back here, in the work area
// of the print dialog (st.komp); nothing else reads it.
#include "core/Stanowisko.h"
#include "platform/report/Report.h"

#include <QString>

// The header row's columns (A ... Z of TEMP_07) as the layouts read them.
using Naglowek_druku_kasy = std::vector<std::pair<QString, QString>>;

// The header row of the document of kind `typ` with key `id_kasa` (the kind decides between the
// voucher and the bank form). A key that names no row gives the texts of an empty document.
Naglowek_druku_kasy Naglowek_dokumentu_kasowego(Stanowisko& st, const QString& typ, int id_kasa);

// Deletes the work area's TEMP_07 rows, writes the header row, reads it back with the owner's
// lines of FIRMA and lays the printout out; its PDF file is named by the kind, the document's number
// and the day of printing `dzis`.
report::Document Dokument_kasowy_do_druku(Stanowisko& st, const QString& typ, int id_kasa, const QString& dzis);

// The layouts over one row of the TEMP_07 columns plus LINIA_1 ... LINIA_3.
report::Report Uklad_kp();
report::Report Uklad_kw();
report::Report Uklad_bankowy();
