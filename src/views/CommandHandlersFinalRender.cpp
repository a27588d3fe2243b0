#include <optional>
#include <string>

#include "image/Color.h"
#include "model/TexturePath.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandHandlers.h"
#include "views/Editor.h"
#include "views/EditorSession.h"
#include "views/FinalRenderDialog.h"
#include "views/PerspectivePane.h"
#include "render/VideoMemory.h"
#include "views/Pane.h"
#include "views/PanePicture.h"

// View, Final Render...: the perspective pane's current view (camera, orbit,
// field of view, background) drawn by the software renderer at a size the
// user chooses, saved as a PNG file.  The picture is the model's alone: it
// carries no pane label.  The model and the panes do not change,
// so the document stays as it was.

namespace {

// A pane that draws its outlines or its sketch with the 2-D calls is
// rendered textured, so that the picture always comes from the renderer;
// a solid pane stays solid.
RenderMode FinalRenderMode(RenderMode paneMode) {
    return paneMode == RenderMode::Solid ? RenderMode::Solid : RenderMode::Textured;
}

FileRequest PictureFileRequest(const std::string& documentPath) {
    FileRequest request;
    request.folder = ModelFolderOf(documentPath);
    request.save = true;
    request.filters = {{"PNG Files (*.png)", "*.png"}};
    request.defaultExtension = "png";
    request.overwritePrompt = true;
    request.initialName = "render.png";
    return request;
}

// A perspective view of the same document seeing what `source` sees, drawn
// at width x height.  It registers with nothing but the document, which it
// leaves again when it goes (the session's perspective pane is `source`'s).
int RenderLike(PerspectivePane& source, int width, int height, const std::string& path) {
    RecordingPaneHost host(width, height, 32);
    int written = 0;
    {
        PerspectivePane view(source.Session(), source.Document(), ViewKind::Perspective, &host);
        view.OnCreate();
        view.SetLabelShown(false);
        view.SetRenderMode(FinalRenderMode(source.GetRenderMode()));
        view.SetOrbit(source.Orbit());
        view.SetCameraDistance(source.CameraDistance());
        view.SetFieldOfView(source.FieldOfView());
        view.SetBackgroundColor(source.BackgroundColor());
        view.OnSize(width, height);
        PanePicture picture(width, height);
        PaintPane(view, picture);
        written = WritePng(picture, path);
    }
    // The render's surface took over the palette state while it lived; the
    // pane's own surface gets it back.
    if (source.Video()) source.Session().palette.AttachVideo(source.Video());
    return written;
}

}  // namespace

bool OnFinalRender(const CommandCall& call) {
    PerspectivePane& perspective = call.Perspective();
    FinalRenderDialog dialog(call.editor.Session().finalRenderSize, perspective.ClientWidth(),
                             perspective.ClientHeight());
    if (Ui().RunModal(dialog) != kIdOk) return false;
    std::optional<std::string> path = Ui().ChooseFile(PictureFileRequest(call.editor.Doc().PathName()));
    if (!path) return false;
    if (!RenderLike(perspective, dialog.width, dialog.height, *path)) {
        ShowMessage("Final Render Failed:  could not write " + FileNameOf(*path), "ERROR");
        return false;
    }
    return true;
}
