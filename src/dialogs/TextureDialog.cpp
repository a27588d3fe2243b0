#include "dialogs/TextureDialog.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "dialogs/RememberedValues.h"
#include "files/ReplaceFile.h"
#include "image/ImageFile.h"
#include "image/PcxFile.h"
#include "model/TextureLoad.h"
#include "platform/MemoryRefusal.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"

namespace {

// OnOk casts the chosen line straight to TextureMapping, so the order here has to match that
// enum's values.
const char* const kMappingNames[] = {"Planar", "Cylindrical", "Spherical", "Stretch", "<none>"};
// Bounds both the filling of the list and the cast in OnOk, so it has to grow together with the
// names.
constexpr int kMappingCount = 5;
// In the order of TextureDither.
const char* const kDitherNames[] = {"None", "Ordered", "Floyd-Steinberg"};
// Limits the line before it is cast to TextureDither, both when the dialog opens and when the
// choice changes.
constexpr int kDitherCount = 3;

// The name a slot's image is written under as PCX: the base name of the
// slot's file with its extension changed (or added).
std::string PcxNameFor(const std::string& slotName) {
    // The folder is dropped and the last extension replaced: "skins/ogre.tga" gives "ogre.pcx",
    // and "ogre.v2.tga" gives "ogre.v2.pcx".
    std::filesystem::path name = std::filesystem::path(slotName).filename();
    name.replace_extension(".pcx");
    return name.string();
}

// The preview shows the picture one pixel in from the area's corner.
constexpr int kPreviewInset = 1;

}  // namespace

// Lays out the controls and fills the two fixed lists. The texture list stays empty until OnInit,
// which has the slots to read.
TextureDialog::TextureDialog(Model& model, RememberedValues& remembered, int32_t firstPoly, Axis openingAxis)
    : Dialog(kResource, "Texture Mapping", {0, 0, 290, 180}), model_(model), remembered_(remembered),
      firstPoly_(firstPoly) {
    axisChoice = openingAxis;
    if (firstPoly_ >= 0 && firstPoly_ < model_.polyCount) texture = model_.polys[firstPoly_].texture;

    AddLabel("Texture:", {7, 9, 40, 8});
    Add(ControlKind::DropDownList, kTexture, "", {50, 7, 100, 100});
    AddLabel("Mapping:", {7, 27, 40, 8});
    Control& mappingList = Add(ControlKind::DropDownList, kMapping, "", {50, 25, 100, 80});
    for (int i = 0; i < kMappingCount; ++i) mappingList.items.push_back(kMappingNames[i]);

    Add(ControlKind::GroupBox, kIdStatic, "Align", {7, 44, 70, 50});
    Add(ControlKind::RadioButton, kAxisX, "X Axis", {14, 55, 50, 10}).group = 1;
    Add(ControlKind::RadioButton, kAxisY, "Y Axis", {14, 67, 50, 10}).group = 1;
    Add(ControlKind::RadioButton, kAxisZ, "Z Axis", {14, 79, 50, 10}).group = 1;

    Add(ControlKind::GroupBox, kIdStatic, "Scale", {82, 44, 68, 50});
    AddLabel("U:", {89, 58, 10, 8});
    // The lower limit is above zero, so neither a zero nor a negative scale is in range; turning
    // the texture over is left to the Reflect boxes.
    AddFloatEdit(kScaleU, "Scale U", kMinScale, kMaxScale, {102, 56, 40, 12});
    AddLabel("V:", {89, 76, 10, 8});
    AddFloatEdit(kScaleV, "Scale V", kMinScale, kMaxScale, {102, 74, 40, 12});

    Add(ControlKind::GroupBox, kIdStatic, "Reflect", {7, 98, 143, 28});
    Add(ControlKind::CheckBox, kFlip, "Flip", {14, 110, 40, 10});
    Add(ControlKind::CheckBox, kMirror, "Mirror", {58, 110, 40, 10});
    Add(ControlKind::CheckBox, kRotate, "Rotate", {102, 110, 40, 10});
    Add(ControlKind::CheckBox, kSecondary, "Secondary Texture", {7, 132, 90, 10});
    AddLabel("Dither:", {7, 148, 40, 8});
    Control& ditherList = Add(ControlKind::DropDownList, kDither, "", {50, 146, 100, 60});
    for (const char* name : kDitherNames) ditherList.items.push_back(name);
    Add(ControlKind::CheckBox, kTemplateUv, "Template UV Layout", {7, 164, 90, 10});

    AddLabel("Preview:", {160, 7, 40, 8});
    Add(ControlKind::Picture, kPreview, "", {160, 18, 88, 82});

    Add(ControlKind::PushButton, kAddTexture, "Add Texture", {160, 106, 60, 14});
    Add(ControlKind::PushButton, kDelete, "Delete", {224, 106, 60, 14});
    Add(ControlKind::PushButton, kReload, "Reload", {160, 124, 60, 14});
    Add(ControlKind::PushButton, kTemplate, "Template", {224, 124, 60, 14});
    Add(ControlKind::PushButton, kSelectPolys, "Select Polys", {160, 142, 60, 14});
    Add(ControlKind::PushButton, kWritePcx, "Save as PCX", {224, 142, 60, 14});
    Add(ControlKind::DefaultButton, kIdOk, "OK", {176, 160, 50, 14});
    Add(ControlKind::PushButton, kIdCancel, "Cancel", {233, 160, 50, 14});
}

