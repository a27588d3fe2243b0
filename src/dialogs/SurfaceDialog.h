#pragma once
#include <cstdint>
#include <vector>

#include "platform/Dialog.h"

class QuarnDoc;
class Selection;

// "Modify Surface": lists the document's surfaces, shows and edits the name,
// id, colour and the Hidden and Locked props of the chosen ones, creates,
// clones, discards and deletes surfaces and puts the selected polys into
// one.  Every change is made at once on the document's records.  Closing by
// either way makes the chosen surfaces that are neither hidden nor locked
// the selection.
class SurfaceDialog : public Dialog {
public:
    static constexpr int kResource = 135;
    static constexpr int kList = 1009;
    static constexpr int kName = 1010;
    static constexpr int kId = 1020;
    static constexpr int kPolys = 1011;
    static constexpr int kColor = 1012;
    static constexpr int kHidden = 1013;
    static constexpr int kLocked = 1014;
    static constexpr int kCreate = 1015;
    static constexpr int kAddSelection = 1019;
    static constexpr int kClone = 1017;
    static constexpr int kDiscard = 1016;
    static constexpr int kDelete = 1018;
    // The list box hands over at most this many chosen lines.
    static constexpr int kMaxChosen = 32;

    SurfaceDialog(QuarnDoc& doc, Selection& selection);

    // The chosen list indices as last read from the list, ascending.
    const std::vector<int>& ChosenIndices() const { return chosen_; }

protected:
    void OnInit() override;
    void OnClick(int id) override;
    void OnSelChange(int id) override;
    void OnEditKillFocus(int id) override;
    bool OnOk() override;
    void OnCancel() override;

private:
    void ShowChoice();
    void Create();
    void AddSelection();
    void Clone();
    void RemoveChosen(bool deleteContents);
    void ToggleProp(int id, uint32_t bit);
    void NameLeft();
    void IdLeft();
    void ColorLeft();
    // The chosen surfaces that are neither hidden nor locked become the
    // selection; every other surface leaves it.
    void SelectChosen();
    bool HasRecord(int index) const;

    QuarnDoc& doc_;
    Selection& selection_;
    std::vector<int> chosen_;
};
