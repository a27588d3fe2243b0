#pragma once
#include "dialogs/RememberedValues.h"
#include "platform/Dialog.h"

// What the edge and face tools ask for before they run.
enum class EdgeTool { LoopCut, BevelEdges, InsetFaces, ExtrudeEdges };

// The amounts of one edge or face tool: the fraction along the cut edges
// (Loop Cut, 0 .. 1), the distance (Bevel Edges, Inset Faces, Extrude
// Edges, 0 .. 256), and for Inset Faces a depth (-256 .. 256) and whether
// each face is inset on its own.  Remembered in `remembered`.
class EdgeToolDialog : public Dialog {
public:
    static constexpr int kResource = 420;
    static constexpr int kAmount = 1400;
    static constexpr int kDepth = 1401;
    static constexpr int kEachFace = 1402;
    static constexpr double kMaxDistance = 256.0;

    EdgeToolDialog(EdgeTool tool, RememberedValues& remembered);

    // Read back on OK.
    double amount = 0.0;
    double depth = 0.0;
    bool eachFace = false;

protected:
    void OnInit() override;
    bool OnOk() override;

private:
    double& Remembered();

    EdgeTool tool_;
    RememberedValues& remembered_;
};
