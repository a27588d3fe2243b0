#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "dialogs/RememberedValues.h"
#include "dialogs/TexturePreview.h"
#include "model/Model.h"
#include "platform/Dialog.h"

// "Texture Mapping": manages the model's texture slots (add, delete,
// reload), previews the chosen texture, selects the polys that use it,
// paints a layout template into it, and on OK hands the command the texture,
// mapping, axis, scales and options for Model::MapTexture.  Slot changes are
// made at once and stay when the dialog is cancelled.  It also chooses (and
// remembers) the dither that true-colour images are read with, and writes a
// slot's image as an 8-bit PCX beside the model, pointing the slot at it.
class TextureDialog : public Dialog {
public:
    static constexpr int kResource = 141;
    static constexpr int kTexture = 1041;
    static constexpr int kMapping = 1042;
    static constexpr int kAxisX = 1043, kAxisY = 1044, kAxisZ = 1045;
    static constexpr int kScaleU = 1046, kScaleV = 1047;
    static constexpr int kFlip = 1050, kMirror = 1051, kRotate = 1052;
    static constexpr int kSecondary = 1059;
    static constexpr int kPreview = 1054;
    static constexpr int kAddTexture = 1048, kDelete = 1049, kReload = 1053, kTemplate = 1055,
                         kSelectPolys = 1056;
    static constexpr int kDither = 1070, kWritePcx = 1071;
    // Checked: Template draws the polys' present u, v instead of the planar
    // layout along the chosen axis.  Opens unchecked.
    static constexpr int kTemplateUv = 1072;
    static constexpr double kMinScale = 0.001, kMaxScale = 10000.0;
    static constexpr int kMaxTextureName = kNameSize - 1;

    // `firstPoly` is the first poly of the selection, or -1; `openingAxis`
    // the axis choice the dialog opens with (the pane it opens from decides
    // it).  `remembered` holds the dither choice from one opening to the next.
    TextureDialog(Model& model, RememberedValues& remembered, int32_t firstPoly, Axis openingAxis);

    // Read back on OK; the axis is the one Model::MapTexture takes.
    int32_t texture = -1;
    TextureMapping mapping = TextureMapping::Planar;
    Axis axisChoice = Axis::X;  // "X Axis", "Y Axis" or "Z Axis"
    double uScale = 1.0, vScale = 1.0;
    bool flip = false, mirror = false, rotate = false, secondary = false;

    const TexturePreview& Preview() const { return preview_; }
    // True once a slot was renamed (Save as PCX), which the command keeps
    // as an undo step like an added or removed slot.
    bool SlotsRenamed() const { return slotsRenamed_; }

protected:
    void OnInit() override;
    void OnClick(int id) override;
    void OnSelChange(int id) override;
    bool OnOk() override;

private:
    void RefreshTexture();
    void AddTexture();
    Axis ShownAxis() const;
    // Reads the slot's image from the folder it was chosen in when its bare
    // name finds no file here; true when it was read from there.
    bool LoadFromChosenPath(int32_t slot);
    // Reads a slot's file again (ReloadTexture), telling a picture too large
    // for memory; true when it was read.
    bool ReloadSlot(int32_t slot);
    // Reads every slot again with the dither now chosen, each name once.
    void ChangeDither();
    void WritePcx(int32_t slot);
    void WriteTemplateElsewhere(int32_t slot);

    Model& model_;
    RememberedValues& remembered_;
    int32_t firstPoly_;
    TexturePreview preview_;
    // Full paths of the files added in this dialog, by the name kept in
    // their slot.
    std::map<std::string, std::string> chosenPaths_;
    bool slotsRenamed_ = false;
};
