/*
 * Implements the progress box's controls on a modeless QDialog: the label, bar and stop button sit
 * at fixed designed rectangles, and the ExportProgressBox member box_ drives them through the
 * private SetLabel, SetBar, EnableStop, ShowBox and IsBoxShown hooks. The button, Esc and the
 * close box only set box_'s stop request.
 */
#include "app/qt/ExportProgress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/qt/QtText.h"
#include "app/qt/WindowPlacement.h"

namespace korvel {

ExportProgress::ExportProgress(QWidget* owner)
    : QDialog(owner), label_(new QLabel(this)), bar_(new QProgressBar(this)),
      stop_(new QPushButton(ToQString(kProgressStopCaption), this)) {
    setObjectName(QStringLiteral("输出进度"));
    setWindowTitle(ToQString(kProgressTitle));
    setModal(false);
    setFixedSize(kProgressClientWidth, kProgressClientHeight);
    label_->setGeometry(RectOf(kProgressLabelPlace));
    bar_->setGeometry(RectOf(kProgressBarPlace));
    stop_->setGeometry(RectOf(kProgressStopPlace));
    // The button is no default: Enter typed into a column box must not stop the export.
    stop_->setAutoDefault(false);
    connect(stop_, &QPushButton::clicked, this, [this] { box_.RequestStop(); });
}

// Replacing QDialog's reject keeps Esc and the close box from hiding the dialog; only the request
// to stop is recorded.
void ExportProgress::reject() { box_.RequestStop(); }

void ExportProgress::SetLabel(std::u16string_view text) { label_->setText(ToQString(text)); }

void ExportProgress::SetBar(int32_t done, int32_t total) {
    // The range is set before the value, so done is taken against the new total rather than the
    // old one.
    bar_->setRange(0, total);
    bar_->setValue(done);
}

void ExportProgress::EnableStop(bool enabled) { stop_->setEnabled(enabled); }

void ExportProgress::ShowBox(bool shown) { setVisible(shown); }

bool ExportProgress::IsBoxShown() const { return isVisible(); }

}  // namespace korvel
