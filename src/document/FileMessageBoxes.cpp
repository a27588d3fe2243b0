#include "document/FileMessageBoxes.h"

void ShowFileMessages(const std::vector<FileMessage>& messages) {
    for (const FileMessage& m : messages) ShowMessage(m.text, m.caption, m.buttons);
}

void ShowFileMessages(const FileMessages& messages) { ShowFileMessages(messages.ForUser()); }

MessageAnswer AskUser(const FileMessage& question) {
    return ShowMessage(question.text, question.caption, question.buttons);
}
