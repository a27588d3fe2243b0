#pragma once
#include "platform/Dialog.h"

class Model;

// "Model Properties": read-only counts of the model.  Nothing is written.
class ModelPropertiesDialog : public Dialog {
public:
    static constexpr int kResource = 130;
    static constexpr int kSurface = 1000;
    static constexpr int kVerts = 1001;
    static constexpr int kPolys = 1002;
    static constexpr int kColor = 1003;

    explicit ModelPropertiesDialog(const Model& model);

protected:
    void OnInit() override;

private:
    const Model& model_;
};
