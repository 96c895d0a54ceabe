/*
 * Shows the shell's save dialog for a PDF and hands a file to the shell to open.
 * ChooseSheetFileToSave creates the dialog through COM, lets SetSheetOptions set it up, shows it
 * and reads the chosen item's file-system path. Every failing step returns the empty string, so a
 * caller cannot tell a cancel from a failure. COM must already be initialised on the calling
 * thread, or CoCreateInstance fails and the result is empty.
 */
#include "app/win32/Win32SheetFileDialog.h"

#include <shellapi.h>
#include <shobjidl.h>

#include <string>

#include "app/win32/Win32Owners.h"
#include "app/win32/Win32Text.h"
#include "platform/windows/com/ComPtr.h"

namespace korvel::win32 {
namespace {

using platform::ComPtr;

HRESULT SetSheetOptions(IFileSaveDialog& dialog, const std::wstring& name) {
    static const COMDLG_FILTERSPEC kPdf[] = {{L"PDF 文件", L"*.pdf"}};
    FILEOPENDIALOGOPTIONS options = 0;
    if (const HRESULT got = dialog.GetOptions(&options); FAILED(got)) return got;
    // The new flags are ORed into the dialog's own options so its defaults stay.
    // FOS_FORCEFILESYSTEM limits the choice to real files, which SIGDN_FILESYSPATH needs.
    // FOS_NOCHANGEDIR keeps the process's current directory where it was.
    if (const HRESULT set = dialog.SetOptions(options | FOS_FORCEFILESYSTEM | FOS_OVERWRITEPROMPT | FOS_NOCHANGEDIR);
        FAILED(set)) {
        return set;
    }
    if (const HRESULT types = dialog.SetFileTypes(1, kPdf); FAILED(types)) return types;
    if (const HRESULT suffix = dialog.SetDefaultExtension(L"pdf"); FAILED(suffix)) return suffix;
    // The suggested name is converted from GBK through code page 936.
    return dialog.SetFileName(name.c_str());
}

}  // namespace

std::wstring ChooseSheetFileToSave(HWND owner, const Text& suggestedName) {
    ComPtr<IFileSaveDialog> dialog;
    if (FAILED(::CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(dialog.Receive())))) {
        return std::wstring();
    }
    if (FAILED(SetSheetOptions(*dialog.get(), WideOf(suggestedName)))) return std::wstring();
    // Cancelling gives HRESULT_FROM_WIN32(ERROR_CANCELLED): the empty text, as any failure.
    if (FAILED(dialog->Show(owner))) return std::wstring();
    ComPtr<IShellItem> chosen;
    if (FAILED(dialog->GetResult(chosen.Receive()))) return std::wstring();
    wchar_t* raw = nullptr;
    // GetDisplayName allocates the returned string with the COM task allocator, and it must be
    // freed with CoTaskMemFree.
    if (FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &raw))) return std::wstring();
    const UniqueCoTaskString path(raw);
    return path ? std::wstring(path.get()) : std::wstring();
}

bool OpenWithAssociatedProgram(HWND owner, const Text& path) {
    // The GBK path goes through code page 936.
    const std::wstring file = WideOf(path);
    // Values above 32 mean the program was started.
    const auto started = reinterpret_cast<INT_PTR>(::ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return started > 32;
}

}  // namespace korvel::win32
