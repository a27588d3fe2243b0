#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "cli/RenderCamera.h"
#include "platform/Canvas.h"
#include "platform/MessageBox.h"
#include "views/PaneLayout.h"
#include "views/ViewTypes.h"

// One picture of a model file as a pane draws it, written as PNG: what
// `quarn render` and `quarn thumbnail` share.
struct RenderJob {
    std::string file;
    std::string out;
    ViewKind kind = ViewKind::Top;
    bool haveMode = false;  // else the pane's own start mode
    RenderMode mode = RenderMode::Sketch;
    int width = kPaneInitialWidth;
    int height = kPaneInitialHeight;
    int zoom = 100;
    MessageAnswer answer = MessageAnswer::Ok;
    CameraChoice camera;
    std::optional<ColorRef> background;  // else the pane's own
    bool label = true;
    bool references = false;  // a flat view shows the picture of the model's .ref file
    // Message boxes are printed as "CAPTION: TEXT" here; none: kept quiet.
    FILE* messages = stderr;
};

// Opens the file headless, draws it and writes the picture.  Answers the
// exit status: 0, or 1 (said on standard error after `command`) when the
// file could not be opened or the picture not written.
int RunRenderJob(const RenderJob& job, const char* command);
