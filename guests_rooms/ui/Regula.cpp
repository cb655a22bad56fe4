/*
 * Shows a refusal's box by letting the refusal display itself.
 */
#include "guests_rooms/ui/Regula.h"

void Pokaz_odmowe(const msg::Odmowa& odmowa) { odmowa.pokaz(); }
