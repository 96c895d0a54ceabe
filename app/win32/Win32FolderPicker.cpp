#include "app/win32/Win32FolderPicker.h"

#include <shlobj.h>
#include <shobjidl.h>

#include "app/win32/Win32Owners.h"
#include "app/win32/Win32Text.h"
#include "platform/windows/com/ComPtr.h"

namespace korvel::win32 {
namespace {

using platform::ComPtr;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\": a drive's root, which keeps its separator.
bool IsDriveRoot(std::wstring_view path) { return path.size() == 3 && path[1] == L':' && IsSeparator(path[2]); }

// Folders only, and only those with a path in the file system (not the computer or the
// network node); the current directory is left where start-up put it.
HRESULT SetFolderOptions(IFileOpenDialog& dialog) {
    FILEOPENDIALOGOPTIONS options = 0;
    if (const HRESULT got = dialog.GetOptions(&options); FAILED(got)) return got;
    return dialog.SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST | FOS_NOCHANGEDIR);
}

// Opens at the desktop whatever folder was picked before. A desktop that cannot be found
// leaves the picker where it would open by itself.
void StartAtDesktop(IFileOpenDialog& dialog) {
    ComPtr<IShellItem> desktop;
    if (FAILED(::SHGetKnownFolderItem(FOLDERID_Desktop, KF_FLAG_DEFAULT, nullptr, IID_PPV_ARGS(desktop.Receive())))) return;
    dialog.SetFolder(desktop.get());
}

// The chosen folder's file-system path; empty on cancel or failure.
std::wstring ChosenPath(IFileOpenDialog& dialog) {
    ComPtr<IShellItem> chosen;
    if (FAILED(dialog.GetResult(chosen.Receive()))) return std::wstring();
    wchar_t* raw = nullptr;
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &raw))) return std::wstring();
    const UniqueCoTaskString path(raw);
    return path ? std::wstring(path.get()) : std::wstring();
}

}  // namespace

std::wstring WithoutTrailingSeparator(std::wstring_view path) {
    while (path.size() > 1 && IsSeparator(path.back()) && !IsDriveRoot(path)) path.remove_suffix(1);
    return std::wstring(path);
}

std::wstring PickFolder(HWND owner, const Text& prompt) {
    ComPtr<IFileOpenDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Receive())))) {
        return std::wstring();
    }
    if (FAILED(SetFolderOptions(*dialog.get()))) return std::wstring();
    const std::wstring title = WideOf(prompt);
    if (FAILED(dialog->SetTitle(title.c_str()))) return std::wstring();
    StartAtDesktop(*dialog.get());
    // Cancelling gives HRESULT_FROM_WIN32(ERROR_CANCELLED): the empty text, as any failure.
    if (FAILED(dialog->Show(owner))) return std::wstring();
    const std::wstring path = ChosenPath(*dialog.get());
    if (path.empty()) return std::wstring();
    return WithoutTrailingSeparator(path);
}

}  // namespace korvel::win32
