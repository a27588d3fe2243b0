/*
 * Keeps one table row per command and answers from it what a command is called, which key starts
 * it, and whether it is enabled or checked. The table is built during static initialisation in two
 * passes: rows for the export formats are inserted after File, Export, then every row gets its
 * menu text. The menu bar and the accelerator list are made from the finished table on first use
 * and kept. Enabling and checking depend only on the row and the CommandState passed in, and both
 * first ask whether the row's pane is available.
 */
#include "views/CommandTable.h"

#include <cctype>
#include <deque>
#include <string>

#include "formats/FormatTable.h"
#include "views/CommandHandlers.h"
#include "views/ViewTypes.h"

namespace {

using E = EnableRule;
using C = CheckRule;
using End = CommandEnd;
using P = PaneUse;
namespace Id = CommandId;

// "Ctrl+Shift+X" and its kin as the menu shows them.
std::string ShownKey(const char* key) {
    // Parsing and printing again brings the modifiers into one order, so a key written
    // "Alt+Shift+G" is shown as "Shift+Alt+G". A text that does not parse is shown exactly as the
    // row spells it.
    KeyChord chord;
    return ParseKeyChord(key, chord) ? ShownKeyText(chord) : std::string(key);
}

// The texts of File, Export Model's commands, made from the format table's
// names and kept for the program's life, since the rows point at them.
const char* Kept(std::string text) {
    // A deque, because emplace_back at its end leaves the existing strings where they are. A
    // vector would move them when it grows, and a short string keeps its characters inside the
    // object, so pointers handed out earlier would dangle. Being first used while kTable is built,
    // it is also destroyed after kTable.
    static std::deque<std::string> texts;
    return texts.emplace_back(std::move(text)).c_str();
}

// After File, Export: one command per format the format table puts in File,
// Export Model, in the table's order.
std::vector<CommandInfo> WithExportModelRows(std::vector<CommandInfo> rows) {
    // The new rows are gathered apart from the table and inserted in one go, which keeps their
    // order and avoids shifting the later rows once per format.
    std::vector<CommandInfo> commands;
    for (const FileFormat& f : FileFormats()) {
        // Command 0 marks a format without an entry in the submenu. ExportModelItems makes the
        // same test; the two must agree, or the menu would ask for an id that has no row.
        if (f.exportModel.command == 0) continue;
        const std::string name = f.exportModel.name;
        // A format named ABC gets the menu label "&ABC...", a prompt about writing an ABC file and
        // the tooltip "Export ABC". All formats share OnExportCopy, so the id in the row is what
        // tells one from another. No key is given, so these rows add no accelerator.
        commands.push_back({.id = f.exportModel.command,
                            .name = f.exportModel.name,
                            .menu = Kept("&" + name + "..."),
                            .strings = Kept("Write a copy of the model as a " + name +
                                            " file; the document keeps its name\nExport " + name),
                            .handler = OnExportCopy});
    }
    // Looks for the File, Export row by id rather than by a fixed position, so rows may be added
    // above it freely.
    auto after = rows.begin();
    while (after != rows.end() && after->id != Id::FileExport) ++after;
    // Steps past the Export row, since insert puts new elements before its iterator. The test
    // matters when no such row exists: the iterator is then already at the end and must not be
    // advanced, and the new rows are appended to the table.
    if (after != rows.end()) ++after;
    rows.insert(after, commands.begin(), commands.end());
    return rows;
}

// Fills in each row's menu text from its label and key.
std::vector<CommandInfo> WithMenuTexts(std::vector<CommandInfo> rows) {
    // menu and key must not be null, because their first characters are read; an empty text means
    // the row has none. The strings field differs here: it may be null, and its readers test for
    // that.
    for (CommandInfo& row : rows) {
        row.menuText = row.menu;
        // The tab parts the label from the key. A row with menu "&New", key "Ctrl+N" and the key
        // set to Shown gets "&New\tCtrl+N". With the key Hidden, as for Zoom In, the text stays
        // "Zoom &In", although the key still works.
        if (row.menu[0] != '\0' && row.key[0] != '\0' && row.keyInMenu == KeyInMenu::Shown)
            row.menuText += "\t" + ShownKey(row.key);
    }
    return rows;
}

// One row per command.  The strings of Clone and Grid Snap separate their two
// parts with a tab instead of '\n': their whole text is the prompt and they
// have no tooltip.  The framework's own commands carry the framework's
// standard prompts.
const std::vector<CommandInfo> kTable = WithMenuTexts(WithExportModelRows({
    // ---- File -------------------------------------------------------------
    {.id = Id::FileNew, .name = "New", .menu = "&New", .key = "Ctrl+N", .toolbar = true,
     .strings = "Create a new document\nNew",
     .handler = OnFileNew},
    {.id = Id::FileOpen, .name = "Open", .menu = "&Open...", .key = "Ctrl+O", .toolbar = true,
     .strings = "Open an existing document\nOpen",
     .handler = OnFileOpen},
    {.id = Id::FileSave, .name = "Save", .menu = "&Save", .key = "Ctrl+S", .toolbar = true,
     .strings = "Save the active document\nSave",
     .handler = OnFileSave},
    {.id = Id::FileSaveAs, .name = "Save As", .menu = "Save &As...",
     .strings = "Save the active document with a new name\nSave As",
     .handler = OnFileSaveAs},
    {.id = Id::FileImport, .name = "Import", .menu = "Import...",
     .strings = "Import a surface from a QRN file\nFile Import",
     .handler = OnFileImport, .undoLabel = "Import File"},
    {.id = Id::FileExport, .name = "Export", .menu = "Export...",
     .strings = "Export the selected surface into a QRN file\nFile Export",
     .enable = E::OneSurfaceChosen, .handler = OnFileExport},
    {.id = Id::RecentFile, .name = "Recent File", .menu = "Recent File", .key = "Ctrl+Tab",
     .keyInMenu = KeyInMenu::Hidden,
     .strings = "Open this document",
     .enable = E::RecentFileEntry, .handler = OnRecentFile},
    {.id = static_cast<uint16_t>(Id::RecentFile + 1), .name = "Recent File 2",
     .strings = "Open this document",
     .enable = E::RecentFileEntry, .handler = OnRecentFile},
    {.id = static_cast<uint16_t>(Id::RecentFile + 2), .name = "Recent File 3",
     .strings = "Open this document",
     .enable = E::RecentFileEntry, .handler = OnRecentFile},
    {.id = static_cast<uint16_t>(Id::RecentFile + 3), .name = "Recent File 4",
     .strings = "Open this document",
     .enable = E::RecentFileEntry, .handler = OnRecentFile},
    {.id = Id::AppExit, .name = "Exit", .menu = "E&xit",
     .strings = "Quit the application; prompts to save documents\nExit",
     .handler = OnAppExit},

    // ---- Edit -------------------------------------------------------------
    {.id = Id::Undo, .name = "Undo", .menu = "&Undo", .key = "Ctrl+Z", .toolbar = true,
     .strings = "Undo the last action\nUndo",
     .enable = E::UndoAvailable, .handler = OnUndo},
    {.id = Id::Redo, .name = "Redo", .menu = "Red&o", .key = "Ctrl+Y", .toolbar = true,
     .strings = "Redo the previously undone action\nRedo",
     .enable = E::RedoAvailable, .handler = OnRedo},
    {.id = Id::EditCut, .name = "Cut", .key = "Ctrl+X", .toolbar = true,
     .strings = "Cut the selection and put it on the Clipboard\nCut",
     .enable = E::Never},
    {.id = Id::EditCopy, .name = "Copy", .toolbar = true,
     .strings = "Copy the selection and put it on the Clipboard\nCopy",
     .enable = E::Never},
    {.id = Id::EditPaste, .name = "Paste", .menu = "&Paste", .key = "Ctrl+V", .toolbar = true,
     .strings = "Insert Clipboard contents\nPaste",
     .enable = E::Never},
    {.id = Id::Clone, .name = "Clone", .menu = "&Clone", .key = "Ctrl+C",
     .strings = "Clone the selection\tClone",
     .enable = E::PolysAtLeast1, .handler = OnClone, .undoLabel = "Clone"},
    {.id = Id::Delete, .name = "Delete", .menu = "&Delete", .key = "Delete",
     .strings = "Delete the currently selected polys and verts\nDelete",
     .enable = E::VertsOrPolys, .handler = OnDelete, .end = End::CommitStep, .undoLabel = "Delete", .bothHalves = true},
    {.id = Id::SelectAll, .name = "Select All", .menu = "Select &All", .key = "Ctrl+A",
     .strings = "Select the entire document\nSelect All",
     .enable = E::ModelHasVertex, .handler = OnSelectAll},
    {.id = Id::SelectNone, .name = "Select None", .menu = "Select &None", .key = "Ctrl+D",
     .strings = "Drop the entire selection\nSelect None",
     .enable = E::VertsAtLeast1, .handler = OnSelectNone},
    // ---- Select -------------------------------------------------------------
    {.id = Id::VertexMode, .name = "Vertex Mode", .menu = "&Vertex Mode", .key = "Alt+1", .toolbar = true,
     .strings = "Click and lasso pick vertices\nVertex Mode",
     .check = C::SelectionMode, .selectionMode = SelectionMode::Vertex, .handler = OnSelectionMode},
    {.id = Id::EdgeMode, .name = "Edge Mode", .menu = "&Edge Mode", .key = "Alt+2", .toolbar = true,
     .strings = "Click and lasso pick edges\nEdge Mode",
     .check = C::SelectionMode, .selectionMode = SelectionMode::Edge, .handler = OnSelectionMode},
    {.id = Id::FaceMode, .name = "Face Mode", .menu = "&Face Mode", .key = "Alt+3", .toolbar = true,
     .strings = "Click and lasso pick faces\nFace Mode",
     .check = C::SelectionMode, .selectionMode = SelectionMode::Face, .handler = OnSelectionMode},
    {.id = Id::SelectEdgeLoop, .name = "Select Edge Loop", .menu = "Select Edge &Loop", .key = "Alt+L",
     .strings = "Select the loops through the selected edges\nSelect Edge Loop",
     .enable = E::EdgesAtLeast1, .handler = OnSelectEdgeLoop},
    {.id = Id::SelectEdgeRing, .name = "Select Edge Ring", .menu = "Select Edge &Ring", .key = "Alt+R",
     .strings = "Select the rings across the selected edges\nSelect Edge Ring",
     .enable = E::EdgesAtLeast1, .handler = OnSelectEdgeLoop},
    {.id = Id::GrowSelection, .name = "Grow Selection", .menu = "&Grow Selection", .key = "Alt+G",
     .strings = "Add every poly touching the selection\nGrow Selection",
     .enable = E::VertsAtLeast1, .handler = OnGrowSelection},
    {.id = Id::ShrinkSelection, .name = "Shrink Selection", .menu = "S&hrink Selection", .key = "Shift+Alt+G",
     .strings = "Drop the selection's outer rim\nShrink Selection",
     .enable = E::VertsAtLeast1, .handler = OnGrowSelection},
    {.id = Id::SelectLinked, .name = "Select Linked", .menu = "Select Lin&ked", .key = "Ctrl+L",
     .strings = "Select everything connected to the selection\nSelect Linked",
     .enable = E::VertsAtLeast1, .handler = OnGrowSelection},
    {.id = Id::SelectSimilarNormal, .name = "Select Similar Normal", .menu = "Select Similar &Normal...",
     .strings = "Select the polys facing within an angle of a selected poly\nSelect Similar Normal",
     .enable = E::PolysAtLeast1, .handler = OnSelectSimilarNormal},
    {.id = Id::FlipNormal, .name = "Flip Normal", .menu = "&Flip Normal", .key = "Shift+F", .toolbar = true,
     .strings = "Reverse the direction of the normal for the current polygon\nFlip Normal",
     .enable = E::PolysAtLeast1,
     .handler = OnFlipNormal, .end = End::CommitStep, .undoLabel = "Flip Normal", .bothHalves = true},
    {.id = Id::RemovePoly, .name = "Remove Poly", .menu = "&Remove Poly", .toolbar = true,
     .strings = "Remove the currently selected polys\nRemove Poly",
     .enable = E::PolysAtLeast1,
     .handler = OnRemovePoly, .end = End::CommitStep, .undoLabel = "Remove Poly", .bothHalves = true},
    {.id = Id::MirrorSelection, .name = "Mirror Selection", .menu = "&Mirror Selection",
     .strings = "Mirror selected polys from left to right\nMirror Selection",
     .enable = E::VertsAtLeast1, .handler = OnMirror, .end = End::CommitStep, .undoLabel = "Mirror"},
    {.id = Id::SealSelection, .name = "Seal Selection", .menu = "S&eal Selection", .key = "Shift+S",
     .strings = "Create a polygon connecting the selected vertices\nSeal",
     .enable = E::VertsThreeOrFour, .handler = OnSeal, .end = End::CommitStep, .undoLabel = "Seal"},
    {.id = Id::MergeSelection, .name = "Merge Selection", .menu = "Merge Selection", .key = "Shift+M",
     .strings = "Merge selected adjacent triangles into quads\nMerge",
     .enable = E::Mergeable, .handler = OnMerge, .end = End::CommitStep, .undoLabel = "Merge"},
    {.id = Id::ReduceVerts, .name = "Reduce Verts", .menu = "&Reduce Verts...", .key = "Ctrl+R",
     .strings = "Combine nearby verts\nReduce Verts",
     .enable = E::VertsAtLeast2, .handler = OnReduceVerts, .end = End::CommitStep, .undoLabel = "Reduce Verts"},
    {.id = Id::FlattenX, .name = "Flatten X", .menu = "Flatten &X", .key = "Ctrl+Shift+X",
     .keyInMenu = KeyInMenu::Hidden,
     .enable = E::VertsAtLeast1, .handler = OnFlatten, .end = End::CommitStep, .undoLabel = "Flatten X"},
    {.id = Id::FlattenY, .name = "Flatten Y", .menu = "Flatten &Y", .key = "Ctrl+Shift+Y",
     .keyInMenu = KeyInMenu::Hidden,
     .enable = E::VertsAtLeast1, .handler = OnFlatten, .end = End::CommitStep, .undoLabel = "Flatten Y"},
    {.id = Id::FlattenZ, .name = "Flatten Z", .menu = "Flatten &Z", .key = "Ctrl+Shift+Z",
     .keyInMenu = KeyInMenu::Hidden,
     .enable = E::VertsAtLeast1, .handler = OnFlatten, .end = End::CommitStep, .undoLabel = "Flatten Z"},

    // ---- View -------------------------------------------------------------
    {.id = Id::ZoomIn, .name = "Zoom In", .menu = "Zoom &In", .key = "Ctrl+KeypadPlus",
     .keyInMenu = KeyInMenu::Hidden, .toolbar = true,
     .strings = "Increase the magnification\nZoom In",
     .paneUse = P::ModelView, .handler = OnZoomIn},
    {.id = Id::ZoomOut, .name = "Zoom Out", .menu = "Zoom &Out", .key = "Ctrl+KeypadMinus",
     .keyInMenu = KeyInMenu::Hidden, .toolbar = true,
     .strings = "Decrease the magnification\nZoom Out",
     .paneUse = P::ModelView, .handler = OnZoomOut},
    {.id = Id::ZoomNormal, .name = "Zoom Normal", .menu = "Zoom &Normal",
     .strings = "Set the magnification to 100%\nZoom Normal",
     .paneUse = P::ModelView, .handler = OnZoomNormal},
    {.id = Id::CenterView, .name = "Center View", .menu = "&Center View",
     .strings = "Center the view on the world origin\nCenter View",
     .paneUse = P::ModelView, .handler = OnCenterView},
    {.id = Id::ShowVertexNormals, .name = "Show Vertex Normals", .menu = "Show &Vertex Normals",
     .strings = "Show the normal vector for each selected vertex\nVertex Normals",
     .handler = OnShowVertexNormals},
    {.id = Id::FinalRender, .name = "Final Render", .menu = "Final &Render...",
     .paneUse = P::Perspective, .handler = OnFinalRender},
    {.id = Id::ViewToolbar, .name = "Toolbar", .menu = "&Toolbar",
     .strings = "Show or hide the toolbar\nToggle ToolBar",
     .check = C::ToolbarShown, .handler = OnToggleToolbar},
    {.id = Id::ViewUvEditor, .name = "UV Editor", .menu = "&UV Editor", .key = "Ctrl+U",
     .strings = "Show the texture layout of the selected polys in place of the perspective pane, or that pane again\nUV Editor",
     .handler = OnViewUvEditor},
    {.id = Id::UvStretch, .name = "UV Stretch", .menu = "UV Str&etch",
     .strings = "Fill the UV editor's faces with their stretch, blue for none to red for much, and overlaps in red\nUV Stretch",
     .check = C::UvStretch, .handler = OnUvStretch},
    {.id = Id::ViewStatusBar, .name = "Status Bar", .menu = "&Status Bar",
     .strings = "Show or hide the status bar\nToggle StatusBar",
     .check = C::StatusBarShown, .handler = OnToggleStatusBar},
    {.id = Id::MaximizePane, .name = "Maximize Pane", .menu = "&Maximize Pane", .key = "Ctrl+Space",
     .strings = "Let the pane under the pointer fill the window, or show all four panes again\nMaximize Pane",
     .check = C::PaneMaximized, .handler = OnMaximizePane},
    {.id = Id::NextPane, .name = "Next Pane", .key = "F6",
     .strings = "Switch to the next window pane\nNext Pane",
     .handler = OnNextPane},
    {.id = Id::PreviousPane, .name = "Previous Pane", .key = "Shift+F6",
     .strings = "Switch back to the previous window pane\nPrevious Pane",
     .handler = OnPreviousPane},

    // ---- Create -----------------------------------------------------------
    {.id = Id::CreatePoly, .name = "Poly", .menu = "&Poly...",
     .strings = "Create a new poly\nCreate Poly",
     .handler = OnCreatePoly, .end = End::CommitStep, .undoLabel = "Create Poly"},
    {.id = Id::CreateCube, .name = "Cube", .menu = "&Cube...", .toolbar = true,
     .strings = "Create a cube primitive\nCreate Cube",
     .handler = OnCreateCube, .end = End::CommitStep, .undoLabel = "Cube"},
    {.id = Id::CreateCone, .name = "Cone", .menu = "C&one...", .toolbar = true,
     .strings = "Create a conic primitive\nCreate Cone",
     .handler = OnCreateCone, .end = End::CommitStep, .undoLabel = "Cone"},
    {.id = Id::CreateCylinder, .name = "Cylinder", .menu = "C&ylinder...", .toolbar = true,
     .strings = "Create a cylinder primitive\nCreate Cylinder",
     .handler = OnCreateCylinder, .end = End::CommitStep, .undoLabel = "Cylinder"},
    {.id = Id::CreateSphere, .name = "Sphere", .menu = "&Sphere...", .toolbar = true,
     .strings = "Create a sphere primitive\nCreate Sphere",
     .handler = OnCreateSphere, .end = End::CommitStep, .undoLabel = "Sphere"},

    // ---- Modify -----------------------------------------------------------
    {.id = Id::ModifySurface, .name = "Surface", .menu = "&Surface...",
     .strings = "Modify surface parameters or create a new surface\nModify Surface",
     .handler = OnModifySurface, .undoLabel = "Modify Surface"},
    {.id = Id::ModifyPolygon, .name = "Polygon", .menu = "&Polygon...",
     .strings = "Modify selected polys\nModify Polygon",
     .enable = E::PolysAtLeast1, .handler = OnModifyPolygon, .end = End::CommitStep, .undoLabel = "Modify Poly"},
    {.id = Id::Texture, .name = "Texture", .menu = "&Texture...",
     .strings = "Apply a texture to the current selection\nTexture",
     .handler = OnTexture, .undoLabel = "Apply Texture"},
    {.id = Id::ProjectFromView, .name = "Project From View", .menu = "Pro&ject From View",
     .strings = "Map the texture onto the selected polys as the active pane shows them\nProject From View",
     .paneUse = P::ModelView, .enable = E::FlatPane, .handler = OnProjectFromView, .end = End::CommitStep,
     .undoLabel = "Project From View"},
    {.id = Id::Unwrap, .name = "Unwrap", .menu = "&Unwrap",
     .strings = "Lay the selected polys flat on the texture, cut along seams, and pack the pieces\nUnwrap",
     .enable = E::PolysAtLeast1, .handler = OnUnwrap, .end = End::CommitStep, .undoLabel = "Unwrap"},
    {.id = Id::MarkSeam, .name = "Mark Seam", .menu = "Mark Sea&m",
     .strings = "Mark the selected edges as seams, where Unwrap cuts\nMark Seam",
     .enable = E::EdgesAtLeast1, .handler = OnMarkSeam, .end = End::CommitStep, .undoLabel = "Mark Seam"},
    {.id = Id::ClearSeam, .name = "Clear Seam", .menu = "C&lear Seam",
     .strings = "Clear the seam mark of the selected edges\nClear Seam",
     .enable = E::EdgesAtLeast1, .handler = OnMarkSeam, .end = End::CommitStep, .undoLabel = "Clear Seam"},
    {.id = Id::MirrorUv, .name = "Mirror UV", .menu = "Mirror U&V",
     .strings = "Turn the selected polys' texture layout over from left to right\nMirror UV",
     .enable = E::PolysAtLeast1, .handler = OnMirrorUv, .end = End::CommitStep, .undoLabel = "Mirror UV"},
    {.id = Id::FlipUv, .name = "Flip UV", .menu = "Flip UV",
     .strings = "Turn the selected polys' texture layout over from top to bottom\nFlip UV",
     .enable = E::PolysAtLeast1, .handler = OnMirrorUv, .end = End::CommitStep, .undoLabel = "Flip UV"},
    {.id = Id::PinUv, .name = "Pin UV", .menu = "Pin UV",
     .strings = "Pin the selected polys' corners, so that Unwrap keeps their texture places\nPin UV",
     .enable = E::PolysAtLeast1, .handler = OnPinUv, .end = End::CommitStep, .undoLabel = "Pin UV"},
    {.id = Id::UnpinUv, .name = "Unpin UV", .menu = "Unpin UV",
     .strings = "Unpin the selected polys' corners\nUnpin UV",
     .enable = E::PolysAtLeast1, .handler = OnPinUv, .end = End::CommitStep, .undoLabel = "Unpin UV"},
    {.id = Id::Extrude, .name = "Extrude", .menu = "&Extrude",
     .strings = "Extrude new polygons from the current selection\nExtrude",
     .enable = E::PolysAtLeast1,
     .handler = OnExtrude, .end = End::CommitStep, .undoLabel = "Extrude", .bothHalves = true},
    {.id = Id::Bevel, .name = "Bevel", .menu = "&Bevel",
     .strings = "Extrude a bevel from the current selection\nBevel",
     .enable = E::PolysAtLeast1,
     .handler = OnExtrude, .end = End::CommitStep, .undoLabel = "Bevel", .bothHalves = true},
    {.id = Id::Stud, .name = "Stud", .menu = "&Stud",
     .strings = "Extrude a stud from the current selection\nStud",
     .enable = E::PolysAtLeast1, .handler = OnExtrude, .end = End::CommitStep, .undoLabel = "Stud", .bothHalves = true},
    {.id = Id::Subdivide, .name = "Subdivide", .menu = "Sub&divide",
     .strings = "Subdivide all selected polys\nSubdivide",
     .enable = E::VertsAtLeast1,
     .handler = OnSubdivide, .end = End::CommitStep, .undoLabel = "Subdivide", .bothHalves = true},
    {.id = Id::Split1, .name = "Split 1", .menu = "Split &1",
     .strings = "Split all selected polys\nSplit 1",
     .enable = E::VertsAtLeast1,
     .handler = OnSplit, .end = End::CommitStep, .undoLabel = "Split 1", .bothHalves = true},
    {.id = Id::Split2, .name = "Split 2", .menu = "Split &2",
     .strings = "Split all selected polys\nSplit 2",
     .enable = E::VertsAtLeast1,
     .handler = OnSplit, .end = End::CommitStep, .undoLabel = "Split 2", .bothHalves = true},

    // ---- Mesh: edges and faces ----------------------------------------------
    {.id = Id::ConnectEdges, .name = "Connect Edges", .menu = "&Connect Edges", .key = "Ctrl+J",
     .strings = "Cut across each quad between the midpoints of its two selected edges\nConnect Edges",
     .enable = E::VertsAtLeast2,
     .handler = OnConnectEdges, .end = End::CommitStep, .undoLabel = "Connect Edges", .bothHalves = true},
    {.id = Id::LoopCut, .name = "Loop Cut", .menu = "&Loop Cut...", .key = "Ctrl+Shift+R",
     .strings = "Cut a new edge loop round the rings of quads through the selected edges\nLoop Cut",
     .enable = E::VertsAtLeast2,
     .handler = OnLoopCut, .end = End::CommitStep, .undoLabel = "Loop Cut", .bothHalves = true},
    {.id = Id::BevelEdges, .name = "Bevel Edges", .menu = "&Bevel Edges...", .key = "Ctrl+B",
     .strings = "Chamfer the selected edges into narrow faces\nBevel Edges",
     .enable = E::VertsAtLeast2,
     .handler = OnBevelEdges, .end = End::CommitStep, .undoLabel = "Bevel Edges", .bothHalves = true},
    {.id = Id::InsetFaces, .name = "Inset Faces", .menu = "&Inset Faces...", .key = "Ctrl+I",
     .strings = "Inset the selected faces, as a region or each on its own, with an optional depth\nInset Faces",
     .enable = E::PolysAtLeast1,
     .handler = OnInsetFaces, .end = End::CommitStep, .undoLabel = "Inset Faces", .bothHalves = true},
    {.id = Id::Bridge, .name = "Bridge", .menu = "B&ridge", .key = "Ctrl+Shift+B",
     .strings = "Join two selected faces, or two closed border loops, with a band of quads\nBridge",
     .enable = E::VertsAtLeast2, .handler = OnBridge, .end = End::CommitStep, .undoLabel = "Bridge"},
    {.id = Id::ExtrudeEdges, .name = "Extrude Edges", .menu = "E&xtrude Edges...", .key = "Ctrl+E",
     .strings = "Grow a quad out of each selected border edge\nExtrude Edges",
     .enable = E::VertsAtLeast2,
     .handler = OnExtrudeEdges, .end = End::CommitStep, .undoLabel = "Extrude Edges", .bothHalves = true},
    {.id = Id::DissolveEdges, .name = "Dissolve Edges", .menu = "&Dissolve Edges", .key = "Ctrl+Delete",
     .strings = "Merge the two polys either side of each selected edge\nDissolve Edges",
     .enable = E::VertsAtLeast2,
     .handler = OnDissolveEdges, .end = End::CommitStep, .undoLabel = "Dissolve Edges", .bothHalves = true},
    {.id = Id::DissolveVertices, .name = "Dissolve Vertices", .menu = "Dissolve &Vertices", .key = "Shift+Delete",
     .strings = "Remove the selected vertices, merging the polys round each\nDissolve Vertices",
     .enable = E::VertsAtLeast1,
     .handler = OnDissolveVertices, .end = End::CommitStep, .undoLabel = "Dissolve Vertices", .bothHalves = true},
    {.id = Id::CollapseEdges, .name = "Collapse Edges", .menu = "C&ollapse Edges", .key = "Ctrl+K",
     .strings = "Shrink each group of selected edges to one vertex at its middle\nCollapse Edges",
     .enable = E::VertsAtLeast2,
     .handler = OnCollapseEdges, .end = End::CommitStep, .undoLabel = "Collapse Edges", .bothHalves = true},

    // ---- Properties -------------------------------------------------------
    {.id = Id::ModelProperties, .name = "Model", .menu = "&Model...",
     .strings = "Display surface properties dialog\nSurface Properties",
     .handler = OnModelProperties},
    {.id = Id::CameraProperties, .name = "Camera", .menu = "&Camera...",
     .strings = "Display camera properties dialog\nCamera Properties",
     .paneUse = P::Perspective, .handler = OnCameraProperties},
    {.id = Id::GridProperties, .name = "Grid", .menu = "&Grid...",
     .strings = "Modify the grid properties\nGrid Properties",
     .paneUse = P::ModelView, .handler = OnGridProperties},
    {.id = Id::GridSnap, .name = "Grid Snap", .menu = "Grid &Snap", .key = "Ctrl+G", .keyInMenu = KeyInMenu::Hidden,
     .strings = "Toggle Grid Snap\tGrid Snap",
     .check = C::GridSnap, .handler = OnGridSnap},

    // ---- Help -------------------------------------------------------------
    {.id = Id::AppAbout, .name = "About Quarn", .menu = "&About Quarn...",
     .strings = "Display program information, version number and copyright\nAbout",
     .handler = OnAbout},

    // ---- mouse modes and nudges (toolbar and keys only) --------------------
    // The undo step of a drag mode is taken by the pane when the button is
    // released; the label is listed here for reference only.
    {.id = Id::DragVerts, .name = "Drag Verts", .key = "F2", .toolbar = true,
     .strings = "Drag the selected verts using the mouse\nDrag Verts",
     .paneUse = P::ModelView,
     .enable = E::VertsAtLeast1, .check = C::EditMode, .editMode = EditMode::DragVerts, .handler = OnDragVerts,
     .undoLabel = "Nudge"},
    {.id = Id::ScaleVerts, .name = "Scale Verts", .key = "F3", .toolbar = true,
     .strings = "Scale the current selection by moving the mouse\nScale Verts",
     .paneUse = P::ModelView,
     .enable = E::VertsAtLeast1, .check = C::EditMode, .editMode = EditMode::ScaleVerts, .handler = OnToggleEditMode,
     .undoLabel = "Scale Verts"},
    {.id = Id::RotateSelection, .name = "Rotate Selection", .key = "F4", .toolbar = true,
     .strings = "Rotate the current selection about its centroid\nRotate Selection",
     .paneUse = P::ModelView,
     .enable = E::VertsAtLeast1, .check = C::EditMode, .editMode = EditMode::RotateSelection,
     .handler = OnToggleEditMode, .undoLabel = "Rotate Selection"},
    {.id = Id::ScaleX, .name = "Scale X", .key = "Shift+X", .toolbar = true,
     .strings = "Scale the current selection along the X axis\nScale X",
     .paneUse = P::ModelView,
     .enable = E::VertsAtLeast1, .check = C::EditMode, .editMode = EditMode::ScaleX, .handler = OnToggleEditMode,
     .undoLabel = "Scale X"},
    {.id = Id::ScaleY, .name = "Scale Y", .key = "Shift+Y", .toolbar = true,
     .strings = "Scale the current selection along the Y axis\nScale Y",
     .paneUse = P::ModelView,
     .enable = E::VertsAtLeast1, .check = C::EditMode, .editMode = EditMode::ScaleY, .handler = OnToggleEditMode,
     .undoLabel = "Scale Y"},
    {.id = Id::ScaleZ, .name = "Scale Z", .key = "Shift+Z", .toolbar = true,
     .strings = "Scale the current selection along the Z axis\nScale Z",
     .paneUse = P::ModelView,
     .enable = E::VertsAtLeast1, .check = C::EditMode, .editMode = EditMode::ScaleZ, .handler = OnToggleEditMode,
     .undoLabel = "Scale Z"},
    {.id = Id::NudgeRight, .name = "nudge right", .key = "Right",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeLeft, .name = "nudge left", .key = "Left",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeUp, .name = "nudge up", .key = "Up",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeDown, .name = "nudge down", .key = "Down",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeLeft10, .name = "nudge left by 10", .key = "Shift+Left",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeRight10, .name = "nudge right by 10", .key = "Shift+Right",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeUp10, .name = "nudge up by 10", .key = "Shift+Up",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},
    {.id = Id::NudgeDown10, .name = "nudge down by 10", .key = "Shift+Down",
     .paneUse = P::ModelView, .enable = E::InDragVerts, .handler = OnNudge},

    // ---- added: shading and framing (View), the drag's cancel ----------------
    // Escape is always taken, and does nothing without a drag, so that the
    // key stays as quiet as it was everywhere else.
    {.id = Id::ShadeWireframe, .name = "Wireframe", .menu = "&Wireframe", .key = "1", .toolbar = true,
     .strings = "Draw the perspective view as a wireframe\nWireframe",
     .paneUse = P::Perspective, .check = C::PerspectiveMode, .renderMode = RenderMode::Wireframe,
     .handler = OnShade},
    {.id = Id::ShadeSketch, .name = "Sketch", .menu = "S&ketch", .key = "2", .toolbar = true,
     .strings = "Draw the perspective view as a flat-shaded sketch\nSketch",
     .paneUse = P::Perspective, .check = C::PerspectiveMode, .renderMode = RenderMode::Sketch,
     .handler = OnShade},
    {.id = Id::ShadeSolid, .name = "Solid", .menu = "S&olid", .key = "3", .toolbar = true,
     .strings = "Draw the perspective view with solid shading\nSolid",
     .paneUse = P::Perspective, .check = C::PerspectiveMode, .renderMode = RenderMode::Solid,
     .handler = OnShade},
    {.id = Id::ShadeTextured, .name = "Textured", .menu = "Te&xtured", .key = "4", .toolbar = true,
     .strings = "Draw the perspective view with its textures\nTextured",
     .paneUse = P::Perspective, .check = C::PerspectiveMode, .renderMode = RenderMode::Textured,
     .handler = OnShade},
    {.id = Id::FrameAll, .name = "Frame All", .menu = "Frame &All", .key = "Home",
     .strings = "Show the whole model in every view\nFrame All",
     .handler = OnFrameAll},
    {.id = Id::FrameSelection, .name = "Frame Selection", .menu = "&Frame Selection", .key = "KeypadPeriod",
     .strings = "Show the selected verts in every view\nFrame Selection",
     .enable = E::VertsAtLeast1, .handler = OnFrameSelection},
    {.id = Id::GroundGrid, .name = "Ground Grid and Axes", .menu = "&Ground Grid and Axes",
     .strings = "Show the ground grid and the axes in the perspective view\nGround Grid",
     .paneUse = P::Perspective, .check = C::GroundGrid, .handler = OnGroundGrid},
    {.id = Id::FlatShading, .name = "Flat Shading", .menu = "F&lat Shading",
     .strings = "Light every poly of the solid and textured views by its own plane\nFlat Shading",
     .paneUse = P::Perspective, .check = C::FlatShading, .handler = OnFlatShading},
    {.id = Id::SymmetryX, .name = "Symmetry X", .menu = "S&ymmetry X",
     .strings = "Edits of one side move the other side's counterparts mirrored in x = 0\nSymmetry X",
     .check = C::SymmetryX, .handler = OnSymmetryX},
    {.id = Id::Transform, .name = "Transform", .menu = "Trans&form...",
     .strings = "Move, scale or rotate the selected verts by typed amounts\nTransform",
     .enable = E::VertsAtLeast1, .handler = OnTransform, .end = End::CommitStep, .undoLabel = "Transform"},
    {.id = Id::KeysAndMouse, .name = "Keys and Mouse", .menu = "&Keys and Mouse...",
     .strings = "List every command with its key and menu, and the mouse controls\nKeys and Mouse",
     .handler = OnKeysAndMouse},
    {.id = Id::Preferences, .name = "Preferences", .menu = "Preference&s...",
     .strings = "Change the autosave interval, the undo depth and how the panes follow drags\nPreferences",
     .handler = OnPreferences},
    {.id = Id::ReferenceImage, .name = "Reference Image", .menu = "Reference &Image...",
     .strings = "Draw a picture behind the model in this flat view\nReference Image",
     .paneUse = P::ModelView, .enable = E::FlatPane, .handler = OnReferenceImage},
    {.id = Id::CancelDrag, .name = "Cancel Drag", .key = "Escape",
     .strings = "Put the dragged verts back\nCancel Drag",
     .handler = OnCancelDrag},
}));

// A command's item, with the text its row gives it.
MenuItem Item(uint16_t id) {
    // The id must have a row in kTable, because the result of FindCommand is used without a test.
    // An id added to BuildMenuBar therefore needs its table row at the same time.
    MenuItem item;
    item.id = id;
    // Takes the text that WithMenuTexts composed, not the bare label, so the key is already part
    // of it. The character pointer comes from a row of kTable, which is const and lives until the
    // program ends.
    item.text = FindCommand(id)->menuText.c_str();
    return item;
}

// Carries neither id nor text, so code walking the menus has to look at the kind before it uses
// either.
MenuItem Separator() {
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

// Starts as an ordinary item, so the id and the row's text are present, and then changes only the
// kind. The File menu uses it for RecentFile, whose further entries have rows of their own but are
// not named in the menu bar.
MenuItem Placeholder(uint16_t id) {
    MenuItem item = Item(id);
    item.kind = MenuItem::Kind::Placeholder;
    return item;
}

// The items are taken by value and moved on, so a caller can pass a braced list or the result of a
// function without a second copy of the vector. The label is not tied to a table row, which leaves
// the item without a command id.
MenuItem Submenu(const char* text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItem::Kind::Submenu;
    item.text = text;
    item.items = std::move(items);
    return item;
}

// File, Export Model: the rows WithExportModelRows made, in their order.
std::vector<MenuItem> ExportModelItems() {
    // Walks the format table again instead of the rows in kTable. Item finds each row, because
    // WithExportModelRows added one for every format with a command other than 0.
    std::vector<MenuItem> items;
    for (const FileFormat& f : FileFormats())
        if (f.exportModel.command != 0) items.push_back(Item(f.exportModel.command));
    return items;
}

// The order and grouping of the menus are set here by hand and do not depend on the order of the
// table's rows. A command may stand in two menus, as ReduceVerts does under Edit and Modify. A row
// with a menu label still shows in no menu until it is listed here, apart from the export formats,
// which arrive through ExportModelItems.
std::vector<Menu> BuildMenuBar() {
    return {
        {"&File",
         {Item(Id::FileNew), Item(Id::FileOpen), Item(Id::FileSave), Item(Id::FileSaveAs), Separator(),
          Item(Id::FileImport), Item(Id::FileExport),
          Submenu("Export &Model", ExportModelItems()),
          Separator(), Placeholder(Id::RecentFile), Separator(), Item(Id::AppExit)}},
        {"&Edit",
         {Item(Id::Undo), Item(Id::Redo), Separator(), Item(Id::Clone), Item(Id::EditPaste), Item(Id::Delete),
          Item(Id::SelectAll), Item(Id::SelectNone), Separator(), Item(Id::FlipNormal), Item(Id::RemovePoly),
          Item(Id::MirrorSelection), Item(Id::SealSelection), Item(Id::MergeSelection), Item(Id::ReduceVerts),
          Separator(), Item(Id::FlattenX), Item(Id::FlattenY), Item(Id::FlattenZ), Separator(),
          Item(Id::Preferences)}},
        {"Selec&t",
         {Item(Id::VertexMode), Item(Id::EdgeMode), Item(Id::FaceMode), Separator(), Item(Id::SelectEdgeLoop),
          Item(Id::SelectEdgeRing), Separator(), Item(Id::GrowSelection), Item(Id::ShrinkSelection),
          Item(Id::SelectLinked), Item(Id::SelectSimilarNormal)}},
        {"&View",
         {Submenu("Zoom", {Item(Id::ZoomIn), Item(Id::ZoomOut), Item(Id::ZoomNormal)}), Item(Id::CenterView),
          Item(Id::FrameAll), Item(Id::FrameSelection), Item(Id::MaximizePane), Separator(), Item(Id::ShadeWireframe),
          Item(Id::ShadeSketch), Item(Id::ShadeSolid), Item(Id::ShadeTextured), Item(Id::FlatShading), Item(Id::GroundGrid), Separator(),
          Item(Id::ShowVertexNormals), Item(Id::ViewUvEditor), Item(Id::UvStretch), Separator(), Item(Id::FinalRender), Separator(), Item(Id::ViewToolbar),
          Item(Id::ViewStatusBar)}},
        {"&Create",
         {Item(Id::CreatePoly), Item(Id::CreateCube), Item(Id::CreateCone), Item(Id::CreateCylinder),
          Item(Id::CreateSphere)}},
        {"&Modify",
         {Item(Id::ModifySurface), Item(Id::ModifyPolygon), Item(Id::Texture), Item(Id::ProjectFromView),
          Separator(), Item(Id::Unwrap), Item(Id::MarkSeam), Item(Id::ClearSeam), Item(Id::PinUv),
          Item(Id::UnpinUv), Item(Id::MirrorUv), Item(Id::FlipUv), Separator(), Item(Id::Extrude),
          Item(Id::Bevel), Item(Id::Stud), Separator(), Item(Id::Subdivide), Item(Id::Split1), Item(Id::Split2),
          Separator(), Item(Id::ReduceVerts), Item(Id::Transform), Item(Id::SymmetryX)}},
        {"Me&sh",
         {Item(Id::ConnectEdges), Item(Id::LoopCut), Item(Id::BevelEdges), Item(Id::ExtrudeEdges), Separator(),
          Item(Id::InsetFaces), Item(Id::Bridge), Separator(), Item(Id::DissolveEdges), Item(Id::DissolveVertices),
          Item(Id::CollapseEdges)}},
        {"&Properties",
         {Item(Id::ModelProperties), Item(Id::CameraProperties), Item(Id::GridProperties), Item(Id::GridSnap),
          Item(Id::ReferenceImage)}},
        {"&Help", {Item(Id::KeysAndMouse), Item(Id::AppAbout)}},
    };
}

// 0 stands for a separator.
const std::vector<uint16_t> kToolbar = {
    Id::FileNew,    Id::FileOpen,   Id::FileSave,     0, Id::EditCut,    Id::EditCopy,       Id::EditPaste, 0,
    Id::Undo,       Id::Redo,       0,                Id::ZoomIn,        Id::ZoomOut,        0,
    Id::CreateCube, Id::CreateCone, Id::CreateCylinder, Id::CreateSphere, 0,
    Id::DragVerts,  Id::ScaleVerts, Id::RotateSelection, 0,
    Id::ScaleX,     Id::ScaleY,     Id::ScaleZ,       0, Id::FlipNormal, Id::RemovePoly, 0,
    Id::ShadeWireframe, Id::ShadeSketch, Id::ShadeSolid, Id::ShadeTextured, 0,
    Id::VertexMode, Id::EdgeMode, Id::FaceMode,
};

// Key names a chord may use, canonical spelling first; the others are
// accepted spellings of the same key.
struct KeyName {
    // The spelling that KeyChord::key holds after parsing. Chords are matched by it, so code that
    // builds a chord from a key press has to use this spelling as well.
    const char* canonical;
    // Null when the key has just one spelling, so it must be tested before it is compared.
    const char* alias;
};
// Has to stay an array of plain literals. Building kTable calls ParseKeyChord, which reads this
// list although it is defined further down; constants are in place before any dynamic
// initialisation starts, whereas std::string members would not yet be constructed at that point.
// Letters, digits and F1 to F12 are missing because CanonicalKey works them out by rule.
const KeyName kKeyNames[] = {
    {"Left", nullptr},       {"Right", nullptr},        {"Up", nullptr},        {"Down", nullptr},
    {"Delete", "Del"},       {"Backspace", "Back"},     {"Tab", nullptr},       {"KeypadPlus", "Num+"},
    {"KeypadMinus", "Num-"}, {"Enter", "Return"},       {"Escape", "Esc"},      {"Space", nullptr},
    {"Home", nullptr},       {"End", nullptr},          {"PageUp", "PgUp"},     {"PageDown", "PgDn"},
    {"Insert", "Ins"},       {"KeypadPeriod", "Num."},  {"Period", "."},        {"Minus", "-"},
};

// Compares whole texts without regard to case. It serves both key names and command names.
bool SameText(const std::string& a, const char* b) {
    // Declared outside the loop because the final test needs to know where the comparison stopped.
    size_t i = 0;
    // Stops at the end of the shorter text or at the first difference. The casts to unsigned char
    // are needed because std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must have ended together, otherwise a mere beginning would match. For "Del"
    // against "Delete" the loop passes three characters, i equals a.size(), but b[3] is 'e', so
    // the answer is false.
    return i == a.size() && b[i] == '\0';
}

// The canonical name of a key, or "" when the text names none.
std::string CanonicalKey(const std::string& text) {
    // A single letter or digit is its own name in upper case: "g" gives "G" and "5" gives "5".
    // This also settles the letter F before the function keys are considered. Other single
    // characters, such as "." and "-", fall through to the alias list.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    // A text of two or three characters starting with F is taken as a function key and nothing
    // else. It never reaches kKeyNames, so a short name beginning with F could not be added there
    // without changing this test.
    if (text.size() >= 2 && text.size() <= 3 && (text[0] == 'F' || text[0] == 'f')) {
        // At most two digits can follow, so n stays below 100 and cannot overflow.
        int n = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            // One character that is no digit rejects the whole text; "F1x" does not fall back to
            // F1.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return "";
            n = n * 10 + (text[i] - '0');
        }
        // The name is rebuilt from the number, which drops leading zeros: "f6" and "F06" both give
        // "F6". "F0" and "F13" lie outside the range and give the empty string.
        if (n >= 1 && n <= 12) return "F" + std::to_string(n);
        return "";
    }
    // Whichever spelling matched, the canonical one is returned, so "del" and "DELETE" both become
    // "Delete" and later compare equal as chords.
    for (const KeyName& k : kKeyNames)
        if (SameText(text, k.canonical) || (k.alias && SameText(text, k.alias))) return k.canonical;
    // An empty result is how ParseKeyChord learns that the key is unknown.
    return "";
}

// Keys that reach a command besides the one its row names.
const struct {
    // Written like a row's key and parsed by the same function, so aliases and any order of
    // modifiers are accepted.
    const char* key;
    uint16_t id;
} kOtherKeys[] = {{"Alt+Backspace", Id::Undo}};

// Every row's key, then the other keys.
std::vector<Accelerator> BuildAccelerators() {
    // The order of this list decides conflicts, because FindAccelerator returns the first match.
    // Between two rows with the same key the earlier one wins, and a row's key wins over an entry
    // of kOtherKeys.
    std::vector<Accelerator> keys;
    // One variable can serve all the rows, since a successful parse replaces the whole chord and
    // no modifier is carried over from the row before.
    KeyChord chord;
    // keyInMenu and menu are not looked at: a key hidden from the menu, or one on a row without a
    // menu label such as F6, becomes an accelerator like the rest. Rows without a key are skipped,
    // and so is a key that does not parse.
    for (const CommandInfo& info : kTable)
        if (info.key[0] != '\0' && ParseKeyChord(info.key, chord)) keys.push_back({chord, info.id});
    // These are extra ways in and replace nothing: Undo keeps Ctrl+Z from its row and gains
    // Alt+Backspace here.
    for (const auto& other : kOtherKeys)
        if (ParseKeyChord(other.key, chord)) keys.push_back({chord, other.id});
    return keys;
}

}  // namespace

