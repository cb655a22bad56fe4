#pragma once
// Joins the settlement windows to the stay list and the main window's plan, to the contents,
// charges and board windows of the stay being settled, to the document choice and the invoice
// and receipt windows, and fills the documents' undo of an abandoned settlement.
void Polacz_okna_rozliczen();
