#pragma once
// The folder browser's list in Chinese whatever the locale. The toolkit's own Chinese
// texts leave out the type it gives a folder ("Folder"), and it writes the modification
// date in the format of the system's locale ("13 Dec 2026" under LANG=C, "AM" under
// en_US). This model sits between the browser and its file system model and writes both
// cells in Chinese; every other cell, and every other role, is the file system model's.
#include <QIdentityProxyModel>

namespace korvel {

class FolderListTexts : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace korvel