// The table is a namespace-scope object built at program start. Static initialisers in other files
// must not call this, since their order relative to kTable is not fixed.
const std::vector<CommandInfo>& CommandTable() { return kTable; }

// Returns the first row with this id, or null when there is none. The 0 that stands for a
// separator in the toolbar list gives null too, as no row has that id. The pointer stays valid as
// long as the program runs, because the table never changes after it is built.
const CommandInfo* FindCommand(int id) {
    // A plain search from the top; with a table of this size no index is kept beside it. The row's
    // 16-bit id is widened to int for the comparison, so a number too large for an id matches
    // nothing instead of wrapping round to another command.
    for (const CommandInfo& info : kTable)
        if (info.id == id) return &info;
    return nullptr;
}

// Case does not matter but the whole name must agree: "recent file" finds the first entry of the
// recent list and not "Recent File 2". The name is the row's own, without the '&' and dots of its
// menu label.
const CommandInfo* FindCommandByName(const std::string& name) {
    // If two rows shared a name, the one nearer the top would be found and the other could be
    // reached only by its id or its key.
    for (const CommandInfo& info : kTable)
        if (SameText(name, info.name)) return &info;
    return nullptr;
}

// Tells whether the pane a command works on can be had in the given state. IsEnabled and IsChecked
// both ask this before anything else.
bool PaneFits(const CommandInfo& info, const CommandState& s) {
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when PaneUse gains a value.
    switch (info.paneUse) {
        case PaneUse::Any: return true;
        // Judged by the calling pane alone: unlike the perspective case, a suitable pane elsewhere
        // in the window does not help.
        case PaneUse::ModelView: return s.paneShowsModel;
        // The active pane need not be the perspective one; it is enough that one exists. This is
        // what lets the keys 1 to 4 change the shading while a flat pane is active.
        case PaneUse::Perspective: return s.paneIsPerspective || s.perspectiveExists;
    }
    // Reached only with a value outside the enumeration; the command then counts as having no
    // pane.
    return false;
}

