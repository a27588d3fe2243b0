#pragma once
#include <QIcon>

// The toolbar's button pictures and the program's icon, drawn by our own
// code at start-up.  Each button is designed on the 16 x 15 grid of the
// toolbar and drawn again at every device pixel ratio up to 4, so that it
// stays sharp on high-density screens.

// The button picture of a command, or a null icon for a command without one.
QIcon CommandIcon(int id);
// The program's icon (a small low-polygon ship), from 16 to 256 pixels.
QIcon ApplicationIcon();
