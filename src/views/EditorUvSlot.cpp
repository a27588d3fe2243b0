// The UV editor standing in one slot of the splitter for a model pane.

#include "views/Editor.h"
#include "views/PaneKind.h"
#include "views/UvPane.h"

void Editor::ToggleUvEditor() {
    if (uvSlot_ >= 0) {
        // The pane comes back as it was left: its camera, zoom and modes.
        const int slot = uvSlot_;
        uvSlot_ = -1;
        panes_[slot] = std::move(displaced_);
        panes_[slot]->OnSize(hosts_[slot]->ClientWidth(), hosts_[slot]->ClientHeight());
        Redraw(*panes_[slot]);
        return;
    }
    int slot = active_;
    for (int i = 0; i < kPaneCount; ++i)
        if (panes_[i]->Kind() == ViewKind::Perspective) slot = i;
    // The displaced pane stays whole and registered, so that commands for
    // the perspective pane still reach its camera while it is hidden.
    displaced_ = std::move(panes_[slot]);
    uvSlot_ = slot;
    PlacePane(slot, std::make_unique<UvPane>(session_, doc_));
    Redraw(*panes_[slot]);
}
