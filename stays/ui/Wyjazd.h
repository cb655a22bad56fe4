#pragma once
// "Zakończenie pobytu": the departure date of the stay it was opened for, and the check-out.
#include "platform/ui/Form.h"

#include <QString>

class QDateEdit;
class QLabel;
class QPushButton;

class TWyjazd : public ui::Form {
    Q_OBJECT
public:
    explicit TWyjazd(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QDateEdit* Datownik2 = nullptr;
    QPushButton* Button1 = nullptr;  // "&Zakończ i przenieś do archiwum"
    QPushButton* Button2 = nullptr;  // "&Anuluj"

    // Filled by the stay list for the stay and shown.
    void Pokaz(int id_pb, const QString& data_roz, const QString& data_zak, const QString& caly_nr);
    // The check-out in one unit of work: refused before the arrival; the cleaning question is
    // asked before anything is written.
    void Button1Click();
    int Pobyt_okna() const { return id_pb_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    int id_pb_ = 0;
};

extern TWyjazd* Wyjazd;
