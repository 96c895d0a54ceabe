#pragma once
// The program's one window: twelve controls at fixed places, the six event bindings, and
// the window operations the workflows use. The object lives until main() returns; closing
// the window only hides it (and ends the event loop), so a handler still nested in the
// event pump finds its controls intact and IsClosed() true.
#include <functional>
#include <memory>
#include <optional>

#include <QPointer>
#include <QWidget>

#include "app/qt/ControlSet.h"
#include "app/MainMenuCommands.h"
#include "app/RegistrationServer.h"
#include "app/SpreadsheetPaste.h"
#include "app/ClosableWindow.h"

namespace korvel {

class ExportProgress;
class QtMainMenu;

class MainWindow : public QWidget, public ClosableWindow, private ColumnBoxes {
    Q_OBJECT

public:
    MainWindow();
    ~MainWindow() override;

    // Moves the window so that its 684 x 499 outer frame is centred on the primary screen.
    void PlaceCentred();

    // Replaces the folder browser, for tests that cannot click through a dialog. An empty
    // function restores the real browser.
    // It answers with the chosen path as the browser gives it (UTF-16, "/" separators).
    using FolderChooser = std::function<QString(const Text& prompt)>;
    void SetFolderChooser(FolderChooser chooser) { folderChooser_ = std::move(chooser); }

    // Replaces the registration server 按钮1 posts to, for tests that run their own;
    // nullopt restores the one fixed at build time.
    void SetRegistrationServer(std::optional<RegistrationServer> server) { server_ = std::move(server); }

    // Replace the sheet's save dialog and the system's viewer, for tests that cannot click
    // through a dialog or must open nothing. An empty function restores the real one.
    using SheetFileChooser = std::function<QString(const Text& suggestedName)>;
    void SetSheetFileChooser(SheetFileChooser chooser) { sheetFileChooser_ = std::move(chooser); }
    using ViewerOpener = std::function<bool(const Text& path)>;
    void SetViewerOpener(ViewerOpener opener) { viewerOpener_ = std::move(opener); }
    // The menu, for tests that act on it as a user would (MainWindowMenu.cpp).
    const QtMainMenu& Menu() const { return *menu_; }

    // The widget of a control, for tests that act on it as a user would.
    QWidget* ControlWidget(Control control) const { return controls_.Widget(control); }

    bool StopRequested() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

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

    void SetUpMenu();
    void RunMenuCommand(MenuCommand command);
    // The window's fixed size for a frame of frameExtra: the designed client area and the
    // menu bar above it, which both are placed by.
    QSize FixedSizeFor(const QSize& frameExtra);
    // The designed outer size and the menu bar's height.
    QSize OuterSizeWithMenu() const;
    void SetUpFrame();
    void ConnectEvents();
    void FitClientToFrame();
    ColumnTexts ColumnTextsNow() const override;
    void PasteColumnAsOneStep(Column column, std::u16string_view rows) override;
    void WriteColumn(Column column, std::u16string_view rows) override;
    void RestoreColumn(Column column, std::u16string_view text) override;

    QWidget* client_;  // the area under the menu bar, where the controls stand as designed
    ControlSet controls_;
    SpreadsheetPaste spreadsheetPaste_{*this, *this};
    std::unique_ptr<QtMainMenu> menu_;  // the bar itself is a child of the window
    MainMenuCommands menuCommands_{*this};
    FolderChooser folderChooser_;
    SheetFileChooser sheetFileChooser_;
    ViewerOpener viewerOpener_;
    std::optional<RegistrationServer> server_;
    QPointer<QWidget> focusParkedFrom_;   // a control disabled while it had the focus
    ExportProgress* progress_ = nullptr;  // made at the first long export; a child of the window
    bool fittedToFrame_ = false;
};

}  // namespace korvel
