#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Random but valid user sessions for `quarn run`, and a player that checks
// the editor's invariants between the lines of one.
//
// A script is plain session script text, one line an entry.  A comment line
// "#@undoredo" before a "command Undo" asks the checker to compare the state
// before that Undo with the state after the Redo that follows it; "#@reopen"
// before a "saveas PATH" asks it to open PATH into a second document and
// compare it with the editor's.  `quarn run` reads both as comments, so a
// kept script replays the same session.

namespace soak {

std::vector<std::string> MakeSession(uint64_t seed);

struct Failure {
    std::string kind;  // the invariant that broke ("" when none did)
    std::string text;  // what was seen
    int line = 0;      // the script line after which it was seen
    explicit operator bool() const { return !kind.empty(); }
};

// Plays the script in the current folder (files it saves land there) and
// checks after every line.  The first broken invariant ends the session.
Failure PlayChecked(const std::vector<std::string>& lines);

}  // namespace soak
