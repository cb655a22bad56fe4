#pragma once
// The pieces of a document's dialogs (purchase invoice, warehouse documents): the number row,
// the company frame, the amount labels and their groups, the read-only boxes and date fields.
#include <QString>

class QDateEdit;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

QLabel* Etykieta(const QString& tekst, QWidget* rodzic);
// A box that shows a value: read-only, passed over by the tab key.
QLineEdit* Pole_tylko_do_odczytu(QWidget* rodzic);
// An amount shown in a group: "0,00" until set, on the right.
QLabel* Etykieta_kwoty(QWidget* rodzic);
// A date picked from a calendar, shown as yyyy-MM-dd.
QDateEdit* Pole_daty(QWidget* rodzic);
QString Tekst_daty(const QDateEdit* pole);

// The caption ("PZ nr ", "Faktura VAT nr ") and the number (an edit box or a label) in bold, then
// "z dnia" and the date.
QHBoxLayout* Wiersz_numeru(QWidget* okno, const QString& napis, QWidget* numer, QWidget* data);
// The company frame: the name and the four boxes under it (NIP, town, street, number), read-only;
// the pick button under them where there is one.
QGroupBox* Ramka_firmy(const QString& tytul, QWidget* rodzic, QLineEdit* pola[5], QPushButton* wybierz);
// A row of an amount group: caption, amount, "zł".
void Wiersz_kwoty(QGridLayout* siatka, int wiersz, const QString& podpis, QWidget* pole, QWidget* rodzic);
// The value group: "Netto:" and "Brutto:" rows.
QGroupBox* Ramka_wartosci(const QString& tytul, QWidget* rodzic, QLabel*& netto, QLabel*& brutto);
