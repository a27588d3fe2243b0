#pragma once
#include "platform/Dialog.h"

// The picture size chosen last in the Final Render dialog; 0 by 0 until it
// was closed with OK once.
struct FinalRenderSize {
    int width = 0;
    int height = 0;
};

// "Final Render": the size of the picture that View, Final Render... makes of
// the perspective pane.  The size chosen last (kept in `chosen` for the rest
// of the session) is proposed at the next opening; the first proposal is the
// pane's own size.
class FinalRenderDialog : public Dialog {
public:
    static constexpr int kResource = 150;
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1081;
    // Pictures of 16 .. 4096 pixels on each side: large enough for print,
    // small enough that the picture and its depth buffer stay in memory.
    static constexpr int kMinSide = 16;
    static constexpr int kMaxSide = 4096;

    // `paneWidth` x `paneHeight` is proposed until a size was chosen once.
    FinalRenderDialog(FinalRenderSize& chosen, int paneWidth, int paneHeight);

    // Read back on OK.
    int width = 0;
    int height = 0;

protected:
    void OnInit() override;
    bool OnOk() override;

private:
    FinalRenderSize& chosen_;
    int paneWidth_, paneHeight_;
};
