#pragma once
// "O programie": the product, its version and where its maker is reached.
#include <QDialog>

class QLabel;
class QPushButton;

class TO_progr : public QDialog {
    Q_OBJECT
public:
    explicit TO_progr(QWidget* parent = nullptr);
    ~TO_progr() override;

    QLabel* Label10 = nullptr;       // e-mail address, opens a new message
    QLabel* Panel1 = nullptr;        // web address, opens the page
    QPushButton* Button1 = nullptr;  // "&OK"

    void Button1Click();
    void Label10Click();
    void Panel1Click();

    // Where the links lead.
    static const QString Adres_poczty;
    static const QString Adres_strony;
};

extern TO_progr* O_progr;