// Two conditions must both hold, the pane and the row's own rule. Everything is read from the
// CommandState, so the answer is only as fresh as the state the caller filled in.
bool IsEnabled(const CommandInfo& info, const CommandState& s) {
    // Asked first, so the rules below may assume that the row's pane is available.
    if (!PaneFits(info, s)) return false;
    switch (info.enable) {
        case E::Always: return true;
        // Cut, Copy and Paste take this rule, and their rows name no handler to run.
        case E::Never: return false;
        case E::VertsAtLeast1: return s.selectedVerts > 0;
        // Written as more than one, which is the same as at least two for whole numbers. Most Mesh
        // commands use this rule although they work on edges, since an edge needs two selected
        // ends.
        case E::VertsAtLeast2: return s.selectedVerts > 1;
        // Both ends are limited: two selected vertices are too few, and with five the command is
        // disabled again.
        case E::VertsThreeOrFour: return s.selectedVerts == 3 || s.selectedVerts == 4;
        case E::PolysAtLeast1: return s.selectedPolys > 0;
        case E::VertsOrPolys: return s.selectedVerts > 0 || s.selectedPolys > 0;
        // The smallest case is two triangles sharing an edge: 3 + 3 corners less the 2 they share
        // leaves 4 vertices in 2 polys. The counts are a cheap first test and do not show that the
        // polys are adjacent.
        case E::Mergeable: return s.selectedVerts >= 4 && s.selectedPolys >= 2;
        // The nudge rows use the arrow keys with and without Shift. This rule keeps them disabled
        // outside the drag mode, so the bare arrow keys are not claimed all the time.
        case E::InDragVerts: return s.editMode == EditMode::DragVerts;
        case E::OneSurfaceChosen: return s.chosenSurfaces == 1;
        case E::ModelHasVertex: return s.modelVerts > 0;
        // The same test as in UndoItemText, so the item's text and its enabled state agree for the
        // same position.
        case E::UndoAvailable: return s.undoPosition > 0;
        case E::RedoAvailable: return s.redoCount > 0;
        // The distance from the first id is the entry's place in the list, counted from 0. With
        // two recent files, RecentFile and RecentFile + 1 give 0 and 1 and are enabled, while
        // RecentFile + 2 gives 2 and is not. The ids of the entries must therefore stay
        // consecutive.
        case E::RecentFileEntry: return info.id - CommandId::RecentFile < s.recentFiles;
        // On its own this says only that the pane is not the perspective one. The rows that use it
        // also ask for PaneUse::ModelView, so a pane that does not show the model has already been
        // refused by PaneFits.
        case E::FlatPane: return !s.paneIsPerspective;
        // Counts selected edges, not vertices, so it can fail even when two or more vertices are
        // selected.
        case E::EdgesAtLeast1: return s.selectedEdges > 0;
        case E::EdgesOrPolys: return s.selectedEdges > 0 || s.selectedPolys > 0;
    }
    // A rule value outside the enumeration disables the command rather than letting it through.
    return false;
}

