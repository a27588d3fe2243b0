/*
 * Checks that the command table, the menus, the toolbar and the accelerators agree with one
 * another, and that commands are enabled and checked as the editor's state demands. The command id
 * joins them: menu items, buttons and keys each carry an id, which is looked up in the table or
 * compared with its rows. The state tests need no editor, since they fill a CommandState by hand
 * and pass it to IsEnabled and IsChecked. Totals are taken without the added commands, so adding
 * one does not upset them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "views/CommandTable.h"

namespace {

// The name a script uses for a menu item: the text without '&', "..." and
// the key text.
std::string NameFromMenuText(std::string text) {
    // The key text has to go first, because the dots are looked for only at the end of what is
    // left. "&Reduce Verts...\tCtrl+R" becomes "&Reduce Verts...", then "Reduce Verts...", then
    // "Reduce Verts".
    size_t tab = text.find('\t');
    if (tab != std::string::npos) text.resize(tab);
    std::string out;
    for (char c : text)
        if (c != '&') out += c;
    if (out.size() >= 3 && out.compare(out.size() - 3, 3, "...") == 0) out.resize(out.size() - 3);
    return out;
}

// Walks submenus to any depth and collects the ids it meets in `seen`. Being a set, it counts a
// command found in two menus once.
void CheckMenuItems(const std::vector<MenuItem>& items, std::set<int>& seen) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Submenu) {
            CheckMenuItems(item.items, seen);
            continue;
        }
        if (item.kind == MenuItem::Kind::Separator) continue;
        const CommandInfo* info = FindCommand(item.id);
        // A fatal failure leaves only this call, so the remaining items of this menu go unchecked
        // while the caller carries on with its own.
        ASSERT_NE(info, nullptr) << item.text;
        EXPECT_EQ(info->menuText, item.text) << item.id;
        EXPECT_EQ(NameFromMenuText(item.text), info->name) << item.id;
        seen.insert(item.id);
    }
}

}  // namespace

TEST(CommandTable, NumbersAreUniqueAndEveryMenuItemHasItsRow) {
    std::set<int> ids;
    // insert reports false in `second` when the id is already there, which is how a number used
    // twice shows up.
    for (const CommandInfo& info : CommandTable()) EXPECT_TRUE(ids.insert(info.id).second) << info.id;
    std::set<int> inMenus;
    for (const Menu& menu : MenuBar()) CheckMenuItems(menu.items, inMenus);
    // Reduce Verts is in two menus; every other command once.  The added
    // commands come beside the program's own 51.
    const auto added = std::count_if(inMenus.begin(), inMenus.end(), [](int id) { return CommandId::IsAdded(id); });
    EXPECT_EQ(inMenus.size() - added, 51u);
    ASSERT_EQ(MenuBar().size(), 9u);
    EXPECT_STREQ(MenuBar()[0].title, "&File");
    EXPECT_STREQ(MenuBar()[8].title, "&Help");
}

// An id of 0 in the button list stands for no command, so it is skipped here and allowed among the
// added buttons below.
TEST(CommandTable, ToolbarFlagMatchesTheToolbar) {
    std::set<int> onBar;
    for (uint16_t id : ToolbarButtons())
        if (id != 0) onBar.insert(id);
    const auto added = std::count_if(onBar.begin(), onBar.end(), [](int id) { return CommandId::IsAdded(id); });
    EXPECT_EQ(onBar.size() - added, 22u);
    // Compares in both directions: a row flagged without a button fails, and so does a row with a
    // button but no flag.
    for (const CommandInfo& info : CommandTable())
        EXPECT_EQ(info.toolbar, onBar.count(info.id) == 1) << info.name;
    EXPECT_EQ(ToolbarButtons().front(), CommandId::FileNew);
    // The program's own buttons first, the added ones after them.
    auto firstAdded = std::find_if(ToolbarButtons().begin(), ToolbarButtons().end(),
                                   [](uint16_t id) { return CommandId::IsAdded(id); });
    // The next line steps back two entries from the first added button, which needs at least two
    // entries before it. The entry directly before the added ones is passed over, and the one
    // before that must be RemovePoly.
    ASSERT_GE(firstAdded - ToolbarButtons().begin(), 2);
    EXPECT_EQ(*(firstAdded - 2), CommandId::RemovePoly);
    EXPECT_TRUE(std::all_of(firstAdded, ToolbarButtons().end(),
                            [](uint16_t id) { return id == 0 || CommandId::IsAdded(id); }));
}

TEST(CommandTable, PromptsAndTooltipsSplitAtNewlineOnly) {
    // The table's text holds both parts, the prompt before the newline and the tooltip after it.
    // Without a newline the tooltip is empty.
    const CommandInfo* zoom = FindCommand(CommandId::ZoomIn);
    EXPECT_EQ(StatusPrompt(*zoom), "Increase the magnification");
    EXPECT_EQ(Tooltip(*zoom), "Zoom In");
    // These two separate their parts with a tab: all of it is the prompt.
    EXPECT_EQ(StatusPrompt(*FindCommand(CommandId::Clone)), "Clone the selection\tClone");
    EXPECT_EQ(Tooltip(*FindCommand(CommandId::Clone)), "");
    EXPECT_EQ(StatusPrompt(*FindCommand(CommandId::GridSnap)), "Toggle Grid Snap\tGrid Snap");
    EXPECT_EQ(Tooltip(*FindCommand(CommandId::GridSnap)), "");
    EXPECT_EQ(StatusPrompt(*FindCommand(CommandId::ModelProperties)), "Display surface properties dialog");
    EXPECT_EQ(StatusPrompt(*FindCommand(CommandId::FinalRender)), "");
}

// Apart from case the whole name must match: "Cubes" does not find "Cube", and the dots of the
// menu text are not part of a name.
TEST(CommandTable, FindByNameIgnoresCase) {
    EXPECT_EQ(FindCommandByName("Select All")->id, CommandId::SelectAll);
    EXPECT_EQ(FindCommandByName("cube")->id, CommandId::CreateCube);
    EXPECT_EQ(FindCommandByName("Reduce Verts")->id, CommandId::ReduceVerts);
    EXPECT_EQ(FindCommandByName("Drag Verts")->id, CommandId::DragVerts);
    EXPECT_EQ(FindCommandByName("Cube..."), nullptr);
    EXPECT_EQ(FindCommandByName("Cubes"), nullptr);
}

namespace {

// A state with the given selection in a model of eight vertices that has a perspective view.
// Fields not set here keep their defaults, so a test changes only what it is about.
CommandState Selected(int verts, int polys) {
    CommandState s;
    s.selectedVerts = verts;
    s.selectedPolys = polys;
    s.modelVerts = 8;
    s.perspectiveExists = true;
    return s;
}

}  // namespace

TEST(CommandTable, NothingSelectedGreysTheSelectionCommands) {
    CommandState none = Selected(0, 0);
    // Not all of these depend on the selection alone. Undo, Redo and FileExport, for instance, are
    // grey here with the rest of the state at its defaults.
    const int greyed[] = {CommandId::Extrude,     CommandId::Bevel,          CommandId::Stud,
                          CommandId::Subdivide,   CommandId::Split1,         CommandId::Split2,
                          CommandId::FlipNormal,  CommandId::RemovePoly,     CommandId::MirrorSelection,
                          CommandId::SealSelection, CommandId::MergeSelection, CommandId::Delete,
                          CommandId::Clone,       CommandId::FlattenX,       CommandId::FlattenY,
                          CommandId::FlattenZ,    CommandId::ModifyPolygon,  CommandId::ReduceVerts,
                          CommandId::SelectNone,  CommandId::DragVerts,      CommandId::ScaleVerts,
                          CommandId::RotateSelection, CommandId::ScaleX,     CommandId::ScaleY,
                          CommandId::ScaleZ,      CommandId::NudgeRight,     CommandId::FileExport,
                          CommandId::Undo,        CommandId::Redo,           CommandId::EditCut,
                          CommandId::EditCopy,    CommandId::EditPaste};
    for (int id : greyed) EXPECT_FALSE(IsEnabled(*FindCommand(id), none)) << FindCommand(id)->name;
    const int enabled[] = {CommandId::ModifySurface, CommandId::Texture,     CommandId::CreateCube,
                           CommandId::CreateCone,    CommandId::CreatePoly,  CommandId::CreateSphere,
                           CommandId::CreateCylinder, CommandId::SelectAll,  CommandId::ZoomIn,
                           CommandId::ZoomOut,       CommandId::ZoomNormal,  CommandId::CenterView,
                           CommandId::ShowVertexNormals, CommandId::GridProperties, CommandId::GridSnap,
                           CommandId::CameraProperties, CommandId::ModelProperties, CommandId::FinalRender,
                           CommandId::FileImport,    CommandId::FileNew,     CommandId::FileSave};
    for (int id : enabled) EXPECT_TRUE(IsEnabled(*FindCommand(id), none)) << FindCommand(id)->name;
    // SelectAll depends on the model and not on the selection: it was enabled above with eight
    // vertices and is grey with none.
    none.modelVerts = 0;
    EXPECT_FALSE(IsEnabled(*FindCommand(CommandId::SelectAll), none));
}

TEST(CommandTable, CountsThatEnableReduceSealAndMerge) {
    struct Case {
        int id, verts, polys;
        bool enabled;
    };
    // The rows sit on both sides of each limit. Reduce starts at two vertices; Seal takes three or
    // four, but neither two nor five; Merge accepts four vertices with two polys and refuses when
    // either count is one less. Delete is content with a single vertex or a single poly.
    const Case cases[] = {
        {CommandId::ReduceVerts, 1, 0, false},    {CommandId::ReduceVerts, 2, 0, true},
        {CommandId::SealSelection, 2, 0, false},  {CommandId::SealSelection, 3, 0, true},
        {CommandId::SealSelection, 4, 0, true},   {CommandId::SealSelection, 5, 0, false},
        {CommandId::MergeSelection, 4, 1, false}, {CommandId::MergeSelection, 3, 2, false},
        {CommandId::MergeSelection, 4, 2, true},  {CommandId::Delete, 0, 1, true},
        {CommandId::Delete, 1, 0, true},          {CommandId::Extrude, 4, 0, false},
        {CommandId::ModifyPolygon, 0, 1, true},   {CommandId::Subdivide, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsEnabled(*FindCommand(c.id), Selected(c.verts, c.polys)), c.enabled)
            << FindCommand(c.id)->name << " with " << c.verts << " verts, " << c.polys << " polys";
}

TEST(CommandTable, ModeChecksNudgesCameraExportAndRecentFiles) {
    // One state is carried through the whole test and changed step by step, so each check also
    // sees the values set before it.
    CommandState s = Selected(3, 0);
    s.editMode = EditMode::DragVerts;
    EXPECT_TRUE(IsChecked(*FindCommand(CommandId::DragVerts), s));
    EXPECT_FALSE(IsChecked(*FindCommand(CommandId::ScaleVerts), s));
    // Three vertices are selected throughout, so it is the mode that decides here: the nudge is
    // enabled while dragging vertices and grey under ScaleY.
    EXPECT_TRUE(IsEnabled(*FindCommand(CommandId::NudgeDown10), s));
    s.editMode = EditMode::ScaleY;
    EXPECT_TRUE(IsChecked(*FindCommand(CommandId::ScaleY), s));
    EXPECT_FALSE(IsEnabled(*FindCommand(CommandId::NudgeDown10), s));

    s.gridSnap = false;
    EXPECT_FALSE(IsChecked(*FindCommand(CommandId::GridSnap), s));
    s.gridSnap = true;
    EXPECT_TRUE(IsChecked(*FindCommand(CommandId::GridSnap), s));

    // Either condition is enough for the camera dialog. With no perspective view and an ordinary
    // pane it is grey; marking the pane itself as perspective enables it again.
    s.perspectiveExists = false;
    EXPECT_FALSE(IsEnabled(*FindCommand(CommandId::CameraProperties), s));
    s.paneIsPerspective = true;
    EXPECT_TRUE(IsEnabled(*FindCommand(CommandId::CameraProperties), s));

    // Export wants one chosen surface: two are refused just like the none of the default state.
    s.chosenSurfaces = 2;
    EXPECT_FALSE(IsEnabled(*FindCommand(CommandId::FileExport), s));
    s.chosenSurfaces = 1;
    EXPECT_TRUE(IsEnabled(*FindCommand(CommandId::FileExport), s));

    // Recent files are numbered from RecentFile + 0, so with two of them + 1 is the last one
    // enabled and + 2 is already past the end.
    s.recentFiles = 2;
    EXPECT_TRUE(IsEnabled(*FindCommand(CommandId::RecentFile + 1), s));
    EXPECT_FALSE(IsEnabled(*FindCommand(CommandId::RecentFile + 2), s));
}

// The first argument is the number of steps available; zero or a negative number gives the
// disabled item, whatever label is passed. The undo text carries its key after a tab, the redo
// text has none.
TEST(CommandTable, UndoAndRedoItemTexts) {
    EXPECT_EQ(UndoItemText(0, "").text, "Can't Undo\tCtrl+Z");
    EXPECT_FALSE(UndoItemText(0, "").enabled);
    EXPECT_EQ(UndoItemText(2, "Drag Verts").text, "Undo Drag Verts\tCtrl+Z");
    EXPECT_TRUE(UndoItemText(2, "Drag Verts").enabled);
    EXPECT_EQ(RedoItemText(0, "").text, "Can't Redo");
    EXPECT_FALSE(RedoItemText(-1, "x").enabled);
    EXPECT_EQ(RedoItemText(1, "Cube").text, "Redo Cube");
}

TEST(CommandTable, KeysNameTheirCommands) {
    struct Case {
        const char* text;
        int id;
    };
    // The spelling is free in the order of modifiers and in case, and one command may have several
    // keys, as Undo has. The last two rows are well-formed chords with no command bound to them,
    // for which the lookup gives 0.
    const Case cases[] = {
        {"F2", CommandId::DragVerts},          {"Shift+Right", CommandId::NudgeRight10},
        {"Ctrl+Z", CommandId::Undo},           {"alt+backspace", CommandId::Undo},
        {"Delete", CommandId::Delete},         {"Ctrl+Shift+X", CommandId::FlattenX},
        {"Shift+Ctrl+Y", CommandId::FlattenY}, {"Ctrl+Num+", CommandId::ZoomIn},
        {"Ctrl+KeypadMinus", CommandId::ZoomOut}, {"Ctrl+Tab", CommandId::RecentFile},
        {"Shift+F6", CommandId::PreviousPane}, {"Ctrl+V", CommandId::EditPaste},
        {"Z", 0},                              {"Ctrl+Q", 0},
    };
    for (const Case& c : cases) {
        KeyChord chord;
        // Parsing must succeed before the lookup means anything; otherwise a misspelt key in the
        // table could pass as an unbound one.
        ASSERT_EQ(ParseKeyChord(c.text, chord), 1) << c.text;
        EXPECT_EQ(FindAccelerator(chord), c.id) << c.text;
    }
    KeyChord chord;
    // Each of these is refused for a different reason: an unknown key, an unknown modifier, a
    // modifier with no key after it, and an empty text.
    EXPECT_EQ(ParseKeyChord("F13", chord), 0);
    EXPECT_EQ(ParseKeyChord("Hyper+X", chord), 0);
    EXPECT_EQ(ParseKeyChord("Ctrl+", chord), 0);
    EXPECT_EQ(ParseKeyChord("", chord), 0);
}

TEST(CommandTable, EveryKeyTextIsAnAcceleratorOfItsRow) {
    for (const CommandInfo& info : CommandTable()) {
        // A row with no key text has nothing to look up.
        if (info.key[0] == '\0') continue;
        KeyChord chord;
        ASSERT_EQ(ParseKeyChord(info.key, chord), 1) << info.name;
        EXPECT_EQ(FindAccelerator(chord), info.id) << info.name;
    }
    // The other direction: a key must not lead to an id that has no row.
    for (const Accelerator& a : Accelerators()) EXPECT_NE(FindCommand(a.id), nullptr) << KeyChordText(a.chord);
    const auto added = std::count_if(Accelerators().begin(), Accelerators().end(),
                                     [](const Accelerator& a) { return CommandId::IsAdded(a.id); });
    // This counts accelerators and not commands, so the two keys of Undo count as two.
    EXPECT_EQ(Accelerators().size() - added, 39u);
}

// A row names its key once; the menu text is its label with the key as the
// menu spells it, or the label alone where the menu leaves the key out.
TEST(CommandTable, MenuTextsAreTheLabelAndTheShownKey) {
    // FlattenX and ZoomIn do have keys, as the key test above shows, but their menu text leaves
    // them out. EditCut has a row with an empty menu text.
    const struct {
        int id;
        const char* text;
    } cases[] = {
        {CommandId::FileNew, "&New\tCtrl+N"},
        {CommandId::ReduceVerts, "&Reduce Verts...\tCtrl+R"},
        {CommandId::ShadeWireframe, "&Wireframe\t1"},
        {CommandId::FrameSelection, "&Frame Selection\tNum ."},
        {CommandId::FlattenX, "Flatten &X"},
        {CommandId::ZoomIn, "Zoom &In"},
        {CommandId::FileSaveAs, "Save &As..."},
        {CommandId::EditCut, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FindCommand(c.id)->menuText, c.text) << c.id;
}