// Fills the controls from the members and the remembered dither. The lists need their lines before
// a line can be chosen, and the picture has to be set before the closing RefreshTexture, which
// passes the control's own picture back to it.
void TextureDialog::OnInit() {
    std::vector<std::string> lines{"<none>"};
    for (int32_t i = 0; i < model_.textureCount; ++i) lines.push_back(model_.textures[i].name);
    SetItems(kTexture, lines);
    // A poly whose slot is out of range opens on "<none>".
    const int line = texture >= 0 && texture < model_.textureCount ? texture + 1 : 0;
    SetChosen(kTexture, {line});
    SetChosen(kMapping, {static_cast<int>(TextureMapping::Planar)});
    const int dither = static_cast<int>(remembered_.textureDither);
    SetChosen(kDither, {dither >= 0 && dither < kDitherCount ? dither : 0});

    SetFloat(kScaleU, uScale);
    SetFloat(kScaleV, vScale);
    SetChecked(kAxisX, axisChoice == Axis::X);
    SetChecked(kAxisY, axisChoice == Axis::Y);
    SetChecked(kAxisZ, axisChoice == Axis::Z);
    SetChecked(kFlip, flip);
    SetChecked(kMirror, mirror);
    SetChecked(kRotate, rotate);
    SetChecked(kSecondary, secondary);

    // The control gets the address of the bitmap inside preview_, so later drawing goes into that
    // same bitmap and no new picture has to be built.
    SetPicture(kPreview, {&preview_.Picture(), TexturePreview::kShown, TexturePreview::kShown, kPreviewInset,
                          kPreviewInset});
    for (int id : {kDelete, kReload, kSelectPolys, kTemplate, kWritePcx}) SetEnabled(id, false);
    RefreshTexture();
}

void TextureDialog::RefreshTexture() {
    const int c = ChosenLine(kTexture);
    const bool slot = c >= 1 && c - 1 < model_.textureCount;
    preview_.Draw(slot ? model_.TextureImage(c - 1) : nullptr);
    for (int id : {kDelete, kReload, kSelectPolys, kTemplate, kWritePcx}) SetEnabled(id, slot);
    Dialog::SetPicture(kPreview, Find(kPreview)->picture);  // the picture's pixels changed
}

// X is the answer when neither of the other two is checked, so there is an axis even if no button
// is set.
Axis TextureDialog::ShownAxis() const {
    if (Check(kAxisY) == CheckState::Checked) return Axis::Y;
    if (Check(kAxisZ) == CheckState::Checked) return Axis::Z;
    return Axis::X;
}

