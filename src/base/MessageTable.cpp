#include "base/MessageTable.h"

#include <array>

#include "base/Assert.h"

namespace {

struct MessageRow {
    MessageId id;
    const char* pattern;  // the text, with "{n}" where argument n goes
    const char* caption;
    MessageButtons buttons = MessageButtons::Ok;
};

// In the order of MessageId, which the check below holds it to.
constexpr MessageRow kRows[] = {
    {.id = MessageId::None, .pattern = "", .caption = ""},

    {.id = MessageId::TooManyParts, .pattern = "{0} will result in too many {1}", .caption = "ERROR"},
    {.id = MessageId::SplitNeedsQuads, .pattern = "Can only Split quad polys", .caption = "ERROR"},
    {.id = MessageId::SplitTooManyPolys, .pattern = "Split will result in too many polys", .caption = "ERROR"},
    {.id = MessageId::SubdivideTooManyPolys,
     .pattern = "Subdivision will result in too many polys",
     .caption = "ERROR"},
    // The caption of the number fields' range messages: both say that a
    // value is out of what the program can hold.
    {.id = MessageId::CoordinatesTooLarge,
     .pattern = "{0} would give coordinates too large to hold",
     .caption = "Quarn"},
    {.id = MessageId::VertsReduced,
     .pattern = "Reduced {0} verts.\nThere are {1} verts remaining.",
     .caption = "Reduce Verts"},
    {.id = MessageId::UnusedVertsFound,
     .pattern = "Model: {0} unused verts found.\nPress OK to delete.",
     .caption = "WARNING",
     .buttons = MessageButtons::OkCancel},

    {.id = MessageId::SaveInvalidName, .pattern = "Save Failed: invalid file name", .caption = "ERROR"},
};

constexpr bool RowsInOrder() {
    if (std::size(kRows) != static_cast<size_t>(MessageId::Count)) return false;
    for (size_t i = 0; i < std::size(kRows); ++i)
        if (static_cast<size_t>(kRows[i].id) != i) return false;
    return true;
}
static_assert(RowsInOrder(), "kRows must hold one row per MessageId, in the enum's order");

const MessageRow& Row(MessageId id) {
    const auto i = static_cast<size_t>(id);
    QUARN_ASSERT(i < std::size(kRows), "a MessageId past Count names no message");
    return kRows[i < std::size(kRows) ? i : 0];
}

}  // namespace

std::string MessageText(MessageId id, std::span<const std::string> args) {
    std::string text;
    for (const char* p = Row(id).pattern; *p; ++p) {
        // "{n}" with a single digit n; anything else is copied as it stands.
        if (p[0] == '{' && p[1] >= '0' && p[1] <= '9' && p[2] == '}') {
            const auto n = static_cast<size_t>(p[1] - '0');
            QUARN_ASSERT(n < args.size(), "a message pattern names an argument its caller did not pass");
            if (n < args.size()) text += args[n];
            p += 2;
            continue;
        }
        text += *p;
    }
    return text;
}

const char* MessageCaption(MessageId id) { return Row(id).caption; }

MessageButtons MessageButtonsOf(MessageId id) { return Row(id).buttons; }
