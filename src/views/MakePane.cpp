/*
 * Asks the kind whether it is perspective to choose the pane class, and hands ownership to the
 * caller.
 */
#include "views/MakePane.h"

#include "views/FlatPane.h"
#include "views/PerspectivePane.h"

std::unique_ptr<ModelView> MakeModelPane(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host) {
    if (PaneKindOf(kind).IsPerspective()) return std::make_unique<PerspectivePane>(session, doc, kind, host);
    return std::make_unique<FlatPane>(session, doc, kind, host);
}
