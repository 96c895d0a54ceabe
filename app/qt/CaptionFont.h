#pragma once
// The controls' font, and the one-line captions that must show whole in a fixed label.
class QLabel;
class QWidget;

namespace korvel {

// The window's pixel geometry was laid out for the default GUI font, 12 pixels high;
// 标签4 alone has a font of its own.
inline constexpr int kControlFontPixels = 12;

// Gives the control the controls' font: the toolkit's default face at 12 pixels.
void UseControlFont(QWidget& control);

// Draws a one-line caption in the controls' font when it fits the label's width, else in
// the largest smaller font that does (not below 6 pixels), so a long row count shows
// every character instead of losing both ends. A label that wraps its text is left alone.
void FitCaptionToLabel(QLabel& label);

}  // namespace korvel
