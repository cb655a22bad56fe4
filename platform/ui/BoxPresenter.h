#pragma once
// Shows the messages of platform/messages as real message boxes.
#include "platform/messages/Messages.h"

namespace ui {

// One message as a real box, waiting for its answer (what the registered presenter does).
msg::Answer presentBox(const msg::Message& m);

// Registers the box presenter. Without a GUI application, or with WIRU_NO_BOXES set (runs
// without a desktop), boxes go to stderr and questions are answered No.
void installBoxPresenter();

}  // namespace ui
