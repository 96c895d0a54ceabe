#include "app/CaptionFont.h"

#include <QFontMetrics>
#include <QLabel>

namespace korvel {
namespace {

// Below this a caption is no longer readable; it is drawn at this size all the same.
constexpr int kSmallestCaptionPixels = 6;

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

}  // namespace

void UseControlFont(QWidget& control) { control.setFont(WithPixelSize(control.font(), kControlFontPixels)); }

void FitCaptionToLabel(QLabel& label) {
    if (label.wordWrap()) return;
    const int room = label.contentsRect().width();
    int pixels = kControlFontPixels;
    while (pixels > kSmallestCaptionPixels &&
           QFontMetrics(WithPixelSize(label.font(), pixels)).horizontalAdvance(label.text()) > room) {
        --pixels;
    }
    if (label.font().pixelSize() != pixels) label.setFont(WithPixelSize(label.font(), pixels));
}

}  // namespace korvel
