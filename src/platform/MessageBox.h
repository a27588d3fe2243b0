#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/MessageButtons.h"

// Every message box of the program goes through ShowMessage, so that the Qt
// shell shows a real one and tests and the headless subcommands record them.

// The answer a box gets when nobody chooses: its first button.
MessageAnswer DefaultAnswer(MessageButtons buttons);
const char* AnswerName(MessageAnswer answer);  // "ok", "cancel", "yes", "no"

using MessageHandler = std::function<MessageAnswer(const std::string& text, const std::string& caption,
                                                   MessageButtons buttons)>;

// Shows a box through the process-wide handler and answers what was chosen.
MessageAnswer ShowMessage(const std::string& text, const std::string& caption,
                          MessageButtons buttons = MessageButtons::Ok);

// Installs the process-wide handler; answers the one it replaces.
MessageHandler SetMessageHandler(MessageHandler handler);

// A handler for tests and headless runs: records every box in order and
// answers from a queue, else with the box's default button (or, when
// `fallback` is set and the box has that button, with the fallback).
class HeadlessMessages {
public:
    struct Box {
        std::string caption;
        std::string text;
        MessageButtons buttons;
        MessageAnswer answer;
    };

    HeadlessMessages();   // installs itself as the handler
    ~HeadlessMessages();  // restores the handler it replaced
    HeadlessMessages(const HeadlessMessages&) = delete;
    HeadlessMessages& operator=(const HeadlessMessages&) = delete;

    void Queue(MessageAnswer answer) { queue_.push_back(answer); }
    // The answer used when the queue is empty, where the box offers it.
    void SetFallback(MessageAnswer answer) { fallback_ = answer; has_fallback_ = true; }
    // Called after each box is recorded (the command line prints it).
    void SetEcho(std::function<void(const Box&)> echo) { echo_ = std::move(echo); }

    const std::vector<Box>& Boxes() const { return boxes_; }
    void ClearBoxes() { boxes_.clear(); }

private:
    MessageAnswer Answer(const std::string& text, const std::string& caption, MessageButtons buttons);

    std::vector<Box> boxes_;
    std::deque<MessageAnswer> queue_;
    MessageAnswer fallback_ = MessageAnswer::Ok;
    bool has_fallback_ = false;
    std::function<void(const Box&)> echo_;
    MessageHandler previous_;
};
