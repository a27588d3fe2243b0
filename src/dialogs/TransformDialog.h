#pragma once
#include "math/Axis.h"
#include "platform/Dialog.h"

// A typed move, scale and rotation of the marked vertices, in that dialog's
// terms: scaled first, then turned, then moved, about `aboutOrigin` ? the
// origin : the centre of the marked vertices.
struct TransformValues {
    double move[3] = {0, 0, 0};
    double scale[3] = {1, 1, 1};
    double angle = 0;  // degrees
    Axis axis = Axis::Z;  // the rotation's
    bool aboutOrigin = false;
};

// "Transform": Move X/Y/Z, Scale X/Y/Z factors, a Rotate angle with its axis
// (X, Y or Z), and whether it all happens about the selection's centre or
// the origin.  Every number is checked on OK as the other dialogs check
// theirs; `values` then holds what was typed.
class TransformDialog : public Dialog {
public:
    static constexpr int kResource = 400;
    static constexpr int kMoveX = 4001, kMoveY = 4002, kMoveZ = 4003;
    static constexpr int kScaleX = 4011, kScaleY = 4012, kScaleZ = 4013;
    static constexpr int kAngle = 4021;
    static constexpr int kAxisX = 4022, kAxisY = 4023, kAxisZ = 4024;
    static constexpr int kAboutCentre = 4031, kAboutOrigin = 4032;
    // The ranges the edits accept.
    static constexpr double kMaxMove = 1e6;
    static constexpr double kMaxFactor = 1000;
    static constexpr double kMaxAngle = 360;

    explicit TransformDialog(const TransformValues& start = {});

    TransformValues values;

protected:
    void OnInit() override;
    bool OnOk() override;
};
