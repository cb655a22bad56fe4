#pragma once
// The title screen shown while the program's windows are created.
#include <QWidget>

class TEkran_tyt : public QWidget {
    Q_OBJECT
public:
    explicit TEkran_tyt(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
