#include "app/ImportWorkflow.h"

#include <optional>

#include "app/RegistrationExchange.h"
#include "app/RegistrationOutcome.h"
#include "app/Roster.h"
#include "app/RosterPayload.h"
#include "app/UnusableCharacters.h"
#include "app/WorkflowGuard.h"
#include "app/Workflows.h"
#include "qr/MakeQrImage.h"

namespace korvel {
namespace {

// The message that ends a registration before anything is sent, or nullopt when the
// roster can go: unequal columns, values that would reach the server changed, or values
// that would reach it as rows of their own.
std::optional<Text> RosterRefusal(const Roster& roster) {
    if (!RosterCountsEqual(roster)) return RosterMismatchMessage();
    if (!RowsWithUnusableCharacters(roster).empty()) return UnusableCharactersMessage(roster);
    if (!RowsHoldingTheRowSeparator(roster).empty()) return RowSeparatorMessage(roster);
    return std::nullopt;
}

}  // namespace

void GenerateImportQr(WindowOperations& window, const RegistrationServer& server) {
    // Both buttons stay disabled until the end; 按钮2 then stays so while the code shows.
    const WorkflowUnderWay registering(window);
    if (!registering.Began()) return;
    // The code of an earlier registration goes, so that whatever this one ends in is never
    // told beside a code of another roster.
    if (window.IsVisible(Control::分组框1)) ClosePreview(window);
    const Roster roster = ReadRoster(window);
    if (const std::optional<Text> refusal = RosterRefusal(roster)) {
        window.ShowMessage(*refusal);
        return;
    }

    const Text payload = BuildRosterPayload(roster);
    // Closing the window ends the wait for the server at once.
    const RegistrationReply reply =
        PostRegistration(server, RegistrationBody(payload), [&window] { return window.IsClosed(); });
    // The request let other handlers run; one of them may have closed the window.
    if (window.IsClosed()) return;

    window.WriteText(Control::编辑框4, payload);
    const Text id = IdOfReply(reply.page);
    const Text viewUrl = server.ViewUrl(id);
    if (const std::optional<Text> failure = RegistrationFailure(reply, id, viewUrl)) {
        window.ShowMessage(*failure);
        return;
    }
    window.SetPicture(Control::图片框1, MakeQrImage(viewUrl, 0, 0, 1.0));
    ShowPreview(window);
}

void GenerateImportQr(WindowOperations& window) { GenerateImportQr(window, RegistrationServer::BuiltIn()); }

}  // namespace korvel
