#pragma once
// Small run-time services: the program's folder, files, and letting the window breathe.
// Paths are GBK Text; the registered file system (core/os/FileSystem.h) takes them to the
// operating system.
#include <cstdint>
#include <functional>

#include "core/Bytes.h"
#include "core/Text.h"
#include "core/os/WholeFile.h"
#include "core/os/WriteReport.h"

namespace korvel {

// The folder that holds the running program file, without a trailing separator (the
// root keeps its own). Computed once, at the first call.
Text ProgramDirectory();

// The platform's path separator ("/" here), for joining a folder and a file name.
Text PathSeparator();

// Deletes the file; true when it was deleted.
bool RemoveFile(const Text& path);

// True when anything at all stands under path (FileSystem::Exists); false for "".
bool FileExists(const Text& path);

// Renames the file at from to to, replacing what stood there in one step (FileSystem.h);
// true when it did. False for an empty path.
bool RenameReplacing(const Text& from, const Text& to);

// The regular file at path, whole, when it holds at most sizeLimit bytes; memory that
// cannot be had for it ends the program with the fatal report. Other readers may have the
// file open.
WholeFile ReadWholeFile(const Text& path, uint64_t sizeLimit);

// Creates the file or replaces it with one holding data, whole: the data is written under a
// temporary name in the same folder and renamed over the path, so the path holds the
// earlier file or the new one, never a part (OpenedFolder::PutWholeFile). A file in use
// elsewhere fails and keeps its contents. Only a regular file with no second name is
// replaced: an existing link (even one leading into the folder), special file or hard
// link under the name is neither followed nor opened for writing, and a file whose other
// end nobody holds (a FIFO) never makes the call wait. False for an empty path, a file
// name (last component) that is no portable file name (IsPortableFileName), a folder that
// cannot be opened (a link under its last component is not followed), a file that cannot
// be replaced, or a failed write. report, when not null, says why. Never throws.
bool WriteBytesToFile(const Text& path, const Bytes& data, WriteReport* report = nullptr);

// Dispatches the window messages already waiting, through the hook the window sets;
// does nothing without one.
void ProcessPendingMessages();
void SetPendingMessagesHook(std::function<void()> hook);

}  // namespace korvel
