#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Bitmap;

// The presenter side of a modal dialog: a table of controls keyed by their
// resource ids, and the events the dialog reacts to.  The Qt shell builds
// widgets from the table and forwards what the user does; scripts and tests
// call the same user-action functions by control id.  No toolkit code here.

// The ids every dialog shares: the default button and the cancel button (the
// close box of the window cancels too).
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
// Labels that nobody refers to carry this id; lookups by id never find them.
constexpr int kIdStatic = -1;

enum class ControlKind {
    Label,          // static text; `text` is what it shows
    Edit,           // single-line edit; `text`
    PushButton,     // `caption`
    DefaultButton,  // the push button that Enter presses; `caption`
    CheckBox,       // two states, toggled by a click
    CheckBox3,      // three states: unchecked, checked, indeterminate
    RadioButton,    // checks itself and clears the others of its group
    ListBox,        // one chosen line at most
    MultiListBox,   // any set of chosen lines; a click toggles a line
    DropDownList,   // combo box whose text is always one of its items
    DropDownCombo,  // combo box with an editable text
    Slider,         // position within [min, max], end labels beside it
    GroupBox,       // frame with a caption
    Picture,        // an 8-bit palette image (the texture preview)
};

enum class CheckState { Unchecked = 0, Checked = 1, Indeterminate = 2 };

// A rectangle in dialog units (a quarter of the average character width
// across, an eighth of the character height down), as dialog resources
// place controls; the Qt binder converts them to pixels.
struct DialogRect {
    int x = 0, y = 0, width = 0, height = 0;
};

// What OK checks in an edit before the presenter reads it.
struct NumberCheck {
    enum class Kind { None, Integer, Float };
    Kind kind = Kind::None;
    bool ranged = false;
    double min = 0.0, max = 0.0;
    std::string field;  // named in the message, e.g. "Size X"
};

// The part of an 8-bit image a Picture control shows: `width` x `height`
// pixels from the image's top-left corner, drawn `offsetX`, `offsetY` pixels
// in from the control's top-left corner, in the application palette.
struct DialogPicture {
    const Bitmap* image = nullptr;
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
};

struct Control {
    int id = kIdStatic;
    ControlKind kind = ControlKind::Label;
    std::string caption;  // buttons, check boxes, radio buttons, group boxes
    std::string text;     // edits, labels, the text of combo boxes
    CheckState check = CheckState::Unchecked;
    std::vector<std::string> items;  // list and combo boxes
    std::vector<int> chosen;         // chosen lines, ascending
    int sliderPos = 0, sliderMin = 0, sliderMax = 100;
    std::string minLabel, maxLabel;  // slider end labels
    bool enabled = true;
    bool visible = true;
    bool digitsOnly = false;  // edit that takes only the digits typed into it
    int group = 0;            // radio buttons of one group share a number
    DialogRect rect;
    NumberCheck number;
    DialogPicture picture;
};

class Dialog {
public:
    Dialog(int resourceId, std::string title, DialogRect frame);
    virtual ~Dialog() = default;
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int ResourceId() const { return resourceId_; }
    const std::string& Title() const { return title_; }
    // The dialog's size in dialog units (x and y are 0).
    const DialogRect& Frame() const { return frame_; }
    const std::vector<Control>& Controls() const { return controls_; }
    // The control with this id, or nullptr.
    const Control* Find(int id) const;

    // ---- the modal run ---------------------------------------------------
    // Shows the dialog: forgets any earlier result and runs the opening.
    void Open();
    bool IsOpen() const { return open_; }
    // kIdOk or kIdCancel (or what EndDialog was given); 0 while open.
    int Result() const { return result_; }
    // The control that OK's checks focused last, or 0.
    int FocusId() const { return focus_; }

