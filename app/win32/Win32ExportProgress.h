#pragma once
// The indicator of a long personal export: rows done out of the roster's rows, and a 停止
// button that asks the export to stop after the row under way. A small window owned by
// the main window and modeless, so the main window keeps painting and taking input
// beside it; closing it (its close box or Esc) asks to stop as well.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "app/win32/Win32Controls.h"
#include "app/win32/Win32Owners.h"

namespace korvel::win32 {

class ExportProgress {
public:
    // owner: the main window, under which the indicator lies; font: not owned.
    ExportProgress(HWND owner, DpiScale scale, HFONT font);
    ~ExportProgress();
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    // Shows the indicator when hidden and sets it to done of total rows (0 <= done <= total).
    void Report(int32_t done, int32_t total);
    // Hides the indicator and forgets a request to stop.
    void Finish();
    bool StopRequested() const { return stopRequested_; }
    HWND Handle() const { return window_.get(); }

    static void RegisterClass();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RequestStop();

    UniqueWindow window_;
    UniqueWindow label_;
    UniqueWindow bar_;
    std::optional<Button> stop_;
    bool stopRequested_ = false;
};

}  // namespace korvel::win32
