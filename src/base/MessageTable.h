#pragma once
#include <span>
#include <string>

#include "base/MessageButtons.h"
#include "base/MessageId.h"

// What the user sees for a message id: its text made from the table's
// pattern, its caption and its buttons.

// The text of `id` with its arguments put in: "{0}" takes args[0], "{1}"
// args[1] and so on; a pattern names only arguments its callers pass (a
// missing one is a caller's mistake and stays empty).
std::string MessageText(MessageId id, std::span<const std::string> args);
// The caption of the box that shows `id`.
const char* MessageCaption(MessageId id);
// The buttons of the box that shows `id`.
MessageButtons MessageButtonsOf(MessageId id);
