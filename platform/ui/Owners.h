#pragma once
// Windows on a desktop: each window belongs to the window it was opened from, a named window
// comes forward, and what was typed into a window and not yet saved is known.
#include "platform/messages/Odmowa.h"

class QWidget;

namespace ui {

// The program's main window: the owner of a window opened while none of the program's is active.
void setMainWindow(QWidget* window);
QWidget* mainWindow();
// The window a window was last opened from (the main window when none): it is kept above that one
// and is minimised and restored with it. Null for the main window and a window never shown.
QWidget* ownerOf(const QWidget* window);
// Brings the window forward with the focus: restored if minimised (its owners too), raised, active.
void bringForward(QWidget* window);
// Throws the refusal that names an open window; the window comes forward, so the message that
// follows stands over it.
[[noreturn]] void refuseNaming(const QWidget* window, const msg::Odmowa& refusal);
// Whether something was typed into the window since it was last shown. A window whose typing
// holds no work (a list's find box) says so once.
bool hasTypedInput(const QWidget* window);
void setHoldsNoWork(QWidget* window);

}  // namespace ui
