#pragma once
#include "views/tools/Tool.h"

class LassoPath;

// Select: in Vertex mode a click marks every visible poly under the pointer
// with its corners, a lasso the free vertices it encloses (the polys then
// follow their corners' marks); in Edge mode a click picks the nearest edge,
// a lasso the edges whose two ends it encloses; in Face mode a click picks
// as in Vertex mode and a lasso the polys it encloses whole.  Ctrl unmarks
// instead; with the preference "Click and lasso replace the selection" a
// plain click or lasso drops the selection first and Shift adds.  The outline is the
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
