#include "cli/RenderJob.h"

#include <new>

#include "document/QuarnDoc.h"
#include "platform/PaneHost.h"
#include "render/Renderer.h"
#include "render/VideoMemory.h"
#include "views/EditorSession.h"
#include "views/FlatPane.h"
#include "views/MakePane.h"
#include "views/PerspectivePane.h"
#include "views/ReferenceImage.h"
#include "views/PanePicture.h"
#include "views/ViewSettings.h"

int RunRenderJob(const RenderJob& job, const char* command) {
    HeadlessMessages messages;
    messages.SetFallback(job.answer);
    if (FILE* out = job.messages)
        messages.SetEcho([out](const HeadlessMessages::Box& box) {
            std::fprintf(out, "%s: %s\n", box.caption.c_str(), box.text.c_str());
        });

    EditorSession session;
    session.palette.InstallStandard();
    SetZoomPercent(session.view, job.zoom);

    QuarnDoc doc(QuarnDoc::Use::ReadOnce);
    doc.OnNewDocument();
    if (doc.OnOpenDocument(job.file) != OpenOutcome::Opened) {
        std::fprintf(stderr, "%s: could not open \"%s\"\n", command, job.file.c_str());
        return 1;
    }

    // The picture is made before the view, whose perspective surface is
    // made in the picture's own pixels.
    PanePicture picture(job.width, job.height);
    RecordingPaneHost host(job.width, job.height);
    const std::unique_ptr<ModelView> pane = MakeModelPane(session, doc, job.kind, &host);
    ModelView& view = *pane;
    PerspectivePane* perspective = view.AsPerspective();
    if (job.haveMode && perspective) view.SetRenderMode(job.mode);
    // The perspective pane draws straight into the picture.
    if (perspective) perspective->SetSurfacePicture(&picture);
    view.OnCreate();
    view.OnSize(job.width, job.height);
    // A surface or depth buffer that found no memory would draw nothing and
    // pass for a picture: the render stops as out of memory instead.
    const VideoMemory* video = perspective ? perspective->Video() : nullptr;
    const Renderer* renderer = perspective ? perspective->GetRenderer() : nullptr;
    if ((video && video->GetWidth() == 0) || (renderer && !renderer->HasDepthBuffer())) throw std::bad_alloc();
    // The editor's panes start with the origin in their middle.
    view.CenterView();
    ApplyCamera(view, doc.model, job.camera);
    view.SetLabelShown(job.label);
    if (job.references) {
        FlatPane* flat = view.AsFlat();
        const int slot = flat ? ReferenceSlot(*flat) : -1;
        if (slot >= 0) flat->SetReference(ReadReferenceFile(job.file).panes[slot]);
    }

    if (job.background) {
        // The window's background and, in the perspective view, the display
        // surface's, so that every mode shows the same colour.
        if (perspective) perspective->SetBackgroundColor(*job.background);
        PaintPane(view, picture, *job.background);
    } else {
        PaintPane(view, picture);
    }
    if (!WritePng(picture, job.out)) {
        std::fprintf(stderr, "%s: could not write \"%s\"\n", command, job.out.c_str());
        return 1;
    }
    return 0;
}
