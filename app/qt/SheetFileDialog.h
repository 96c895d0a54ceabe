#pragma once
// The save dialog of the printable sheet: one PDF file, the suggested name filled in, in
// the folder the folder browser starts at. Modal to the whole program.
#include <QString>

#include "core/Text.h"

namespace korvel {

// The chosen file's full path as the toolkit gives it, ".pdf" added when the name has no
// suffix; empty when the user cancels. The toolkit asks before a file is replaced.
QString ChooseSheetFileToSave(const Text& suggestedName);

}  // namespace korvel
