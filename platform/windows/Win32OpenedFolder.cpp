#include "platform/windows/Win32OpenedFolder.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/windows/ReparseTag.h"
#include "platform/windows/WidePath.h"
#include "platform/windows/Win32Handles.h"
#include "platform/windows/Win32WriteFailure.h"

namespace korvel::platform {
namespace {

// Another writer (ours or not) may hold a temporary name; a few fresh ones suffice.
constexpr int kTemporaryNameAttempts = 16;
// The longest file name most file systems take (NTFS, exFAT, FAT32 long names), in UTF-16
// units, when the volume does not say.
constexpr DWORD kUsualLongestName = 255;

// The file made by this program goes when its handle closes.
void RemoveAtClose(HANDLE file) {
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

bool Fail(WriteReport& report, WriteFailure failure) {
    report.failure = failure;
    return false;
}

// What stands under a name, looked at without opening its data or following it.
enum class Standing { kNothing, kReplaceable, kReadOnly, kRefused, kUnknown };

// A plain disk file with one name may be replaced. A folder, a device, a link to another
// place, or a file with a second name (hard link) is left alone. Another reparse point, a
// OneDrive placeholder among them, is a file of its own here and is replaced like any.
Standing StandingOf(HANDLE file) {
    if (::GetFileType(file) != FILE_TYPE_DISK) return Standing::kRefused;
    FILE_ATTRIBUTE_TAG_INFO tag{};
    FILE_STANDARD_INFO standard{};
    if (!::GetFileInformationByHandleEx(file, FileAttributeTagInfo, &tag, sizeof tag) ||
        !::GetFileInformationByHandleEx(file, FileStandardInfo, &standard, sizeof standard)) {
        return Standing::kUnknown;
    }
    if (tag.FileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return Standing::kRefused;
    if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && NamesAnotherPlace(tag.ReparseTag)) return Standing::kRefused;
    if (standard.NumberOfLinks > 1) return Standing::kRefused;
    if (tag.FileAttributes & FILE_ATTRIBUTE_READONLY) return Standing::kReadOnly;
    return Standing::kReplaceable;
}

// A name of the folder for a file under way: short (so a name near the file system's limit
// still has room) and one that no other writer of this process takes.
std::wstring TemporaryName() {
    static std::atomic<unsigned> counter{0};
    return L"~korvel-qr-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(counter++) + L".tmp";
}

class Win32OpenedFolder final : public OpenedFolder {
public:
    Win32OpenedFolder(UniqueHandle folder, std::wstring path, DWORD longestName)
        : folder_(std::move(folder)), path_(std::move(path)), longestName_(longestName) {}

    bool PutWholeFile(const Text& name, std::string_view bytes, WriteReport& report) const override;

private:
    std::wstring PathOf(const std::wstring& name) const;
    WriteFailure FailureLookingAtFolder(DWORD error, WriteStep step, const std::wstring& name) const;
    bool LookAtExisting(const std::wstring& name, bool& exists, WriteReport& report) const;
    UniqueHandle WriteTemporary(std::string_view bytes, WriteReport& report) const;
    bool RenameInto(HANDLE temporary, const std::wstring& name, bool exists) const;

    const UniqueHandle folder_;   // held without FILE_SHARE_DELETE: the folder stays where it is
    const std::wstring path_;     // the folder's path, without a trailing "\\" but for a root
    const DWORD longestName_;     // UTF-16 units in a file name, as the volume says
};

std::wstring Win32OpenedFolder::PathOf(const std::wstring& name) const {
    const bool endsInSeparator = !path_.empty() && path_.back() == L'\\';
    return ExtendedLengthPath(path_ + (endsInSeparator ? L"" : L"\\") + name);
}

// ERROR_PATH_NOT_FOUND says the folder is gone only when it is: the held folder is looked at.
WriteFailure Win32OpenedFolder::FailureLookingAtFolder(DWORD error, WriteStep step, const std::wstring& name) const {
    FolderLook look{.folderThere = true, .pathLength = path_.size() + 1 + name.size()};
    if (error == ERROR_PATH_NOT_FOUND) {
        FILE_STANDARD_INFO standard{};
        look.folderThere = ::GetFileInformationByHandleEx(folder_.get(), FileStandardInfo, &standard, sizeof standard) &&
                           !standard.DeletePending;
    }
    return WriteFailureOf(error, step, look);
}

// What stands under the name, opened for its attributes only: a placeholder's data is not
// brought back for a look, and a link is not followed.
bool Win32OpenedFolder::LookAtExisting(const std::wstring& name, bool& exists, WriteReport& report) const {
    constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    constexpr DWORD kFlags = FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS;
    const UniqueHandle file = OwnFileHandle(
        ::CreateFileW(PathOf(name).c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, kFlags, nullptr));
    exists = file != nullptr;
    if (!exists) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_NOT_FOUND || Fail(report, FailureLookingAtFolder(error, WriteStep::kExistingFile, name));
    }
    switch (StandingOf(file.get())) {
        case Standing::kReplaceable: return true;
        case Standing::kRefused: return Fail(report, WriteFailure::kNotARegularFile);
        default: return Fail(report, WriteFailure::kFileUnwritable);   // read-only, or unknown
    }
}

// The bytes in a new file of the folder under a temporary name, still open and shared
// with nobody; null on failure, with no such file left.
UniqueHandle Win32OpenedFolder::WriteTemporary(std::string_view bytes, WriteReport& report) const {
    UniqueHandle file;
    DWORD error = ERROR_SUCCESS;
    std::wstring name;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && !file; ++attempt) {
        name = TemporaryName();
        file = OwnFileHandle(::CreateFileW(PathOf(name).c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
                                           CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        error = file ? ERROR_SUCCESS : ::GetLastError();
        if (!file && error != ERROR_FILE_EXISTS) break;
    }
    if (!file) {
        Fail(report, FailureLookingAtFolder(error, WriteStep::kNewFile, name));
        return nullptr;
    }
    if (WriteAll(file.get(), bytes)) return file;
    error = ::GetLastError();
    RemoveAtClose(file.get());
    Fail(report, WriteFailureOf(error, WriteStep::kNewFile));
    return nullptr;
}

// Renames the open temporary file to name in the folder, through its own handle. The new
// name is given as a full path (a bare name would be taken relative to the current
// directory); the folder cannot be renamed while it is held, so the path names it.
bool Win32OpenedFolder::RenameInto(HANDLE temporary, const std::wstring& name, bool exists) const {
    const std::wstring path = PathOf(name);
    const std::size_t pathBytes = path.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + pathBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = exists ? TRUE : FALSE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(pathBytes);
    std::memcpy(rename->FileName, path.data(), pathBytes);
    return ::SetFileInformationByHandle(temporary, FileRenameInfo, rename, static_cast<DWORD>(buffer.size())) != 0;
}

bool Win32OpenedFolder::PutWholeFile(const Text& name, std::string_view bytes, WriteReport& report) const {
    const std::optional<std::wstring> wideName = WidePathOf(name);
    if (!wideName) return Fail(report, WriteFailure::kNameNotAllowed);
    if (wideName->size() > longestName_) return Fail(report, WriteFailure::kNameTooLong);
    bool exists = false;
    if (!LookAtExisting(*wideName, exists, report)) return false;
    UniqueHandle temporary = WriteTemporary(bytes, report);
    if (!temporary) return false;
    if (RenameInto(temporary.get(), *wideName, exists)) return true;
    // Held elsewhere (a file open without FILE_SHARE_DELETE keeps its contents), made
    // meanwhile, or read-only: the temporary file goes when its handle closes.
    const DWORD error = ::GetLastError();
    RemoveAtClose(temporary.get());
    return Fail(report, FailureLookingAtFolder(error, WriteStep::kExistingFile, *wideName));
}

// The longest file name the folder's volume takes, in UTF-16 units.
DWORD LongestNameOf(HANDLE folder) {
    DWORD longest = 0;
    if (!::GetVolumeInformationByHandleW(folder, nullptr, 0, nullptr, &longest, nullptr, nullptr, 0) || longest == 0) {
        return kUsualLongestName;
    }
    return longest;
}

}  // namespace

FolderOpening OpenWin32Folder(const Text& path) {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) return {.folder = nullptr, .failure = WriteFailure::kNameNotAllowed};
    // Shared for reading and writing, so that others may still use the folder's files, but
    // not for deleting: the folder can be neither renamed nor removed while it is held.
    constexpr DWORD kAccess = FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES;
    constexpr DWORD kFlags = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;
    UniqueHandle folder = OwnFileHandle(::CreateFileW(ExtendedLengthPath(*wide).c_str(), kAccess,
                                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, kFlags,
                                                      nullptr));
    if (!folder) {
        switch (::GetLastError()) {
            case ERROR_ACCESS_DENIED:
            case ERROR_SHARING_VIOLATION: return {.folder = nullptr, .failure = WriteFailure::kFolderUnwritable};
            case ERROR_INVALID_NAME:
            case ERROR_BAD_PATHNAME: return {.folder = nullptr, .failure = WriteFailure::kNameNotAllowed};
            default: return {.folder = nullptr, .failure = WriteFailure::kFolderMissing};
        }
    }
    FILE_ATTRIBUTE_TAG_INFO tag{};
    if (!::GetFileInformationByHandleEx(folder.get(), FileAttributeTagInfo, &tag, sizeof tag) ||
        !(tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && NamesAnotherPlace(tag.ReparseTag))) {
        return {.folder = nullptr, .failure = WriteFailure::kNotARegularFile};
    }
    const DWORD longestName = LongestNameOf(folder.get());
    return {.folder = std::make_unique<Win32OpenedFolder>(std::move(folder), *wide, longestName),
            .failure = WriteFailure::kNone};
}

}  // namespace korvel::platform