// Looks the slot's present name up among the remembered paths and reads that file straight into
// the slot's bitmap. It gives up when the name has no path, or when the path equals the name and
// so would lead to the same file again.
bool TextureDialog::LoadFromChosenPath(int32_t slot) {
    const auto found = chosenPaths_.find(model_.textures[slot].name);
    if (found == chosenPaths_.end() || found->second == found->first) return false;
    Outcome told;
    const int loaded = GuardedTextureLoad(
        model_.textures[slot].name,
        [&] {
            return LoadTextureImage(found->second.c_str(), model_.textureSource.dither, model_.TextureBitmap(slot));
        },
        told);
    ShowMemoryRefusal(told);
    return loaded == ImageFile::kOk;
}

bool TextureDialog::ReloadSlot(int32_t slot) {
    Outcome told;
    const bool reloaded = model_.ReloadTexture(slot, &told);
    ShowMemoryRefusal(told);
    return reloaded;
}

// Remembers the choice first, even if the model already uses it, and then reads the images again
// only when the model's dither really changes.
void TextureDialog::ChangeDither() {
    const int line = ChosenLine(kDither);
    const TextureDither dither = line > 0 && line < kDitherCount ? static_cast<TextureDither>(line) : TextureDither::None;
    remembered_.textureDither = dither;
    if (model_.textureSource.dither == dither) return;
    model_.textureSource.dither = dither;
    // Each name is read once, as at open: later slots of that name share the
    // picture just read for the first one rather than each holding a copy.
    // A slot whose first namesake could not be read tries for itself, and
    // keeps its own picture when that fails too.
    std::vector<char> read(static_cast<size_t>(model_.textureCount), 0);
    // With slots "a", "b", "a", slots 0 and 1 are read from file; slot 2 finds slot 0 as its first
    // namesake and takes over its bitmap, provided slot 0 was read.
    for (int32_t slot = 0; slot < model_.textureCount; ++slot) {
        const int32_t first = model_.FindTexture(model_.textures[slot].name);
        if (first >= 0 && first < slot && read[static_cast<size_t>(first)]) {
            model_.TextureBitmap(slot).CopyFrom(model_.TextureBitmap(first));
            read[static_cast<size_t>(slot)] = 1;
            continue;
        }
        // The two reads are separate so that both run: a file chosen in this dialog is read after
        // the slot's own name and replaces its picture. Joining them with the reload on the left
        // of || would skip the second read.
        const bool reloaded = ReloadSlot(slot);
        read[static_cast<size_t>(slot)] = LoadFromChosenPath(slot) || reloaded;
    }
    RefreshTexture();
}

// Called when PaintTemplate answers that the template was not written. It saves the slot's image
// to the chosen path and leaves the slot's name as it is.
void TextureDialog::WriteTemplateElsewhere(int32_t slot) {
    // The slot's file lies outside the model's folder: the user says where
    // the template goes, or it goes nowhere.
    FileRequest request;
    request.save = true;
    request.filters = {{"PCX Files (*.pcx)", "*.pcx"}};
    request.defaultExtension = "pcx";
    request.overwritePrompt = true;
    request.initialName = std::filesystem::path(model_.textures[slot].name).filename().string();
    request.folder = model_.textureSource.modelFolder;
    const std::optional<std::string> path = Ui().ChooseFile(request);
    const Bitmap* image = model_.TextureImage(slot);
    // A cancelled file choice and a slot without an image end the same way, with the user told
    // that nothing was written.
    if (!path || !image) {
        ShowMessage("Template not written: the texture's file is outside the model's folder", "ERROR");
        return;
    }
    PcxFile pcx;
    std::vector<uint8_t> bytes;
    // The tests stop at the first failure, so the target file is not touched unless the whole PCX
    // has been encoded in memory.
    if (pcx.FromIndexed(image->width, image->height, image->indexed.get(), StandardPalette) != PcxFile::kOk ||
        pcx.Encode(bytes) != PcxFile::kOk || ReplaceFileContents(*path, bytes.data(), bytes.size()) != ReplaceResult::Ok)
        ShowMessage("Can not save texture.\nThe file " + *path + " could not be written.", "ERROR");
}

