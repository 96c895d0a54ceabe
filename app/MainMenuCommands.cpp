/*
 * Carries out the menu commands that need no toolkit window of their own, and builds the
 * instruction and about texts. The chosen label size lives in this object and is read when the
 * sheet is printed.
 */
#include "app/MainMenuCommands.h"

#include "app/PrintSheetWorkflow.h"
#include "app/ProgramInstructions.h"
#include "app/RegistrationServer.h"
#include "app/WindowDesign.h"
#include "core/CodePage.h"
#include "core/TextOperations.h"

namespace korvel {

std::string_view InstructionsUtf8() {
    std::string_view text = kInstructionsFileUtf8;
    // The file starts with a byte order mark, for Notepad; the window needs none.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

Text AboutText() {
    return ConcatText(Utf16ToGbk(kWindowCaption), "\r\n", "版本 "_gbk, KORVEL_VERSION, "\r\n", "注册服务器："_gbk,
                      RegistrationServer::BuiltIn().RegistrationUrl());
}

bool MainMenuCommands::Run(MenuCommand command) {
    switch (command) {
        case MenuCommand::kPrintSheet: PrintRosterSheet(window_, LabelSizeOf(checkedSize_), pacing_); return true;
        case MenuCommand::kLargeLabels:
        case MenuCommand::kMediumLabels:
        // A size command only records the choice. The next kPrintSheet turns it into a size
        // through LabelSizeOf.
        case MenuCommand::kSmallLabels: checkedSize_ = command; return true;
        case MenuCommand::kAbout: window_.ShowMessage(AboutText()); return true;
        case MenuCommand::kNone:
        case MenuCommand::kQuit:
        case MenuCommand::kInstructions: break;
    }
    // False leaves the command to the caller.
    return false;
}

}  // namespace korvel
