/*
 * Runs a modal dialog as plain data: a vector of controls, an open flag, a result and a focus id.
 * User actions on a control pass Usable first, then change the control, report it through Changed
 * and call the presenter's event hook. The presenter's setters go through Get instead and call no
 * hook, so they work on closed dialogs and disabled controls and cannot set off further events. OK
 * runs the number checks over the table before OnOk, and EndDialog closes the run. Float texts are
 * written and read under the C locale, so both directions agree on the decimal point.
 */
#include "platform/Dialog.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "platform/MessageBox.h"

namespace {

// The caption of the boxes that OK's number checks show: the application's
// own name, as the framework's data exchange does.
constexpr const char* kCheckCaption = "Quarn";

// Numbers in the edits always use the decimal point, whatever locale the
// toolkit has installed for the process (a desktop session in a locale with
// a decimal comma would otherwise show "0,5" and refuse "0.5").  The C
// locale is made current for this thread only while a number is written or
// read.
class CNumbers {
public:
    // newlocale can fail and return null; the thread then keeps its locale and the destructor has
    // nothing to undo.
    CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
        if (c_) old_ = uselocale(c_);
    }
    ~CNumbers() {
        if (!c_) return;
        // The thread's earlier locale goes back first, because a locale must not be freed while a
        // thread still uses it.
        uselocale(old_);
        freelocale(c_);
    }
    // A copy would free the same locale a second time.
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

private:
    locale_t c_;
    locale_t old_ = static_cast<locale_t>(0);
};

// The cast matters for bytes above 127: where char is signed they are negative, and isspace is
// undefined for those.
bool IsBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The text between leading and trailing blanks.
std::string Trimmed(const std::string& text) {
    // Both scans stop where b meets e, so text of blanks alone, such as three spaces, ends with b
    // = e = 3 and gives an empty string.
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    return text.substr(b, e - b);
}

bool TakesText(ControlKind kind) { return kind == ControlKind::Edit || kind == ControlKind::DropDownCombo; }
bool IsList(ControlKind kind) {
    return kind == ControlKind::ListBox || kind == ControlKind::MultiListBox || kind == ControlKind::DropDownList ||
           kind == ControlKind::DropDownCombo;
}
bool IsClickable(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::CheckBox3 || kind == ControlKind::RadioButton;
}

std::string RangeText(const NumberCheck& n) {
    if (n.kind == NumberCheck::Kind::Integer) {
        char buf[64];
        // Integer limits come in as int through AddIntEdit, so casting the stored doubles back
        // loses nothing.
        std::snprintf(buf, sizeof buf, "%d and %d", static_cast<int>(n.min), static_cast<int>(n.max));
        return buf;
    }
    return FormatFloat(n.min) + " and " + FormatFloat(n.max);
}

// The message of a failed check, led by the field's name so that the user
// knows which edit it is about.
std::string CheckMessage(const NumberCheck& n, bool parsed) {
    const bool integer = n.kind == NumberCheck::Kind::Integer;
    std::string text = n.field.empty() ? std::string() : n.field + ": ";
    // Only a check without a range leaves the limits out. A ranged one names them even when the
    // text was no number at all: field "Size X" with 1 to 256 gives "Size X: Please enter an
    // integer between 1 and 256."
    if (!parsed && !n.ranged) return text + (integer ? "Please enter an integer." : "Please enter a number.");
    return text + (integer ? "Please enter an integer between " : "Please enter a number between ") + RangeText(n) +
           ".";
}

}  // namespace

// ---- number texts ------------------------------------------------------------

