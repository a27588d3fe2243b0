#pragma once
#include <string>
#include <utility>
#include <vector>

#include "base/MessageId.h"

// What an operation did, as a value: whether it was carried out, and what the
// user is to be told about it (a message id and its arguments).  Operations
// below the document return one and show nothing; the document and the
// command handlers turn it into a message box (see ShowOutcome), and code
// that needs to know whether something failed asks Ok(), never the text.
struct Outcome {
    bool ok = true;
    MessageId message = MessageId::None;  // None: nothing to tell
    std::vector<std::string> args;        // put into the message's pattern, in order

    // Carried out, nothing to tell.
    static Outcome Done() { return {}; }
    // Carried out, and the user is told `id` (a report, a warning).
    static Outcome Told(MessageId id, std::vector<std::string> args = {}) {
        return {.ok = true, .message = id, .args = std::move(args)};
    }
    // Not carried out, and nothing to tell (a request that makes no sense).
    static Outcome NotDone() { return {.ok = false, .message = MessageId::None, .args = {}}; }
    // Not carried out (nothing changed), and the user is told why.
    static Outcome Refused(MessageId id, std::vector<std::string> args = {}) {
        return {.ok = false, .message = id, .args = std::move(args)};
    }

    bool Ok() const { return ok; }
    bool HasMessage() const { return message != MessageId::None; }
};

// The text of the outcome's message, from the message table.
std::string OutcomeText(const Outcome& outcome);
