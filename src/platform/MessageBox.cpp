/*
 * Passes message boxes through one replaceable handler shared by the whole process. ShowMessage
 * calls it, or answers with the default button when none is set. HeadlessMessages takes that slot
 * when built and puts the earlier handler back when destroyed, so nested instances must end in
 * reverse order.
 */
#include "platform/MessageBox.h"

namespace {

// A local static is built on first use, so the slot is ready even for calls made during static
// initialisation.
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

bool Offers(MessageButtons buttons, MessageAnswer answer) {
    switch (buttons) {
        case MessageButtons::Ok: return answer == MessageAnswer::Ok;
        case MessageButtons::OkCancel: return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
        case MessageButtons::YesNoCancel: return answer != MessageAnswer::Ok;
        case MessageButtons::YesNo: return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    }
    return false;
}

}  // namespace

MessageAnswer DefaultAnswer(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok:
        case MessageButtons::OkCancel: return MessageAnswer::Ok;
        case MessageButtons::YesNoCancel:
        case MessageButtons::YesNo: return MessageAnswer::Yes;
    }
    return MessageAnswer::Ok;
}

const char* AnswerName(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok: return "ok";
        case MessageAnswer::Cancel: return "cancel";
        case MessageAnswer::Yes: return "yes";
        case MessageAnswer::No: return "no";
    }
    return "ok";
}

MessageAnswer ShowMessage(const std::string& text, const std::string& caption, MessageButtons buttons) {
    MessageHandler& handler = Handler();
    if (!handler) return DefaultAnswer(buttons);
    return handler(text, caption, buttons);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    // The old handler is moved out first, since the assignment below would otherwise destroy it.
    MessageHandler old = std::move(Handler());
    Handler() = std::move(handler);
    return old;
}

HeadlessMessages::HeadlessMessages() {
    // The lambda keeps a pointer to this object, which therefore must stay where it is while
    // installed.
    previous_ = SetMessageHandler([this](const std::string& text, const std::string& caption, MessageButtons buttons) {
        return Answer(text, caption, buttons);
    });
}

HeadlessMessages::~HeadlessMessages() { SetMessageHandler(std::move(previous_)); }

// A queued answer is used up even when the box lacks that button: a queued Ok on a YesNo box is
// removed and gives Yes, without trying the fallback.
MessageAnswer HeadlessMessages::Answer(const std::string& text, const std::string& caption, MessageButtons buttons) {
    MessageAnswer answer = DefaultAnswer(buttons);
    if (!queue_.empty()) {
        answer = queue_.front();
        queue_.pop_front();
        // A queued answer the box does not offer falls back to its default.
        if (!Offers(buttons, answer)) answer = DefaultAnswer(buttons);
    } else if (has_fallback_ && Offers(buttons, fallback_)) {
        answer = fallback_;
    }
    // Recorded before the echo runs, because the echo is handed the stored entry.
    boxes_.push_back({caption, text, buttons, answer});
    if (echo_) echo_(boxes_.back());
    return answer;
}
