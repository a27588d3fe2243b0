#pragma once
#include <cstdint>
#include <vector>

#include "dialogs/PolygonDialog.h"

// "Modify Multiple Polygons" over the Selection's polys: fourteen
// three-state boxes, the flags word on the left and the secondary flags word
// on the right.  A box starts indeterminate when the polys disagree on its
// bit; on "Close" every box that is checked or unchecked sets or clears its
// bit in all the polys, and an indeterminate one leaves them as they were.
class MultiPolygonDialog : public Dialog {
public:
    static constexpr int kResource = 143;
    static constexpr int kPolys = 1026, kSurface = 1031, kTexture = 1032;
    static constexpr int kTriangulate = 1024, kFlatten = 1021, kFlipNormal = 1022;

    MultiPolygonDialog(QuarnDoc& doc, std::vector<int32_t> polys);

protected:
    void OnInit() override;
    void OnClick(int id) override;
    bool OnOk() override;

private:
    // The polys of the list that name a used slot.
    std::vector<int32_t> UsedPolys() const;

    QuarnDoc& doc_;
    std::vector<int32_t> polys_;
};
