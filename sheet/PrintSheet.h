#pragma once
// The printable sheet of a roster's personal codes: one PDF file of A4 pages, a grid of
// labels, each with the row's code (the exported picture's content, "djxh" + ID), its
// serial and name, and its ID. The one call both windows make; it needs no toolkit.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "core/Text.h"
#include "core/os/WriteReport.h"
#include "sheet/LabelSize.h"

namespace korvel::sheet {

// One roster row, its values GBK as the roster holds them.
struct SheetRow {
    Text serial;
    Text name;
    Text id;
    // Some value held a character GBK cannot hold (the roster knows which, and shows it as
    // "□"); its GBK value has "?" there, so the row gets no label.
    bool holdsUnusableCharacters = false;
};

// Why a row got no label: the same rows the personal export refuses before it makes a code.
enum class LeftOutReason {
    kUnusableCharacters,
    kContentTooLong,  // "djxh" + ID is more than the encoder takes
};

struct LeftOutRow {
    int32_t row;  // 1-based, as in the roster
    LeftOutReason reason;
};

enum class SheetOutcome {
    kWritten,         // the file stands whole under the path
    kStopped,         // the caller asked to stop; nothing was written
    kNothingToPrint,  // no row gets a label; nothing was written
    kUnwritable,      // the file could not be written; the path holds what it held, nothing is beside it
};

struct SheetResult {
    SheetOutcome outcome = SheetOutcome::kNothingToPrint;
    WriteFailure failure = WriteFailure::kNone;  // why, for kUnwritable
    std::vector<LeftOutRow> leftOut;             // in row order
    int32_t labels = 0;                          // rows drawn
    int32_t pages = 0;
};

struct SheetProgress {
    // Called after each page with the labels drawn so far and their total; may be empty.
    std::function<void(int32_t done, int32_t total)> report;
    // Asked after each page; true ends the sheet without writing. May be empty.
    std::function<bool()> stopRequested;
};

// Lays out and writes the sheet of rows to path (GBK). The file is written under a name
// beside it (path + ".part") and then renamed in one step, so path holds either what it
// held before or the whole new sheet. The code page 936 converter and the file system
// must be registered.
SheetResult WritePrintSheet(std::span<const SheetRow> rows, LabelSize size, const Text& path,
                            const SheetProgress& progress = {});

}  // namespace korvel::sheet
