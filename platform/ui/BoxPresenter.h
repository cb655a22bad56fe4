#pragma once
// Shows the messages of platform/messages as real message boxes.

namespace ui {

// Registers the box presenter. Without a GUI application, or with WIRU_NO_BOXES set (runs
// without a desktop), boxes go to stderr and questions are answered No.
void installBoxPresenter();

}  // namespace ui
