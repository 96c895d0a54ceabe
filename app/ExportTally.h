#pragma once
// What a personal export did, row by row, and the one message that tells the user. Only
// the first keys of failed rows are kept, so a long roster that fails throughout costs no
// more memory than a short one.
#include <cstdint>
#include <vector>

#include "app/ExportRow.h"
#include "core/Services.h"
#include "core/Text.h"

namespace korvel {

// Why a row wrote no file, as the messages tell it beside the row's key, in brackets:
// "（无法写入）"; earlierRow: for kSameFileName, the row whose file has the name. GBK.
Text ReasonOf(RowFailure failure, int32_t earlierRow = 0);
// A row that wrote no file as the messages list it: its key (ShortenedKey) and its reason
// (ReasonOf). GBK.
Text ListedFailure(const Text& key, RowFailure failure, int32_t earlierRow = 0);
// Why a folder can no longer be written (a failure IsTheFoldersFailure names), as the
// messages tell it: "磁盘已满". GBK.
Text FolderReasonOf(WriteFailure failure);

class ExportTally {
public:
    void CountWritten() { ++written_; }
    // key: the row's GBK key, as the user would find it in the roster; failure: why it
    // wrote no file (not kNone); earlierRow: for kSameFileName, the row whose file has the
    // name.
    void CountFailed(const Text& key, RowFailure failure, int32_t earlierRow = 0);

    int32_t Written() const { return written_; }
    int32_t Failed() const { return failed_; }

    // The message of an export that went through every row. Every row written: "输出图片成功".
    // Some failed: "输出图片完成，但有" + count + "行未能保存：", then the first ten failed
    // rows one per line, each its key (ShortenedKey) and its reason in brackets, such as
    // "（无法写入）", and "……" on a last line when more failed; lines joined by CR LF.
    Text FinishedMessage() const;
    // The message of an export of total rows that the user stopped early: how many rows
    // were saved.
    Text StoppedMessage(int32_t total) const;
    // The message of an export of total rows that stopped because its folder could no
    // longer be written (failure: one of the folder's own): "输出已停止：" + why + "，已保存"
    // + saved + "行，共" + total + "行".
    Text FolderLostMessage(WriteFailure failure, int32_t total) const;
    // The one message of an export whose chosen folder could not be opened (failure: why,
    // as OpenFolder says). A name GBK cannot hold and a link have messages of their own;
    // any other is told as FolderLostMessage tells it, nothing saved.
    Text FolderRefusedMessage(WriteFailure failure, int32_t total) const;

private:
    int32_t written_ = 0;
    int32_t failed_ = 0;
    std::vector<Text> listedRows_;   // shown key and reason
};

}  // namespace korvel
