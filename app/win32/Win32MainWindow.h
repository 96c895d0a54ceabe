#pragma once
// The program's one window on Windows: the twelve classic controls at the design's
// places (scaled by the system DPI), the six event bindings, and the window operations the
// workflows use. The object lives until main() returns; closing the window only hides it
// and reports the close, so a handler still nested in the message pump finds its controls
// intact and IsClosed() true.
#include <windows.h>

#include <functional>
#include <optional>

#include "app/ClosableWindow.h"
#include "app/MainMenuCommands.h"
#include "app/RegistrationServer.h"
#include "app/SpreadsheetPaste.h"
#include "app/WindowDesign.h"
#include "app/win32/Win32ControlSet.h"
#include "app/win32/Win32Controls.h"
#include "app/win32/Win32ExportProgress.h"
#include "app/win32/Win32MainMenu.h"
#include "app/win32/Win32Owners.h"

namespace korvel::win32 {

// The frame's outer size at 96 DPI, caption and border included.
inline constexpr SIZE kDesignOuterSize{kOuterWidth, kOuterHeight};

class MainWindow final : public ClosableWindow, private ColumnBoxes {
public:
    // Creates the window, hidden, centred on the primary screen. onClosed runs once when
    // the user closes it (main() ends the message loop there).
    explicit MainWindow(std::function<void()> onClosed = {});
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window and puts the keyboard focus into the first column.
    void Show();
    HWND Handle() const { return frame_.get(); }
    // The window of a control, for tests that act on it as a user would.
    HWND ControlHandle(Control control) const;

    // Replaces the folder picker, for tests that cannot click through a dialog. An empty
    // function restores the real picker.
    // It answers with the chosen path as the picker gives it (UTF-16).
    using FolderChooser = std::function<std::wstring(const Text& prompt)>;
    void SetFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }
    // Replaces the system's message box, for tests that record what a workflow's box is
    // asked for (its flags cannot be read back from the box itself). An empty function
    // restores the system's MessageBoxW.
    using MessageBoxCall = std::function<int(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags)>;
    void SetMessageBoxCall(MessageBoxCall call) { messageBox_ = std::move(call); }
    // Replaces the registration server 按钮1 posts to, for tests that run their own;
    // nullopt restores the one fixed at build time.
    void SetRegistrationServer(std::optional<RegistrationServer> server) { server_ = std::move(server); }

    // Replace the sheet's save dialog and the system's viewer, for tests that cannot click
    // through a dialog or must open nothing. An empty function restores the real one.
    using SheetFileChooser = std::function<std::wstring(const Text& suggestedName)>;
    void SetSheetFileChooser(SheetFileChooser chooser) { sheetFileChooser_ = std::move(chooser); }
    using ViewerOpener = std::function<bool(const Text& path)>;
    void SetViewerOpener(ViewerOpener opener) { viewerOpener_ = std::move(opener); }
    // The menu bar, for tests that look at it (Win32MainWindowMenu.cpp).
    HMENU MenuHandle() const { return menu_.Handle(); }

    // The keys the window handles before its controls: Esc closes it, Tab moves the focus,
    // and the dialog keys of the progress indicator. True when the message was used up.
    bool PreTranslate(MSG& message);

    // Starts the common controls and registers the window classes of the main window and
    // its own controls; once per process, before the first window.
    static void RegisterClasses();

    bool StopRequested() const override;

private:
    // ClosableWindow's hooks: the window operations on the open window's controls.
    Text ControlText(Control control) const override;
    std::vector<ShownLine> ControlLinesWithUnusableCharacters(Control control) const override;
    void WriteControlText(Control control, const Text& text) override;
    void ShowControl(Control control, bool visible) override;
    bool IsControlShown(Control control) const override;
    void DisableControl(Control control, bool disabled) override;
    void ShowPicture(const Bytes& picture) override;
    Bytes ShownPicture() const override;
    void ShowMessageBox(const Text& text) override;
    PathChoice AskForFolder(const Text& prompt) override;
    void ReportProgress(int32_t done, int32_t total) override;
    void FinishProgress() override;
    PathChoice AskForSheetFile(const Text& suggestedName) override;
    bool StartViewer(const Text& path) override;
    void DisableMenuCommands(bool disabled) override;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateFrame();
    // Attaches the menu bar and grows the frame by its height, so the client area stays
    // the designed one.
    void AttachMenu();
    void RunMenuCommand(MenuCommand command);
    void CreateControls();
    void Close();
    void EndWithTheSession();
    ControlEvents Events();
    // Counts the column's rows into its label, as after the user's own edit: the boxes do
    // not report the program's writes.
    void CountRows(Column column);
    ColumnTexts ColumnTextsNow() const override;
    void PasteColumnAsOneStep(Column column, std::u16string_view rows) override;
    void WriteColumn(Column column, std::u16string_view rows) override;
    void RestoreColumn(Column column, std::u16string_view text) override;
    void MoveFocus(bool backwards);
    void FollowFocusWithDefault(Control button, bool gained, HWND other);
    void MakeDefault(Control button);

    std::function<void()> onClosed_;
    FolderChooser folderChooser_;
    MessageBoxCall messageBox_;
    SheetFileChooser sheetFileChooser_;
    ViewerOpener viewerOpener_;
    MainMenuCommands menuCommands_{*this};
    MainMenu menu_{menuCommands_.CheckedLabelSize()};
    std::optional<RegistrationServer> server_;
    DpiScale scale_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    // Declared before the controls: they, its children, are destroyed first.
    UniqueWindow frame_;
    std::optional<ControlSet> controls_;
    std::optional<ExportProgress> progress_;   // made at the first long export
    SpreadsheetPaste spreadsheetPaste_{*this, *this};
    Control defaultButton_ = Control::按钮1;   // the one Enter presses where the focus is on no button
    HWND lastFocus_ = nullptr;                 // given back when the window is activated again
    HWND focusParkedFrom_ = nullptr;           // a control disabled while it had the focus
};

}  // namespace korvel::win32