// Writes the file first and renames the slot afterwards, so a refusal or a failed write leaves the
// slot, its list line and the remembered paths as they were.
void TextureDialog::WritePcx(int32_t slot) {
    const Bitmap* image = model_.TextureImage(slot);
    if (!image) {
        ShowMessage("Can not save texture.\nThe texture has no image.", "ERROR");
        return;
    }
    const std::string name = PcxNameFor(model_.textures[slot].name);
    // The limit is one less than the name field, which leaves room for the closing zero. The new
    // name can be longer than the old one, as when "skin" becomes "skin.pcx".
    if (name.empty() || static_cast<int>(name.size()) > kMaxTextureName) {
        ShowMessage("Can not save texture.\nThe texture filename is too long.", "ERROR");
        return;
    }
    // Beside the model, where the slot's name is looked up first.
    const std::string& folder = model_.textureSource.modelFolder;
    // Without a model folder the bare name is used, which puts the file in the current directory.
    const std::string path = folder.empty() ? name : (std::filesystem::path(folder) / name).string();
    std::error_code ec;
    // The question is asked only if the file exists; any answer but Yes leaves everything
    // unchanged. The error code overload keeps a failing file query from throwing.
    if (std::filesystem::exists(path, ec) &&
        ShowMessage(name + " already exists.\nDo you want to replace it?", "Save as PCX", MessageButtons::YesNo) !=
            MessageAnswer::Yes)
        return;

    PcxFile pcx;
    std::vector<uint8_t> bytes;
    if (pcx.FromIndexed(image->width, image->height, image->indexed.get(), StandardPalette) != PcxFile::kOk ||
        pcx.Encode(bytes) != PcxFile::kOk || ReplaceFileContents(path, bytes.data(), bytes.size()) != ReplaceResult::Ok) {
        ShowMessage("Can not save texture.\nThe file " + path + " could not be written.", "ERROR");
        return;
    }
    // The whole field is cleared before copying, so nothing of a longer old name remains behind
    // the new one and the last byte stays zero.
    std::memset(model_.textures[slot].name, 0, kNameSize);
    std::strncpy(model_.textures[slot].name, name.c_str(), kMaxTextureName);
    // Recorded under the new name, so a later Reload or dither change finds the PCX just written.
    chosenPaths_[name] = path;
    slotsRenamed_ = true;
    // The line is replaced at the same position to keep slot n on line n + 1, and then chosen
    // again.
    DeleteItem(kTexture, slot + 1);
    InsertItem(kTexture, slot + 1, name);
    SetChosen(kTexture, {slot + 1});
}

