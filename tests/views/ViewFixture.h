#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "document/QuarnDoc.h"
#include "image/Color.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "platform/PaneHost.h"
#include "render/VideoMemory.h"
#include "views/EditorSession.h"
#include "views/FlatPane.h"
#include "views/MakePane.h"
#include "views/PerspectivePane.h"
#include "views/PanePicture.h"

// A document with a fresh model in a fresh editor session (default view
// settings, an empty selection), and helpers to build small models by hand.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.OnNewDocument();
        session.palette.InstallStandard();
    }

    int AddVertex(float x, float y, float z) { return doc.model.verts.Add(Point(x, y, z)); }

    int AddPoly(std::initializer_list<int> corners, uint32_t colour = 0xFFFFFF) {
        Model& m = doc.model;
        Poly& p = m.polys[m.polyCount];
        p.Reset();
        p.colour = colour;
        for (int v : corners) p.verts[p.count++] = v;
        return m.polyCount++;
    }

    // A view with a headless window of 500 x 320, created and sized.
    std::unique_ptr<ModelView> MakeView(ViewKind kind, RecordingPaneHost& host) {
        auto view = MakeModelPane(session, doc, kind, &host);
        view->OnCreate();
        view->OnSize(host.width, host.height);
        return view;
    }
    // The same for the perspective pane, as the kind it is.
    std::unique_ptr<PerspectivePane> MakePerspective(RecordingPaneHost& host) {
        auto view = std::make_unique<PerspectivePane>(session, doc, ViewKind::Perspective, &host);
        view->OnCreate();
        view->OnSize(host.width, host.height);
        return view;
    }

    // Painted the way the window paints it.
    void Paint(ModelView& view, PanePicture& picture) {
        picture.Resize(500, 320);
        PaintPane(view, picture);
    }

    HeadlessMessages messages;
    EditorSession session;
    QuarnDoc doc;
};

constexpr ColorRef kGrey = Rgb(170, 170, 170);
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kYellow = Rgb(255, 255, 128);
constexpr ColorRef kGreen = Rgb(128, 255, 128);
constexpr ColorRef kBlueGrey = Rgb(100, 100, 200);
constexpr ColorRef kBlack = Rgb(0, 0, 0);
