// The Classic and Modern profiles and what each convention item changes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "document/UnusedVerts.h"
#include "model/Model.h"
#include "model/Selection.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/Editor.h"
#include "views/Framing.h"
#include "views/Preferences.h"
#include "views/Turntable.h"
#include "views/ViewSettings.h"

namespace {

namespace Id = CommandId;
namespace fs = std::filesystem;

TEST(Profile, EachProfileSetsEveryItemAndAMixReadsAsCustom) {
    const PreferenceValues fresh;
    EXPECT_EQ(ProfileOf(fresh), PreferenceProfile::Classic);
    const PreferenceValues modern = WithProfile(fresh, PreferenceProfile::Modern);
    EXPECT_EQ(ProfileOf(modern), PreferenceProfile::Modern);
    EXPECT_EQ(modern.profile, static_cast<int>(PreferenceProfile::Modern));
    for (int item : {modern.frameOnOpen, modern.turntableOrbit, modern.keepUndoOnSave, modern.oneDragModes,
                     modern.clickReplaces, modern.flatShading, modern.typedDragValues, modern.modelSnap,
                     modern.quietReduceVerts})
        EXPECT_EQ(item, 1);
    // The items that are no convention stay as they were.
    PreferenceValues mine = fresh;
    // Both are set by hand first and lie outside the nine convention items, so the trip to Modern
    // and back shows that WithProfile leaves the rest of the struct alone.
    mine.undoDepth = 40;
    mine.livePanes = 0;
    const PreferenceValues back = WithProfile(WithProfile(mine, PreferenceProfile::Modern), PreferenceProfile::Classic);
    EXPECT_EQ(back.undoDepth, 40);
    EXPECT_EQ(back.livePanes, 0);
    EXPECT_EQ(ProfileOf(back), PreferenceProfile::Classic);
    // Any single item away from a profile is Custom, and Custom changes nothing.
    int PreferenceValues::*items[] = {&PreferenceValues::frameOnOpen, &PreferenceValues::turntableOrbit,
                                      &PreferenceValues::keepUndoOnSave, &PreferenceValues::oneDragModes,
                                      &PreferenceValues::clickReplaces, &PreferenceValues::flatShading,
                                      &PreferenceValues::typedDragValues, &PreferenceValues::modelSnap,
                                      &PreferenceValues::quietReduceVerts};
    // Pointers to members let one loop switch off the items in turn. Each pass starts from a new
    // copy of the Modern values, so exactly one item is 0 and the other eight are 1.
    for (auto item : items) {
        PreferenceValues one = modern;
        one.*item = 0;
        // The copy still carries Modern's number in its profile field and must read as Custom all
        // the same, so ProfileOf has to judge by the items and not by the stored number.
        EXPECT_EQ(ProfileOf(one), PreferenceProfile::Custom);
        EXPECT_EQ(WithProfile(one, PreferenceProfile::Custom).*item, 0);
    }
}

TEST(Turntable, AnglesComeBackFromTheirOrbitAndDragsStayShortOfThePoles) {
    const TurntableAngles cases[] = {{0, 0}, {145, 25}, {-170, -60}, {90, 85}, {179, -85}, {-30, 1e-9}};
    for (const TurntableAngles& a : cases) {
        const TurntableAngles b = TurntableOf(TurntableOrbit(a));
        EXPECT_NEAR(b.yaw, a.yaw, 1e-9) << a.yaw << " " << a.pitch;
        EXPECT_NEAR(b.pitch, a.pitch, 1e-9) << a.yaw << " " << a.pitch;
    }
    // A tilted orbit comes back level: the model's up axis stays upright on screen.
    Matrix tilted;
    // Turns about two axes give an orbit with roll, which a yaw and a pitch cannot express, so the
    // way through TurntableOf has to drop it.
    tilted.RotateY(30);
    tilted.RotateZ(40);
    const Matrix level = TurntableOrbit(TurntableOf(tilted));
    EXPECT_NEAR(level.m[0][2], 0.0, 1e-12);
    // The sensitivity scales the pixels; the pitch stops short of the poles
    // and the yaw goes round.
    const TurntableAngles turned = TurnBy({170, 10}, 100, 30, 0.4);
    // 170 + 100 x 0.4 is 210, which goes round to 210 - 360 = -150.
    EXPECT_NEAR(turned.yaw, -150, 1e-9);
    EXPECT_NEAR(turned.pitch, 22, 1e-9);
    // 80 + 1000 would go far past the pole. The result has to be the limit itself, hence the exact
    // comparison; the next line asks the same of the other sign.
    EXPECT_EQ(TurnBy({0, 80}, 0, 1000, 1.0).pitch, kMaxTurntablePitch);
    EXPECT_EQ(TurnBy({0, -80}, 0, -1000, 1.0).pitch, -kMaxTurntablePitch);
}

// A headless editor with a box of 100 x 60 x 40 units around (300, -400, 250).
class ProfileEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor = std::make_unique<Editor>(profile);
        Cube();
        // The test's name and the process id keep tests that run at the same time in separate
        // folders. A folder left behind under the same name is removed before the new one is made.
        folder = fs::path(testing::TempDir()) /
                 (std::string("quarn_profile_") + testing::UnitTest::GetInstance()->current_test_info()->name() +
                  "_" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        editor.reset();
        fs::remove_all(folder);
    }
    // The 50, 30 and 20 are half sizes. PushUndo makes the cube a step of its own, so two calls on
    // a new document give two steps.
    void Cube() {
        editor->Doc().model.CreateCube(editor->Session().selection, 50, 30, 20, 300, -400, 250);
        RecomputeAndAsk(editor->Doc().model);
        editor->Doc().PushUndo("Cube");
    }
    // Starts from default values and not from the session's current ones, so a preference set
    // earlier in a test is lost; set extra ones after this call. ApplyPreferences then carries the
    // values into the view settings and the document.
    void Use(PreferenceProfile p) {
        editor->Session().preferences = WithProfile(PreferenceValues{}, p);
        ApplyPreferences(*editor);
    }
    std::string File(const char* name) const { return (folder / name).string(); }
    static bool Same(const Matrix& a, const Matrix& b) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (std::abs(a.m[r][c] - b.m[r][c]) > 1e-12) return false;
        return true;
    }
    // Plays a whole drag as three messages with a single move, so the pane gets the full distance
    // at once. The release carries no button flag, as the button is up by then.
    void RightDrag(PerspectivePane& pane, PixelPoint from, PixelPoint to) {
        pane.OnRButtonDown(from.x, from.y, MouseFlag::Right);
        pane.OnMouseMove(to.x, to.y, MouseFlag::Right);
        pane.OnRButtonUp(to.x, to.y, 0);
    }

    // These come before the editor because members are destroyed in reverse order, so the profile
    // the editor was built on outlives it.
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    std::unique_ptr<Editor> editor;
    fs::path folder;
};

