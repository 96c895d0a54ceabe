#pragma once
// The help menu's instructions: a box of their own, as they are longer than a message box
// holds, read-only and scrolled, modal to the whole program.
#include <string_view>

namespace korvel {

// Shows the text (UTF-8, "\n" between lines) and returns when the user closes the box.
void ShowInstructionsBox(std::string_view utf8);

}  // namespace korvel
