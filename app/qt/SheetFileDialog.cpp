/*
 * Runs a modal non-native save dialog for a single PDF, starting in the folder browser's start
 * folder with the suggested name selected, and returns the cleaned path or an empty string.
 */
#include "app/qt/SheetFileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "app/qt/FolderBrowser.h"
#include "app/qt/QtText.h"

namespace korvel {

QString ChooseSheetFileToSave(const Text& suggestedName) {
    KeepNoDialogSettings();
    QFileDialog dialog(QApplication::activeWindow(), QStringLiteral("生成打印页"), FolderBrowserStart(),
                       QStringLiteral("PDF 文件 (*.pdf)"));
    // Qt's own dialog, as the folder browser's, so its texts are the program's Chinese.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setObjectName(QStringLiteral("打印页保存"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(ToQString(suggestedName));
    dialog.setWindowModality(Qt::ApplicationModal);
    // A dialog that is rejected or closed gives an empty string.
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    // cleanPath removes "." and ".." segments and repeated separators.
    return chosen.isEmpty() ? QString() : QDir::cleanPath(chosen.first());
}

}  // namespace korvel
