#pragma once
// What a whole-file write did, for a caller that tells the user or stops.
namespace korvel {

// Why a file could not be written.
enum class WriteFailure {
    kNone,
    kNameNotAllowed,     // an empty path, or a file name a Windows file system cannot hold
    kNotARegularFile,    // a link, a folder or a special file stands under the name; left alone
    kFileUnwritable,     // this file alone: in use elsewhere, no access to it, a failed write
    kFolderMissing,      // the folder is gone: no other file will fare better
    kFolderUnwritable,   // the folder may not be written: no other file will fare better
    kDiskFull,           // no room left: no other file will fare better
};

// True for a failure of the folder itself, after which no other file in it fares better.
inline bool IsTheFoldersFailure(WriteFailure failure) {
    return failure == WriteFailure::kFolderMissing || failure == WriteFailure::kFolderUnwritable ||
           failure == WriteFailure::kDiskFull;
}

// Whether the file was taken for writing (false means the call left it as it was), and
// why the write failed.
struct WriteReport {
    bool writingBegan = false;
    WriteFailure failure = WriteFailure::kNone;
};

}  // namespace korvel
