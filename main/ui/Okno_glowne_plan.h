#pragma once
class TOkno_gl;

// Puts the room plan into the main window: the grid and legend in the central area, the hint
// panel above it, the redraw hooks, the delayed redraw after "POBYT"/"REZERWA" and the printout.
void Wstaw_plan(TOkno_gl* okno);
