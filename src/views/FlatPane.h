#pragma once
#include <memory>

#include "views/ModelView.h"

struct ReferenceImage;

// A pane that shows the model flat along two of its axes, as its kind's row
// says: the grid with its axis labels behind the model, an optional
// reference picture behind both, the wheel zooming and the right button
// panning the origin.
class FlatPane final : public ModelView {
public:
    // The session and the document must outlive the pane; `kind` must be a
    // flat kind.
    FlatPane(EditorSession& session, QuarnDoc& doc, ViewKind kind, PaneHost* host = nullptr);

    ColorRef BackgroundBrush() const override;
    void OnMouseWheel(int delta, int x, int y, unsigned flags) override;
    bool ModelToPixel(const Point& p, PixelPoint& out) const override;
    using ModelView::ModelToPixel;
    FlatPane* AsFlat() override { return this; }

    // The picture drawn behind the pane (ReferenceImage.h), or none.
    void SetReference(std::shared_ptr<const ReferenceImage> reference) { reference_ = std::move(reference); }
    const std::shared_ptr<const ReferenceImage>& Reference() const { return reference_; }

protected:
    void DrawModel(Canvas& dc) override;
    void ProjectVertices(const VertexSet& verts, int count, std::vector<PixelPoint>& points,
                         std::vector<uint8_t>& onScreen) const override;
    void RightDrag(PixelPoint p) override;

private:
    std::shared_ptr<const ReferenceImage> reference_;
};
