/*
 * Builds a stack-held dialog with the read-only text above an OK button, at 640 by 480, and runs
 * it modally to the whole program.
 */
#include "app/qt/InstructionsBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace korvel {

void ShowInstructionsBox(std::string_view utf8) {
    QDialog box;
    box.setObjectName(QStringLiteral("使用说明"));
    box.setWindowTitle(QStringLiteral("使用说明"));
    // The length is passed because a string_view need not end in a null.
    auto* text = new QPlainTextEdit(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), &box);
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(text);
    layout->addWidget(buttons);
    box.resize(640, 480);
    box.setWindowModality(Qt::ApplicationModal);
    // Blocks until OK or the close box; the children go with box on return.
    box.exec();
}

}  // namespace korvel
