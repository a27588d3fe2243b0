#pragma once
#include "views/CommandTable.h"

// The handlers the command table names.  Each answers true when it carried
// the command out (so that a CommitStep end follows) and false when nothing was
// done.  Rows that share a handler are told apart by call.info.id.

// ---- file (CommandHandlersFile.cpp) ---------------------------------------------
bool OnFileNew(const CommandCall& call);
bool OnFileOpen(const CommandCall& call);
bool OnFileSave(const CommandCall& call);
bool OnFileSaveAs(const CommandCall& call);
// File, Export Model: a copy in the format of the command; the document keeps
// its name, format and modified flag.
bool OnExportCopy(const CommandCall& call);
bool OnRecentFile(const CommandCall& call);
bool OnFileImport(const CommandCall& call);
bool OnFileExport(const CommandCall& call);
bool OnAppExit(const CommandCall& call);

// ---- edit (CommandHandlersEdit.cpp) ---------------------------------------
bool OnUndo(const CommandCall& call);
bool OnRedo(const CommandCall& call);
bool OnClone(const CommandCall& call);
bool OnDelete(const CommandCall& call);
bool OnSelectAll(const CommandCall& call);
bool OnSelectNone(const CommandCall& call);
bool OnFlipNormal(const CommandCall& call);
bool OnRemovePoly(const CommandCall& call);
bool OnMirror(const CommandCall& call);
bool OnSeal(const CommandCall& call);
bool OnMerge(const CommandCall& call);
bool OnReduceVerts(const CommandCall& call);
bool OnFlatten(const CommandCall& call);  // x, y or z by id

// ---- select (CommandHandlersSelect.cpp) ------------------------------------
// Vertex, Edge or Face Mode by the row's selectionMode.
bool OnSelectionMode(const CommandCall& call);
// Select Edge Loop or Select Edge Ring by id.
bool OnSelectEdgeLoop(const CommandCall& call);
// Grow Selection, Shrink Selection or Select Linked by id.
bool OnGrowSelection(const CommandCall& call);
bool OnSelectSimilarNormal(const CommandCall& call);

// ---- view, window and help (CommandHandlersView.cpp) ----------------------
bool OnZoomIn(const CommandCall& call);
bool OnZoomOut(const CommandCall& call);
bool OnZoomNormal(const CommandCall& call);
bool OnCenterView(const CommandCall& call);
bool OnShowVertexNormals(const CommandCall& call);
bool OnFinalRender(const CommandCall& call);
bool OnToggleToolbar(const CommandCall& call);
bool OnToggleStatusBar(const CommandCall& call);
bool OnNextPane(const CommandCall& call);
bool OnMaximizePane(const CommandCall& call);
bool OnPreviousPane(const CommandCall& call);
bool OnAbout(const CommandCall& call);

// ---- modes and nudges (CommandHandlersView.cpp) --------------------------
bool OnDragVerts(const CommandCall& call);
bool OnToggleEditMode(const CommandCall& call);  // the mode is the row's editMode
bool OnNudge(const CommandCall& call);           // direction and step by id

// ---- create (CommandHandlersCreate.cpp) -----------------------------------
bool OnCreatePoly(const CommandCall& call);
bool OnCreateCube(const CommandCall& call);
bool OnCreateCone(const CommandCall& call);
bool OnCreateCylinder(const CommandCall& call);
bool OnCreateSphere(const CommandCall& call);

// ---- modify (CommandHandlersModify.cpp) -----------------------------------
bool OnModifySurface(const CommandCall& call);
bool OnModifyPolygon(const CommandCall& call);
bool OnTexture(const CommandCall& call);
bool OnExtrude(const CommandCall& call);  // extrude, bevel or stud by id
bool OnUnwrap(const CommandCall& call);
bool OnMarkSeam(const CommandCall& call);  // Mark Seam or Clear Seam by id
bool OnProjectFromView(const CommandCall& call);
bool OnViewUvEditor(const CommandCall& call);
bool OnUvStretch(const CommandCall& call);
bool OnMirrorUv(const CommandCall& call);  // Mirror UV or Flip UV by id
bool OnPinUv(const CommandCall& call);     // Pin UV or Unpin UV by id
bool OnSubdivide(const CommandCall& call);
bool OnSplit(const CommandCall& call);    // first or second pattern by id

// ---- mesh: edges and faces (CommandHandlersEdgeFace.cpp) -------------------
// Edge commands take the listed edges in Edge mode, otherwise every edge
// whose two ends are selected; face commands take the selected polys.
bool OnConnectEdges(const CommandCall& call);
bool OnLoopCut(const CommandCall& call);
bool OnBevelEdges(const CommandCall& call);
bool OnInsetFaces(const CommandCall& call);
bool OnBridge(const CommandCall& call);  // two selected faces, else two border loops
bool OnExtrudeEdges(const CommandCall& call);
bool OnDissolveEdges(const CommandCall& call);
bool OnDissolveVertices(const CommandCall& call);
bool OnCollapseEdges(const CommandCall& call);

// ---- properties (CommandHandlersView.cpp) ---------------------------
bool OnModelProperties(const CommandCall& call);
bool OnCameraProperties(const CommandCall& call);
bool OnGridProperties(const CommandCall& call);
bool OnGridSnap(const CommandCall& call);

// ---- shading, framing and drags (CommandHandlersFraming.cpp) ----------------
bool OnShade(const CommandCall& call);
bool OnFrameAll(const CommandCall& call);
bool OnFrameSelection(const CommandCall& call);
bool OnGroundGrid(const CommandCall& call);
bool OnFlatShading(const CommandCall& call);
bool OnCancelDrag(const CommandCall& call);
bool OnSymmetryX(const CommandCall& call);
bool OnTransform(const CommandCall& call);
bool OnKeysAndMouse(const CommandCall& call);
bool OnPreferences(const CommandCall& call);
bool OnReferenceImage(const CommandCall& call);