TEST_F(ProfileEditorTest, ModernFramesAnOpenedFileFromAboveAndInFrontClassicLeavesTheView) {
    ASSERT_EQ(editor->Files().SaveTo(File("box.qrn")), 1);
    for (PreferenceProfile p : {PreferenceProfile::Classic, PreferenceProfile::Modern}) {
        SCOPED_TRACE(ProfileName(p));
        Use(p);
        editor->Files().New();
        // A known zoom before the file opens tells the outcomes apart: Classic leaves the 100,
        // Modern replaces it.
        SetZoomPercent(editor->Session().view, 100);
        ASSERT_EQ(editor->Files().Open(File("box.qrn")), 1);
        PerspectivePane& pane = *editor->PerspectivePane();
        const bool modern = p == PreferenceProfile::Modern;
        EXPECT_EQ(Same(pane.Orbit(), TurntableOrbit(kOverviewAngles)), modern);
        EXPECT_EQ(pane.LooksAtPoint(), modern);
        EXPECT_EQ(editor->Session().view.zoomPercent, modern ? 400 : 100);
        // Framed, the box's centre is in the middle of every flat pane.
        const Point centre = BoxOf(editor->Doc().model, false).Centre();
        for (int i = 0; i < kPaneCount; ++i) {
            ModelView& flat = *editor->ModelPane(i);
            if (flat.IsPerspective()) continue;
            // Unframed, the centre (300, -400, 250) is far off: at zoom 100 the Top pane puts it
            // at 250 + 300 = 550 across and 160 + 400 = 560 down, well outside the one pixel
            // allowed about (250, 160).
            const PixelPoint at = flat.ModelToPixel(centre);
            EXPECT_EQ(std::abs(at.x - 250) <= 1 && std::abs(at.y - 160) <= 1, modern) << i;
        }
        pane.ResetOrbit();
    }
}

