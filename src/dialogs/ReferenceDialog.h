#pragma once
#include <string>

#include "platform/Dialog.h"

// What the Reference Image dialog shows and returns for one flat pane.
struct ReferenceValues {
    std::string picture;  // the picture's path as typed ("" keeps the present picture)
    double centreH = 0, centreV = 0;
    double unitsPerPixel = 1;
    int opacity = 50;
    bool remove = false;
    std::string folder;   // where Browse starts: the document's folder, "" for the last one used
};

// "Reference Image": Picture (PNG, JPEG, BMP, TGA or PCX, typed or found with
// Browse), Centre across and up (model units), Scale (model units per
// picture pixel), Opacity (percent) and Remove.  Numbers are checked on OK
// as in the other dialogs.
class ReferenceDialog : public Dialog {
public:
    static constexpr int kResource = 402;
    static constexpr int kPicture = 4201;
    static constexpr int kCentreH = 4202, kCentreV = 4203;
    static constexpr int kScale = 4204;
    static constexpr int kOpacity = 4205;
    static constexpr int kRemove = 4206;
    static constexpr int kBrowse = 4207;

    explicit ReferenceDialog(const ReferenceValues& start);

    ReferenceValues values;

protected:
    void OnInit() override;
    void OnClick(int id) override;
    bool OnOk() override;
};
