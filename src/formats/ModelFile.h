#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "math/Point.h"
#include "model/Limits.h"
#include "model/Poly.h"
#include "base/MessageButtons.h"
#include "base/MessageId.h"

// The plain values that pass between the file formats and the document.  A
// reader turns a file into a FileRead; a writer turns a model into a file and
// answers a FileWrite.  Neither shows anything itself: the messages travel
// with the value, and the document shows them at the point where it applies
// the value, so every format is told to the user in the same way.

// A message box the user is to see, as a message id and its arguments: the
// message table gives its text, caption and buttons, and only the document
// turns it into words.
struct FileMessage {
    MessageId id = MessageId::None;
    std::vector<std::string> args = {};
    // Shown under this message's caption instead of its own, when not None
    // (a count of messages not shown takes the caption of the first of them).
    MessageId captionOf = MessageId::None;

    // The words the user reads: the text, the caption and the buttons.
    std::string Text() const;
    std::string Caption() const;
    MessageButtons Buttons() const;
};

// The messages of one read, in the order the user is to see them.  A file can
// repeat one failure a million times (a library named on every line), and
// the user must not face a million boxes, nor the program hold a million
// texts: a message equal to one already held (id, arguments and caption) is
// dropped, and past the first kShown distinct ones the rest are only
// counted.  So holding them costs one entry per distinct message, and the
// user sees at most kShown boxes and one more that counts the rest.
class FileMessages {
public:
    static constexpr size_t kShown = 20;

    FileMessages() = default;
    FileMessages(std::initializer_list<FileMessage> messages);

    void push_back(const FileMessage& message);

    // The distinct messages held, at most kShown of them.
    std::vector<FileMessage>::const_iterator begin() const { return held_.begin(); }
    std::vector<FileMessage>::const_iterator end() const { return held_.end(); }
    size_t size() const { return held_.size(); }
    bool empty() const { return held_.empty(); }
    const FileMessage& operator[](size_t i) const { return held_[i]; }
    // Distinct messages that came after the held ones were full.
    size_t More() const { return more_; }

    // What the user is shown: the held messages, then, when some were only
    // counted, one that says how many.
    std::vector<FileMessage> ForUser() const;

private:
    std::vector<FileMessage> held_;
    // Every distinct message seen, held or counted, by its id, arguments and
    // caption.
    std::unordered_set<std::string> seen_;
    size_t more_ = 0;
    MessageId moreCaptionOf_ = MessageId::None;
};

// A surface record as a file holds it.
struct SurfaceRecord {
    uint32_t id = 0;
    char name[kNameSize + 1] = {};  // always NUL-terminated, even when the field was full
    uint32_t colour = 0xFFFFFF;
    uint32_t props = 0;
};

// A whole model as a reader found it, ready to be taken in that order.
struct ModelRecords {
    // Each name becomes the next texture slot: none is empty, and there are
    // at most kMaxTextures.  Poly texture indices already name these slots.
    std::vector<std::string> textureNames;
    // An image a file carries inside itself, for the slot of the same index
    // (the slot takes these pixels instead of reading its file); the list may
    // be shorter than the names, and an empty entry means none.
    std::vector<std::vector<uint8_t>> textureImages;
    // A file to read the slot of the same index from, when the slot's name
    // is not where its image is (an OBJ library may name an image by a path
    // while the slot keeps only its base name); the list may be shorter than
    // the names, and an empty entry means the name's own look-up.  Read after
    // that look-up, so an unreadable one leaves what the name found.
    std::vector<std::string> textureFiles;
    // One entry per vertex; the three lists have the same length.
    std::vector<Point> location;
    std::vector<Point> normal;
    std::vector<uint32_t> flags;
    // Every poly names only vertices of the lists above.
    std::vector<Poly> polys;
    // In list order; a list that does not start with id 0 gets the default
    // surface in front of it.
    std::vector<SurfaceRecord> surfaces;
};

enum class ReadOutcome {
    Taken,         // the document is emptied, the messages shown, the records taken
    Refused,       // the messages are shown; the document stays as it was
    EmptiedFirst,  // a failure the format defines to leave the document empty:
                   // the document is emptied, then the messages are shown
};

struct FileRead {
    ReadOutcome outcome = ReadOutcome::Refused;
    ModelRecords records;
    // In the order the user sees them; all are shown after the document was
    // emptied, except under Refused.
    FileMessages messages;

    static FileRead Refuse(MessageId id, std::vector<std::string> args = {}) {
        FileRead r;
        r.messages.push_back({.id = id, .args = std::move(args)});
        return r;
    }
};

struct FileWrite {
    bool written = false;
    std::vector<FileMessage> messages;

    static FileWrite Ok() { return {true, {}}; }
    static FileWrite Fail(MessageId id, std::vector<std::string> args = {}) {
        return {false, {{.id = id, .args = std::move(args)}}};
    }
};

// Models smaller than this radius are blown up to kScaledRadius when they
// come from other tools, so that files made in metres or inches are workable
// on the grid.
inline constexpr double kSmallRadius = 16.0;
inline constexpr double kScaledRadius = 256.0;
// The same test and scaling as Model::Radius and Model::Scale, on the
// vertex list of a read.
void FitSmallModel(std::vector<Point>& location);

// A question a writer puts to the user before it goes on, whose answer
// decides what it does (the OBJ writer asks before it writes a file it could
// not read back).  The document passes one that shows a message box.
using FileAsk = std::function<MessageAnswer(const FileMessage& question)>;
