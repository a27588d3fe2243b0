#include "dialogs/SurfaceDialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "document/QuarnDoc.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "document/UnusedVerts.h"

namespace {

// The edits are read to these lengths: a name holds 31 characters; ids and
// colours need no more than 20.
constexpr size_t kNameRead = kNameSize - 1;
constexpr size_t kNumberRead = 20;

constexpr const char* kNewSurface = "new surface";

std::string Hex8(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", value);
    return buf;
}

std::string Count4(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", value);
    return buf;
}

// A decimal integer at the start of the text, as "%d" reads one: leading
// blanks, a sign, digits; the rest is ignored.  Numbers beyond an int are
// not read.
bool LeadingInt(const std::string& text, int& value) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    long long v = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL) return false;
    value = static_cast<int>(v);
    return true;
}

// The colour edit is read as "0x" followed by its text and parsed as one
// hexadecimal number: so the hex digits at the start of the text are the
// value, and a text that itself begins "0x" gives the 0 before its x.  Text
// that does not begin with a hex digit (an empty edit, say) is not read.
// Values beyond 32 bits stop at 0xffffffff.
bool LeadingHex(const std::string& text, uint32_t& value) {
    if (text.empty() || !std::isxdigit(static_cast<unsigned char>(text[0]))) return false;
    unsigned long long v = 0;
    for (size_t i = 0; i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        v = std::min<unsigned long long>(v * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10),
                                         0x100000000ull);
    }
    value = static_cast<uint32_t>(std::min<unsigned long long>(v, 0xFFFFFFFFull));
    return true;
}

}  // namespace

SurfaceDialog::SurfaceDialog(QuarnDoc& doc, Selection& selection)
    : Dialog(kResource, "Modify Surface", {0, 0, 250, 160}), doc_(doc), selection_(selection) {
    AddLabel("Surfaces:", {7, 7, 60, 8});
    Add(ControlKind::MultiListBox, kList, "", {7, 18, 110, 134});
    AddLabel("Name:", {125, 20, 30, 8});
    AddEdit(kName, {158, 18, 85, 12});
    AddLabel("ID:", {125, 36, 30, 8});
    AddEdit(kId, {158, 34, 85, 12});
    AddLabel("Polys:", {125, 52, 30, 8});
    Add(ControlKind::Label, kPolys, "0", {158, 52, 40, 8});
    AddLabel("Color:", {125, 66, 30, 8});
    AddEdit(kColor, {158, 64, 50, 12});
    Add(ControlKind::CheckBox3, kHidden, "Hidden", {125, 82, 50, 10});
    Add(ControlKind::CheckBox3, kLocked, "Locked", {180, 82, 50, 10});
    Add(ControlKind::PushButton, kCreate, "Create", {125, 98, 56, 14});
    Add(ControlKind::PushButton, kAddSelection, "Add Selection", {187, 98, 56, 14});
    Add(ControlKind::PushButton, kClone, "Clone", {125, 116, 56, 14});
    Add(ControlKind::PushButton, kDiscard, "Discard", {187, 116, 56, 14});
    Add(ControlKind::PushButton, kDelete, "Delete", {125, 134, 56, 14});
    Add(ControlKind::DefaultButton, kIdOk, "Close", {187, 138, 56, 14});
}

bool SurfaceDialog::HasRecord(int index) const {
    return index >= 0 && index < static_cast<int>(doc_.surfaces.size()) && doc_.surfaces[static_cast<size_t>(index)];
}

void SurfaceDialog::OnInit() {
    std::vector<std::string> names;
    for (const auto& s : doc_.surfaces) names.push_back(s ? s->name : "");
    SetItems(kList, names);
    for (int id : {kAddSelection, kDelete, kDiscard, kClone}) SetEnabled(id, false);
    chosen_.clear();
}

void SurfaceDialog::OnSelChange(int id) {
    if (id != kList) return;
    chosen_ = Chosen(kList);
    if (static_cast<int>(chosen_.size()) > kMaxChosen) chosen_.resize(kMaxChosen);
    ShowChoice();
}

