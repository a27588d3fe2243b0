#pragma once
#include <cstdint>

#include "dialogs/PolyTools.h"
#include "platform/Dialog.h"

class QuarnDoc;

// The material flag bits that the polygon dialogs show, with their captions
// and the ids of their boxes for the flags word and, in the multiple-poly
// dialog, for the secondary flags word.
struct FlagBox {
    uint32_t bit;
    const char* caption;
    int flagsId;
    int secondaryId;
};
extern const FlagBox kFlagBoxes[7];

// "Modify Polygon" over one poly: its flags as seven boxes, written when the
// dialog is closed with "Close" (the close box writes nothing), and the
// tools Triangulate, Flatten, Flip Normal and Remove, which act at once.
class PolygonDialog : public Dialog {
public:
    static constexpr int kResource = 137;
    static constexpr int kVerts = 1026, kCurvature = 1030, kSurface = 1031, kTexture = 1032;
    static constexpr int kTriangulate = 1024, kFlatten = 1021, kFlipNormal = 1022, kDoubleSide = 1023,
                         kRemove = 1025;

    PolygonDialog(QuarnDoc& doc, int32_t poly, PaneCommands commands);

protected:
    void OnInit() override;
    void OnClick(int id) override;
    bool OnOk() override;

private:
    QuarnDoc& doc_;
    int32_t poly_;
    PaneCommands commands_;
};
