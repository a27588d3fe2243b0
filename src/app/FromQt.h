#pragma once
#include <utility>

#include "platform/MemoryRefusal.h"

// Qt does not carry exceptions through its event loop: one that leaves a slot
// or an event handler of ours would end the program, with the document.  So
// whatever Qt calls of ours runs through this.  Commands, opens, saves and
// texture loads refuse their own lack of memory and put the document back;
// whatever else runs out of it (a paint, a mouse message, a dialog's control)
// is refused here with the program's box, and the event loop goes on.
template <class Work>
void RunFromQt(Work&& work) {
    RefuseOnExhaustion("to finish that action", std::forward<Work>(work));
}

// The same without a box, for what the user did not ask for just now: a
// paint or a new size (a box would itself ask for a paint; the pane keeps its
// last picture) and the autosave (the next one tries again).
template <class Work>
void RunFromQtQuietly(Work&& work) {
    try {
        std::forward<Work>(work)();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}
