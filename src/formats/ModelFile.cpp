#include "formats/ModelFile.h"

#include <algorithm>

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

void ShowFileMessages(const std::vector<FileMessage>& messages) {
    for (const FileMessage& m : messages) ShowMessage(m.text, m.caption, m.buttons);
}

MessageAnswer AskUser(const FileMessage& question) {
    return ShowMessage(question.text, question.caption, question.buttons);
}
