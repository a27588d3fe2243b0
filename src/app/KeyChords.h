#pragma once
#include "views/CommandTable.h"

class QKeyEvent;

// The accelerator chord of a key press: the key by its canonical name and
// the Ctrl, Shift and Alt keys held.  Answers false for keys that no
// accelerator can name (modifier keys alone, lock keys, ...).
bool ChordOfKeyEvent(const QKeyEvent& event, KeyChord& chord);
