#pragma once
// Small run-time services: the program's folder, files, and letting the window breathe.
// Paths are GBK Text; they reach the file system as UTF-8 at the last moment.
#include <functional>

#include "core/Bytes.h"
#include "core/Text.h"

namespace korvel {

// The folder that holds the running program file, without a trailing separator.
// Computed once, at the first call.
Text ProgramDirectory();

// The platform's path separator ("/" here), for joining a folder and a file name.
Text PathSeparator();

// Deletes the file; true when it was deleted.
bool RemoveFile(const Text& path);

// Why a file could not be written, for a caller that tells the user or stops.
enum class WriteFailure {
    kNone,
    kNameNotAllowed,     // an empty path, or a file name a Windows file system cannot hold
    kNotARegularFile,    // a link, a folder or a special file stands under the name; left alone
    kFileUnwritable,     // this file alone: in use elsewhere, no access to it, a failed write
    kFolderMissing,      // the folder is gone: no other file will fare better
    kFolderUnwritable,   // the folder may not be written: no other file will fare better
    kDiskFull,           // no room left: no other file will fare better
};

// What a write did: whether the file was taken for writing (false means the call left it
// as it was), and why it failed.
struct WriteReport {
    bool writingBegan = false;
    WriteFailure failure = WriteFailure::kNone;
};

// Creates the file or cuts it to length 0 and writes data, holding an exclusive lock
// while it is open, so a file in use elsewhere fails. Only a regular file is written: an
// existing link (even one leading into the folder) or special file under the name is
// neither followed nor opened for writing, and a file whose other end nobody holds (a
// FIFO) never makes the call wait. False for an empty path, a file name (last component)
// holding \ / : * ? " < > | or a control character, a file that cannot be opened or
// locked, or a failed write; after a failed write the file keeps what was written.
// report, when not null, says what happened. Never throws.
bool WriteBytesToFile(const Text& path, const Bytes& data, WriteReport* report = nullptr);

// Dispatches the window messages already waiting, through the hook the window sets;
// does nothing without one.
void ProcessPendingMessages();
void SetPendingMessagesHook(std::function<void()> hook);

}  // namespace korvel