// Puts a chosen file into a slot under its bare name. If a slot already has that name, it is
// simply chosen and no image is read, even when the file came from a different folder.
void TextureDialog::AddTexture() {
    FileRequest request;
    // Every image kind that can be a texture first, so that no picture is
    // hidden until a filter is chosen; then each kind on its own.
    request.filters = {{"Texture Images (*.PNG;*.JPG;*.JPEG;*.BMP;*.TGA;*.PCX)", "*.PNG;*.JPG;*.JPEG;*.BMP;*.TGA;*.PCX"},
                       {"PNG Files (*.PNG)", "*.PNG"},
                       {"JPEG Files (*.JPG;*.JPEG)", "*.JPG;*.JPEG"},
                       {"BMP Files (*.BMP)", "*.BMP"},
                       {"TGA Files (*.TGA)", "*.TGA"},
                       {"PCX Files (*.PCX)", "*.PCX"},
                       {"All Files (*.*)", "*.*"}};
    request.defaultExtension = "PCX";
    request.folder = model_.textureSource.modelFolder;
    request.hideReadOnly = true;
    request.maxPath = 512;
    const std::optional<std::string> path = Ui().ChooseFile(request);
    if (!path) return;

    const std::string name = FileNameOf(*path);
    if (name.empty()) return;  // a folder, not a file
    if (static_cast<int>(name.size()) > kMaxTextureName) {
        ShowMessage("Can not add texture.\nThe texture filename is too long.", "ERROR");
        return;
    }
    int32_t slot = model_.FindTexture(name.c_str());
    if (slot < 0) {
        Outcome told;
        slot = model_.AddTexture(name.c_str(), &told);
        ShowMemoryRefusal(told);
        if (slot < 0) {
            ShowMessage("Too many textures for this model.\nDelete some before adding.", "ERROR");
            return;
        }
        // The slot keeps the bare name; its image comes from where the file
        // was chosen when the name alone finds nothing.
        chosenPaths_[model_.textures[slot].name] = *path;
        if (!model_.TextureImage(slot)) LoadFromChosenPath(slot);
        AddItem(kTexture, model_.textures[slot].name);
    }
    SetChosen(kTexture, {slot + 1});
    RefreshTexture();
}

// Cases that change or use a slot break to the shared refresh at the end; AddTexture refreshes for
// itself and so returns. The slot test is repeated here, so a click with no slot chosen does
// nothing.
void TextureDialog::OnClick(int id) {
    const int c = ChosenLine(kTexture);
    const bool slot = c >= 1 && c - 1 < model_.textureCount;
    switch (id) {
        case kAddTexture: AddTexture(); return;
        case kDelete:
            if (!slot) return;
            model_.RemoveTexture(c - 1);
            DeleteItem(kTexture, c);
            SetChosen(kTexture, {c - 1});
            break;
        case kReload:
            if (!slot) return;
            // Reads by the slot's name and then from the remembered path, in the same order as
            // ChangeDither, so the chosen file's picture is the one that stays.
            ReloadSlot(c - 1);
            LoadFromChosenPath(c - 1);
            break;
        case kTemplate:
            if (!slot) return;
        {
            const TemplateLayout layout = IsChecked(kTemplateUv) ? TemplateLayout::Uv : TemplateLayout::Planar;
            // The axis comes from the radio buttons as they stand now, since axisChoice is not
            // updated before OK.
            if (model_.PaintTemplate(c - 1, ShownAxis(), layout) == Model::kTemplateNotWritten)
                WriteTemplateElsewhere(c - 1);
            break;
        }
        case kSelectPolys:
            if (!slot) return;
            model_.SelectPolysByTexture(c - 1);
            break;
        case kWritePcx:
            if (!slot) return;
            WritePcx(c - 1);
            break;
        default: return;
    }
    RefreshTexture();
}

// The mapping list needs no handling here, because OnOk reads its line.
void TextureDialog::OnSelChange(int id) {
    if (id == kTexture) RefreshTexture();
    if (id == kDither) ChangeDither();
}

// Copies the controls into the public members for the caller. Until this runs they hold their
// opening values, so a cancelled dialog hands over no half-made choice.
bool TextureDialog::OnOk() {
    ReadFloat(kScaleU, uScale);
    ReadFloat(kScaleV, vScale);
    texture = ChosenLine(kTexture) - 1;
    // A list with no line chosen answers -2 here; like a line beyond the
    // slots it means no texture, so no poly is pointed at a slot that is
    // not there.
    if (texture < 0 || texture >= model_.textureCount) texture = -1;
    const int m = ChosenLine(kMapping);
    // No choice or a line outside the list counts as Planar, which keeps the cast within the named
    // mappings.
    mapping = m >= 0 && m < kMappingCount ? static_cast<TextureMapping>(m) : TextureMapping::Planar;
    axisChoice = ShownAxis();
    flip = IsChecked(kFlip);
    mirror = IsChecked(kMirror);
    rotate = IsChecked(kRotate);
    secondary = IsChecked(kSecondary);
    return true;
}
