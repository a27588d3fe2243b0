#pragma once
#include "views/tools/Tool.h"

class LassoPath;

// Select: a click marks every visible poly under the pointer with its
// corners, a lasso the free vertices it encloses (the polys then follow
// their corners' marks); Ctrl unmarks instead.  The outline is the
// session's, so a lasso goes on in whichever pane the mouse messages reach,
// and it is drawn straight onto the pane while the mouse moves.
class SelectTool final : public Tool {
public:
    SelectTool(ToolContext& context, EditMode mode);

    void Press(PixelPoint p, unsigned flags) override;
    // Takes every move while a lasso is under way, whatever pane began it.
    bool Move(PixelPoint p, unsigned flags) override;
    void Release() override;
    void DrawOver(Canvas& dc) const override;

private:
    ToolContext& context_;
    LassoPath& lasso_;
};
