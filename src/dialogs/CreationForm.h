#pragma once
#include "platform/Dialog.h"

// Control ids shared by the creation dialogs.
namespace CreationId {
constexpr int LocationX = 1033, LocationY = 1034, LocationZ = 1035;
constexpr int SizeX = 1036, SizeY = 1037, SizeZ = 1038;
}  // namespace CreationId

// The common form of the creation dialogs: a "Location" group of three
// float edits that opens at 0, 0, 0 every time, and optionally a "Size"
// group of three float edits within 0 .. 1024.
class CreationForm : public Dialog {
public:
    // Read back on OK.
    double location[3] = {0.0, 0.0, 0.0};
    double size[3] = {64.0, 64.0, 64.0};

protected:
    static constexpr double kMaxSize = 1024.0;

    CreationForm(int resourceId, const char* title, DialogRect frame, bool withSize);

    // Location 0, 0, 0 and the size given.
    void ShowFields(const double shownSize[3]);
    // Reads the edits OK has checked.
    void ReadFields();
    // The row below the groups where a dialog puts its own fields.
    static constexpr int kExtraRow = 76;
    // The OK and Cancel buttons at the given row.
    void AddButtons(int y);

private:
    bool withSize_;
};
