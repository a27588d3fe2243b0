/*
 * Keeps one shared RememberedValues, built on first use and reset in place.
 */
#include "dialogs/RememberedValues.h"

RememberedValues& Remembered() {
    static RememberedValues values;
    return values;
}

void ResetRememberedValues() { Remembered() = RememberedValues(); }