bool IsChecked(const CommandInfo& info, const CommandState& s) {
    // No mark on a command whose pane is missing: it would speak of a pane
    // the user cannot reach from here.
    if (!PaneFits(info, s)) return false;
    // Some rules read one flag of the state; others compare the state's current mode with the mode
    // written in the row. In the second kind several rows share one rule and differ only in that
    // mode, so at most one of them is marked at a time.
    switch (info.check) {
        case C::None: return false;
        // Each drag mode's row names its own EditMode. When the state is in a mode that no row
        // names, none of these commands is marked.
        case C::EditMode: return s.editMode == info.editMode;
        case C::GridSnap: return s.gridSnap;
        case C::ToolbarShown: return s.toolbarShown;
        case C::StatusBarShown: return s.statusBarShown;
        // The four shading rows differ in renderMode, which makes them act like radio buttons: in
        // Solid mode only the Solid row is marked.
        case C::PerspectiveMode: return s.perspectiveMode == info.renderMode;
        case C::GroundGrid: return s.groundGrid;
        // Works as the shading rows do, with the three selection modes in place of the render
        // modes.
        case C::SelectionMode: return s.selectionMode == info.selectionMode;
        case C::SymmetryX: return s.symmetryX;
        // Says that some pane is maximized, not which one, in keeping with a command that toggles
        // between one pane and the full layout.
        case C::PaneMaximized: return s.paneMaximized;
        case C::FlatShading: return s.flatShading;
        case C::UvStretch: return s.uvStretch;
    }
    return false;
}

