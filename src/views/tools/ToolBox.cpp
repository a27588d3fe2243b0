/*
 * Builds a pane's tools from one table of edit modes and finds them again by mode. The constructor
 * calls each row's maker and stores the result under the mode's numeric value, the same index that
 * For reads. The scale modes share a class but get an instance each, told apart by the mode passed
 * in.
 */
#include "views/tools/ToolBox.h"

#include "views/tools/DragVertsTool.h"
#include "views/tools/RotateTool.h"
#include "views/tools/ScaleTool.h"
#include "views/tools/SelectTool.h"

namespace {

template <typename T>
std::unique_ptr<Tool> Make(ToolContext& context, EditMode mode) {
    return std::make_unique<T>(context, mode);
}

// Which tool serves each edit mode.
struct ToolRow {
    EditMode mode;
    std::unique_ptr<Tool> (*make)(ToolContext& context, EditMode mode);
};
constexpr ToolRow kToolRows[] = {
    {.mode = EditMode::Select, .make = Make<SelectTool>},
    {.mode = EditMode::DragVerts, .make = Make<DragVertsTool>},
    {.mode = EditMode::ScaleVerts, .make = Make<ScaleTool>},
    {.mode = EditMode::RotateSelection, .make = Make<RotateTool>},
    {.mode = EditMode::ScaleX, .make = Make<ScaleTool>},
    {.mode = EditMode::ScaleY, .make = Make<ScaleTool>},
    {.mode = EditMode::ScaleZ, .make = Make<ScaleTool>},
};

// Evaluated at compile time, so a row whose mode would index outside tools_ stops the build.
constexpr bool RowsFitTheSlots() {
    for (const ToolRow& row : kToolRows)
        if (static_cast<int>(row.mode) < 0 || static_cast<int>(row.mode) >= ToolBox::kSlots) return false;
    return true;
}
static_assert(RowsFitTheSlots(), "an edit mode's value must be below ToolBox::kSlots");

}  // namespace

ToolBox::ToolBox(ToolContext& context) {
    for (const ToolRow& row : kToolRows) tools_[static_cast<size_t>(row.mode)] = row.make(context, row.mode);
}

ToolBox::~ToolBox() = default;

Tool& ToolBox::For(EditMode mode) const {
    const int slot = static_cast<int>(mode);
    // Slots without a row stay null and fall through to the select tool, as values outside 0 to 7
    // do.
    if (slot >= 0 && slot < kSlots && tools_[static_cast<size_t>(slot)]) return *tools_[static_cast<size_t>(slot)];
    return *tools_[static_cast<size_t>(EditMode::Select)];
}
