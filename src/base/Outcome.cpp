/*
 * Renders an outcome's message through the table; None gives empty text.
 */
#include "base/Outcome.h"

#include "base/MessageTable.h"

std::string OutcomeText(const Outcome& outcome) { return MessageText(outcome.message, outcome.args); }
