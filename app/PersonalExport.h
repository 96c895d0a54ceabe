#pragma once
// The personal export behind 按钮2: one QR code picture per roster row, written into a
// folder the user chooses, each holding "djxh" + the row's ID and named after the row.
#include "app/ProgressPacer.h"
#include "app/WindowOperations.h"

namespace korvel {

// The whole click of 按钮2, one workflow at a time (WorkflowGuard.h): both buttons are
// disabled from the first step to the last on every path.
// The folder is chosen first (cancelled: nothing more happens; a path GBK cannot hold: one
// message), then the roster is read (unequal columns: the mismatch message), then the
// folder is opened once (a link or a folder that cannot be opened: one message). Row by
// row the code is made, set into 图片框1, read back and put, unchanged BMP bytes, whole
// under key + ".jpg" in that opened folder, replacing a file of an earlier export; the
// window takes its pending messages once per row. A row that cannot be written safely or
// at all, or whose file name an earlier row of this export wrote, is counted as failed and
// named in the final message. The user may stop the export after any row; written files stay. Once the
// window is closed, the export returns without touching it again.
void ExportPersonalQrs(WindowOperations& window, const ProgressPacing& pacing);

}  // namespace korvel
