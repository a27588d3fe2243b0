/*
 * Each message supplies its own text, caption and buttons to ShowMessage; only a question's answer
 * is returned.
 */
#include "document/FileMessageBoxes.h"

void ShowFileMessages(const std::vector<FileMessage>& messages) {
    // An empty list shows nothing.
    for (const FileMessage& m : messages) ShowMessage(m.Text(), m.Caption(), m.Buttons());
}

void ShowFileMessages(const FileMessages& messages) { ShowFileMessages(messages.ForUser()); }

MessageAnswer AskUser(const FileMessage& question) {
    return ShowMessage(question.Text(), question.Caption(), question.Buttons());
}
