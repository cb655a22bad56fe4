#pragma once
// Joins the document windows to the windows that open them.
void Polacz_okna_dokumentow();
// The sales invoice windows: the main menu item and quick button, the contents editor, the
// company picker and the windows that show an invoice.
void Polacz_okna_faktur();
