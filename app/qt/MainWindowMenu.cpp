// The menu bar of MainWindow and the operations of the printable sheet: the bar above the
// designed client area, its commands, the save dialog and the system's viewer.
#include <QDesktopServices>
#include <QMenuBar>
#include <QUrl>

#include "app/qt/FolderBrowser.h"
#include "app/qt/InstructionsBox.h"
#include "app/qt/MainWindow.h"
#include "app/qt/QtMainMenu.h"
#include "app/qt/QtText.h"
#include "app/qt/SheetFileDialog.h"
#include "app/qt/WindowPlacement.h"

namespace korvel {

void MainWindow::SetUpMenu() {
    menu_ = std::make_unique<QtMainMenu>(this, menuCommands_.CheckedLabelSize(),
                                         [this](MenuCommand command) { RunMenuCommand(command); });
}

void MainWindow::RunMenuCommand(MenuCommand command) {
    if (menuCommands_.Run(command)) return;
    if (command == MenuCommand::kQuit) close();
    if (command == MenuCommand::kInstructions && !IsClosed()) ShowInstructionsBox(InstructionsUtf8());
}

QSize MainWindow::FixedSizeFor(const QSize& frameExtra) {
    const QSize client = ClientSizeFor(frameExtra);
    // The bar's height is the toolkit's, for its font; the window grows by it alone.
    const int barHeight = menu_->Bar()->sizeHint().height();
    menu_->Bar()->setGeometry(0, 0, client.width(), barHeight);
    client_->setGeometry(0, barHeight, client.width(), client.height());
    return client + QSize(0, barHeight);
}

QSize MainWindow::OuterSizeWithMenu() const { return kOuterSize + QSize(0, menu_->Bar()->height()); }

PathChoice MainWindow::AskForSheetFile(const Text& suggestedName) {
    return PathChoiceOf(sheetFileChooser_ ? sheetFileChooser_(suggestedName) : ChooseSheetFileToSave(suggestedName));
}

bool MainWindow::StartViewer(const Text& path) {
    if (viewerOpener_) return viewerOpener_(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(path)));
}

void MainWindow::DisableMenuCommands(bool disabled) { menu_->SetWorkflowCommandsDisabled(disabled); }

}  // namespace korvel
