/*
 * Passes file requests to the registered file system, turning an empty path away before it gets
 * there, and works out the program's folder once from the program file's path. Window messages are
 * processed through one stored hook: setting it replaces the earlier one, and processing does
 * nothing while none is set.
 */
#include "core/Services.h"

#include "core/FileName.h"
#include "core/os/FileSystem.h"

namespace korvel {
namespace {

std::function<void()>& PendingMessagesHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

Text ProgramDirectory() {
    static const Text directory = [] {
        const Text file = TheFileSystem().ProgramFile();
        const std::size_t nameStart = FileNameStart(file.view(), TheFileSystem().Separator());
        // A program file path with no separator gives the empty text. For "/app", whose name
        // starts at 1, the folder is "/".
        if (nameStart == 0) return Text();
        // The root folder keeps its separator; any other loses it.
        return Text(file.view().substr(0, nameStart == 1 ? 1 : nameStart - 1));
    }();
    return directory;
}

Text PathSeparator() { return Text(std::string(1, TheFileSystem().Separator())); }

bool RemoveFile(const Text& path) { return !path.empty() && TheFileSystem().RemoveFile(path); }

bool FileExists(const Text& path) { return !path.empty() && TheFileSystem().Exists(path); }

bool RenameReplacing(const Text& from, const Text& to) {
    return !from.empty() && !to.empty() && TheFileSystem().RenameReplacing(from, to);
}

WholeFile ReadWholeFile(const Text& path, uint64_t sizeLimit) {
    if (path.empty()) return WholeFile();
    return TheFileSystem().ReadWholeFile(path, sizeLimit);
}

void ProcessPendingMessages() {
    if (PendingMessagesHook()) PendingMessagesHook()();
}

void SetPendingMessagesHook(std::function<void()> hook) { PendingMessagesHook() = std::move(hook); }

}  // namespace korvel
