#pragma once
#include <vector>

#include "formats/ModelFile.h"
#include "platform/MessageBox.h"

// Where the messages a read or a write carries become message boxes: the
// formats only hand them up, and the document shows them where it applies
// the read or the write.

// Puts a writer's question to the user and answers the button chosen (the
// FileAsk the document passes to every writer).
MessageAnswer AskUser(const FileMessage& question);

// Shows the messages in order.  These only tell: no answer is kept.
void ShowFileMessages(const std::vector<FileMessage>& messages);
// Shows what the user is to see of a read's messages (FileMessages::ForUser).
void ShowFileMessages(const FileMessages& messages);