// The first part of the row's strings, up to the newline: "Create a new document\nNew" gives
// "Create a new document". Text without a newline is returned whole, as for the recent files.
std::string StatusPrompt(const CommandInfo& info) {
    // Must come before the string is made, because constructing a std::string from a null pointer
    // is undefined. Some rows name no strings, the Flatten and nudge rows among them, and their
    // prompt is empty.
    if (!info.strings) return "";
    std::string text = info.strings;
    size_t newline = text.find('\n');
    return newline == std::string::npos ? text : text.substr(0, newline);
}

// The second part of the same text: "Create a new document\nNew" gives "New". Only the first
// newline splits, so StatusPrompt and this function never return overlapping parts.
std::string Tooltip(const CommandInfo& info) {
    if (!info.strings) return "";
    std::string text = info.strings;
    size_t newline = text.find('\n');
    // Without a newline there is no tooltip, and the prompt is not used in its place. The + 1
    // skips the newline itself; if that is the last character, substr starts exactly at the end,
    // which is allowed and gives an empty text.
    return newline == std::string::npos ? "" : text.substr(newline + 1);
}

// Composes the menu text anew from the step's label and pairs it with whether the item is enabled.
// A position of 3 and the label "Extrude" give "Undo Extrude\tCtrl+Z" and true.
MenuItemText UndoItemText(int undoPosition, const std::string& undoLabel) {
    // At 0 or below there is no step to take back, so the label is ignored and may be empty. The
    // key is written into both texts here and not read from the table, so a change of the Undo
    // row's key has to be repeated in this function.
    if (undoPosition <= 0) return {"Can't Undo\tCtrl+Z", false};
    return {"Undo " + undoLabel + "\tCtrl+Z", true};
}

