#include "app/PrintSheetWorkflow.h"

#include <vector>

#include "app/ExportTally.h"
#include "app/ListedRows.h"
#include "app/Roster.h"
#include "app/UnusableCharacters.h"
#include "app/WorkflowGuard.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "core/TextOperations.h"
#include "sheet/PrintSheet.h"

namespace korvel {
namespace {

std::vector<sheet::SheetRow> SheetRowsOf(const Roster& roster) {
    const int32_t total = ElementCount(roster.ids);
    std::vector<sheet::SheetRow> rows;
    rows.reserve(static_cast<std::size_t>(total));
    for (int32_t i = 1; i <= total; ++i) {
        rows.push_back({.serial = roster.serials[i],
                        .name = roster.names[i],
                        .id = roster.ids[i],
                        .holdsUnusableCharacters = RowHasUnusableCharacters(roster, i)});
    }
    return rows;
}

// The sheet leaves out the rows the export refuses before making a code, for the same
// reasons, so they are told in the export's words.
RowFailure RowFailureOf(sheet::LeftOutReason reason) {
    switch (reason) {
        case sheet::LeftOutReason::kUnusableCharacters: return RowFailure::kUnusableCharacters;
        case sheet::LeftOutReason::kContentTooLong: return RowFailure::kContentTooLong;
    }
    return RowFailure::kUnwritable;
}

// heading + count + tail, then the first rows left out, each its key and its reason.
Text LeftOutMessage(const Roster& roster, const std::vector<sheet::LeftOutRow>& leftOut, const Text& heading,
                    const Text& tail) {
    const auto count = static_cast<int32_t>(leftOut.size());
    std::vector<Text> listed;
    for (int32_t k = 0; k < count && k < kListedRows; ++k) {
        listed.push_back(ListedFailure(ShownRowKey(roster, leftOut[k].row), RowFailureOf(leftOut[k].reason)));
    }
    return ListedRowsMessage(ConcatText(heading, IntToText(count), tail), listed, count);
}

// The folder's failures are told as the export tells them; any other (a folder under the
// chosen name, a file in use) as the export's row that could not be written.
Text UnwritableMessage(WriteFailure failure) {
    if (IsTheFoldersFailure(failure)) return ConcatText("打印页未能保存："_gbk, FolderReasonOf(failure));
    return ConcatText("打印页未能保存"_gbk, ReasonOf(RowFailure::kUnwritable));
}

// Tells how the sheet ended; a written one is opened first, so the list of rows left out
// comes up beside it.
void TellResult(WindowOperations& window, const Roster& roster, const sheet::SheetResult& result, const Text& path) {
    switch (result.outcome) {
        case sheet::SheetOutcome::kWritten:
            if (!window.OpenInViewer(path)) window.ShowMessage(ConcatText("打印页已保存："_gbk, path));
            if (!result.leftOut.empty()) {
                window.ShowMessage(LeftOutMessage(roster, result.leftOut, "打印页已生成，但有"_gbk, "行未能打印："_gbk));
            }
            return;
        case sheet::SheetOutcome::kStopped: return window.ShowMessage("已停止，未生成打印页"_gbk);
        case sheet::SheetOutcome::kNothingToPrint:
            if (result.leftOut.empty()) return window.ShowMessage("名单为空，未生成打印页"_gbk);
            return window.ShowMessage(LeftOutMessage(roster, result.leftOut, "未生成打印页：全部"_gbk, "行都无法打印："_gbk));
        case sheet::SheetOutcome::kUnwritable: return window.ShowMessage(UnwritableMessage(result.failure));
    }
}

void PrintIntoFile(WindowOperations& window, const Roster& roster, sheet::LabelSize size, const Text& path,
                   const ProgressPacing& pacing) {
    const std::vector<sheet::SheetRow> rows = SheetRowsOf(roster);
    ProgressPacer pacer(pacing);
    const sheet::SheetProgress progress{
        .report = [&](int32_t done, int32_t total) {
            if (pacer.Due()) window.ShowProgress(done, total);
            // Lets the window paint and answer between pages; any handler may run in here.
            ProcessPendingMessages();
        },
        .stopRequested = [&] { return window.IsClosed() || window.StopRequested(); },
    };
    const sheet::SheetResult result = sheet::WritePrintSheet(rows, size, path, progress);
    if (window.IsClosed()) return;
    window.HideProgress();
    TellResult(window, roster, result, path);
}

}  // namespace

Text SuggestedSheetName() { return "二维码打印页.pdf"_gbk; }

void PrintRosterSheet(WindowOperations& window, sheet::LabelSize size, const ProgressPacing& pacing) {
    const WorkflowUnderWay printing(window);
    if (!printing.Began()) return;
    const Roster roster = ReadRoster(window);
    if (!RosterCountsEqual(roster)) {
        window.ShowMessage(RosterMismatchMessage());
        return;
    }
    const PathChoice file = window.ChooseSheetFile(SuggestedSheetName());
    if (window.IsClosed()) return;
    // The nearest GBK path ("?" for what it cannot hold) may name another file or folder.
    if (file.nameUnusable) return window.ShowMessage("所选文件的名称含有无法使用的字符"_gbk);
    if (file.path.empty()) return;
    PrintIntoFile(window, roster, size, file.path, pacing);
}

}  // namespace korvel