TEST_F(ProfileEditorTest, TheTurntableKeepsTheHorizonLevelAboutTheFramedCentre) {
    Use(PreferenceProfile::Modern);
    // This has to follow Use(), which replaces all the preferences, and needs an ApplyPreferences
    // of its own to take effect.
    editor->Session().preferences.orbitDegreesPerPixel = 0.5;
    ApplyPreferences(*editor);
    editor->Execute(Id::FrameAll);
    PerspectivePane& pane = *editor->PerspectivePane();
    const double distance = pane.CameraDistance();
    // The three drags add up to 80 + 30 - 60 = 50 across and 0 + 60 - 30 = 30 down. The pitch goes
    // through 0, 30 and 15 degrees on the way, so the limit does not cut into the sum.
    RightDrag(pane, {100, 100}, {180, 100});
    RightDrag(pane, {100, 100}, {130, 160});
    RightDrag(pane, {100, 100}, {40, 70});
    // 50 pixels across and 30 down, at half a degree per pixel.
    const TurntableAngles a = TurntableOf(pane.Orbit());
    EXPECT_NEAR(a.yaw, 25, 1e-9);
    EXPECT_NEAR(a.pitch, 15, 1e-9);
    // Rebuilding the orbit from its yaw and pitch alone gives the same matrix only if the drags
    // have added no roll.
    EXPECT_TRUE(Same(pane.Orbit(), TurntableOrbit(a)));
    // The camera still looks at the box's centre from as far.
    EXPECT_NEAR(pane.CameraDistance(), distance, distance * 1e-6);
    PixelPoint centre;
    ASSERT_TRUE(pane.ModelToPixel(BoxOf(editor->Doc().model, false).Centre(), centre));
    EXPECT_NEAR(centre.x, pane.ClientWidth() / 2, 1);
    EXPECT_NEAR(centre.y, pane.ClientHeight() / 2, 1);
    // A long drag down stops short of looking straight down.
    RightDrag(pane, {100, 0}, {100, 900});
    // 900 pixels at half a degree each ask for 450 degrees, so the pitch must end at the limit.
    EXPECT_NEAR(TurntableOf(pane.Orbit()).pitch, kMaxTurntablePitch, 1e-9);
}

TEST_F(ProfileEditorTest, ModernKeepsTheUndoHistoryOverASaveClassicStartsItAfresh) {
    for (PreferenceProfile p : {PreferenceProfile::Classic, PreferenceProfile::Modern}) {
        SCOPED_TRACE(ProfileName(p));
        Use(p);
        editor->Files().New();
        Cube();
        Cube();
        ASSERT_EQ(editor->Files().SaveTo(File("two.qrn")), 1);
        EXPECT_FALSE(editor->Doc().IsModified());
        const bool modern = p == PreferenceProfile::Modern;
        // Saving in Classic drops both steps and leaves nothing to undo, which is why the rest of
        // the pass is for Modern.
        EXPECT_EQ(editor->Doc().UndoPosition(), modern ? 2 : 0);
        EXPECT_EQ(editor->IsEnabled(Id::Undo), modern);
        if (!modern) continue;
        editor->Execute(Id::Undo);
        EXPECT_EQ(editor->Doc().model.verts.count, 8);
        EXPECT_TRUE(editor->Doc().IsModified());
        // Back at the saved step, the document no longer differs from its file.
        EXPECT_TRUE(editor->Doc().DiffersFromSaved());
        editor->Execute(Id::Redo);
        EXPECT_FALSE(editor->Doc().DiffersFromSaved());
    }
}

TEST_F(ProfileEditorTest, ModernModeKeysOnlyTurnTheirModeOnAndEscapeLeavesIt) {
    ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
    // A Classic mode command works on the active pane, so Top has to be active for its mode to
    // change.
    editor->SetActivePane(PaneIndexOf(ViewKind::Top));
    // The keys and toolbar buttons run these commands.
    struct Case {
        uint16_t command;
        const char* name;
        EditMode mode;
    } cases[] = {{Id::DragVerts, "Drag Verts", EditMode::DragVerts},
                 {Id::ScaleVerts, "Scale Verts", EditMode::ScaleVerts},
                 {Id::RotateSelection, "Rotate Selection", EditMode::RotateSelection},
                 {Id::ScaleX, "Scale X", EditMode::ScaleX}};
    for (PreferenceProfile p : {PreferenceProfile::Classic, PreferenceProfile::Modern}) {
        Use(p);
        const bool modern = p == PreferenceProfile::Modern;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ProfileName(p)) + " " + c.name);
            ASSERT_EQ(editor->Execute(c.command), Editor::Outcome::Done);
            EXPECT_EQ(top.GetEditMode(), c.mode);
            // The same command again tells the profiles apart: Classic takes it as a switch back
            // to Select, Modern leaves the mode on.
            editor->Execute(c.command);
            EXPECT_EQ(top.GetEditMode(), modern ? c.mode : EditMode::Select);
            editor->Key(KeyChord{"Escape"});
            EXPECT_EQ(top.GetEditMode(), EditMode::Select);
        }
    }
    // Nudges in Drag Verts become one step when Escape leaves the mode.
    const int before = editor->Doc().UndoPosition();
    editor->Key(KeyChord{"F2"});
    editor->Key(KeyChord{"Right"});
    editor->Key(KeyChord{"Right"});
    editor->Key(KeyChord{"F2"});
    EXPECT_EQ(top.GetEditMode(), EditMode::DragVerts);
    EXPECT_EQ(editor->Doc().UndoPosition(), before);
    editor->Key(KeyChord{"Escape"});
    EXPECT_EQ(top.GetEditMode(), EditMode::Select);
    EXPECT_EQ(editor->Doc().UndoPosition(), before + 1);
    EXPECT_EQ(editor->Doc().UndoLabel(), "Nudge");
    // A drag still ends the mode it was made in.
    editor->Key(KeyChord{"F2"});
    top.OnLButtonDown(250, 160, MouseFlag::Left);
    top.OnMouseMove(270, 160, MouseFlag::Left);
    top.OnLButtonUp(270, 160, 0);
    // The release ends the mode without Escape, and the drag is recorded under the mode's name,
    // not as a nudge.
    EXPECT_EQ(top.GetEditMode(), EditMode::Select);
    EXPECT_EQ(editor->Doc().UndoLabel(), "Drag Verts");
}

