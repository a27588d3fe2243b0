#pragma once
#include <vector>

#include "platform/Canvas.h"

// The outline of a lasso under way, in the pixels of the pane it is drawn
// in, and whether it marks or unmarks what it encloses.  An editor session
// has one for all its panes: there is one mouse, and a lasso begun in one
// pane is carried on and finished by whichever pane the mouse messages
// reach.
class LassoPath {
public:
    // Points past this many are dropped; the outline keeps its first ones.
    static constexpr int kMaxPoints = 8192;

    LassoPath();

    // Starts an empty outline: `sign` +1 marks what it encloses, -1 unmarks;
    // `replace`: the selection is dropped first.
    void Begin(int sign, bool replace = false);
    // Adds a point, unless the outline is full.
    void Add(int x, int y);
    // The lasso is over; its points stay for whoever finishes it.
    void End() { active_ = false; }

    bool Active() const { return active_; }
    int Count() const { return count_; }
    const PixelPoint* Points() const { return points_.data(); }
    int Sign() const { return sign_; }
    bool Replaces() const { return replace_; }

    // Draws the outline as one polyline in the lasso's pen.  None: nothing.
    void Draw(Canvas* canvas) const;

private:
    bool active_ = false;
    int count_ = 0;
    int sign_ = 0;
    bool replace_ = false;
    std::vector<PixelPoint> points_;
};
