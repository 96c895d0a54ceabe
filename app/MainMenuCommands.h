#pragma once
// What the menu's commands do, the same in both windows. The label size chosen holds until
// the program ends; nothing is stored.
#include <string_view>

#include "app/MenuDesign.h"
#include "app/ProgressPacer.h"
#include "app/WindowOperations.h"

namespace korvel {

// The help menu's instructions: the text shipped beside the Windows program as 使用说明.txt,
// read when the program is built. UTF-8, "\n" between lines.
std::string_view InstructionsUtf8();

// The about box's text: the program's name, its version and the registration server it
// was built for. GBK, CR LF between lines.
Text AboutText();

class MainMenuCommands {
public:
    explicit MainMenuCommands(WindowOperations& window, ProgressPacing pacing = {})
        : window_(window), pacing_(pacing) {}

    // Runs command: the sheet at the chosen size, a size chosen, the about box. kQuit and
    // kInstructions need the toolkit's own window and box: false, and nothing done.
    bool Run(MenuCommand command);
    // The label-size command checked now.
    MenuCommand CheckedLabelSize() const { return checkedSize_; }

private:
    WindowOperations& window_;
    ProgressPacing pacing_;
    MenuCommand checkedSize_ = MenuCommand::kMediumLabels;
};

}  // namespace korvel
