#pragma once
// The toolkit's own texts (the folder browser's buttons, labels and column heads, the
// message boxes' OK button) in Chinese, as every other text of the window is, whatever
// the user's locale. Create it after the QApplication; the texts stay translated while it
// lives.
#include <QTranslator>

namespace korvel {

class ToolkitTranslations {
public:
    ToolkitTranslations();
    ToolkitTranslations(const ToolkitTranslations&) = delete;
    ToolkitTranslations& operator=(const ToolkitTranslations&) = delete;

    // False when the toolkit's Chinese translations are not installed: its texts then
    // stay in English, and nothing else changes.
    bool Loaded() const { return loaded_; }

private:
    QTranslator translator_;
    bool loaded_ = false;
};

}  // namespace korvel