void SurfaceDialog::ShowChoice() {
    std::vector<const Surface*> records;
    for (int index : chosen_)
        if (HasRecord(index)) records.push_back(doc_.surfaces[static_cast<size_t>(index)].get());

    if (chosen_.empty()) {
        for (int id : {kName, kId, kColor, kPolys}) SetText(id, "");
        for (int id : {kHidden, kLocked}) {
            SetCheck(id, CheckState::Indeterminate);
            SetEnabled(id, false);
        }
        for (int id : {kDiscard, kDelete, kClone}) SetEnabled(id, false);
        return;
    }

    if (chosen_.size() == 1) {
        const std::vector<std::string> lines = Items(kList);
        SetText(kName, lines[static_cast<size_t>(chosen_[0])]);
        const Surface* r = records.empty() ? nullptr : records[0];
        SetText(kId, r ? std::to_string(static_cast<int>(r->id)) : "");
        SetText(kPolys, Count4(r ? r->CountPolys() : 0));
        SetText(kColor, r ? Hex8(r->colour) : "");
        SetEnabled(kHidden, true);
        SetEnabled(kLocked, true);
        SetChecked(kHidden, r && (r->props & SurfaceProp::Hidden) != 0);
        SetChecked(kLocked, r && (r->props & SurfaceProp::Locked) != 0);
        SetEnabled(kAddSelection, selection_.PolyCount() > 0);
        SetEnabled(kDiscard, r && r->id != 0);
        SetEnabled(kDelete, r && r->id != 0);
        SetEnabled(kClone, true);
        return;
    }

    SetText(kName, "[multiple]");
    std::string ids;
    int polys = 0;
    for (const Surface* r : records) {
        ids += std::to_string(static_cast<int>(r->id)) + " ";
        polys += r->CountPolys();
    }
    SetText(kId, ids);
    SetText(kPolys, Count4(polys));
    bool sameColour = !records.empty();
    for (const Surface* r : records) sameColour = sameColour && r->colour == records[0]->colour;
    SetText(kColor, sameColour ? Hex8(records[0]->colour) : "");
    for (const auto& [id, bit] : {std::pair{kHidden, SurfaceProp::Hidden}, std::pair{kLocked, SurfaceProp::Locked}}) {
        SetEnabled(id, true);
        CheckState state = CheckState::Indeterminate;
        if (!records.empty()) {
            const bool first = (records[0]->props & bit) != 0;
            state = first ? CheckState::Checked : CheckState::Unchecked;
            for (const Surface* r : records)
                if (((r->props & bit) != 0) != first) state = CheckState::Indeterminate;
        }
        SetCheck(id, state);
    }
    SetEnabled(kDiscard, true);
    SetEnabled(kDelete, true);
    SetEnabled(kClone, false);
}

void SurfaceDialog::OnClick(int id) {
    switch (id) {
        case kCreate: Create(); break;
        case kAddSelection: AddSelection(); break;
        case kClone: Clone(); break;
        case kDiscard: RemoveChosen(false); break;
        case kDelete: RemoveChosen(true); break;
        case kHidden: ToggleProp(kHidden, SurfaceProp::Hidden); break;
        case kLocked: ToggleProp(kLocked, SurfaceProp::Locked); break;
        default: break;
    }
}

void SurfaceDialog::Create() {
    const uint32_t id = doc_.AddSurface(kNewSurface);
    const int index = doc_.FindSurface(id);
    if (id == 0) ShowMessage("Out of surfaces.  Using default", "Warning");
    if (HasRecord(index)) doc_.surfaces[static_cast<size_t>(index)]->AddSelection(selection_);
    AddItem(kList, kNewSurface);
}

void SurfaceDialog::AddSelection() {
    if (chosen_.size() != 1) return;
    if (!HasRecord(chosen_[0])) {
        ShowMessage("Could not add polys to surface", "Warning");
        return;
    }
    doc_.surfaces[static_cast<size_t>(chosen_[0])]->AddSelection(selection_);
}