MenuItemText RedoItemText(int redoCount, const std::string& redoLabel) {
    // Counts the steps still ahead, whereas Undo goes by its position in the history. With none
    // left the label is not used.
    if (redoCount <= 0) return {"Can't Redo", false};
    return {"Redo " + redoLabel, true};
}

// Built on the first call and kept. BuildMenuBar copies nothing that changes later: labels, keys
// and formats are fixed once the table exists, so live states such as the Undo text have to be
// applied to the items by whoever shows them.
const std::vector<Menu>& MenuBar() {
    // A local static rather than a global, so that nothing is built until it is asked for; C++
    // guarantees that it is initialised once even if two threads arrive together.
    static const std::vector<Menu> menus = BuildMenuBar();
    return menus;
}

// The order of the buttons comes from kToolbar alone. The rows' toolbar flags are not consulted in
// making it, so flag and list have to be kept in step by hand. A caller must treat 0 as a gap and
// not look it up as a command.
const std::vector<uint16_t>& ToolbarButtons() { return kToolbar; }

// Holds keys for disabled commands too, since the list depends only on the table. Whether a
// command may run at the moment is for IsEnabled to say.
const std::vector<Accelerator>& Accelerators() {
    static const std::vector<Accelerator> keys = BuildAccelerators();
    return keys;
}

