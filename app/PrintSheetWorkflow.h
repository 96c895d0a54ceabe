#pragma once
// The printable sheet behind the menu's "生成打印页…": the roster's personal codes laid out
// on A4 labels in one PDF file the user names.
#include "app/ProgressPacer.h"
#include "app/WindowOperations.h"
#include "sheet/LabelSize.h"

namespace korvel {

// The name the save dialog offers. GBK.
Text SuggestedSheetName();

// One workflow at a time (WorkflowGuard.h), greying the buttons and the menu out. The roster
// is checked as the export checks it (unequal columns: the mismatch message, nothing
// written), then the save dialog asks for the file (cancelled: nothing more happens). The
// sheet is written whole or not at all, with the export's progress indicator after
// pacing.showAfter and its 停止; a written sheet is opened in the system's viewer, and the
// rows left out are listed afterwards with their reasons, as the export lists its failed
// rows. Once the window is closed, the workflow returns without touching it again.
void PrintRosterSheet(WindowOperations& window, sheet::LabelSize size, const ProgressPacing& pacing);

}  // namespace korvel
