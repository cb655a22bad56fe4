#pragma once
// The administration windows joined to the main window's menu "&Administrator" and to the mail
// menu item and quick button.
void Polacz_okna_administracji();
