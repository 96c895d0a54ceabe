/*
 * Sets the controls' common pixel font and shrinks a non-wrapping label's font until its caption
 * fits the label's content width.
 */
#include "app/qt/CaptionFont.h"

#include <QFontMetrics>
#include <QLabel>

#include "app/WindowDesign.h"

namespace korvel {
namespace {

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
    // Steps down one pixel at a time from 12. It stops at the first size that fits, or at 6 even
    // if that still does not fit.
    while (pixels > kSmallestCaptionPixels &&
           QFontMetrics(WithPixelSize(label.font(), pixels)).horizontalAdvance(label.text()) > room) {
        --pixels;
    }
    // The font is set only when the size changed.
    if (label.font().pixelSize() != pixels) label.setFont(WithPixelSize(label.font(), pixels));
}

}  // namespace korvel
