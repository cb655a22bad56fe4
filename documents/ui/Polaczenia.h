#pragma once
// Joins the document windows to the windows that open them.
void Polacz_okna_dokumentow();
