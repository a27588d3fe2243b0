#pragma once
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "base/Outcome.h"

// Running out of memory is a refusal of the one action that needed it, never
// an end of the program: the action is undone (or was never begun), the user
// is told "Not enough memory ..." and the editor goes on.  The standard
// library reports exhaustion as std::bad_alloc, and a container asked to grow
// past what it can hold as std::length_error; both are caught where an action
// begins, nothing else is.

// The box shown for a refused action: "Not enough memory " + `tail`, caption
// "ERROR", one OK button, through the message-box service.  `tail` says what
// was refused: "to open ship.qrn", "to load the texture hull.png", "for
// Subdivide".
void ShowNotEnoughMemory(const std::string& tail);
// Shows an outcome that tells of running out of memory (a texture too large
// to load) the same way: when even its box finds no memory, it is skipped.
void ShowMemoryRefusal(const Outcome& outcome);

// "to open NAME" and its kin use the last part of a path, as a title does.
std::string LastPathPart(const std::string& path);

// Runs `work()`.  When it runs out of memory, calls `undo()` (which must not
// need memory of its own to put things back), shows the box for `tail` and
// answers false; otherwise answers true.  Any other exception passes on.
template <class Work, class Undo>
bool RefuseOnExhaustion(const std::string& tail, Work&& work, Undo&& undo) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    undo();
    ShowNotEnoughMemory(tail);
    return false;
}

template <class Work>
bool RefuseOnExhaustion(const std::string& tail, Work&& work) {
    return RefuseOnExhaustion(tail, static_cast<Work&&>(work), [] {});
}
