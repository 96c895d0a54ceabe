/*
 * Overrides only the display text of two list columns for a file system source: a folder's type
 * cell reads 文件夹, and every date cell is written by a Chinese locale in its short format.
 */
#include "app/qt/FolderListTexts.h"

#include <QFileSystemModel>
#include <QLocale>

#include "app/qt/QtText.h"

namespace korvel {
namespace {

// The file system model's columns.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

}  // namespace

QVariant FolderListTexts::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Other roles, an invalid index, or a source that is not a QFileSystemModel go through
    // unchanged.
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // For a file, the type cell stays the toolkit's own.
    if (index.column() == kTypeColumn && files->isDir(source)) return ToQString(u"文件夹");
    if (index.column() == kDateColumn) {
        return QLocale(QLocale::Chinese, QLocale::China).toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace korvel
