// A registration of 10,000 rows through the Qt window (offscreen): from the click to the
// code shown, with a server on loopback that answers at once, and the step that costs the
// Win32 window the square of the payload's length when its box wraps lines: writing the
// 300 KB payload into the hidden 编辑框4. Prints the times; bench/windows/ has the same
// for the Win32 window.
#include <cstdio>

#include <QApplication>

#include "app/ImportWorkflow.h"
#include "app/qt/MainWindow.h"
#include "app/Roster.h"
#include "app/RosterPayload.h"
#include "bench/RegistrationRoster.h"
#include "platform/Platform.h"
#include "tests/app/ImportRegistrationServer.h"

int main(int argc, char** argv) {
    using namespace korvel;
    platform::Install();
    const platform::ComOnThisThread com;
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    QApplication::processEvents();

    const bench::RosterColumns roster = bench::RegistrationRoster();
    window.WriteText(Control::编辑框1, roster.serials);
    window.WriteText(Control::编辑框2, roster.names);
    window.WriteText(Control::编辑框3, roster.ids);
    const Text payload = BuildRosterPayload(ReadRoster(window));

    const double write = bench::Milliseconds([&] {
        window.WriteText(Control::编辑框4, payload);
        QApplication::processEvents();
    });
    std::printf("write the %d-row payload (%zu bytes) into 编辑框4: %.1f ms\n", bench::kRegistrationRows,
                payload.view().size(), write);

    test::ImportRegistrationServer server;
    server.AnswerId("4242");
    const double registration = bench::Milliseconds([&] {
        GenerateImportQr(window, server.Address());
        QApplication::processEvents();
    });
    std::printf("registration of %d rows, click to code shown (server answers at once): %.1f ms, code %s\n",
                bench::kRegistrationRows, registration, window.IsVisible(Control::分组框1) ? "shown" : "NOT shown");
    return 0;
}