    // ---- what the user does ----------------------------------------------
    // Each answers false, changing nothing, when the dialog is not open or
    // the control is missing, disabled, hidden or of another kind.
    //
    // Types into an edit or an editable combo box (an edit that takes only
    // digits drops the other characters); the edit keeps the focus.
    bool EnterText(int id, const std::string& text);
    // The edit loses the focus.
    bool LeaveEdit(int id);
    // EnterText and then LeaveEdit: a script's "set ID TEXT".
    bool Type(int id, const std::string& text);
    // A click on a button, check box or radio button.  Check boxes and radio
    // buttons change state first; id 1 presses OK and id 2 Cancel.
    bool Click(int id);
    // Chooses exactly these lines of a list or combo box (a single-choice
    // box takes one line); lines outside the list are refused.
    bool Choose(int id, const std::vector<int>& lines);
    // Moves a slider; the position is kept within its range.
    bool Slide(int id, int position);
    // OK: runs the number checks of the edits in table order; the first
    // that fails shows its message, focuses its edit and keeps the dialog
    // open.  Then the presenter's own OK, which may also keep it open.
    bool PressOk();
    // Cancel, or the window's close box.
    bool PressCancel();

    // ---- reading the state -----------------------------------------------
    std::string Text(int id) const;
    CheckState Check(int id) const;
    std::vector<int> Chosen(int id) const;
    int ChosenLine(int id) const;  // the first chosen line, or -1
    std::vector<std::string> Items(int id) const;
    int SliderPosition(int id) const;
    bool IsEnabled(int id) const;

    // Called with the id of every control whose state the presenter or the
    // user changed (0 for the title), so a shell can refresh its widgets.
    void SetChangeListener(std::function<void(int id)> listener) { listener_ = std::move(listener); }

protected:
    // ---- building the table (constructors) -------------------------------
    Control& Add(ControlKind kind, int id, const std::string& caption, DialogRect rect);
    Control& AddLabel(const std::string& text, DialogRect rect);
    Control& AddEdit(int id, DialogRect rect);
    // An edit that OK checks as a float or integer, optionally within
    // [min, max].
    Control& AddFloatEdit(int id, const std::string& field, DialogRect rect);
    Control& AddFloatEdit(int id, const std::string& field, double min, double max, DialogRect rect);
    Control& AddIntEdit(int id, const std::string& field, int min, int max, DialogRect rect);

    // ---- the presenter's own changes (no events follow) ------------------
    void SetTitle(const std::string& title);
    void SetText(int id, const std::string& text);
    void SetCheck(int id, CheckState state);
    void SetChecked(int id, bool on) { SetCheck(id, on ? CheckState::Checked : CheckState::Unchecked); }
    void SetEnabled(int id, bool on);
    void SetItems(int id, const std::vector<std::string>& items);
    void AddItem(int id, const std::string& text);
    void InsertItem(int id, int index, const std::string& text);
    // Removes a line; chosen lines after it move up one.
    void DeleteItem(int id, int index);
    void SetChosen(int id, const std::vector<int>& lines);
    void SetSliderRange(int id, int min, int max);
    void SetSliderPosition(int id, int position);
    void SetPicture(int id, const DialogPicture& picture);
    // Ends the modal run with this result, without OK's checks.
    void EndDialog(int result);
    bool IsChecked(int id) const { return Check(id) == CheckState::Checked; }

    // Numbers in the edits as the data exchange writes and reads them:
    // floats with up to 15 significant digits.
    void SetFloat(int id, double value);
    void SetInt(int id, int value);
    // Whole text a number (blanks around it allowed); false leaves value.
    bool ReadFloat(int id, double& value) const;
    bool ReadInt(int id, int& value) const;

    // ---- events ----------------------------------------------------------
    virtual void OnInit() {}
    virtual void OnClick(int /*id*/) {}
    virtual void OnSelChange(int /*id*/) {}
    virtual void OnEditKillFocus(int /*id*/) {}
    virtual void OnSliderChange(int /*id*/) {}
    // After OK's number checks passed; false keeps the dialog open.
    virtual bool OnOk() { return true; }
    virtual void OnCancel() {}

private:
    Control* Get(int id);
    // The control, when the user can reach it now.
    Control* Usable(int id);
    void Changed(int id);
    bool CheckNumber(const Control& control);

    int resourceId_;
    std::string title_;
    DialogRect frame_;
    std::vector<Control> controls_;
    bool open_ = false;
    int result_ = 0;
    int focus_ = 0;
    std::function<void(int)> listener_;
};

// The number parsers the edits use, exposed for the presenters' own fields.
// The whole text must be the number, blanks around it allowed; a float's
// must be finite as a 32-bit float.
bool ParseFloatText(const std::string& text, double& value);
bool ParseIntText(const std::string& text, int& value);
// "%.15g".
std::string FormatFloat(double value);
