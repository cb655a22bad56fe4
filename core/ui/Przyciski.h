#pragma once
// The button rows under the dialogs.
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// The row under a dialog of the lists (filters) and of the split windows: the default button
// (tekst_ok) and "&Anuluj", on the right.
QHBoxLayout* Przyciski_ok_anuluj(QWidget* okno, QPushButton*& ok, QPushButton*& anuluj,
                                 const QString& tekst_ok = QStringLiteral("&OK"));

// The row under a question of the delete and archive dialogs: "&Tak" and "&Nie" (the default),
// centred.
QHBoxLayout* Przyciski_tak_nie(QWidget* okno, QPushButton*& tak, QPushButton*& nie);
