#include "app/qt/FolderBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>

#include "app/qt/FolderListTexts.h"
#include "app/qt/QtText.h"
#include "app/Utf16Lines.h"

namespace korvel {

QString FolderBrowserStart() {
    const QDir home = QDir::home();
    return home.exists(QStringLiteral("Desktop")) ? home.filePath(QStringLiteral("Desktop")) : home.path();
}

QString WithoutTrailingSeparator(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/')) trimmed.chop(1);
    return trimmed;
}

// The toolkit's dialog keeps its history, last folder and view in the user's settings
// ("QtProject") when it closes. The program keeps no settings: the user scope is pointed
// at a path under a device, where no folder and no file can ever be made, so reading
// finds nothing and writing fails quietly.
void KeepNoDialogSettings() {
    const QString nowhere = QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

QString BrowseForFolder(const Text& prompt) {
    KeepNoDialogSettings();
    const QString promptText = ToQString(prompt);
    QFileDialog dialog(QApplication::activeWindow(), promptText, FolderBrowserStart());
    // Qt's own dialog on every desktop, so the prompt label and the folder-only view hold.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setLabelText(QFileDialog::LookIn, promptText);
    dialog.setWindowModality(Qt::ApplicationModal);
    // The list's folder type and dates in Chinese, as the rest of the browser.
    dialog.setProxyModel(new FolderListTexts(&dialog));
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return QString();
    return WithoutTrailingSeparator(QDir::cleanPath(chosen.first()));
}

PathChoice PathChoiceOf(const QString& path) { return korvel::PathChoiceOf(Utf16View(path)); }

}  // namespace korvel