// Returns the command's id, or 0 when the chord is bound to nothing, which is unambiguous because
// no row has the id 0. The modifiers are part of the match: Ctrl+L is Select Linked and Alt+L is
// Select Edge Loop.
int FindAccelerator(const KeyChord& chord) {
    // The first match ends the search, which gives the table's rows precedence over the extra keys
    // added after them.
    for (const Accelerator& a : Accelerators())
        if (a.chord == chord) return a.id;
    return 0;
}

// Turns text such as "Ctrl+Shift+X" into a chord and answers 1, or answers 0 when a part is
// unknown. The key must come last, with any modifiers before it. On failure the caller's chord is
// left as it was, because it is assigned only at the very end.
int ParseKeyChord(const std::string& text, KeyChord& chord) {
    // Collects the modifiers as they are read, so a text that fails halfway leaves nothing behind
    // in the caller's chord.
    KeyChord result;
    size_t start = 0;
    // Each round takes one modifier off the front. For "Ctrl+Shift+X" the separators are found at
    // 4 and 10, start moves to 5 and then 11, and the third search finds none, which leaves "X" as
    // the key.
    while (true) {
        // A '+' right at the end belongs to the key ("Num+"), not a separator.
        size_t plus = text.find('+', start);
        // In "Ctrl+Num+" the second '+' is at 8 and the length is 9, so the loop ends with "Num+"
        // still whole. The same test keeps start inside the text, so the substr after the loop
        // cannot go out of range.
        if (plus == std::string::npos || plus + 1 == text.size()) break;
        std::string part = text.substr(start, plus - start);
        // Modifiers may come in any order, in any case and more than once. Anything else before a
        // separator fails the whole text, so "Q+W" is refused and not read as W.
        if (SameText(part, "Ctrl") || SameText(part, "Control")) result.ctrl = true;
        else if (SameText(part, "Shift")) result.shift = true;
        else if (SameText(part, "Alt")) result.alt = true;
        else return 0;
        start = plus + 1;
    }
    // What is left must name exactly one key. An empty text fails here, and so does "Ctrl+", whose
    // trailing '+' stays with the rest and makes a name that no key has.
    result.key = CanonicalKey(text.substr(start));
    if (result.key.empty()) return 0;
    // Replaces the whole chord, so modifiers the caller had set before are cleared as well.
    chord = result;
    return 1;
}

