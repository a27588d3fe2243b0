/*
 * Builds a message box's text from the whole outcome, its caption and buttons from the message
 * alone.
 */
#include "platform/ShowOutcome.h"

#include "base/MessageTable.h"

MessageAnswer ShowOutcome(const Outcome& outcome) {
    if (!outcome.HasMessage()) return MessageAnswer::Ok;
    return ShowMessage(OutcomeText(outcome), MessageCaption(outcome.message), MessageButtonsOf(outcome.message));
}
