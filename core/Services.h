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

// Renames the file at from to to, replacing what stood there in one step (FileSystem.h);
// true when it did. False for an empty path.
bool RenameReplacing(const Text& from, const Text& to);

// The regular file at path, whole, when it holds at most sizeLimit bytes; memory that
// cannot be had for it ends the program with the fatal report. Other readers may have the
// file open.
WholeFile ReadWholeFile(const Text& path, uint64_t sizeLimit);

// Creates the file or replaces what it holds with data, holding an exclusive lock while it
// is open, so a file in use elsewhere fails and keeps its contents. Only a regular file is
// written: an existing link (even one leading into the folder) or special file under the
// name is neither followed nor opened for writing, and a file whose other end nobody holds
// (a FIFO) never makes the call wait. False for an empty path, a file name (last
// component) that is no portable file name (IsPortableFileName), a file that cannot be
// opened or locked, or a failed write; after a failed write the file keeps what was
// written. report, when not null, says what happened. Never throws.
bool WriteBytesToFile(const Text& path, const Bytes& data, WriteReport* report = nullptr);

// Dispatches the window messages already waiting, through the hook the window sets;
// does nothing without one.
void ProcessPendingMessages();
void SetPendingMessagesHook(std::function<void()> hook);

}  // namespace korvel
