/*
 * Paints a pane into a picture, in the window or for a PNG, through one PaintPane route that hands
 * PaintPicture the background, whether the drawing covers it, and the drawing itself.
 */
#include "views/Pane.h"

#include "views/PaneLayout.h"
#include "views/PanePicture.h"

void Pane::DrawPicture(PanePicture& picture) { Draw(picture.GetCanvas()); }

void PaintPane(Pane& pane, PanePicture& picture) { PaintPane(pane, picture, pane.BackgroundBrush()); }

void PaintPane(Pane& pane, PanePicture& picture, ColorRef background) {
    PaintPicture(picture, background, pane.SurfaceCovers(picture.Width(), picture.Height()),
                 [&pane](PanePicture& p) { pane.DrawPicture(p); });
}

int WritePanePicture(Pane& pane, const std::string& path) {
    int w = pane.Host() ? pane.Host()->ClientWidth() : pane.ClientWidth();
    int h = pane.Host() ? pane.Host()->ClientHeight() : pane.ClientHeight();
    // One empty side replaces both: a 0 by 300 pane is painted at the full initial size.
    if (w <= 0 || h <= 0) {
        w = kPaneInitialWidth;
        h = kPaneInitialHeight;
    }
    PanePicture picture;
    if (!picture.Resize(w, h)) return 0;
    PaintPane(pane, picture);
    return WritePng(picture, path);
}
