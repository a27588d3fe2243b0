#pragma once
#include <array>
#include <memory>

#include "views/ViewTypes.h"
#include "views/tools/Tool.h"

// The tools of one pane, one per edit mode, made from the table in
// ToolBox.cpp: a new tool is its own file and one row there.
class ToolBox {
public:
    // The context must outlive the box.
    explicit ToolBox(ToolContext& context);
    ~ToolBox();
    ToolBox(const ToolBox&) = delete;
    ToolBox& operator=(const ToolBox&) = delete;

    // The tool of an edit mode; the select tool for a mode without one.
    Tool& For(EditMode mode) const;
    // The select tool, which carries on a lasso under way in any mode.
    Tool& Select() const { return For(EditMode::Select); }

    // Edit modes' values run below this.
    static constexpr int kSlots = 8;

private:
    // Indexed by the EditMode's value.
    std::array<std::unique_ptr<Tool>, kSlots> tools_;
};
