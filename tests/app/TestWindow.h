#pragma once
#include <memory>

#include "app/MainFrame.h"
#include "app/QtUi.h"
#include "views/FileCommands.h"

// The editor's main window as the shell tests open it: the Qt user interface
// parented to it and the recent-file list in memory.  Used like a pointer to
// the frame (`->`, `get()`), so a test reads as it would with the frame alone.
class TestWindow {
public:
    // Builds and shows the window; a test that needs it on the screen waits
    // for it to be exposed itself, so that the wait is checked in the test.
    void Open() {
        ui_ = std::make_unique<QtUi>();
        profile_ = std::make_unique<MemoryProfile>();
        frame_ = std::make_unique<MainFrame>(*profile_);
        ui_->SetParentWindow(frame_.get());
        frame_->show();
    }

    // Closes the window, the frame first and the interface it used last.
    void Close() {
        // Nothing is asked any more while the frame goes.
        if (frame_) frame_->GetEditor().Doc().SetModifiedFlag(false);
        frame_.reset();
        profile_.reset();
        ui_.reset();
    }

    MainFrame* operator->() const { return frame_.get(); }
    MainFrame* get() const { return frame_.get(); }

private:
    std::unique_ptr<QtUi> ui_;
    std::unique_ptr<MemoryProfile> profile_;
    std::unique_ptr<MainFrame> frame_;
};
