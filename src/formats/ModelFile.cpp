#include "formats/ModelFile.h"

#include <algorithm>

namespace {

// Two messages are the same failure when the user would see the same box.
std::string MessageKey(const FileMessage& m) {
    std::string key;
    key.reserve(m.caption.size() + m.text.size() + 2);
    key += static_cast<char>('0' + static_cast<int>(m.buttons));
    key += m.caption;
    key += '\0';
    key += m.text;
    return key;
}

}  // namespace

FileMessages::FileMessages(std::initializer_list<FileMessage> messages) {
    for (const FileMessage& m : messages) push_back(m);
}

void FileMessages::push_back(const FileMessage& message) {
    if (!seen_.insert(MessageKey(message)).second) return;
    if (held_.size() < kShown) held_.push_back(message);
    else if (more_++ == 0) moreCaption_ = message.caption;
}

std::string MoreMessagesText(size_t count) {
    return "And " + std::to_string(count) + (count == 1 ? " more message" : " more messages") + " not shown";
}

std::vector<FileMessage> FileMessages::ForUser() const {
    std::vector<FileMessage> shown = held_;
    // The count takes the caption of the first message it stands for.
    if (more_ > 0) shown.push_back({MoreMessagesText(more_), moreCaption_});
    return shown;
}

void FitSmallModel(std::vector<Point>& location) {
    double radius = 0.0;
    for (const Point& p : location) radius = std::max(radius, p.Length());
    if (radius <= 0.0 || radius >= kSmallRadius) return;
    const float factor = static_cast<float>(kScaledRadius / radius);
    for (Point& p : location) {
        p.x *= factor;
        p.y *= factor;
        p.z *= factor;
    }
}
