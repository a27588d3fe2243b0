#pragma once
#include <cstdint>

// The numbers of every command.  They are fixed: the menus, the toolbar, the
// accelerators, session scripts and saved key bindings all name commands by
// these numbers.  The framework's own commands keep the framework's numbers.
namespace CommandId {

// ---- framework: file, edit, view, window, help ---------------------------
constexpr uint16_t FileNew = 57600;
constexpr uint16_t FileOpen = 57601;
constexpr uint16_t FileSave = 57603;
constexpr uint16_t FileSaveAs = 57604;
constexpr uint16_t RecentFile = 57617;  // first entry of the recent-file list
constexpr int kRecentFileCount = 4;     // entries RecentFile .. RecentFile + 3
constexpr uint16_t AppAbout = 57664;
constexpr uint16_t AppExit = 57665;
constexpr uint16_t EditCopy = 57634;
constexpr uint16_t EditCut = 57635;
constexpr uint16_t EditPaste = 57637;
constexpr uint16_t SelectAll = 57642;
constexpr uint16_t Undo = 57643;
constexpr uint16_t Redo = 57644;
constexpr uint16_t NextPane = 57680;
constexpr uint16_t PreviousPane = 57681;
constexpr uint16_t ViewToolbar = 59392;
constexpr uint16_t ViewStatusBar = 59393;

// ---- the program's own ---------------------------------------------------
constexpr uint16_t ZoomIn = 32771;
constexpr uint16_t ZoomOut = 32772;
constexpr uint16_t ZoomNormal = 32773;
constexpr uint16_t CenterView = 32774;
constexpr uint16_t ModifySurface = 32779;
constexpr uint16_t DragVerts = 32780;
constexpr uint16_t CreateCube = 32781;
constexpr uint16_t Extrude = 32784;
constexpr uint16_t Bevel = 32785;
constexpr uint16_t Stud = 32786;
constexpr uint16_t Subdivide = 32787;
constexpr uint16_t ModelProperties = 32788;
constexpr uint16_t CameraProperties = 32789;
constexpr uint16_t FlipNormal = 32790;
constexpr uint16_t RemovePoly = 32791;
constexpr uint16_t Texture = 32795;
constexpr uint16_t ShowVertexNormals = 32798;
constexpr uint16_t GridProperties = 32800;
constexpr uint16_t Delete = 32801;
constexpr uint16_t CreatePoly = 32802;
constexpr uint16_t CreateCylinder = 32804;
constexpr uint16_t CreateSphere = 32805;
constexpr uint16_t FileImport = 32806;
constexpr uint16_t FileExport = 32807;
constexpr uint16_t ModifyPolygon = 32808;
constexpr uint16_t ReduceVerts = 32810;
constexpr uint16_t ScaleVerts = 32812;
constexpr uint16_t RotateSelection = 32813;
constexpr uint16_t CreateCone = 32814;
constexpr uint16_t FinalRender = 32815;
constexpr uint16_t ScaleX = 32817;
constexpr uint16_t ScaleZ = 32819;
constexpr uint16_t ScaleY = 32822;
constexpr uint16_t Split1 = 32824;
constexpr uint16_t Split2 = 32825;
constexpr uint16_t MirrorSelection = 32826;
constexpr uint16_t SealSelection = 32827;
constexpr uint16_t Clone = 32828;
constexpr uint16_t GridSnap = 32829;
constexpr uint16_t FlattenX = 32830;
constexpr uint16_t FlattenY = 32831;
constexpr uint16_t FlattenZ = 32832;
constexpr uint16_t SelectNone = 32833;
constexpr uint16_t NudgeRight = 32834;
constexpr uint16_t NudgeLeft = 32835;
constexpr uint16_t NudgeUp = 32836;
constexpr uint16_t NudgeDown = 32837;
constexpr uint16_t NudgeLeft10 = 32838;
constexpr uint16_t NudgeRight10 = 32839;
constexpr uint16_t NudgeUp10 = 32840;
constexpr uint16_t NudgeDown10 = 32841;
constexpr uint16_t MergeSelection = 32842;

// ---- added beside the program's own (a range of their own) ---------------
constexpr uint16_t kFirstAdded = 33280;
constexpr uint16_t kLastAdded = 33535;
constexpr bool IsAdded(int id) { return id >= kFirstAdded && id <= kLastAdded; }
constexpr uint16_t ShadeWireframe = 33280;  // the perspective pane's four modes
constexpr uint16_t ShadeSolid = 33281;
constexpr uint16_t ShadeSketch = 33282;
constexpr uint16_t ShadeTextured = 33283;
constexpr uint16_t FrameAll = 33284;
constexpr uint16_t FrameSelection = 33285;
constexpr uint16_t GroundGrid = 33286;
constexpr uint16_t CancelDrag = 33287;
constexpr uint16_t Transform = 33288;
constexpr uint16_t KeysAndMouse = 33289;
constexpr uint16_t Preferences = 33290;
constexpr uint16_t ReferenceImage = 33291;
// Selection modes and selection by structure.
constexpr uint16_t VertexMode = 33400;
constexpr uint16_t EdgeMode = 33401;
constexpr uint16_t FaceMode = 33402;
constexpr uint16_t SelectEdgeLoop = 33403;
constexpr uint16_t SelectEdgeRing = 33404;
constexpr uint16_t GrowSelection = 33405;
constexpr uint16_t ShrinkSelection = 33406;
constexpr uint16_t SelectLinked = 33407;
constexpr uint16_t SelectSimilarNormal = 33408;
// The window's layout.
constexpr uint16_t MaximizePane = 33420;
// The perspective pane's lighting.
constexpr uint16_t FlatShading = 33430;
constexpr uint16_t SymmetryX = 33450;
// The edge and face operations (the Mesh menu).
constexpr uint16_t ConnectEdges = 33460;
constexpr uint16_t LoopCut = 33461;
constexpr uint16_t BevelEdges = 33462;
constexpr uint16_t InsetFaces = 33463;
constexpr uint16_t Bridge = 33464;
constexpr uint16_t ExtrudeEdges = 33465;
constexpr uint16_t DissolveEdges = 33466;
constexpr uint16_t DissolveVertices = 33467;
constexpr uint16_t CollapseEdges = 33468;
// Texture layout.
constexpr uint16_t Unwrap = 33500;
constexpr uint16_t MarkSeam = 33501;
constexpr uint16_t ClearSeam = 33502;
constexpr uint16_t ProjectFromView = 33503;
constexpr uint16_t ViewUvEditor = 33504;
constexpr uint16_t MirrorUv = 33505;
constexpr uint16_t FlipUv = 33506;
constexpr uint16_t PinUv = 33507;
constexpr uint16_t UnpinUv = 33508;
constexpr uint16_t UvStretch = 33509;
// 33292 on: File, Export Model, one command per format; each format's entry
// in the format table (formats/FormatTable.cpp) gives its number.

}  // namespace CommandId
