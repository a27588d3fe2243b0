// The session generator: mostly sensible actions so that sessions reach deep
// states, with extremes and bad text in the dialogs, and the check pairs the
// player looks for.

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "soak/SoakSession.h"

namespace soak {
namespace {

// Turns a seed into the text lines of one random editor session. The tables and DialogOf say which
// commands, keys, controls and values exist; Maker draws from them, and its Session runs a chain
// of weighted actions that append script lines to one shared list. Each draw comes from a single
// generator, so adding, removing or reordering one changes the rest of the session for a given
// seed. Files saved earlier are remembered so that later actions can open or import them.
const char* const kCommands[] = {
    "New", "Undo", "Redo", "Cut", "Copy", "Paste", "Clone", "Delete", "Select All", "Select None",
    "Flip Normal", "Remove Poly", "Mirror Selection", "Seal Selection", "Merge Selection", "Reduce Verts",
    "Flatten X", "Flatten Y", "Flatten Z", "Zoom In", "Zoom Out", "Zoom Normal", "Center View",
    "Show Vertex Normals", "Final Render", "Toolbar", "Status Bar", "Next Pane", "Previous Pane", "Poly", "Cube",
    "Cone", "Cylinder", "Sphere", "Surface", "Polygon", "Texture", "Extrude", "Bevel", "Stud", "Subdivide",
    "Split 1", "Split 2", "Model", "Camera", "Grid", "Grid Snap", "About Quarn", "Drag Verts", "Scale Verts",
    "Rotate Selection", "Scale X", "Scale Y", "Scale Z", "nudge right", "nudge left", "nudge up", "nudge down",
    "nudge left by 10", "nudge right by 10", "nudge up by 10", "nudge down by 10", "Transform"};
// None of these has controls in DialogOf, so Edit follows them with no dialog lines; a command
// with a dialog belongs in Edit's own list instead.
const char* const kEdits[] = {"Clone", "Delete", "Flip Normal", "Remove Poly", "Mirror Selection",
                              "Seal Selection", "Merge Selection", "Flatten X", "Flatten Y", "Flatten Z",
                              "Subdivide", "Split 1", "Split 2", "Cut", "Copy", "Paste"};
// The order must match the keys array in ModeDrag, which picks from both with one index and treats
// entry 0 as the mode that also takes arrow keys.
const char* const kModes[] = {"Drag Verts", "Scale Verts", "Rotate Selection", "Scale X", "Scale Y", "Scale Z"};
// The perspective pane stays last: Lasso mostly draws from the first three entries to leave it
// out.
const char* const kPanes[] = {"top", "back", "right", "perspective"};
const char* const kKeys[] = {"Ctrl+A", "Ctrl+C", "Ctrl+D", "Shift+F", "Ctrl+G", "Shift+M", "Ctrl+V", "Delete",
                             "Down", "Shift+Down", "F2", "F3", "F4", "F6", "Shift+F6", "Left", "Shift+Left",
                             "Right", "Shift+Right", "Up", "Shift+Up", "Ctrl+X", "Shift+X", "Shift+Y",
                             "Shift+Z", "Ctrl+Z", "Ctrl+Y", "Escape", "Enter", "Space", "Ctrl+Tab"};
// Mixes plain numbers with ones at and past the limit of a float (3.4e38 fits, 1e39 does not),
// special values, and text that is a number only in part or not at all.
const char* const kFloatTexts[] = {"0", "1", "8", "0.5", "-4", "100", "256", "1024", "1025", "1e3", "1e30",
                                   "-1e30", "1e-30", "3.4e38", "1e39", "-1e39", "nan", "inf", "-0", ".5",
                                   "abc", "", "  12  ", "12abc", "0x10", "+7", "99999999999", "1,5", "--1",
                                   "1000", "-1000", "1e6", "3e38", "-3.4e38"};
// 2147483648 is one more than a signed 32-bit int can hold; the others mix small counts, signs,
// padding, a fraction and plain text.
const char* const kIntTexts[] = {"0", "1", "2", "3", "4", "8", "12", "16", "32", "63", "64", "65", "-1",
                                 "4096", "4097", "2147483648", "abc", "", "7.5", " 9", "0012", "+4"};
const char* const kNameTexts[] = {"hull", "wing", "default", "", "a b", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                                  "\"q\"", "n\\m", "255", "-1", "16777216", "FF0000"};
// Every format a session can write; the first three can be opened again.
const char* const kSaveExtensions[] = {".qrn", ".obj", ".gltf", ".glb", ".vib", ".QRN", ".Obj"};

// One dialog control as a script line addresses it. The kind decides in Dialog which line is
// written: set, click, choose or slide.
struct Control {
    // Unique only together with the dialog, and not always there: 1057 is a list in Poly but a
    // click in Polygon, and Model has 1000 both as a list and as a text.
    int id;
    char kind;  // f float, i int, e text, c check/radio/button, l list, s slider
    // Inclusive range for sensible values. Kinds c and e never read it and carry 0, 0.
    int low, high;
};
// Shared by the five shape dialogs. Create also writes these ids directly: 1033 to 1035 with
// values of either sign, 1036 to 1038 with positive sizes.
const std::vector<Control> kCreation = {{1033, 'f', -500, 500}, {1034, 'f', -500, 500}, {1035, 'f', -500, 500},
                                        {1036, 'f', 0, 1024},   {1037, 'f', 0, 1024},   {1038, 'f', 0, 1024}};

// An empty result means the command has no dialog here, and callers test for that before calling
// Dialog. Names are compared exactly, so a misspelt one silently counts as having none.
std::vector<Control> DialogOf(const std::string& name) {
    // Takes both lists by value, so the shared list is copied before it grows: Cylinder gets 6 + 2
    // = 8 controls and kCreation keeps its 6.
    auto with = [](std::vector<Control> a, std::vector<Control> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    if (name == "Cube") return kCreation;
    if (name == "Cone") return with(kCreation, {{1039, 'i', 3, 64}});
    if (name == "Cylinder") return with(kCreation, {{1039, 'i', 3, 72}, {1040, 'i', 1, 16}});
    if (name == "Sphere") return with(kCreation, {{1039, 'i', 6, 32}, {1040, 'i', 4, 16}});
    if (name == "Poly") return with(kCreation, {{1057, 'l', 0, 6}});
    if (name == "Extrude" || name == "Bevel" || name == "Stud") return {{1067, 'f', 0, 256}};
    if (name == "Reduce Verts") return {{1020, 'f', 0, 64}};
    if (name == "Transform")
        return {{4001, 'f', -1000, 1000}, {4002, 'f', -1000, 1000}, {4003, 'f', -1000, 1000},
                {4011, 'f', -1000, 1000}, {4012, 'f', -1000, 1000}, {4013, 'f', -1000, 1000},
                {4021, 'f', -360, 360},   {4022, 'c', 0, 0},        {4023, 'c', 0, 0},
                {4024, 'c', 0, 0},        {4031, 'c', 0, 0},        {4032, 'c', 0, 0}};
    if (name == "Grid") return {{1042, 'i', 2, 64}, {1041, 'c', 0, 0}, {1043, 'c', 0, 0}, {1044, 'c', 0, 0}};
    if (name == "Model") return {{1000, 'l', 0, 3}, {1000, 'e', 0, 0}};
    if (name == "Camera") return {{1008, 'l', 0, 3}, {1006, 's', 256, 1024}, {1007, 's', 3, 30}, {3, 'c', 0, 0}};
    if (name == "Surface")
        return {{1009, 'l', 0, 3}, {1010, 'e', 0, 0}, {1020, 'e', 0, 0}, {1012, 'e', 0, 0}, {1013, 'c', 0, 0},
                {1014, 'c', 0, 0}, {1015, 'c', 0, 0}, {1019, 'c', 0, 0}, {1017, 'c', 0, 0}, {1016, 'c', 0, 0},
                {1018, 'c', 0, 0}};
    if (name == "Polygon")
        return {{1024, 'c', 0, 0}, {1021, 'c', 0, 0}, {1022, 'c', 0, 0}, {1023, 'c', 0, 0}, {1025, 'c', 0, 0},
                {1056, 'c', 0, 0}, {1057, 'c', 0, 0}, {1058, 'c', 0, 0}, {1061, 'c', 0, 0}, {1065, 'c', 0, 0},
                {1067, 'c', 0, 0}, {1070, 'c', 0, 0}};
    if (name == "Texture")
        return {{1041, 'l', 0, 3}, {1042, 'l', 0, 4}, {1043, 'c', 0, 0}, {1044, 'c', 0, 0}, {1046, 'f', 0, 100},
                {1047, 'f', 0, 100}, {1050, 'c', 0, 0}, {1051, 'c', 0, 0}, {1052, 'c', 0, 0}, {1049, 'c', 0, 0},
                {1053, 'c', 0, 0}, {1055, 'c', 0, 0}, {1056, 'c', 0, 0}};
    if (name == "Final Render") return {{1080, 'i', 16, 256}, {1081, 'i', 16, 256}};
    return {};
}

// Good for one session: the lines, the file counter and the saved names build up across actions
// and are never reset.
class Maker {
public:
    explicit Maker(uint64_t seed) : rng_(seed) {}

    std::vector<std::string> Session() {
        // Nine sessions in ten start with a shape, so that the edits that follow usually have
        // something to work on.
        if (Chance(0.9)) Create();
        const int steps = Int(4, 40);
        for (int i = 0; i < steps; ++i) Action();
        if (Chance(0.5)) SaveAndReopen();
        // A member is not moved implicitly on return, hence the explicit move. It gives the lines
        // away, so Session is meant to be called once.
        return std::move(lines_);
    }

private:
    std::mt19937_64 rng_;
    std::vector<std::string> lines_;
    // Raised before use, so names start at out1 and no number comes twice in a session, whether
    // for a save, an export or a render.
    int outputs_ = 0;
    // Filled by SaveAndReopen alone; exports and rendered images are not added. Names of formats
    // that cannot be opened again are in it too, so open and import also get to try those.
    std::vector<std::string> saved_;  // files this session wrote

    // Both ends are included, and lo must not be above hi.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    template <typename T, size_t N>
    const T& Pick(const T (&a)[N]) { return a[Int(0, static_cast<int>(N) - 1)]; }
    // The list must not be empty, since the upper bound would then be -1; callers check first.
    template <typename T>
    const T& Pick(const std::vector<T>& a) { return a[static_cast<size_t>(Int(0, static_cast<int>(a.size()) - 1))]; }
    void Emit(std::string line) { lines_.push_back(std::move(line)); }
    std::string Pane() { return Pick(kPanes); }
    static std::string N(int v) { return std::to_string(v); }

    void Command(const std::string& name) { Emit("command " + name); }

    // The thresholds are running sums out of 100, so an action's share is the gap to the one
    // before: Edit has 41 - 21 = 20, and UndoRedoCheck takes the last 11. Changing one threshold
    // shifts the share of two neighbours.
    void Action() {
        const int roll = Int(0, 99);
        if (roll < 9) Create();
        else if (roll < 21) Select();
        else if (roll < 41) Edit();
        else if (roll < 49) ModeDrag();
        else if (roll < 56) UndoRun();
        else if (roll < 64) FileLine();
        else if (roll < 72) ViewLine();
        else if (roll < 76) StrayMouse();
        else if (roll < 81) Emit(std::string("key ") + Pick(kKeys));
        else if (roll < 86) AnyCommand();
        else if (roll < 89) Repeat();
        else UndoRedoCheck();
    }

    // ---- dialogs ---------------------------------------------------------

    std::string GoodText(const Control& c) {
        // Three times in ten the value is one of the two limits; otherwise it stays within 12 of
        // the low end, which keeps counts small. A range of 3 to 64 then gives 3 to 15.
        if (c.kind == 'i') return N(Chance(0.3) ? (Chance(0.5) ? c.low : c.high) : Int(c.low, std::min(c.high, c.low + 12)));
        if (c.kind == 'f') {
            const int exact[] = {1, 2, 4, 8, 16, 32, 64};
            if (Chance(0.2)) return N(Chance(0.5) ? c.low : c.high);
            // Each float range listed above contains 1 to 64, so the clamp changes nothing today;
            // it matters once a narrower range is added.
            if (Chance(0.5)) return N(std::clamp(Pick(exact), c.low, c.high));
            // Spans at most 100 from the low end, so a range of -500 to 500 gives values from -500
            // to -400 here.
            return std::to_string(std::uniform_real_distribution<double>(c.low, std::min(c.high, c.low + 100))(rng_));
        }
        return Pick(kNameTexts);
    }

    // Bad means drawn without regard to the control: the tables also hold ordinary numbers such as
    // 8, so the text may still be acceptable.
    std::string BadText(const Control& c) {
        if (c.kind == 'f') return Pick(kFloatTexts);
        if (c.kind == 'i') return Pick(kIntTexts);
        return Pick(kNameTexts);
    }

    // Expects the command that opens the dialog to be emitted already. Writes up to six control
    // lines and then closes it; controls are drawn with repetition, so one may be changed twice
    // and others not at all.
    void Dialog(const std::string& name) {
        const std::vector<Control> controls = DialogOf(name);
        bool bad = false;
        const int n = Int(0, 6);
        for (int i = 0; i < n && !controls.empty(); ++i) {
            const Control& c = Pick(controls);
            switch (c.kind) {
                case 'f':
                case 'i':
                case 'e': {
                    const bool good = Chance(0.75);
                    // One unfitting text is enough to mark the whole dialog, and a later good one
                    // does not clear it, because the closing line depends on it.
                    bad |= !good;
                    std::string line = "set " + N(c.id) + " " + (good ? GoodText(c) : BadText(c));
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    Emit(line);
                    break;
                }
                case 'c':
                    // Replies to whatever a click brings up are written ahead of the click, so
                    // they are already given when it plays.
                    if (c.id == 3 || c.id == 1003) Emit(Chance(0.7) ? "color 102030" : "color cancel");
                    // Matched by id alone, whatever the dialog, so a new dialog that reuses one of
                    // these numbers gets the extra line as well.
                    if (c.id == 1049 || c.id == 1018 || c.id == 1016 || c.id == 1025 || c.id == 1019)
                        Emit(std::string("answer ") + (Chance(0.5) ? "ok" : "cancel"));
                    if (c.id == 1053 || c.id == 1056 || c.id == 1055) Emit("file cancel");
                    Emit("click " + N(c.id));
                    break;
                // The wider draw runs from -1 to 9 and can still land inside the range; -1 is
                // always below it.
                case 'l': Emit("choose " + N(c.id) + " " + N(Chance(0.85) ? Int(c.low, c.high) : Int(-1, 9))); break;
                case 's': Emit("slide " + N(c.id) + " " + N(Chance(0.8) ? Int(c.low, c.high) : Int(-5, 100000))); break;
            }
        }
        // A value OK refuses keeps the dialog open, and the next line that is
        // not the dialog's then ends the script: bad text mostly cancels.
        Emit(Chance(bad ? 0.3 : 0.85) ? "ok" : "cancel");
    }

    // ---- actions ---------------------------------------------------------

    void Create() {
        // Cube is listed twice and so comes up in a third of the draws.
        static const char* const kinds[] = {"Cube", "Cube", "Cone", "Cylinder", "Sphere", "Poly"};
        const std::string name = Pick(kinds);
        Command(name);
        // Seven times in ten the values are modest and fit the shape, so that a usable model
        // results; the rest go through the general dialog filler with its extremes.
        if (Chance(0.7)) {
            const int sizes[] = {4, 8, 16, 24, 40, 64, 100};
            for (int cid : {1036, 1037, 1038})
                if (Chance(0.5)) Emit("set " + N(cid) + " " + N(Pick(sizes)));
            if (Chance(0.4)) Emit("set " + N(Int(1033, 1035)) + " " + N(Int(-80, 80)));
            if (name == "Cone" || name == "Cylinder") Emit("set 1039 " + N(Int(3, 12)));
            if (name == "Cylinder") Emit("set 1040 " + N(Int(1, 4)));
            // The comma joins both calls into one statement, so the if governs the two of them.
            if (name == "Sphere") Emit("set 1039 " + N(Int(6, 12))), Emit("set 1040 " + N(Int(4, 8)));
            if (name == "Poly" && Chance(0.6)) Emit("choose 1057 " + N(Int(0, 6)));
            Emit(Chance(0.9) ? "ok" : "cancel");
            // The unused-vertex prompt and others: either answer.
            if (Chance(0.2)) Emit(std::string("answer ") + (Chance(0.5) ? "ok" : "cancel"));
        } else {
            Dialog(name);
        }
    }

    void Select() {
        const int roll = Int(0, 99);
        if (roll < 30) Command("Select All");
        else if (roll < 40) Command("Select None");
        else if (roll < 80) Lasso();
        else Click();
    }

    void Lasso() {
        // Four lassos in five avoid the perspective pane; the rest may use any pane.
        const std::string pane = Chance(0.8) ? std::string(Pick(kPanes, 3)) : Pane();
        const int cx = 250 + Int(-120, 120), cy = 160 + Int(-90, 90);
        const int w = Int(4, 200), h = Int(4, 160);
        const bool ctrl = Chance(0.15);
        Emit("mouse " + pane + " down " + N(cx) + " " + N(cy) + (ctrl ? " ctrl" : ""));
        // The three remaining corners of a rectangle whose first corner is the press point. The
        // release reuses the last one, so the list must never be empty.
        std::vector<std::pair<int, int>> corners = {{cx + w, cy}, {cx + w, cy + h}, {cx, cy + h}};
        // Three times in ten a free path of 1 to 7 points replaces the rectangle; the loop runs at
        // least once, which keeps the last point valid.
        if (Chance(0.3)) {
            corners.clear();
            for (int i = Int(1, 7); i > 0; --i) corners.push_back({cx + Int(-150, 150), cy + Int(-100, 100)});
        }
        for (auto [x, y] : corners) Emit("mouse " + pane + " move " + N(x) + " " + N(y) + (ctrl ? " left+ctrl" : " left"));
        Emit("mouse " + pane + " up " + N(corners.back().first) + " " + N(corners.back().second) + (ctrl ? " ctrl" : ""));
    }

    // Draws from the first n entries only; n must be 1 to 4.
    const char* Pick(const char* const (&a)[4], int n) { return a[Int(0, n - 1)]; }

    // Joins the button and the held keys with plus signs, as in left+shift, or shift+ctrl when no
    // button is given. The result can be empty, so callers without a button add the separating
    // space only when there is text.
    std::string Mods(const std::string& button) {
        std::string m = button;
        auto add = [&m](const char* k) { m += (m.empty() ? "" : "+") + std::string(k); };
        if (Chance(0.15)) add("shift");
        if (Chance(0.15)) add("ctrl");
        return m;
    }

    void Click() {
        const std::string pane = Pane();
        const int x = 250 + Int(-60, 60), y = 160 + Int(-60, 60);
        // Drawn once, so press and release carry the same keys.
        const std::string m = Mods("");
        const std::string tail = m.empty() ? "" : " " + m;
        Emit("mouse " + pane + " down " + N(x) + " " + N(y) + tail);
        Emit("mouse " + pane + " up " + N(x) + " " + N(y) + tail);
    }

    // One point in twenty comes from a list of edges and far-off values; 499 and 500, or 319 and
    // 320, are the last ordinary coordinate and the first beyond it.
    std::pair<int, int> Point() {
        if (Chance(0.05)) {
            const int xs[] = {-50, -1, 0, 499, 500, 1000, 100000}, ys[] = {-20, 0, 319, 320, 5000};
            return {Pick(xs), Pick(ys)};
        }
        return {Int(0, 499), Int(0, 319)};
    }

    void Drag(bool left) {
        const std::string pane = Pane();
        auto [x, y] = Point();
        Emit("mouse " + pane + (left ? " down " : " rdown ") + N(x) + " " + N(y));
        for (int i = Int(1, 5); i > 0; --i) {
            // Steps add up and are not clamped, so a drag may leave the pane: from 499, five steps
            // of 80 reach 899. Held keys are redrawn for each move and can change midway.
            x += Int(-80, 80), y += Int(-80, 80);
            Emit("mouse " + pane + " move " + N(x) + " " + N(y) + " " + Mods(left ? "left" : "right"));
        }
        Emit("mouse " + pane + (left ? " up " : " rup ") + N(x) + " " + N(y));
    }

    // A single event with no partner, such as a release without a press or a press never released,
    // which the following lines then have to live with.
    void StrayMouse() {
        static const char* const actions[] = {"down", "up", "move", "dblclick", "rdown", "rup"};
        auto [x, y] = Point();
        static const char* const buttons[] = {"", "left", "right"};
        const std::string m = Mods(Pick(buttons));
        Emit("mouse " + Pane() + " " + Pick(actions) + " " + N(x) + " " + N(y) + (m.empty() ? "" : " " + m));
    }

    void Edit() {
        static const char* const dialogs[] = {"Extrude", "Bevel", "Stud", "Reduce Verts", "Polygon", "Surface", "Texture",
                                              "Transform"};
        const std::string name = Chance(0.6) ? std::string(Pick(kEdits)) : std::string(Pick(dialogs));
        // Half the edits act on everything, a quarter on a fresh selection, and a quarter on
        // whatever was selected before.
        if (Chance(0.5)) Command("Select All");
        else if (Chance(0.5)) Select();
        Command(name);
        if (!DialogOf(name).empty()) Dialog(name);
        if (Chance(0.15)) Emit(std::string("answer ") + (Chance(0.5) ? "ok" : "cancel"));
    }

    void ModeDrag() {
        static const char* const keys[] = {"F2", "F3", "F4", "Shift+X", "Shift+Y", "Shift+Z"};
        if (Chance(0.6)) Command("Select All");
        // One index serves both the key and the command table, so the two must keep the same order
        // and length.
        const int mode = Int(0, 5);
        if (Chance(0.5)) Emit(std::string("key ") + keys[mode]);
        else Command(kModes[mode]);
        for (int i = Int(1, 3); i > 0; --i) {
            if (mode == 0 && Chance(0.4)) {
                static const char* const arrows[] = {"Left", "Right", "Up", "Down", "Shift+Left", "Shift+Up"};
                Emit(std::string("key ") + Pick(arrows));
            } else {
                Drag(true);
            }
        }
    }

    void UndoRun() {
        static const char* const undo[] = {"command Undo", "key Ctrl+Z", "key Alt+Backspace"};
        static const char* const redo[] = {"command Redo", "key Ctrl+Y"};
        // Undo and redo counts are drawn separately and may exceed the history: 3 undos followed
        // by 10 redos is a normal outcome.
        for (int i = Int(1, 14); i > 0; --i) Emit(Pick(undo));
        for (int i = Int(0, 14); i > 0; --i) Emit(Pick(redo));
    }

    // The three lines must stay together; an edit between the Undo and the Redo would spoil the
    // comparison.
    void UndoRedoCheck() {
        Emit("#@undoredo");
        Emit("command Undo");
        Emit("command Redo");
    }

    // Capacity is reached by doubling the model a few times over.
    void Repeat() {
        if (Chance(0.5)) {
            Command("Sphere");
            // 32 and 16 are the upper limits DialogOf gives for a sphere, so the doubling starts
            // from a large model.
            Emit("set 1039 32"), Emit("set 1040 16"), Emit("ok");
        }
        // Twelve rounds of Clone alone would multiply the model by 4096 if no limit stopped them.
        for (int i = Int(4, 12); i > 0; --i) {
            Command("Select All");
            Command(Chance(0.8) ? "Clone" : "Subdivide");
        }
        if (Chance(0.5)) UndoRedoCheck();
    }

    std::string OutName(const char* ext) { return "out" + N(++outputs_) + ext; }

    // The marker has to come directly before the saveas line it refers to. The name is remembered
    // for later open and import lines.
    void SaveAndReopen() {
        const std::string path = OutName(Pick(kSaveExtensions));
        Emit("#@reopen");
        Emit("saveas " + path);
        saved_.push_back(path);
    }

    // With nothing saved yet, the open and import branches fall through to the next one: a roll of
    // 50 then gives save, and a roll of 70 gives export.
    void FileLine() {
        const int roll = Int(0, 99);
        if (roll < 45) {
            SaveAndReopen();
        } else if (roll < 60 && !saved_.empty()) {
            // Written before the open line, so the reply is ready if a question comes up.
            if (Chance(0.6)) Emit(std::string("answer ") + (Chance(0.5) ? "yes" : "no"));
            Emit("open " + Pick(saved_));
        } else if (roll < 68) {
            Emit("save");
        } else if (roll < 76 && !saved_.empty()) {
            Emit("import " + Pick(saved_));
        } else if (roll < 84) {
            Emit("export " + OutName(Chance(0.5) ? ".qrn" : ".obj"));
        } else {
            if (Chance(0.5)) Emit(std::string("answer ") + (Chance(0.5) ? "yes" : "no"));
            Emit("new");
        }
    }

    void ViewLine() {
        const int roll = Int(0, 99);
        static const char* const view[] = {"Zoom In", "Zoom Out", "Zoom Normal", "Center View", "Show Vertex Normals",
                                           "Toolbar", "Status Bar", "Next Pane", "Previous Pane", "Grid Snap"};
        if (roll < 30) {
            Command(Pick(view));
        } else if (roll < 45) {
            Emit("pane " + Pane());
        } else if (roll < 60) {
            const int deltas[] = {120, -120, 240, -360, 1, 0, 100000};
            Emit("wheel " + Pane() + " " + N(Pick(deltas)));
        } else if (roll < 68) {
            // Sizes of 0 and 1 are included on purpose alongside ordinary ones, as are width and
            // height pairs that do not match.
            const int ws[] = {0, 1, 64, 300, 500, 640}, hs[] = {0, 1, 48, 200, 320, 480};
            Emit("resize " + Pane() + " " + N(Pick(ws)) + " " + N(Pick(hs)));
        } else if (roll < 88) {
            static const char* const names[] = {"Grid", "Camera", "Model", "Final Render", "About Quarn"};
            const std::string name = Pick(names);
            // The output name precedes the command that asks for it; AnyCommand cancels that
            // request instead.
            if (name == "Final Render") Emit("file " + OutName(".png"));
            Command(name);
            if (!DialogOf(name).empty()) Dialog(name);
        } else {
            Drag(false);
        }
    }

    void AnyCommand() {
        const std::string name = Pick(kCommands);
        if (name == "Final Render") Emit("file cancel");
        Command(name);
        if (!DialogOf(name).empty()) Dialog(name);
    }
};

}  // namespace

// Each call builds a fresh Maker, so nothing carries over between sessions and the seed alone
// identifies one. The soak test relies on this when it reports just the seed for replaying with
// quarn_soak.
std::vector<std::string> MakeSession(uint64_t seed) { return Maker(seed).Session(); }

}  // namespace soak