void SurfaceDialog::Clone() {
    if (chosen_.size() != 1 || !HasRecord(chosen_[0])) return;
    const size_t before = doc_.surfaces.size();
    doc_.CloneSurface(*doc_.surfaces[static_cast<size_t>(chosen_[0])]);
    // The last record is the clone, or the id-0 record a clone without a
    // free id left.  A clone refused as too big appends no record, and a
    // line for it would name no record and put every later line one off.
    if (doc_.surfaces.size() > before && doc_.surfaces.back()) AddItem(kList, doc_.surfaces.back()->name);
}

void SurfaceDialog::RemoveChosen(bool deleteContents) {
    std::vector<int> indices = chosen_;
    std::sort(indices.rbegin(), indices.rend());
    // Index 0, normally "default", is never removed.
    for (int index : indices) {
        if (index == 0 || !HasRecord(index)) continue;
        Surface& record = *doc_.surfaces[static_cast<size_t>(index)];
        if (deleteContents) {
            AskAboutUnusedVerts(*record.model, record.Delete());
        } else {
            record.Discard();
        }
        doc_.RemoveSurface(index);
    }
    for (int index : indices)
        if (index != 0) DeleteItem(kList, index);
    chosen_.clear();
    // Deleting purges the model, which moves polys to other slots; the
    // selection is listed again from the marks that moved with them, so that
    // a later Create or Add Selection does not act on the slots of before.
    if (deleteContents) selection_.Rebuild(doc_.model);
}

void SurfaceDialog::ToggleProp(int id, uint32_t bit) {
    // After the platform's cycle the box shows only checked or unchecked.
    if (Check(id) != CheckState::Checked) SetCheck(id, CheckState::Unchecked);
    const bool on = Check(id) == CheckState::Checked;
    for (int index : chosen_) {
        if (!HasRecord(index)) continue;
        Surface& r = *doc_.surfaces[static_cast<size_t>(index)];
        r.SetProps(on ? (r.props | bit) : (r.props & ~bit));
    }
}

void SurfaceDialog::OnEditKillFocus(int id) {
    switch (id) {
        case kName: NameLeft(); break;
        case kId: IdLeft(); break;
        case kColor: ColorLeft(); break;
        default: break;
    }
}

void SurfaceDialog::NameLeft() {
    if (chosen_.size() != 1) return;
    const int index = chosen_[0];
    const std::string text = Text(kName).substr(0, kNameRead);
    // The line is replaced in place; it stays chosen.
    const std::vector<int> lines = Chosen(kList);
    DeleteItem(kList, index);
    InsertItem(kList, index, text);
    SetChosen(kList, lines);
    SetText(kName, text);
    if (HasRecord(index)) doc_.surfaces[static_cast<size_t>(index)]->SetName(text.c_str());
}

void SurfaceDialog::IdLeft() {
    if (chosen_.size() != 1 || !HasRecord(chosen_[0])) return;
    int value = 0;
    if (!LeadingInt(Text(kId).substr(0, kNumberRead), value)) return;
    Surface& r = *doc_.surfaces[static_cast<size_t>(chosen_[0])];
    // Only the record changes: its polys are those whose surface now
    // matches the new id, and the document keeps the ids it had taken.
    if (static_cast<uint32_t>(value) != r.id) r.id = static_cast<uint32_t>(value);
}

void SurfaceDialog::ColorLeft() {
    uint32_t colour = 0;
    if (!LeadingHex(Text(kColor).substr(0, kNumberRead), colour)) return;
    for (int index : chosen_)
        if (HasRecord(index)) doc_.surfaces[static_cast<size_t>(index)]->SetColor(colour);
}

void SurfaceDialog::SelectChosen() {
    Model& model = doc_.model;
    for (const auto& s : doc_.surfaces) {
        if (!s) continue;
        s->selected = 0;
        selection_.SelectSurface(model, s->id, false);
    }
    for (int index : chosen_) {
        if (!HasRecord(index)) continue;
        Surface& r = *doc_.surfaces[static_cast<size_t>(index)];
        if (r.props & (SurfaceProp::Hidden | SurfaceProp::Locked)) continue;
        r.selected = 1;
        selection_.SelectSurface(model, r.id, true);
    }
}

bool SurfaceDialog::OnOk() {
    SelectChosen();
    return true;
}

void SurfaceDialog::OnCancel() { SelectChosen(); }
