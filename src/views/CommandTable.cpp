/*
 * Holds the one description of every command and answers questions about it. A key press becomes a
 * chord, FindAccelerator turns the chord into a number, and FindCommand turns the number into a
 * row with its handler, enable rule, check rule, texts and ending. IsEnabled and IsChecked judge a
 * row against a CommandState filled in by the caller, so nothing here reads the model or a pane.
 * The menu bar, toolbar and accelerator lists refer to rows by number and repeat some of their
 * texts, so a changed label or key has to be changed in each place.
 */
#include "views/CommandTable.h"

#include <cctype>

#include "views/CommandHandlers.h"
#include "views/ViewTypes.h"

namespace {

// Edit modes whose commands show a check mark (the pane's EditMode values).
constexpr int kModeDragVerts = 1;
// These numbers go into a row's checkMode. OnToggleEditMode casts that value to EditMode and
// IsChecked compares it with the current mode, so a constant out of step with the enum would start
// the wrong mode as well as tick the wrong button.
constexpr int kModeScaleVerts = 3;
constexpr int kModeRotateSelection = 4;
constexpr int kModeScaleX = 5;
constexpr int kModeScaleY = 6;
constexpr int kModeScaleZ = 7;

using E = EnableRule;
using C = CheckRule;
using End = CommandEnd;
namespace Id = CommandId;

// One row per command.  The strings of Clone and Grid Snap separate their two
// parts with a tab instead of '\n': their whole text is the prompt and they
// have no tooltip.  The framework's own commands carry the framework's
// standard prompts.
const std::vector<CommandInfo> kTable = {
    // ---- File -------------------------------------------------------------
    {Id::FileNew, "New", "&New\tCtrl+N", "Ctrl+N", true, "Create a new document\nNew",
     E::Always, C::None, 0, OnFileNew, End::Own, nullptr},
    {Id::FileOpen, "Open", "&Open...\tCtrl+O", "Ctrl+O", true, "Open an existing document\nOpen",
     E::Always, C::None, 0, OnFileOpen, End::Own, nullptr},
    {Id::FileSave, "Save", "&Save\tCtrl+S", "Ctrl+S", true, "Save the active document\nSave",
     E::Always, C::None, 0, OnFileSave, End::Own, nullptr},
    {Id::FileSaveAs, "Save As", "Save &As...", "", false, "Save the active document with a new name\nSave As",
     E::Always, C::None, 0, OnFileSaveAs, End::Own, nullptr},
    {Id::FileImport, "Import", "Import...", "", false, "Import a surface from a QRN file\nFile Import",
     E::Always, C::None, 0, OnFileImport, End::Own, "Import File"},
    {Id::FileExport, "Export", "Export...", "", false, "Export the selected surface into a QRN file\nFile Export",
     E::OneSurfaceChosen, C::None, 0, OnFileExport, End::Own, nullptr},
    {Id::ExportObj, "Wavefront OBJ", "&Wavefront OBJ...", "", false,
     "Write a copy of the model as a Wavefront OBJ file; the document keeps its name\nExport Wavefront OBJ",
     E::Always, C::None, 0, OnExportCopy, End::Own, nullptr},
    {Id::ExportVirtuaLight, "VirtuaLight", "&VirtuaLight...", "", false,
     "Write a copy of the model as a VirtuaLight file; the document keeps its name\nExport VirtuaLight",
     E::Always, C::None, 0, OnExportCopy, End::Own, nullptr},
    {Id::ExportGltf, "glTF 2.0", "&glTF 2.0...", "", false,
     "Write a copy of the model as a glTF 2.0 file; the document keeps its name\nExport glTF 2.0",
     E::Always, C::None, 0, OnExportCopy, End::Own, nullptr},
    {Id::RecentFile, "Recent File", "Recent File", "Ctrl+Tab", false, "Open this document",
     E::RecentFileEntry, C::None, 0, OnRecentFile, End::Own, nullptr},
    {static_cast<uint16_t>(Id::RecentFile + 1), "Recent File 2", "", "", false, "Open this document",
     E::RecentFileEntry, C::None, 0, OnRecentFile, End::Own, nullptr},
    {static_cast<uint16_t>(Id::RecentFile + 2), "Recent File 3", "", "", false, "Open this document",
     E::RecentFileEntry, C::None, 0, OnRecentFile, End::Own, nullptr},
    {static_cast<uint16_t>(Id::RecentFile + 3), "Recent File 4", "", "", false, "Open this document",
     E::RecentFileEntry, C::None, 0, OnRecentFile, End::Own, nullptr},
    {Id::AppExit, "Exit", "E&xit", "", false, "Quit the application; prompts to save documents\nExit",
     E::Always, C::None, 0, OnAppExit, End::Own, nullptr},

    // ---- Edit -------------------------------------------------------------
    {Id::Undo, "Undo", "&Undo\tCtrl+Z", "Ctrl+Z", true, "Undo the last action\nUndo",
     E::UndoAvailable, C::None, 0, OnUndo, End::Own, nullptr},
    {Id::Redo, "Redo", "Red&o\tCtrl+Y", "Ctrl+Y", true, "Redo the previously undone action\nRedo",
     E::RedoAvailable, C::None, 0, OnRedo, End::Own, nullptr},
    {Id::EditCut, "Cut", "", "Ctrl+X", true, "Cut the selection and put it on the Clipboard\nCut",
     E::Never, C::None, 0, nullptr, End::Own, nullptr},
    {Id::EditCopy, "Copy", "", "", true, "Copy the selection and put it on the Clipboard\nCopy",
     E::Never, C::None, 0, nullptr, End::Own, nullptr},
    {Id::EditPaste, "Paste", "&Paste\tCtrl+V", "Ctrl+V", true, "Insert Clipboard contents\nPaste",
     E::Never, C::None, 0, nullptr, End::Own, nullptr},
    {Id::Clone, "Clone", "&Clone\tCtrl+C", "Ctrl+C", false, "Clone the selection\tClone",
     E::PolysAtLeast1, C::None, 0, OnClone, End::Own, "Clone"},
    {Id::Delete, "Delete", "&Delete\tDelete", "Delete", false, "Delete the currently selected polys and verts\nDelete",
     E::VertsOrPolys, C::None, 0, OnDelete, End::Finish, "Delete"},
    {Id::SelectAll, "Select All", "Select &All\tCtrl+A", "Ctrl+A", false, "Select the entire document\nSelect All",
     E::ModelHasVertex, C::None, 0, OnSelectAll, End::Own, nullptr},
    {Id::SelectNone, "Select None", "Select &None\tCtrl+D", "Ctrl+D", false, "Drop the entire selection\nSelect None",
     E::VertsAtLeast1, C::None, 0, OnSelectNone, End::Own, nullptr},
    {Id::FlipNormal, "Flip Normal", "&Flip Normal\tShift+F", "Shift+F", true,
     "Reverse the direction of the normal for the current polygon\nFlip Normal",
     E::PolysAtLeast1, C::None, 0, OnFlipNormal, End::Finish, "Flip Normal"},
    {Id::RemovePoly, "Remove Poly", "&Remove Poly", "", true, "Remove the currently selected polys\nRemove Poly",
     E::PolysAtLeast1, C::None, 0, OnRemovePoly, End::Finish, "Remove Poly"},
    {Id::MirrorSelection, "Mirror Selection", "&Mirror Selection", "", false,
     "Mirror selected polys from left to right\nMirror Selection",
     E::VertsAtLeast1, C::None, 0, OnMirror, End::Finish, "Mirror"},
    {Id::SealSelection, "Seal Selection", "S&eal Selection\tShift+S", "Shift+S", false,
     "Create a polygon connecting the selected vertices\nSeal",
     E::VertsThreeOrFour, C::None, 0, OnSeal, End::Finish, "Seal"},
    {Id::MergeSelection, "Merge Selection", "Merge Selection\tShift+M", "Shift+M", false,
     "Merge selected adjacent triangles into quads\nMerge",
     E::Mergeable, C::None, 0, OnMerge, End::Finish, "Merge"},
    {Id::ReduceVerts, "Reduce Verts", "&Reduce Verts...\tCtrl+R", "Ctrl+R", false, "Combine nearby verts\nReduce Verts",
     E::VertsAtLeast2, C::None, 0, OnReduceVerts, End::Finish, "Reduce Verts"},
    {Id::FlattenX, "Flatten X", "Flatten &X", "Ctrl+Shift+X", false, nullptr,
     E::VertsAtLeast1, C::None, 0, OnFlatten, End::Finish, "Flatten X"},
    {Id::FlattenY, "Flatten Y", "Flatten &Y", "Ctrl+Shift+Y", false, nullptr,
     E::VertsAtLeast1, C::None, 0, OnFlatten, End::Finish, "Flatten Y"},
    {Id::FlattenZ, "Flatten Z", "Flatten &Z", "Ctrl+Shift+Z", false, nullptr,
     E::VertsAtLeast1, C::None, 0, OnFlatten, End::Finish, "Flatten Z"},

    // ---- View -------------------------------------------------------------
    {Id::ZoomIn, "Zoom In", "Zoom &In", "Ctrl+KeypadPlus", true, "Increase the magnification\nZoom In",
     E::Always, C::None, 0, OnZoomIn, End::Own, nullptr},
    {Id::ZoomOut, "Zoom Out", "Zoom &Out", "Ctrl+KeypadMinus", true, "Decrease the magnification\nZoom Out",
     E::Always, C::None, 0, OnZoomOut, End::Own, nullptr},
    {Id::ZoomNormal, "Zoom Normal", "Zoom &Normal", "", false, "Set the magnification to 100%\nZoom Normal",
     E::Always, C::None, 0, OnZoomNormal, End::Own, nullptr},
    {Id::CenterView, "Center View", "&Center View", "", false, "Center the view on the world origin\nCenter View",
     E::Always, C::None, 0, OnCenterView, End::Own, nullptr},
    {Id::ShowVertexNormals, "Show Vertex Normals", "Show &Vertex Normals", "", false,
     "Show the normal vector for each selected vertex\nVertex Normals",
     E::Always, C::None, 0, OnShowVertexNormals, End::Own, nullptr},
    {Id::FinalRender, "Final Render", "Final &Render...", "", false, nullptr,
     E::Always, C::None, 0, OnFinalRender, End::Own, nullptr},
    {Id::ViewToolbar, "Toolbar", "&Toolbar", "", false, "Show or hide the toolbar\nToggle ToolBar",
     E::Always, C::ToolbarShown, 0, OnToggleToolbar, End::Own, nullptr},
    {Id::ViewStatusBar, "Status Bar", "&Status Bar", "", false, "Show or hide the status bar\nToggle StatusBar",
     E::Always, C::StatusBarShown, 0, OnToggleStatusBar, End::Own, nullptr},
    {Id::NextPane, "Next Pane", "", "F6", false, "Switch to the next window pane\nNext Pane",
     E::Always, C::None, 0, OnNextPane, End::Own, nullptr},
    {Id::PreviousPane, "Previous Pane", "", "Shift+F6", false, "Switch back to the previous window pane\nPrevious Pane",
     E::Always, C::None, 0, OnPreviousPane, End::Own, nullptr},

    // ---- Create -----------------------------------------------------------
    {Id::CreatePoly, "Poly", "&Poly...", "", false, "Create a new poly\nCreate Poly",
     E::Always, C::None, 0, OnCreatePoly, End::Finish, "Create Poly"},
    {Id::CreateCube, "Cube", "&Cube...", "", true, "Create a cube primitive\nCreate Cube",
     E::Always, C::None, 0, OnCreateCube, End::Finish, "Cube"},
    {Id::CreateCone, "Cone", "C&one...", "", true, "Create a conic primitive\nCreate Cone",
     E::Always, C::None, 0, OnCreateCone, End::Finish, "Cone"},
    {Id::CreateCylinder, "Cylinder", "C&ylinder...", "", true, "Create a cylinder primitive\nCreate Cylinder",
     E::Always, C::None, 0, OnCreateCylinder, End::Finish, "Cylinder"},
    {Id::CreateSphere, "Sphere", "&Sphere...", "", true, "Create a sphere primitive\nCreate Sphere",
     E::Always, C::None, 0, OnCreateSphere, End::Finish, "Sphere"},

    // ---- Modify -----------------------------------------------------------
    {Id::ModifySurface, "Surface", "&Surface...", "", false,
     "Modify surface parameters or create a new surface\nModify Surface",
     E::Always, C::None, 0, OnModifySurface, End::Own, "Modify Surface"},
    {Id::ModifyPolygon, "Polygon", "&Polygon...", "", false, "Modify selected polys\nModify Polygon",
     E::PolysAtLeast1, C::None, 0, OnModifyPolygon, End::Finish, "Modify Poly"},
    {Id::Texture, "Texture", "&Texture...", "", false, "Apply a texture to the current selection\nTexture",
     E::Always, C::None, 0, OnTexture, End::Own, "Apply Texture"},
    {Id::Extrude, "Extrude", "&Extrude", "", false, "Extrude new polygons from the current selection\nExtrude",
     E::PolysAtLeast1, C::None, 0, OnExtrude, End::Finish, "Extrude"},
    {Id::Bevel, "Bevel", "&Bevel", "", false, "Extrude a bevel from the current selection\nBevel",
     E::PolysAtLeast1, C::None, 0, OnExtrude, End::Finish, "Bevel"},
    {Id::Stud, "Stud", "&Stud", "", false, "Extrude a stud from the current selection\nStud",
     E::PolysAtLeast1, C::None, 0, OnExtrude, End::Finish, "Stud"},
    {Id::Subdivide, "Subdivide", "Sub&divide", "", false, "Subdivide all selected polys\nSubdivide",
     E::VertsAtLeast1, C::None, 0, OnSubdivide, End::Finish, "Subdivide"},
    {Id::Split1, "Split 1", "Split &1", "", false, "Split all selected polys\nSplit 1",
     E::VertsAtLeast1, C::None, 0, OnSplit, End::Finish, "Split 1"},
    {Id::Split2, "Split 2", "Split &2", "", false, "Split all selected polys\nSplit 2",
     E::VertsAtLeast1, C::None, 0, OnSplit, End::Finish, "Split 2"},

    // ---- Properties -------------------------------------------------------
    {Id::ModelProperties, "Model", "&Model...", "", false, "Display surface properties dialog\nSurface Properties",
     E::Always, C::None, 0, OnModelProperties, End::Own, nullptr},
    {Id::CameraProperties, "Camera", "&Camera...", "", false, "Display camera properties dialog\nCamera Properties",
     E::PerspectiveAvailable, C::None, 0, OnCameraProperties, End::Own, nullptr},
    {Id::GridProperties, "Grid", "&Grid...", "", false, "Modify the grid properties\nGrid Properties",
     E::Always, C::None, 0, OnGridProperties, End::Own, nullptr},
    {Id::GridSnap, "Grid Snap", "Grid &Snap", "Ctrl+G", false, "Toggle Grid Snap\tGrid Snap",
     E::Always, C::GridSnap, 0, OnGridSnap, End::Own, nullptr},

    // ---- Help -------------------------------------------------------------
    {Id::AppAbout, "About Quarn", "&About Quarn...", "", false,
     "Display program information, version number and copyright\nAbout",
     E::Always, C::None, 0, OnAbout, End::Own, nullptr},

    // ---- mouse modes and nudges (toolbar and keys only) --------------------
    // The undo step of a drag mode is taken by the pane when the button is
    // released; the label is listed here for reference only.
    {Id::DragVerts, "Drag Verts", "", "F2", true, "Drag the selected verts using the mouse\nDrag Verts",
     E::VertsAtLeast1, C::EditMode, kModeDragVerts, OnDragVerts, End::Own, "Nudge"},
    {Id::ScaleVerts, "Scale Verts", "", "F3", true, "Scale the current selection by moving the mouse\nScale Verts",
     E::VertsAtLeast1, C::EditMode, kModeScaleVerts, OnToggleEditMode, End::Own, "Scale Verts"},
    {Id::RotateSelection, "Rotate Selection", "", "F4", true,
     "Rotate the current selection about its centroid\nRotate Selection",
     E::VertsAtLeast1, C::EditMode, kModeRotateSelection, OnToggleEditMode, End::Own, "Rotate Selection"},
    {Id::ScaleX, "Scale X", "", "Shift+X", true, "Scale the current selection along the X axis\nScale X",
     E::VertsAtLeast1, C::EditMode, kModeScaleX, OnToggleEditMode, End::Own, "Scale X"},
    {Id::ScaleY, "Scale Y", "", "Shift+Y", true, "Scale the current selection along the Y axis\nScale Y",
     E::VertsAtLeast1, C::EditMode, kModeScaleY, OnToggleEditMode, End::Own, "Scale Y"},
    {Id::ScaleZ, "Scale Z", "", "Shift+Z", true, "Scale the current selection along the Z axis\nScale Z",
     E::VertsAtLeast1, C::EditMode, kModeScaleZ, OnToggleEditMode, End::Own, "Scale Z"},
    {Id::NudgeRight, "nudge right", "", "Right", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeLeft, "nudge left", "", "Left", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeUp, "nudge up", "", "Up", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeDown, "nudge down", "", "Down", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeLeft10, "nudge left by 10", "", "Shift+Left", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeRight10, "nudge right by 10", "", "Shift+Right", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeUp10, "nudge up by 10", "", "Shift+Up", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},
    {Id::NudgeDown10, "nudge down by 10", "", "Shift+Down", false, nullptr,
     E::InDragVerts, C::None, 0, OnNudge, End::Own, nullptr},

    // ---- added: shading and framing (View), the drag's cancel ----------------
    // Escape is always taken, and does nothing without a drag, so that the
    // key stays as quiet as it was everywhere else.
    {Id::ShadeWireframe, "Wireframe", "&Wireframe\t1", "1", true, "Draw the perspective view as a wireframe\nWireframe",
     E::PerspectiveAvailable, C::PerspectiveMode, static_cast<int>(RenderMode::Wireframe), OnShade, End::Own, nullptr},
    {Id::ShadeSketch, "Sketch", "S&ketch\t2", "2", true, "Draw the perspective view as a flat-shaded sketch\nSketch",
     E::PerspectiveAvailable, C::PerspectiveMode, static_cast<int>(RenderMode::Sketch), OnShade, End::Own, nullptr},
    {Id::ShadeSolid, "Solid", "S&olid\t3", "3", true, "Draw the perspective view with solid shading\nSolid",
     E::PerspectiveAvailable, C::PerspectiveMode, static_cast<int>(RenderMode::Solid), OnShade, End::Own, nullptr},
    {Id::ShadeTextured, "Textured", "Te&xtured\t4", "4", true, "Draw the perspective view with its textures\nTextured",
     E::PerspectiveAvailable, C::PerspectiveMode, static_cast<int>(RenderMode::Textured), OnShade, End::Own, nullptr},
    {Id::FrameAll, "Frame All", "Frame &All\tHome", "Home", false, "Show the whole model in every view\nFrame All",
     E::Always, C::None, 0, OnFrameAll, End::Own, nullptr},
    {Id::FrameSelection, "Frame Selection", "&Frame Selection\tNum .", "KeypadPeriod", false,
     "Show the selected verts in every view\nFrame Selection",
     E::VertsAtLeast1, C::None, 0, OnFrameSelection, End::Own, nullptr},
    {Id::GroundGrid, "Ground Grid and Axes", "&Ground Grid and Axes", "", false,
     "Show the ground grid and the axes in the perspective view\nGround Grid",
     E::Always, C::GroundGrid, 0, OnGroundGrid, End::Own, nullptr},
    {Id::Transform, "Transform", "Trans&form...", "", false,
     "Move, scale or rotate the selected verts by typed amounts\nTransform",
     E::VertsAtLeast1, C::None, 0, OnTransform, End::Finish, "Transform"},
    {Id::KeysAndMouse, "Keys and Mouse", "&Keys and Mouse...", "", false,
     "List every command with its key and menu, and the mouse controls\nKeys and Mouse",
     E::Always, C::None, 0, OnKeysAndMouse, End::Own, nullptr},
    {Id::Preferences, "Preferences", "Pre&ferences...", "", false,
     "Change the autosave interval, the undo depth and how the panes follow drags\nPreferences",
     E::Always, C::None, 0, OnPreferences, End::Own, nullptr},
    {Id::ReferenceImage, "Reference Image", "Reference &Image...", "", false,
     "Draw a picture behind the model in this flat view\nReference Image",
     E::FlatPane, C::None, 0, OnReferenceImage, End::Own, nullptr},
    {Id::CancelDrag, "Cancel Drag", "", "Escape", false, "Put the dragged verts back\nCancel Drag",
     E::Always, C::None, 0, OnCancelDrag, End::Own, nullptr},
};

// Makes an ordinary entry by leaving the kind at its default. In the text '&' stands before the
// mnemonic letter and a tab before the key that is shown; the key shown is display only, and
// kAccelerators decides what a key press does.
MenuItem Item(uint16_t id, const char* text) {
    MenuItem item;
    item.id = id;
    item.text = text;
    return item;
}

// Carries neither number nor text, so code that walks a menu has to look at the kind before it
// looks up a command.
MenuItem Separator() {
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

// Marks a spot that stands for a list instead of one command. The menu bar uses it once, with the
// first recent-file number; the other three recent-file rows have an empty menu text and do not
// appear in the bar themselves.
MenuItem Placeholder(uint16_t id, const char* text) {
    MenuItem item = Item(id, text);
    item.kind = MenuItem::Kind::Placeholder;
    return item;
}

// A submenu has entries but sets no command number, so it is told apart by its kind and cannot be
// run.
MenuItem Submenu(const char* text, std::vector<MenuItem> items) {
    MenuItem item;
    item.kind = MenuItem::Kind::Submenu;
    item.text = text;
    // The list was taken by value, so it can be moved into the item instead of being copied a
    // second time.
    item.items = std::move(items);
    return item;
}

// Lays out the menus in display order; MenuBar calls it once and keeps the result. A number may
// occur more than once, as ReduceVerts does under Edit and Modify, so a search by number must
// expect several items. Commands left out here, such as NextPane and the nudges, are reached by
// key, and others, such as EditCopy, by the toolbar.
std::vector<Menu> BuildMenuBar() {
    // The labels repeat the menu text of the rows in kTable and nothing compares the two. A new
    // key for Reduce Verts, for example, means changing its row, both of its menu items below and
    // its accelerator.
    return {
        {"&File",
         {Item(Id::FileNew, "&New\tCtrl+N"), Item(Id::FileOpen, "&Open...\tCtrl+O"), Item(Id::FileSave, "&Save\tCtrl+S"),
          Item(Id::FileSaveAs, "Save &As..."), Separator(), Item(Id::FileImport, "Import..."),
          Item(Id::FileExport, "Export..."),
          Submenu("Export &Model", {Item(Id::ExportObj, "&Wavefront OBJ..."), Item(Id::ExportVirtuaLight, "&VirtuaLight..."),
                                   Item(Id::ExportGltf, "&glTF 2.0...")}),
          Separator(), Placeholder(Id::RecentFile, "Recent File"), Separator(),
          Item(Id::AppExit, "E&xit")}},
        {"&Edit",
         {Item(Id::Undo, "&Undo\tCtrl+Z"), Item(Id::Redo, "Red&o\tCtrl+Y"), Separator(),
          Item(Id::Clone, "&Clone\tCtrl+C"), Item(Id::EditPaste, "&Paste\tCtrl+V"), Item(Id::Delete, "&Delete\tDelete"),
          Item(Id::SelectAll, "Select &All\tCtrl+A"), Item(Id::SelectNone, "Select &None\tCtrl+D"), Separator(),
          Item(Id::FlipNormal, "&Flip Normal\tShift+F"), Item(Id::RemovePoly, "&Remove Poly"),
          Item(Id::MirrorSelection, "&Mirror Selection"), Item(Id::SealSelection, "S&eal Selection\tShift+S"),
          Item(Id::MergeSelection, "Merge Selection\tShift+M"), Item(Id::ReduceVerts, "&Reduce Verts...\tCtrl+R"),
          Separator(), Item(Id::FlattenX, "Flatten &X"), Item(Id::FlattenY, "Flatten &Y"),
          Item(Id::FlattenZ, "Flatten &Z"), Separator(), Item(Id::Preferences, "Pre&ferences...")}},
        {"&View",
         {Submenu("Zoom", {Item(Id::ZoomIn, "Zoom &In"), Item(Id::ZoomOut, "Zoom &Out"),
                           Item(Id::ZoomNormal, "Zoom &Normal")}),
          Item(Id::CenterView, "&Center View"), Item(Id::FrameAll, "Frame &All\tHome"),
          Item(Id::FrameSelection, "&Frame Selection\tNum ."), Separator(), Item(Id::ShadeWireframe, "&Wireframe\t1"),
          Item(Id::ShadeSketch, "S&ketch\t2"), Item(Id::ShadeSolid, "S&olid\t3"), Item(Id::ShadeTextured, "Te&xtured\t4"),
          Item(Id::GroundGrid, "&Ground Grid and Axes"), Separator(), Item(Id::ShowVertexNormals, "Show &Vertex Normals"),
          Separator(), Item(Id::FinalRender, "Final &Render..."), Separator(), Item(Id::ViewToolbar, "&Toolbar"),
          Item(Id::ViewStatusBar, "&Status Bar")}},
        {"&Create",
         {Item(Id::CreatePoly, "&Poly..."), Item(Id::CreateCube, "&Cube..."), Item(Id::CreateCone, "C&one..."),
          Item(Id::CreateCylinder, "C&ylinder..."), Item(Id::CreateSphere, "&Sphere...")}},
        {"&Modify",
         {Item(Id::ModifySurface, "&Surface..."), Item(Id::ModifyPolygon, "&Polygon..."),
          Item(Id::Texture, "&Texture..."), Separator(), Item(Id::Extrude, "&Extrude"), Item(Id::Bevel, "&Bevel"),
          Item(Id::Stud, "&Stud"), Separator(), Item(Id::Subdivide, "Sub&divide"), Item(Id::Split1, "Split &1"),
          Item(Id::Split2, "Split &2"), Separator(), Item(Id::ReduceVerts, "&Reduce Verts...\tCtrl+R"),
          Item(Id::Transform, "Trans&form...")}},
        {"&Properties",
         {Item(Id::ModelProperties, "&Model..."), Item(Id::CameraProperties, "&Camera..."),
          Item(Id::GridProperties, "&Grid..."), Item(Id::GridSnap, "Grid &Snap"),
          Item(Id::ReferenceImage, "Reference &Image...")}},
        {"&Help", {Item(Id::KeysAndMouse, "&Keys and Mouse..."), Item(Id::AppAbout, "&About Quarn...")}},
    };
}

// 0 stands for a separator.
const std::vector<uint16_t> kToolbar = {
    Id::FileNew,    Id::FileOpen,   Id::FileSave,     0, Id::EditCut,    Id::EditCopy,       Id::EditPaste, 0,
    Id::Undo,       Id::Redo,       0,                Id::ZoomIn,        Id::ZoomOut,        0,
    Id::CreateCube, Id::CreateCone, Id::CreateCylinder, Id::CreateSphere, 0,
    Id::DragVerts,  Id::ScaleVerts, Id::RotateSelection, 0,
    Id::ScaleX,     Id::ScaleY,     Id::ScaleZ,       0, Id::FlipNormal, Id::RemovePoly, 0,
    Id::ShadeWireframe, Id::ShadeSketch, Id::ShadeSolid, Id::ShadeTextured,
};

// Builds a chord for the accelerator list, with each modifier off unless it is given. The key has
// to be in canonical spelling, "Delete" and not "Del", because nothing here converts it, while
// ParseKeyChord yields canonical names and FindAccelerator compares the two chords as they are.
KeyChord Chord(const char* key, bool ctrl = false, bool shift = false, bool alt = false) {
    KeyChord chord;
    chord.key = key;
    chord.ctrl = ctrl;
    chord.shift = shift;
    chord.alt = alt;
    return chord;
}

// Names for the positional flags of Chord, so that Chord("X", kCtrl, kShift) can be read without
// counting arguments. A chord with Shift alone still has to pass false for Ctrl first.
constexpr bool kCtrl = true;
constexpr bool kShift = true;

// The keys that run commands. Several chords may lead to one command, as Ctrl+Z and Alt+Backspace
// both lead to Undo, but each chord should stand here once, because FindAccelerator stops at the
// first match. The key text in a row does not bind anything by itself: without an entry here the
// key is shown and does nothing through this list.
const std::vector<Accelerator> kAccelerators = {
    {Chord("A", kCtrl), Id::SelectAll},
    {Chord("C", kCtrl), Id::Clone},
    {Chord("D", kCtrl), Id::SelectNone},
    {Chord("F", false, kShift), Id::FlipNormal},
    {Chord("G", kCtrl), Id::GridSnap},
    {Chord("M", false, kShift), Id::MergeSelection},
    {Chord("N", kCtrl), Id::FileNew},
    {Chord("O", kCtrl), Id::FileOpen},
    {Chord("R", kCtrl), Id::ReduceVerts},
    {Chord("S", kCtrl), Id::FileSave},
    {Chord("S", false, kShift), Id::SealSelection},
    {Chord("V", kCtrl), Id::EditPaste},
    {Chord("KeypadPlus", kCtrl), Id::ZoomIn},
    {Chord("Backspace", false, false, true), Id::Undo},
    {Chord("Delete"), Id::Delete},
    {Chord("Down"), Id::NudgeDown},
    {Chord("Down", false, kShift), Id::NudgeDown10},
    {Chord("F2"), Id::DragVerts},
    {Chord("F3"), Id::ScaleVerts},
    {Chord("F4"), Id::RotateSelection},
    {Chord("F6"), Id::NextPane},
    {Chord("F6", false, kShift), Id::PreviousPane},
    {Chord("Left"), Id::NudgeLeft},
    {Chord("Left", false, kShift), Id::NudgeLeft10},
    {Chord("Right"), Id::NudgeRight},
    {Chord("Right", false, kShift), Id::NudgeRight10},
    {Chord("KeypadMinus", kCtrl), Id::ZoomOut},
    {Chord("Tab", kCtrl), Id::RecentFile},
    {Chord("Up"), Id::NudgeUp},
    {Chord("Up", false, kShift), Id::NudgeUp10},
    {Chord("X", kCtrl), Id::EditCut},
    {Chord("X", false, kShift), Id::ScaleX},
    {Chord("X", kCtrl, kShift), Id::FlattenX},
    {Chord("Y", kCtrl), Id::Redo},
    {Chord("Y", false, kShift), Id::ScaleY},
    {Chord("Y", kCtrl, kShift), Id::FlattenY},
    {Chord("Z", kCtrl), Id::Undo},
    {Chord("Z", false, kShift), Id::ScaleZ},
    {Chord("Z", kCtrl, kShift), Id::FlattenZ},
    {Chord("1"), Id::ShadeWireframe},
    {Chord("2"), Id::ShadeSketch},
    {Chord("3"), Id::ShadeSolid},
    {Chord("4"), Id::ShadeTextured},
    {Chord("Home"), Id::FrameAll},
    {Chord("KeypadPeriod"), Id::FrameSelection},
    {Chord("Escape"), Id::CancelDrag},
};

// Key names a chord may use, canonical spelling first; the others are
// accepted spellings of the same key.
struct KeyName {
    // The spelling that is stored in a chord and written out by KeyChordText.
    const char* canonical;
    // Null when the key has a single spelling, so it must be tested before it is compared.
    const char* alias;
};
// Letters, digits and F1 to F12 are missing because CanonicalKey works them out itself. It also
// takes every text of two or three characters that starts with F for a function key, so a name of
// that shape added here would not be found.
const KeyName kKeyNames[] = {
    {"Left", nullptr},       {"Right", nullptr},        {"Up", nullptr},        {"Down", nullptr},
    {"Delete", "Del"},       {"Backspace", "Back"},     {"Tab", nullptr},       {"KeypadPlus", "Num+"},
    {"KeypadMinus", "Num-"}, {"Enter", "Return"},       {"Escape", "Esc"},      {"Space", nullptr},
    {"Home", nullptr},       {"End", nullptr},          {"PageUp", "PgUp"},     {"PageDown", "PgDn"},
    {"Insert", "Ins"},       {"KeypadPeriod", "Num."},
};

// Compares without regard to case, and over the full length: "del" equals "Del", but not "Delete".
// The second text must not be null, since it is read at once.
bool SameText(const std::string& a, const char* b) {
    size_t i = 0;
    // Stops at the end of the shorter text. The casts to unsigned char are needed because
    // std::tolower is undefined for negative values, which a plain char may hold for characters
    // outside ASCII.
    for (; i < a.size() && b[i] != '\0'; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end at the same place. For "Del" against "Delete" the loop ends with i at 3,
    // where the first text is finished and the second still has an 'e', so the result is false.
    return i == a.size() && b[i] == '\0';
}

// The canonical name of a key, or "" when the text names none.
std::string CanonicalKey(const std::string& text) {
    // A single letter or digit is its own name in upper case: "a" gives "A" and "7" gives "7". A
    // lone "f" is therefore the letter key and not the start of a function key. Any other single
    // character falls through to the name list, which has no entry that short.
    if (text.size() == 1 && std::isalnum(static_cast<unsigned char>(text[0])))
        return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
    // Two or three characters starting with F are settled here and do not go on to the name list.
    // "f5" gives "F5", while "F0", "F13" and "Fx" give an empty result.
    if (text.size() >= 2 && text.size() <= 3 && (text[0] == 'F' || text[0] == 'f')) {
        int n = 0;
        for (size_t i = 1; i < text.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return "";
            // Builds the number digit by digit: for "F12" n is 1 after the first digit and 1 * 10
            // + 2 = 12 after the second. With two digits at most, n cannot pass 99, so it does not
            // overflow.
            n = n * 10 + (text[i] - '0');
        }
        // Writing the number out afresh also drops a leading zero, so that "F01" becomes "F1" and
        // matches the accelerator list.
        if (n >= 1 && n <= 12) return "F" + std::to_string(n);
        return "";
    }
    // Either spelling gives the canonical one: "esc" and "ESCAPE" both give "Escape". The alias is
    // tested for null first because SameText cannot take a null pointer.
    for (const KeyName& k : kKeyNames)
        if (SameText(text, k.canonical) || (k.alias && SameText(text, k.alias))) return k.canonical;
    return "";
}

}  // namespace

// The table is filled while the program starts up, before main. It must not be asked for from the
// initialiser of a global in another source file, because C++ does not fix the order between files
// and the vector might still be empty.
const std::vector<CommandInfo>& CommandTable() { return kTable; }

// Searches the rows from the top. It takes an int, so 0 and numbers too large for a command are
// simply not found. The returned pointer leads into the constant table, which does not grow or
// move, so it may be kept while the program runs and must not be deleted.
const CommandInfo* FindCommand(int id) {
    for (const CommandInfo& info : kTable)
        if (info.id == id) return &info;
    // Callers have to test for null, for instance when they pass on a 0 from the toolbar list or
    // from FindAccelerator.
    return nullptr;
}

// Matches the plain name in a row, not its menu text: "zoom in" finds Zoom In, while "Zoom &In"
// finds nothing. Case does not matter, but spaces do. The first row with the name wins, so names
// have to stay distinct.
const CommandInfo* FindCommandByName(const std::string& name) {
    for (const CommandInfo& info : kTable)
        if (SameText(name, info.name)) return &info;
    return nullptr;
}

// Depends on the row and the state alone, so the answer is as fresh as the state the caller filled
// in. A new enable rule needs a case here, or its commands stay disabled.
bool IsEnabled(const CommandInfo& info, const CommandState& s) {
    switch (info.enable) {
        case E::Always: return true;
        case E::Never: return false;
        case E::VertsAtLeast1: return s.selectedVerts > 0;
        case E::VertsAtLeast2: return s.selectedVerts > 1;
        // The bounds are exact: with 2 or 5 selected verts the command is off.
        case E::VertsThreeOrFour: return s.selectedVerts == 3 || s.selectedVerts == 4;
        case E::PolysAtLeast1: return s.selectedPolys > 0;
        // Either kind is enough, so Delete stays available when verts are selected without a whole
        // poly.
        case E::VertsOrPolys: return s.selectedVerts > 0 || s.selectedPolys > 0;
        // Two triangles that share an edge have 3 + 3 - 2 = 4 verts, the least from which a quad
        // can be made. The rule only counts; it does not check that the polys touch or are
        // triangles.
        case E::Mergeable: return s.selectedVerts >= 4 && s.selectedPolys >= 2;
        // The nudge rows use this rule, so the arrow keys count as disabled commands in every
        // other edit mode.
        case E::InDragVerts: return s.editMode == kModeDragVerts;
        // It is enough that a perspective pane exists somewhere, because OnShade goes to that pane
        // whichever one is active.
        case E::PerspectiveAvailable: return s.paneIsPerspective || s.perspectiveExists;
        // Exactly one, because the export writes a single surface and could not tell which of
        // several is meant.
        case E::OneSurfaceChosen: return s.chosenSurfaces == 1;
        case E::ModelHasVertex: return s.modelVerts > 0;
        // The same test as in UndoItemText; the two have to agree, or the menu entry and the key
        // would disagree about whether there is a step to undo.
        case E::UndoAvailable: return s.undoPosition > 0;
        case E::RedoAvailable: return s.redoCount > 0;
        // The distance from the first recent-file number is the entry's index. The third row has
        // 57619 - 57617 = 2 and is enabled when at least 3 files are listed; with an empty list
        // all four are off.
        case E::RecentFileEntry: return info.id - CommandId::RecentFile < s.recentFiles;
        case E::FlatPane: return !s.paneIsPerspective;
    }
    // Reached just for a value outside the enum, for which the command is off.
    return false;
}

// Tells whether a row is shown with a check mark or as a pressed button. It is independent of
// IsEnabled, so a disabled command may still be checked.
bool IsChecked(const CommandInfo& info, const CommandState& s) {
    switch (info.check) {
        case C::None: return false;
        // Rows with this rule exclude each other because their numbers differ: with edit mode 5
        // Scale X is checked, and Scale Y, which holds 6, is not.
        case C::EditMode: return s.editMode == info.checkMode;
        case C::GridSnap: return s.gridSnap != 0;
        case C::ToolbarShown: return s.toolbarShown;
        case C::StatusBarShown: return s.statusBarShown;
        // Here checkMode holds a RenderMode and not an edit mode, so the same number means
        // something else than in the case above. One shading row at a time can match.
        case C::PerspectiveMode: return s.perspectiveMode == info.checkMode;
        case C::GroundGrid: return s.groundGrid != 0;
    }
    return false;
}

// Returns the part of a row's strings before the newline: "Undo the last action\nUndo" gives "Undo
// the last action". Strings without a newline are returned whole.
std::string StatusPrompt(const CommandInfo& info) {
    // Some rows have no strings at all, such as the flatten and nudge rows, and a std::string must
    // not be made from a null pointer.
    if (!info.strings) return "";
    std::string text = info.strings;
    size_t newline = text.find('\n');
    return newline == std::string::npos ? text : text.substr(0, newline);
}

// The counterpart of StatusPrompt, returning what follows the first newline: "Undo the last
// action\nUndo" gives "Undo". An empty result means that there is no tooltip to show.
std::string Tooltip(const CommandInfo& info) {
    if (!info.strings) return "";
    std::string text = info.strings;
    size_t newline = text.find('\n');
    // The + 1 steps over the newline itself. If the newline were the last character, substr would
    // start at the end and give an empty text, which is allowed.
    return newline == std::string::npos ? "" : text.substr(newline + 1);
}

// Makes the text and the enabled flag for the Undo entry, in place of the fixed label from the
// menu bar. With position 2 and the label "Cube" the entry reads "Undo Cube" with Ctrl+Z after the
// tab. At 0 or below the label is ignored, so it may be empty then.
MenuItemText UndoItemText(int undoPosition, const std::string& undoLabel) {
    if (undoPosition <= 0) return {"Can't Undo\tCtrl+Z", false};
    return {"Undo " + undoLabel + "\tCtrl+Z", true};
}

// Works as UndoItemText does, but from the number of steps that can be redone: with a count of 1
// and the label "Cube" it gives "Redo Cube" and true, with 0 it gives "Can't Redo" and false.
MenuItemText RedoItemText(int redoCount, const std::string& redoLabel) {
    if (redoCount <= 0) return {"Can't Redo", false};
    return {"Redo " + redoLabel, true};
}

const std::vector<Menu>& MenuBar() {
    // Built at the first call and kept, so later calls cost nothing and the returned reference
    // stays valid. The items are constant; text that changes, such as the undo label, has to be
    // put in by the code that shows the menu.
    static const std::vector<Menu> menus = BuildMenuBar();
    return menus;
}

// The list contains zeros between the groups, so a caller has to sort those out before it looks up
// a button's command.
const std::vector<uint16_t>& ToolbarButtons() { return kToolbar; }

const std::vector<Accelerator>& Accelerators() { return kAccelerators; }

// Gives the command number for a chord, or 0 when the chord is not bound; no row uses 0. The
// modifiers are part of the comparison: X is bound with Ctrl to Cut, with Shift to Scale X and
// with both to Flatten X. It does not ask whether the command is enabled, which remains the
// caller's task.
int FindAccelerator(const KeyChord& chord) {
    for (const Accelerator& a : kAccelerators)
        if (a.chord == chord) return a.id;
    return 0;
}

// Reads a chord from text, such as "ctrl+shift+x", and returns 1, or 0 when a part is not
// understood. Everything before the last separator has to be a modifier, and the remainder has to
// name a key. Spaces are not trimmed, so "Ctrl + X" is refused.
int ParseKeyChord(const std::string& text, KeyChord& chord) {
    // The chord is built up here and copied out at the very end, so that the caller's chord keeps
    // its old value when the text is refused.
    KeyChord result;
    size_t start = 0;
    while (true) {
        // A '+' right at the end belongs to the key ("Num+"), not a separator.
        size_t plus = text.find('+', start);
        // For "Ctrl+Num+" the first '+' is at 4 and splits off "Ctrl". The next is at 8, the last
        // of 9 characters, so the loop ends and "Num+" is left as the key.
        if (plus == std::string::npos || plus + 1 == text.size()) break;
        std::string part = text.substr(start, plus - start);
        // Modifiers may come in any order and any case, and a repeated one changes nothing. An
        // unknown part is refused, and so is an empty one, as between the two signs in "Ctrl++X".
        if (SameText(part, "Ctrl") || SameText(part, "Control")) result.ctrl = true;
        else if (SameText(part, "Shift")) result.shift = true;
        else if (SameText(part, "Alt")) result.alt = true;
        else return 0;
        // Steps past the separator. The loop must end, because the start moves forward at each
        // turn.
        start = plus + 1;
    }
    // Whatever remains must be a key. "Ctrl+" alone is refused here: its '+' is at the end, so
    // nothing was split off and the whole text is looked up as a key name. An empty text is
    // refused in the same way.
    result.key = CanonicalKey(text.substr(start));
    if (result.key.empty()) return 0;
    chord = result;
    return 1;
}

// Writes the modifiers in the fixed order Ctrl, Shift, Alt, whatever order they were typed in,
// which is also the spelling the rows use, as in "Ctrl+Shift+X". The result can be read back by
// ParseKeyChord, since the canonical name "KeypadPlus" contains no '+' that could be taken for a
// separator.
std::string KeyChordText(const KeyChord& chord) {
    std::string text;
    if (chord.ctrl) text += "Ctrl+";
    if (chord.shift) text += "Shift+";
    if (chord.alt) text += "Alt+";
    // The key is added as it stands, without a check, so a chord whose key was never set gives
    // just its modifiers.
    return text + chord.key;
}
