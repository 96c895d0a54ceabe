#pragma once
// What a whole-file write did, for a caller that tells the user or stops.
namespace korvel {

// Why a file could not be written.
enum class WriteFailure {
    kNone,
    kNameNotAllowed,     // an empty path, or a file name a Windows file system cannot hold
    kNameTooLong,        // the file name is longer than the folder's file system takes
    kNotARegularFile,    // a link, a folder, a special file or a file with a second name
                         // (hard link) stands under the name; left alone
    kFileUnwritable,     // this file alone: in use elsewhere, no access to it, a failed write
    kFolderMissing,      // the folder is gone: no other file will fare better
    kFolderUnwritable,   // the folder may not be written: no other file will fare better
    kDiskFull,           // no room left: no other file will fare better
};

// Why a write failed; a failed write leaves under the name what was there before.
struct WriteReport {
    WriteFailure failure = WriteFailure::kNone;
};

// True for the failures that every other file of the same folder would meet too.
constexpr bool IsTheFoldersFailure(WriteFailure failure) {
    return failure == WriteFailure::kFolderMissing || failure == WriteFailure::kFolderUnwritable ||
           failure == WriteFailure::kDiskFull;
}

}  // namespace korvel
