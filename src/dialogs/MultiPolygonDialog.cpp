/*
 * Edits the flag bits of many polys through one set of three-state boxes. OnInit merges the polys'
 * words into box states, and OnOk goes the other way, pushing each decided box into the polys;
 * both walk the same table, so a box and its bit stay paired. The tool buttons change the model at
 * once, without waiting for OnOk. Indexes pass through UsedPolys before they reach the poly array.
 */
#include "dialogs/MultiPolygonDialog.h"

#include "document/QuarnDoc.h"

namespace {

// Reading takes a copy from this const overload; the one below returns a reference, so OnOk can
// change the word in place.
uint32_t Word(const Poly& p, bool secondary) { return secondary ? p.secondaryFlags : p.flags; }
uint32_t& Word(Poly& p, bool secondary) { return secondary ? p.secondaryFlags : p.flags; }

}  // namespace

MultiPolygonDialog::MultiPolygonDialog(QuarnDoc& doc, std::vector<int32_t> polys)
    : Dialog(kResource, "Modify Multiple Polygons", {0, 0, 240, 150}), doc_(doc), polys_(std::move(polys)) {
    int y = 7;
    for (const FlagBox& box : kFlagBoxes) {
        Add(ControlKind::CheckBox3, box.flagsId, box.caption, {7, y, 70, 10});
        Add(ControlKind::CheckBox3, box.secondaryId, box.caption, {80, y, 70, 10});
        y += 13;
    }
    static const struct {
        const char* label;
        int id;
    } kTexts[] = {{"Polys:", kPolys}, {"Surface:", kSurface}, {"Texture:", kTexture}};
    y = 7;
    for (const auto& t : kTexts) {
        AddLabel(t.label, {155, y, 30, 8});
        Add(ControlKind::Label, t.id, "", {185, y, 50, 8});
        y += 12;
    }
    Add(ControlKind::PushButton, kTriangulate, "Triangulate", {165, 48, 60, 14});
    Add(ControlKind::PushButton, kFlatten, "Flatten", {165, 66, 60, 14});
    Add(ControlKind::PushButton, kFlipNormal, "Flip Normal", {165, 84, 60, 14});
    Add(ControlKind::DefaultButton, kIdOk, "Close", {165, 128, 60, 14});
}

// Filters against the present polyCount at each call, dropping negative and too large indexes;
// order and duplicates are kept.
std::vector<int32_t> MultiPolygonDialog::UsedPolys() const {
    std::vector<int32_t> used;
    for (int32_t p : polys_)
        if (p >= 0 && p < doc_.model.polyCount) used.push_back(p);
    return used;
}

void MultiPolygonDialog::OnInit() {
    const Model& model = doc_.model;
    const std::vector<int32_t> used = UsedPolys();
    for (const FlagBox& box : kFlagBoxes) {
        for (bool secondary : {false, true}) {
            const int id = secondary ? box.secondaryId : box.flagsId;
            CheckState state = CheckState::Unchecked;
            // The first poly sets the reference and one differing poly is enough: bits 1, 1, 0
            // give an indeterminate box, 0, 0, 0 an unchecked one. An empty list leaves the box
            // unchecked.
            if (!used.empty()) {
                const bool first = (Word(model.polys[static_cast<size_t>(used[0])], secondary) & box.bit) != 0;
                state = first ? CheckState::Checked : CheckState::Unchecked;
                for (int32_t p : used)
                    if (((Word(model.polys[static_cast<size_t>(p)], secondary) & box.bit) != 0) != first)
                        state = CheckState::Indeterminate;
            }
            SetCheck(id, state);
        }
    }
    // Counts the whole list, including indexes that UsedPolys drops.
    SetInt(kPolys, static_cast<int>(polys_.size()));

    std::string surface = "(unknown)", texture = "(none)";
    if (!used.empty()) {
        const Poly& first = model.polys[static_cast<size_t>(used[0])];
        bool sameSurface = true, sameTexture = true;
        for (int32_t p : used) {
            // Once one poly differs the result stays false, whatever follows.
            sameSurface = sameSurface && model.polys[static_cast<size_t>(p)].surface == first.surface;
            sameTexture = sameTexture && model.polys[static_cast<size_t>(p)].texture == first.texture;
        }
        surface = sameSurface ? SurfaceNameFor(doc_, first.surface) : "(multiple)";
        texture = sameTexture ? TextureNameFor(model, first.texture) : "(multiple)";
    }
    SetText(kSurface, surface);
    SetText(kTexture, texture);
}

void MultiPolygonDialog::OnClick(int id) {
    Model& model = doc_.model;
    switch (id) {
        case kTriangulate: TriangulatePolys(model, UsedPolys()); break;
        case kFlatten:
            // Works one poly after another, so a poly sharing corners with an earlier one starts
            // from the corners already moved.
            for (int32_t p : UsedPolys()) FlattenPoly(model, p);
            break;
        case kFlipNormal: break;  // this dialog's Flip Normal has no action
        default: break;
    }
}

bool MultiPolygonDialog::OnOk() {
    Model& model = doc_.model;
    const std::vector<int32_t> used = UsedPolys();
    for (const FlagBox& box : kFlagBoxes) {
        for (bool secondary : {false, true}) {
            const CheckState state = Check(secondary ? box.secondaryId : box.flagsId);
            if (state == CheckState::Indeterminate) continue;
            for (int32_t p : used) {
                uint32_t& word = Word(model.polys[static_cast<size_t>(p)], secondary);
                // Only this bit changes: with bit 4, a word of 1 becomes 5 when checked, and 5
                // becomes 1 when unchecked.
                word = state == CheckState::Checked ? (word | box.bit) : (word & ~box.bit);
            }
        }
    }
    return true;
}
