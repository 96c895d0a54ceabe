#pragma once
// The Win32 window's export progress box (app/ExportProgressBox.h): rows done out of the
// roster's rows, and a 停止 button that asks the export to stop after the row under way. A
// small window owned by the main window and modeless, so the main window keeps painting
// and taking input beside it; closing it (its close box or Esc) asks to stop as well.
#include <windows.h>

#include <cstdint>
#include <optional>

#include "app/ExportProgressBox.h"
#include "app/win32/Win32Controls.h"
#include "app/win32/Win32Owners.h"

namespace korvel::win32 {

class ExportProgress : private ProgressBoxControls {
public:
    // owner: the main window, under which the indicator lies; font: not owned.
    ExportProgress(HWND owner, DpiScale scale, HFONT font);
    ExportProgress(const ExportProgress&) = delete;
    ExportProgress& operator=(const ExportProgress&) = delete;

    void Report(int32_t done, int32_t total) { box_.Report(done, total); }
    void Finish() { box_.Finish(); }
    bool StopRequested() const { return box_.StopRequested(); }
    HWND Handle() const { return window_.get(); }

    static void RegisterClass();

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void SetLabel(std::u16string_view text) override;
    void SetBar(int32_t done, int32_t total) override;
    void EnableStop(bool enabled) override;
    void ShowBox(bool shown) override;
    bool IsBoxShown() const override;

    UniqueWindow window_;   // destroyed after the controls it holds
    std::optional<Label> label_;
    std::optional<ProgressBar> bar_;
    std::optional<Button> stop_;
    ExportProgressBox box_{*this};
};

}  // namespace korvel::win32
