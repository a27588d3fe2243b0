#pragma once
#include "base/Outcome.h"
#include "platform/MessageBox.h"

// Where an outcome becomes a message box.  Only the document and the command
// handlers call it: the operations below them hand their outcomes up.

// Shows the outcome's message with the caption and buttons the message table
// gives it and answers what was chosen; an outcome with nothing to tell
// shows nothing and answers Ok.
MessageAnswer ShowOutcome(const Outcome& outcome);
