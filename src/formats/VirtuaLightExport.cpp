#include "formats/Formats.h"
#include "platform/MessageBox.h"

// This format is not part of this build yet.
int ExportVirtuaLight(QuarnDoc&, const std::string&) {
    ShowMessage("This file format is not available yet", "ERROR");
    return 0;
}
