/*
 * Shows one poly's flags and facts and edits them in two ways. The tool buttons act on the model
 * or call the pane's commands at once, while the flag boxes are gathered only when OnOk runs. The
 * poly is held by index, not by pointer, and is looked up again in the model when needed. The flag
 * table defined here also drives the multiple-poly dialog.
 */
#include "dialogs/PolygonDialog.h"

#include "document/QuarnDoc.h"

// Row order is the order of the boxes on screen in both dialogs. The two id columns must not
// overlap, since the multiple-poly dialog creates both sets of boxes.
const FlagBox kFlagBoxes[7] = {
    {PolyFlag::FlatShaded, "Flat Shaded", 1056, 1061},  {PolyFlag::Luminous, "Luminous", 1057, 1062},
    {PolyFlag::Translucent, "Translucent", 1058, 1063}, {PolyFlag::Transparent, "Transparent", 1059, 1064},
    {PolyFlag::Specular1, "Specular 1", 1068, 1069},    {PolyFlag::Specular2, "Specular 2", 1065, 1067},
    {PolyFlag::TextureClamp, "Texture Clamp", 1066, 1070},
};

PolygonDialog::PolygonDialog(QuarnDoc& doc, int32_t poly, PaneCommands commands)
    : Dialog(kResource, "Modify Polygon", {0, 0, 220, 150}), doc_(doc), poly_(poly), commands_(std::move(commands)) {
    int y = 7;
    for (const FlagBox& box : kFlagBoxes) {
        Add(ControlKind::CheckBox, box.flagsId, box.caption, {7, y, 70, 10});
        y += 13;
    }
    static const struct {
        const char* label;
        int id;
    } kTexts[] = {{"Verts:", kVerts}, {"Curvature:", kCurvature}, {"Surface:", kSurface}, {"Texture:", kTexture}};
    y = 7;
    for (const auto& t : kTexts) {
        AddLabel(t.label, {85, y, 40, 8});
        Add(ControlKind::Label, t.id, "", {128, y, 85, 8});
        y += 12;
    }
    Add(ControlKind::PushButton, kTriangulate, "Triangulate", {85, 60, 60, 14});
    Add(ControlKind::PushButton, kFlatten, "Flatten", {150, 60, 60, 14});
    Add(ControlKind::PushButton, kFlipNormal, "Flip Normal", {85, 78, 60, 14});
    Add(ControlKind::PushButton, kDoubleSide, "Double Side", {150, 78, 60, 14});
    Add(ControlKind::PushButton, kRemove, "Remove", {85, 96, 60, 14});
    Add(ControlKind::DefaultButton, kIdOk, "Close", {150, 128, 60, 14});
}

void PolygonDialog::OnInit() {
    const Model& model = doc_.model;
    const bool valid = poly_ >= 0 && poly_ < model.polyCount;
    const Poly empty;
    // An index out of range shows the fields of a default Poly instead of reading outside the
    // array.
    const Poly& p = valid ? model.polys[static_cast<size_t>(poly_)] : empty;
    for (const FlagBox& box : kFlagBoxes) SetChecked(box.flagsId, (p.flags & box.bit) != 0);
    SetInt(kVerts, p.count);
    SetText(kCurvature, CurvatureText(model, poly_));
    SetText(kSurface, SurfaceNameFor(doc_, p.surface));
    SetText(kTexture, TextureNameFor(model, p.texture));
    SetEnabled(kTriangulate, valid && p.count > 3);
    SetEnabled(kDoubleSide, false);
}

void PolygonDialog::OnClick(int id) {
    Model& model = doc_.model;
    switch (id) {
        case kTriangulate:
            // A 5-corner poly keeps 3 corners and gains 2 appended triangles, so its own index
            // stays valid. A refusal for lack of room returns 0 and leaves the field and button as
            // they were.
            if (TriangulatePolys(model, {poly_}) && poly_ < model.polyCount) {
                SetInt(kVerts, model.polys[static_cast<size_t>(poly_)].count);
                SetEnabled(kTriangulate, false);
            }
            break;
        case kFlatten:
            FlattenPoly(model, poly_);
            // Flattening can move the corners, so the curvature shown must be worked out again.
            SetText(kCurvature, CurvatureText(model, poly_));
            break;
        case kFlipNormal:
            // Calling an empty std::function throws, so a command that was not supplied is
            // skipped.
            if (commands_.flipNormal) commands_.flipNormal();
            break;
        case kRemove:
            // The poly is gone: nothing is written back to any slot.
            if (commands_.removePoly) commands_.removePoly();
            EndDialog(kIdCancel);
            break;
        default: break;
    }
}

bool PolygonDialog::OnOk() {
    Model& model = doc_.model;
    // Answers true without writing when the index names no poly.
    if (poly_ < 0 || poly_ >= model.polyCount) return true;
    // The word is rebuilt from the boxes alone: bits without a box end cleared.
    uint32_t flags = 0;
    for (const FlagBox& box : kFlagBoxes)
        if (IsChecked(box.flagsId)) flags |= box.bit;
    model.polys[static_cast<size_t>(poly_)].flags = flags;
    return true;
}