// The reverse of ParseKeyChord. Modifiers are written as Ctrl, Shift, Alt whatever order they were
// typed in, so equal chords give equal texts. With a canonical key the result parses back to the
// same chord, since no canonical name contains a '+'.
std::string KeyChordText(const KeyChord& chord) {
    std::string text;
    if (chord.ctrl) text += "Ctrl+";
    if (chord.shift) text += "Shift+";
    if (chord.alt) text += "Alt+";
    return text + chord.key;
}

// A form for people to read, not for storing: it may give "Num .", with a space, which
// ParseKeyChord does not accept. KeyChordText is the one whose result can be read back.
std::string ShownKeyText(const KeyChord& chord) {
    const struct {
        // Must match the spelling in kKeyNames exactly, because it is compared here with regard to
        // case.
        const char* canonical;
        const char* shown;
    } names[] = {{"KeypadPlus", "Num+"}, {"KeypadMinus", "Num-"}, {"KeypadPeriod", "Num ."}};
    // Works on a copy, so the chord that is used for matching keeps its canonical key.
    KeyChord shown = chord;
    // The loop may run on after a replacement, as none of the shown names equals a canonical name
    // further down the list. Keys that are not listed pass through unchanged.
    for (const auto& n : names)
        if (shown.key == n.canonical) shown.key = n.shown;
    // Ctrl with KeypadPlus comes out as "Ctrl+Num+", while Ctrl with N stays "Ctrl+N".
    return KeyChordText(shown);
}
