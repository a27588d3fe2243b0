#include "views/Preferences.h"

#include <gtest/gtest.h>

#include "dialogs/PreferencesDialog.h"
#include "platform/MessageBox.h"
#include "platform/Ui.h"
#include "views/CommandIds.h"
#include "views/Editor.h"

TEST(Preferences, TheUndoDepthAndLivePanesTakeEffectAndTheShellIsTold) {
    HeadlessMessages messages;
    HeadlessUi ui;
    MemoryProfile profile;
    Editor editor(profile);
    int told = 0;
    editor.GetShell().preferencesChanged = [&told] { ++told; };
    ui.QueueDriver([](Dialog& d) {
        d.Type(PreferencesDialog::kUndoDepth, "3");
        d.Click(PreferencesDialog::kLivePanes);
        d.PressOk();
    });
    ASSERT_EQ(editor.Execute(CommandId::Preferences), Editor::Outcome::Done);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(editor.Session().view.livePanes, 0);
    for (int i = 0; i < 6; ++i) {
        ui.QueueDriver([](Dialog& d) { d.PressOk(); });
        editor.Execute(CommandId::CreateCube);
    }
    EXPECT_EQ(editor.Doc().UndoPosition(), 3);
    // Cancelled: nothing changes and the shell hears nothing.
    ui.QueueDriver([](Dialog& d) {
        d.Type(PreferencesDialog::kUndoDepth, "50");
        d.PressCancel();
    });
    editor.Execute(CommandId::Preferences);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(editor.Session().preferences.undoDepth, 3);
}
