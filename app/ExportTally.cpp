/*
 * Turns row and folder failures into GBK messages. ReasonOf gives the bracketed reason and
 * ListedFailure prefixes the shortened key. ExportTally counts written and failed rows but keeps
 * at most kListedRows listed failures for FinishedMessage; the stop and folder messages use only
 * the written count and the given total.
 */
#include "app/ExportTally.h"

#include "app/ListedRows.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "qr/MakeQrImage.h"

namespace korvel {

Text ReasonOf(RowFailure failure, int32_t earlierRow) {
    switch (failure) {
        case RowFailure::kNameTooLong: return "（文件名过长）"_gbk;
        case RowFailure::kSameFileName: return ConcatText("（与第"_gbk, IntToText(earlierRow), "行文件名相同）"_gbk);
        case RowFailure::kPictureNotMade: return "（无法生成图片）"_gbk;
        case RowFailure::kNameNotAllowed: return "（文件名含有不允许的字符）"_gbk;
        case RowFailure::kUnusableCharacters: return "（含有无法使用的字符）"_gbk;
        // The byte count is printed from kQrTextLimit, so the message follows the encoder's limit.
        case RowFailure::kContentTooLong: return ConcatText("（内容超过"_gbk, IntToText(kQrTextLimit), "字节）"_gbk);
        case RowFailure::kNotARegularFile: return "（文件已存在且不是普通文件）"_gbk;
        // kNone, kUnwritable and any value outside the enum fall through to "（无法写入）".
        case RowFailure::kNone:
        case RowFailure::kUnwritable: break;
    }
    return "（无法写入）"_gbk;
}

Text ListedFailure(const Text& key, RowFailure failure, int32_t earlierRow) {
    return ConcatText(ShortenedKey(key), ReasonOf(failure, earlierRow));
}

Text FolderReasonOf(WriteFailure failure) {
    switch (failure) {
        case WriteFailure::kFolderMissing: return "文件夹已不存在"_gbk;
        case WriteFailure::kDiskFull: return "磁盘已满"_gbk;
        // Any failure other than a missing folder or a full disk is told as 文件夹无法写入.
        default: return "文件夹无法写入"_gbk;
    }
}

void ExportTally::CountFailed(const Text& key, RowFailure failure, int32_t earlierRow) {
    ++failed_;
    // failed_ counts every failure, but the list stops at kListedRows; ListedRowsMessage gets
    // failed_ so it can add "……" when more failed.
    if (static_cast<int32_t>(listedRows_.size()) < kListedRows) {
        listedRows_.push_back(ListedFailure(key, failure, earlierRow));
    }
}

Text ExportTally::FinishedMessage() const {
    // Only failed_ is checked, so a run with no rows written and none failed also reports success.
    if (failed_ == 0) return "输出图片成功"_gbk;
    return ListedRowsMessage(ConcatText("输出图片完成，但有"_gbk, IntToText(failed_), "行未能保存："_gbk), listedRows_, failed_);
}

Text ExportTally::StoppedMessage(int32_t total) const {
    return ConcatText("输出已停止：已保存"_gbk, IntToText(written_), "行，共"_gbk, IntToText(total), "行"_gbk);
}

Text ExportTally::FolderLostMessage(WriteFailure failure, int32_t total) const {
    return ConcatText("输出已停止："_gbk, FolderReasonOf(failure), "，已保存"_gbk, IntToText(written_), "行，共"_gbk,
                      IntToText(total), "行"_gbk);
}

Text ExportTally::FolderRefusedMessage(WriteFailure failure, int32_t total) const {
    switch (failure) {
        case WriteFailure::kNameNotAllowed: return "所选文件夹的名称含有无法使用的字符"_gbk;
        case WriteFailure::kNotARegularFile: return "所选文件夹是链接，请选择文件夹本身"_gbk;
        // Other failures reuse FolderLostMessage; with written_ still zero it reads as nothing
        // saved of total.
        default: return FolderLostMessage(failure, total);
    }
}

}  // namespace korvel
