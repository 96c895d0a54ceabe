#include "app/qt/MessageBoxes.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

#include "app/qt/QtText.h"
#include "app/WindowDesign.h"

namespace korvel {
namespace {

// A box must fit on the screen with its OK button: the text may carry what a user or a
// server wrote, of any length. Each line stays one line on screen, cut with "…" where
// it would pass two thirds of the screen's width, and lines beyond two thirds of its
// height give way to "……".
QString FittedOnScreen(const QString& text, const QFontMetrics& metrics, const QRect& screen) {
    const int widest = screen.width() * 2 / 3;
    const qsizetype mostLines = std::max(2, screen.height() * 2 / 3 / std::max(1, metrics.lineSpacing()));
    QStringList lines = text.split(u'\n');
    if (lines.size() > mostLines) {
        lines.resize(mostLines - 1);
        lines.append(QStringLiteral("……"));
    }
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, widest);
    return lines.join(u'\n');
}

void RunMessageBox(const QString& caption, QMessageBox::Icon icon, const Text& text) {
    QMessageBox box(icon, caption, QString(), QMessageBox::Ok);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString shown = ToQStringWithNewlines(text);
    box.setText(screen ? FittedOnScreen(shown, box.fontMetrics(), screen->availableGeometry()) : shown);
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setWordWrap(false);
    // Plain text: a roster value such as "<b>" must show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ShowInformationBox(const Text& text) {
    RunMessageBox(ToQString(kMessageCaption), QMessageBox::NoIcon, text);
}

void ShowErrorBox(const Text& report) {
    RunMessageBox(QStringLiteral("错误"), QMessageBox::Critical, report);
}

}  // namespace korvel
