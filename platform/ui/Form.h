#pragma once
// Base of the suite's windows: created once at start, shown and hidden, never destroyed while
// the program runs; Tag holds the mode a caller sets.
#include <QWidget>

class QApplication;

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
    // Esc closes; Enter presses the focused button, else the default one.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};

// What every window gets when it is shown: notes pass Tab on instead of typing it, and a place
// on its screen where it is seen whole, smaller if it must be.
void prepareWindow(QWidget* window, bool firstShow);
// Tab (forward) or Shift+Tab from a widget: the next shown, enabled stop of its window in reading
// order (within each container row by row, left to right; a container's stops one after another),
// round at the ends. False when the window has no stop.
bool moveFocus(QWidget* from, bool forward);
// The width a window needs for its title to show whole in a window manager's title bar, beside
// the icon and the buttons there.
int titleWidth(const QWidget* window);
// Moves, and if needed shrinks, the window so that it and its title bar fit the available
// area of its screen; centred there when asked.
void fitOnScreen(QWidget* window, bool centre);
// The same for the dialogs of a program (forms do it themselves), and Tab in reading order in
// every form and dialog.
void installWindowHabits(QApplication& app);

}  // namespace ui
