#include "formats/ModelFile.h"

#include <algorithm>

#include "base/MessageTable.h"

namespace {

// Two messages are the same failure when the user would see the same box.
std::string MessageKey(const FileMessage& m) {
    // The id, the caption's id and each argument after its length, so that
    // no two different messages share a key.
    std::string key = std::to_string(static_cast<int>(m.id)) + '/' + std::to_string(static_cast<int>(m.captionOf));
    for (const std::string& arg : m.args) key += '/' + std::to_string(arg.size()) + ':' + arg;
    return key;
}

}  // namespace

std::string FileMessage::Text() const { return MessageText(id, args); }

std::string FileMessage::Caption() const { return MessageCaption(captionOf != MessageId::None ? captionOf : id); }

MessageButtons FileMessage::Buttons() const { return MessageButtonsOf(id); }

FileMessages::FileMessages(std::initializer_list<FileMessage> messages) {
    for (const FileMessage& m : messages) push_back(m);
}

void FileMessages::push_back(const FileMessage& message) {
    if (!seen_.insert(MessageKey(message)).second) return;
    if (held_.size() < kShown) held_.push_back(message);
    else if (more_++ == 0) moreCaptionOf_ = message.captionOf != MessageId::None ? message.captionOf : message.id;
}

std::vector<FileMessage> FileMessages::ForUser() const {
    std::vector<FileMessage> shown = held_;
    // The count takes the caption of the first message it stands for.
    if (more_ > 0)
        shown.push_back({.id = more_ == 1 ? MessageId::MoreMessage : MessageId::MoreMessages,
                         .args = {std::to_string(more_)},
                         .captionOf = moreCaptionOf_});
    return shown;
}

void FitSmallModel(std::vector<Point>& location) {
    double radius = 0.0;
    for (const Point& p : location) radius = std::max(radius, p.Length());
    // Zero means no vertices or all at the origin, and would divide by zero below. Radius 8 gives
    // factor 32; exactly 16 stays unscaled.
    if (radius <= 0.0 || radius >= kSmallRadius) return;
    const float factor = static_cast<float>(kScaledRadius / radius);
    for (Point& p : location) {
        p.x *= factor;
        p.y *= factor;
        p.z *= factor;
    }
}
