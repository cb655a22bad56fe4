#pragma once
// One user action of a window as one unit of work: the engine runs in the data module's
// transaction on this workstation; a refusal rolls the unit back and then shows its message.
#include "core/Stanowisko.h"

#include <functional>

// True when the action ran to its end and committed; false after a refusal (message shown).
bool Wykonaj_akcje(const std::function<void(Stanowisko&)>& praca);