std::string FormatFloat(double value) {
    const CNumbers numbers;
    char buf[64];
    // Fifteen digits keep 0.1 as "0.1", where seventeen would show 0.10000000000000001. Very large
    // or small values switch to an exponent, still far shorter than the buffer.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

bool ParseFloatText(const std::string& text, double& value) {
    const std::string t = Trimmed(text);
    // Empty text needs its own refusal: strtod would stop at the start, which is also the end, and
    // the whole-text test below would pass with 0.
    if (t.empty()) return false;
    const CNumbers numbers;
    errno = 0;
    char* end = nullptr;
    // An overflowing text comes back infinite, and "inf" and "nan" are read as such; the finite
    // test below refuses them all.
    const double v = std::strtod(t.c_str(), &end);
    // Every number typed ends up in a 32-bit float of the model: one beyond
    // its range (1e39) would turn into an infinity there.
    if (end != t.c_str() + t.size() || !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    value = v;
    return true;
}

bool ParseIntText(const std::string& text, int& value) {
    const std::string t = Trimmed(text);
    if (t.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // The end test refuses trailing characters, as in "12a". ERANGE catches what overflows a long,
    // and the int limits catch what fits only a 64-bit long, such as 3000000000.
    if (end != t.c_str() + t.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// ---- the table ----------------------------------------------------------------

Dialog::Dialog(int resourceId, std::string title, DialogRect frame)
    : resourceId_(resourceId), title_(std::move(title)), frame_(frame) {
    frame_.x = frame_.y = 0;
}

// Add does not look for duplicate ids; the first control in table order answers for an id that
// occurs twice.
const Control* Dialog::Find(int id) const {
    if (id == kIdStatic) return nullptr;
    for (const Control& c : controls_)
        if (c.id == id) return &c;
    return nullptr;
}

// Dropping const is sound because this member runs on a non-const Dialog. The pointer goes into
// controls_ and lasts only until the table grows.
Control* Dialog::Get(int id) { return const_cast<Control*>(static_cast<const Dialog*>(this)->Find(id)); }

// The gate for user actions: a null answer makes the caller return false before it has changed
// anything.
Control* Dialog::Usable(int id) {
    if (!open_) return nullptr;
    Control* c = Get(id);
    if (!c || !c->enabled || !c->visible) return nullptr;
    return c;
}

// Called after the new state is stored, since the listener runs at once and may read it. Without a
// listener the change is simply not reported.
void Dialog::Changed(int id) {
    if (listener_) listener_(id);
}

// The returned reference points into the vector, so the next Add may invalidate it; set any
// further fields of a control before adding another.
Control& Dialog::Add(ControlKind kind, int id, const std::string& caption, DialogRect rect) {
    Control c;
    c.id = id;
    c.kind = kind;
    c.caption = caption;
    // A label shows its text, not its caption, so the words are stored in both and SetText can
    // replace them later.
    if (kind == ControlKind::Label) c.text = caption;
    c.rect = rect;
    controls_.push_back(std::move(c));
    return controls_.back();
}

Control& Dialog::AddLabel(const std::string& text, DialogRect rect) {
    return Add(ControlKind::Label, kIdStatic, text, rect);
}

Control& Dialog::AddEdit(int id, DialogRect rect) { return Add(ControlKind::Edit, id, "", rect); }

Control& Dialog::AddFloatEdit(int id, const std::string& field, DialogRect rect) {
    Control& c = AddEdit(id, rect);
    c.number.kind = NumberCheck::Kind::Float;
    c.number.field = field;
    return c;
}

Control& Dialog::AddFloatEdit(int id, const std::string& field, double min, double max, DialogRect rect) {
    Control& c = AddFloatEdit(id, field, rect);
    c.number.ranged = true;
    c.number.min = min;
    c.number.max = max;
    return c;
}

// The limits are kept as doubles, which hold every 32-bit int exactly, so the later comparison
// with them is exact too.
Control& Dialog::AddIntEdit(int id, const std::string& field, int min, int max, DialogRect rect) {
    Control& c = AddEdit(id, rect);
    c.number.kind = NumberCheck::Kind::Integer;
    c.number.field = field;
    c.number.ranged = true;
    c.number.min = min;
    c.number.max = max;
    return c;
}

// ---- the presenter's own changes --------------------------------------------------

void Dialog::SetTitle(const std::string& title) {
    title_ = title;
    Changed(0);
}

// The text goes in as given: the digitsOnly filter applies to EnterText alone, and a combo box
// keeps its chosen line.
void Dialog::SetText(int id, const std::string& text) {
    if (Control* c = Get(id)) {
        c->text = text;
        Changed(id);
    }
}

// Checking a radio button here leaves the rest of its group alone; only Click clears the others.
void Dialog::SetCheck(int id, CheckState state) {
    Control* c = Get(id);
    if (!c) return;
    // A two-state box cannot show the third state.
    if (state == CheckState::Indeterminate && c->kind != ControlKind::CheckBox3) state = CheckState::Unchecked;
    c->check = state;
    Changed(id);
}

void Dialog::SetEnabled(int id, bool on) {
    if (Control* c = Get(id)) {
        c->enabled = on;
        Changed(id);
    }
}

void Dialog::SetItems(int id, const std::vector<std::string>& items) {
    if (Control* c = Get(id)) {
        c->items = items;
        // Old line numbers mean nothing in the new list. A DropDownList also loses its text, which
        // must be one of its items, while a DropDownCombo keeps what was typed.
        c->chosen.clear();
        if (c->kind == ControlKind::DropDownList) c->text.clear();
        Changed(id);
    }
}

void Dialog::AddItem(int id, const std::string& text) {
    if (Control* c = Get(id)) InsertItem(id, static_cast<int>(c->items.size()), text);
}

void Dialog::InsertItem(int id, int index, const std::string& text) {
    Control* c = Get(id);
    if (!c || index < 0 || index > static_cast<int>(c->items.size())) return;
    c->items.insert(c->items.begin() + index, text);
    // Chosen lines follow their items: with {1, 3} chosen, an insert at 1 makes them {2, 4}.
    for (int& line : c->chosen)
        if (line >= index) ++line;
    Changed(id);
}

void Dialog::DeleteItem(int id, int index) {
    Control* c = Get(id);
    if (!c || index < 0 || index >= static_cast<int>(c->items.size())) return;
    c->items.erase(c->items.begin() + index);
    std::vector<int> kept;
    for (int line : c->chosen) {
        if (line == index) continue;
        kept.push_back(line > index ? line - 1 : line);
    }
    c->chosen = kept;
    if (c->kind == ControlKind::DropDownList && c->chosen.empty()) c->text.clear();
    Changed(id);
}

// Lines outside the list are dropped silently, then the rest is sorted and made unique. In a list
// of four items {5, 2, 2, 0} becomes {0, 2}, and a single-choice box keeps the lowest, 0.
void Dialog::SetChosen(int id, const std::vector<int>& lines) {
    Control* c = Get(id);
    if (!c) return;
    std::vector<int> valid;
    for (int line : lines)
        if (line >= 0 && line < static_cast<int>(c->items.size())) valid.push_back(line);
    std::sort(valid.begin(), valid.end());
    valid.erase(std::unique(valid.begin(), valid.end()), valid.end());
    if (c->kind != ControlKind::MultiListBox && valid.size() > 1) valid.resize(1);
    c->chosen = valid;
    // The text of a combo box follows the choice, so an empty choice clears even a typed text.
    if (c->kind == ControlKind::DropDownList || c->kind == ControlKind::DropDownCombo)
        c->text = valid.empty() ? std::string() : c->items[static_cast<size_t>(valid[0])];
    Changed(id);
}

void Dialog::SetSliderRange(int id, int min, int max) {
    Control* c = Get(id);
    if (!c) return;
    // Limits given the wrong way round are swapped, so 10 and 0 become 0 to 10. std::clamp needs
    // them in order, here and in SetSliderPosition.
    c->sliderMin = std::min(min, max);
    c->sliderMax = std::max(min, max);
    c->sliderPos = std::clamp(c->sliderPos, c->sliderMin, c->sliderMax);
    Changed(id);
}

void Dialog::SetSliderPosition(int id, int position) {
    Control* c = Get(id);
    if (!c) return;
    c->sliderPos = std::clamp(position, c->sliderMin, c->sliderMax);
    Changed(id);
}

// The picture holds only a pointer to its image, so the bitmap must stay alive as long as the
// control shows it.
void Dialog::SetPicture(int id, const DialogPicture& picture) {
    if (Control* c = Get(id)) {
        c->picture = picture;
        Changed(id);
    }
}

void Dialog::EndDialog(int result) {
    // Flag and result are set before the listener hears id 0, so it can read IsOpen and Result to
    // notice the end.
    open_ = false;
    result_ = result;
    Changed(0);
}

void Dialog::SetFloat(int id, double value) { SetText(id, FormatFloat(value)); }

void Dialog::SetInt(int id, int value) { SetText(id, std::to_string(value)); }

bool Dialog::ReadFloat(int id, double& value) const {
    const Control* c = Find(id);
    return c && ParseFloatText(c->text, value);
}

bool Dialog::ReadInt(int id, int& value) const {
    const Control* c = Find(id);
    return c && ParseIntText(c->text, value);
}

// ---- the modal run ------------------------------------------------------------

void Dialog::Open() {
    open_ = true;
    result_ = 0;
    focus_ = 0;
    OnInit();
}

bool Dialog::EnterText(int id, const std::string& text) {
    Control* c = Usable(id);
    if (!c || !TakesText(c->kind)) return false;
    std::string typed = text;
    // Signs and decimal points go as well: "-1.5" becomes "15".
    if (c->digitsOnly)
        typed.erase(std::remove_if(typed.begin(), typed.end(),
                                   [](char ch) { return !std::isdigit(static_cast<unsigned char>(ch)); }),
                    typed.end());
    c->text = typed;
    Changed(id);
    return true;
}

bool Dialog::LeaveEdit(int id) {
    Control* c = Usable(id);
    if (!c || !TakesText(c->kind)) return false;
    OnEditKillFocus(id);
    return true;
}

bool Dialog::Type(int id, const std::string& text) { return EnterText(id, text) && LeaveEdit(id); }

bool Dialog::Click(int id) {
    // Without an OK or Cancel control in the table the ids still work. With one, the click must
    // pass Usable, so a disabled OK button refuses it.
    if (id == kIdOk && Find(kIdOk) == nullptr) return PressOk();
    if (id == kIdCancel && Find(kIdCancel) == nullptr) return PressCancel();
    Control* c = Usable(id);
    if (!c || !IsClickable(c->kind)) return false;
    if (id == kIdOk) return PressOk();
    if (id == kIdCancel) return PressCancel();
    switch (c->kind) {
        case ControlKind::CheckBox:
            c->check = c->check == CheckState::Checked ? CheckState::Unchecked : CheckState::Checked;
            Changed(id);
            break;
        case ControlKind::CheckBox3:
            // The platform's cycle: unchecked, checked, indeterminate, unchecked.
            c->check = c->check == CheckState::Unchecked ? CheckState::Checked
                       : c->check == CheckState::Checked ? CheckState::Indeterminate
                                                         : CheckState::Unchecked;
            Changed(id);
            break;
        case ControlKind::RadioButton: {
            const int group = c->group;
            // One pass sets the clicked button and clears its group, reporting only buttons whose
            // state flips. Clicking the checked button again reports no change, but OnClick still
            // follows.
            for (Control& other : controls_) {
                if (other.kind != ControlKind::RadioButton || other.group != group) continue;
                const CheckState want = other.id == id ? CheckState::Checked : CheckState::Unchecked;
                if (other.check != want) {
                    other.check = want;
                    Changed(other.id);
                }
            }
            break;
        }
        // Push buttons have no state to change; OnClick is their whole effect.
        default: break;
    }
    OnClick(id);
    return true;
}

bool Dialog::Choose(int id, const std::vector<int>& lines) {
    Control* c = Usable(id);
    if (!c || !IsList(c->kind)) return false;
    // Everything is checked before SetChosen runs, so a refused request changes nothing. An empty
    // list of lines is allowed and clears the choice.
    if (c->kind != ControlKind::MultiListBox && lines.size() > 1) return false;
    for (int line : lines)
        if (line < 0 || line >= static_cast<int>(c->items.size())) return false;
    SetChosen(id, lines);
    OnSelChange(id);
    return true;
}

bool Dialog::Slide(int id, int position) {
    Control* c = Usable(id);
    if (!c || c->kind != ControlKind::Slider) return false;
    SetSliderPosition(id, position);
    OnSliderChange(id);
    return true;
}

bool Dialog::CheckNumber(const Control& c) {
    const NumberCheck& n = c.number;
    bool parsed = false;
    bool inRange = true;
    if (n.kind == NumberCheck::Kind::Integer) {
        int v = 0;
        parsed = ParseIntText(c.text, v);
        // Both limits are inclusive: with 1 to 256, "256" passes and "257" fails.
        if (parsed && n.ranged) inRange = v >= n.min && v <= n.max;
    } else {
        double v = 0.0;
        parsed = ParseFloatText(c.text, v);
        if (parsed && n.ranged) inRange = v >= n.min && v <= n.max;
    }
    if (parsed && inRange) return true;
    ShowMessage(CheckMessage(n, parsed), kCheckCaption, MessageButtons::Ok);
    // Set before Changed, so the listener can already read FocusId; it stays until another check
    // fails or Open clears it.
    focus_ = c.id;
    Changed(c.id);
    return false;
}

bool Dialog::PressOk() {
    if (!open_) return false;
    for (const Control& c : controls_) {
        // Only the kind of check counts here, not whether the edit is enabled or visible.
        if (c.number.kind == NumberCheck::Kind::None) continue;
        if (!CheckNumber(c)) return true;  // the press happened; the dialog stays open
    }
    // EndDialog comes after OnOk and replaces any result set inside it. A presenter with a result
    // of its own calls EndDialog and returns false.
    if (OnOk()) EndDialog(kIdOk);
    return true;
}

bool Dialog::PressCancel() {
    if (!open_) return false;
    // OnCancel runs while the dialog is still open and has no way to refuse the closing.
    OnCancel();
    EndDialog(kIdCancel);
    return true;
}

// ---- reading the state -----------------------------------------------------------

std::string Dialog::Text(int id) const {
    const Control* c = Find(id);
    return c ? c->text : std::string();
}

CheckState Dialog::Check(int id) const {
    const Control* c = Find(id);
    return c ? c->check : CheckState::Unchecked;
}

std::vector<int> Dialog::Chosen(int id) const {
    const Control* c = Find(id);
    return c ? c->chosen : std::vector<int>();
}

int Dialog::ChosenLine(int id) const {
    const Control* c = Find(id);
    // Chosen lines are ascending, so this is the lowest one. In a DropDownCombo it can differ from
    // the text, as typing does not clear the choice.
    return c && !c->chosen.empty() ? c->chosen[0] : -1;
}

std::vector<std::string> Dialog::Items(int id) const {
    const Control* c = Find(id);
    return c ? c->items : std::vector<std::string>();
}

int Dialog::SliderPosition(int id) const {
    const Control* c = Find(id);
    return c ? c->sliderPos : 0;
}

bool Dialog::IsEnabled(int id) const {
    const Control* c = Find(id);
    return c && c->enabled;
}
