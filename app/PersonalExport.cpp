#include "app/PersonalExport.h"

#include <optional>

#include "app/ExportTally.h"
#include "app/RowImagesAhead.h"
#include "app/Roster.h"
#include "app/WorkflowGuard.h"
#include "core/CodePage.h"
#include "core/Services.h"
#include "core/TextOperations.h"

namespace korvel {
namespace {

enum class Ending { kFinished, kStopped, kFolderLost, kClosed };

// What became of a row: written, failed on its own, or failed with its folder, which no
// later row could be written into either.
struct RowOutcome {
    RowFailure failure = RowFailure::kNone;
    WriteFailure folderFailure = WriteFailure::kNone;
};

// One export of a roster into a folder that has been chosen.
class PersonalExport {
public:
    PersonalExport(WindowOperations& window, Text folder, Roster roster)
        : window_(window), folder_(std::move(folder)), roster_(std::move(roster)) {}

    // Goes through the rows; every path but a closed window ends with the final message.
    Ending Run(const ProgressPacing& pacing);

private:
    Ending RunRows(const ProgressPacing& pacing);
    RowOutcome WriteRow(const ExportRow& row, Bytes image);
    void ShowFinalMessage(Ending ending);

    WindowOperations& window_;
    const Text folder_;      // GBK, without a trailing separator except for the root
    const Roster roster_;    // counts equal
    const int32_t total_ = ElementCount(roster_.ids);
    ExportTally tally_;
    WriteFailure folderFailure_ = WriteFailure::kNone;   // why a kFolderLost export stopped
    // Last: its helpers end, dropping the rows made ahead, before the roster goes.
    RowImagesAhead images_{roster_};
};

Ending PersonalExport::Run(const ProgressPacing& pacing) {
    const Ending ending = RunRows(pacing);
    if (ending == Ending::kClosed) return ending;
    window_.HideProgress();
    ShowFinalMessage(ending);
    return window_.IsClosed() ? Ending::kClosed : ending;
}

// The rows' codes are made a few rows ahead while the window's thread writes; a stopped or
// closed export drops the ones made ahead.
Ending PersonalExport::RunRows(const ProgressPacing& pacing) {
    ProgressPacer pacer(pacing);
    for (int32_t row = 1; row <= total_; ++row) {
        RowImagesAhead::MadeRow made = images_.Next();
        const RowOutcome outcome = WriteRow(made.row, std::move(made.image));
        if (outcome.folderFailure != WriteFailure::kNone) {
            folderFailure_ = outcome.folderFailure;
            return Ending::kFolderLost;
        }
        if (outcome.failure == RowFailure::kNone) {
            tally_.CountWritten();
        } else {
            tally_.CountFailed(made.row.key, outcome.failure);
        }
        if (pacer.Due()) window_.ShowProgress(row, total_);
        // Lets the window paint and answer between rows; any handler may run in here.
        ProcessPendingMessages();
        if (window_.IsClosed()) return Ending::kClosed;
        if (row < total_ && window_.StopRequested()) return Ending::kStopped;
    }
    return Ending::kFinished;
}

// Passes the row's code through 图片框1 and writes the bytes read back. A failure, with no
// file written, for a row that makes no code, a code the encoder did not draw, or a file
// that cannot be written whole. The row's image and bytes are released on return.
RowOutcome PersonalExport::WriteRow(const ExportRow& row, Bytes image) {
    if (!row.MakesImage()) return {.failure = row.refusal};
    if (image.empty()) return {.failure = RowFailure::kUnwritable};
    window_.SetPicture(Control::图片框1, image);
    image = Bytes();
    const Bytes picture = window_.ReadPicture(Control::图片框1);
    if (picture.empty()) return {.failure = RowFailure::kUnwritable};
    const Text path = ConcatText(folder_, PathSeparator(), *row.fileName);
    WriteReport report;
    if (WriteBytesToFile(path, picture, &report)) return {};
    // A part of a picture under the row's name would pass for its code (a full disk stops
    // a write half way): the failed row leaves no file. A file that could not be taken for
    // writing, such as one in use elsewhere, keeps its contents.
    if (report.writingBegan) RemoveFile(path);
    if (IsTheFoldersFailure(report.failure)) return {.folderFailure = report.failure};
    return {.failure = report.failure == WriteFailure::kNotARegularFile ? RowFailure::kNotARegularFile
                                                                       : RowFailure::kUnwritable};
}

void PersonalExport::ShowFinalMessage(Ending ending) {
    switch (ending) {
        case Ending::kStopped: return window_.ShowMessage(tally_.StoppedMessage(total_));
        case Ending::kFolderLost: return window_.ShowMessage(tally_.FolderLostMessage(folderFailure_, total_));
        default: return window_.ShowMessage(tally_.FinishedMessage());
    }
}

// The steps before the rows: the roster is read only once the folder is known.
void ExportIntoFolder(WindowOperations& window, const Text& folder, const ProgressPacing& pacing) {
    Roster roster = ReadRoster(window);
    if (!RosterCountsEqual(roster)) {
        window.ShowMessage(RosterMismatchMessage());
        return;
    }
    PersonalExport run(window, folder, std::move(roster));
    run.Run(pacing);
}

}  // namespace

void ExportPersonalQrs(WindowOperations& window, const ProgressPacing& pacing) {
    const WorkflowUnderWay exporting(window);
    if (!exporting.Began()) return;
    const Text folder = window.ChooseFolder("保存："_gbk);
    if (window.IsClosed()) return;
    if (!folder.empty()) ExportIntoFolder(window, folder, pacing);
}

}  // namespace korvel
