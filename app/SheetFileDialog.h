#pragma once
// The save dialog of the printable sheet: one PDF file, the suggested name filled in, in
// the folder the folder browser starts at. Modal to the whole program.
#include "core/Text.h"

namespace korvel {

// The chosen file's full path in GBK, ".pdf" added when the name has no suffix; the empty
// text when the user cancels. The toolkit asks before a file is replaced.
Text ChooseSheetFileToSave(const Text& suggestedName);

}  // namespace korvel
