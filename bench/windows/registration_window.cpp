// A registration of 10,000 rows through the Win32 window (under Wine, on the build's
// display): from the click to the code shown, with a server on loopback that answers at
// once, and the one step that grew with the square of the payload's length: writing the
// 300 KB payload into the hidden 编辑框4. Prints the times; asserts nothing.
// Run: build-windows/window-test-run build-windows/bin/bench_registration_window.exe
// (with the display and the prefix started as ctest's fixtures do).
#include <windows.h>

#include <cstdio>

#include "app/ImportWorkflow.h"
#include "app/RosterPayload.h"
#include "app/Roster.h"
#include "app/win32/Win32MainWindow.h"
#include "app/win32/Win32MessagePump.h"
#include "bench/RegistrationRoster.h"
#include "platform/Platform.h"
#include "tests/app/ImportRegistrationServer.h"

int main() {
    using namespace korvel;
    platform::Install();
    const platform::ComOnThisThread com;
    win32::MainWindow::RegisterClasses();
    win32::MainWindow window;
    win32::MessagePump pump(window);
    window.Show();
    pump.DispatchWaiting();

    const bench::RosterColumns roster = bench::RegistrationRoster();
    window.WriteText(Control::编辑框1, roster.serials);
    window.WriteText(Control::编辑框2, roster.names);
    window.WriteText(Control::编辑框3, roster.ids);
    const Text payload = BuildRosterPayload(ReadRoster(window));

    const double write = bench::Milliseconds([&] { window.WriteText(Control::编辑框4, payload); });
    std::printf("write the %d-row payload (%zu bytes) into 编辑框4: %.1f ms\n", bench::kRegistrationRows,
                payload.view().size(), write);

    test::ImportRegistrationServer server;
    server.AnswerId("4242");
    const double registration = bench::Milliseconds([&] { GenerateImportQr(window, server.Address()); });
    std::printf("registration of %d rows, click to code shown (server answers at once): %.1f ms, code %s\n",
                bench::kRegistrationRows, registration, window.IsVisible(Control::分组框1) ? "shown" : "NOT shown");
    return 0;
}
