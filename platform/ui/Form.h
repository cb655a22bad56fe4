#pragma once
// Base of the suite's windows: created once at start, shown and hidden, never destroyed while
// the program runs; Tag holds the mode a caller sets.
#include <QWidget>

namespace ui {

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    int Tag = 0;

    // Centres the window on the screen it is on.
    void centre();

protected:
    // Closing only hides the window.
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace ui
