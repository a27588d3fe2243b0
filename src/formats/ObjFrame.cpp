#include "formats/ObjFrame.h"

namespace {
// Per thread, so that a batch conversion's members never see each other's.
thread_local ObjFrame objFrameWanted = ObjFrame::Standard;
}  // namespace

ObjFrame ObjFrameWanted() { return objFrameWanted; }

ObjFrameChoice::ObjFrameChoice(ObjFrame frame) : before_(objFrameWanted) { objFrameWanted = frame; }

ObjFrameChoice::~ObjFrameChoice() { objFrameWanted = before_; }
