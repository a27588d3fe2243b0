#pragma once
#include <memory>

#include "views/ModelView.h"

// A model pane of `kind`: a PerspectivePane for a perspective kind, a
// FlatPane for every other.  The session and the document must outlive it.
std::unique_ptr<ModelView> MakeModelPane(EditorSession& session, QuarnDoc& doc, ViewKind kind,
                                         PaneHost* host = nullptr);