TEST_F(ProfileEditorTest, AModernModeServesTheNextDragInWhicheverPaneItStartsAndEndsThere) {
    ModelView& top = *editor->ModelPane(PaneIndexOf(ViewKind::Top));
    ModelView& back = *editor->ModelPane(PaneIndexOf(ViewKind::Back));
    editor->SetActivePane(PaneIndexOf(ViewKind::Top));
    for (PreferenceProfile p : {PreferenceProfile::Classic, PreferenceProfile::Modern}) {
        SCOPED_TRACE(ProfileName(p));
        Use(p);
        const bool modern = p == PreferenceProfile::Modern;
        const Point before = editor->Doc().model.verts.location[0];
        editor->Execute(Id::DragVerts);
        // Top is the active pane, yet a Modern mode reaches Back as well; a Classic one does not.
        EXPECT_EQ(back.GetEditMode(), modern ? EditMode::DragVerts : EditMode::Select);
        // The drag goes to the pane under the pointer, as the shell sends it.
        back.OnLButtonDown(250, 160, MouseFlag::Left);
        back.OnMouseMove(270, 160, MouseFlag::Left);
        back.OnLButtonUp(270, 160, 0);
        // The mouse messages went straight to the pane and past the editor, so the mode change is
        // passed on here, before the mode of the other pane is checked.
        editor->FollowModeChange();
        // Twenty pixels across the Back pane run along the model's x axis, so x shows whether the
        // vertices moved. In Classic, Back is in Select and they stay.
        EXPECT_EQ(editor->Doc().model.verts.location[0].x != before.x, modern);
        EXPECT_EQ(back.GetEditMode(), EditMode::Select);
        EXPECT_EQ(top.GetEditMode(), modern ? EditMode::Select : EditMode::DragVerts);
        editor->Key(KeyChord{"Escape"});
        // Escape does not end a Classic mode, so the command is given again to switch it off. Had
        // Escape ended it, this call would turn the mode back on and the check below would fail.
        if (!modern) editor->Execute(Id::DragVerts);
        EXPECT_EQ(top.GetEditMode(), EditMode::Select);
    }
}

TEST_F(ProfileEditorTest, ASessionHeldClassicGetsTheClassicItemsWhateverItsPreferences) {
    const ViewSettings& view = editor->Session().view;
    Use(PreferenceProfile::Modern);
    EXPECT_EQ(view.frameOnOpen + view.turntableOrbit + view.oneDragModes + view.clickReplaces + view.flatShading, 5);
    EXPECT_TRUE(editor->Doc().keepUndoOnSave);
    // The flag sits on the session, outside the preferences that Use() replaces, so it survives
    // the next call and takes hold when the values are applied.
    editor->Session().classicConventions = true;
    Use(PreferenceProfile::Modern);
    EXPECT_EQ(view.frameOnOpen, 0);
    EXPECT_EQ(view.turntableOrbit, 0);
    EXPECT_EQ(view.oneDragModes, 0);
    EXPECT_EQ(view.clickReplaces, 0);
    EXPECT_EQ(view.flatShading, 0);
    EXPECT_FALSE(editor->Doc().keepUndoOnSave);
    // The chosen profile stays recorded as Modern: the override works on what is applied, not on
    // what is stored.
    EXPECT_EQ(editor->Session().preferences.profile, static_cast<int>(PreferenceProfile::Modern));
}

}  // namespace
