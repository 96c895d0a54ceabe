// The personal export of a long roster through the real window (offscreen) into a fresh
// temporary folder: rows per second and peak memory, for 1,000 and for 10,000 rows, each
// size in a fresh child process so that neither inherits the other's peak. The whole
// process's peak (VmHWM) is split into where it goes: the window holding the pasted roster
// in its column boxes, the roster read at the click with the rows begun, and the peak over
// the rows above the first row (VmHWM reset through /proc/self/clear_refs while the first
// row yields), which is what would grow if rows kept memory. Beside it, in the same run,
// `zint --batch` writing one QR code BMP per line for the same 10,000 contents ("djxh" +
// ID), the tool a user would pick instead. Rates are given by the wall clock and by the
// processor time used, since the machine may be shared.
//
//   bench_personal_export            the comparison
//   bench_personal_export --rows N   one export of N rows, one line of figures
//
// A profile of exactly the span the processor figure covers: with KORVEL_PERF_CONTROL naming
// the control FIFO of `perf record --control=fifo:FIFO --delay=-1`, the export writes
// "enable" to it at the click and "disable" once the export has returned.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "app/qt/MainWindow.h"
#include "app/qt/WindowHooks.h"
#include "app/Workflows.h"
#include "core/CodePage.h"
#include "platform/Platform.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/MemoryFigures.h"
#include "tests/support/TempFolder.h"


namespace {

using korvel::testing_support::ChildResult;
using korvel::testing_support::RunChild;
using korvel::testing_support::TempFolder;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSmallRoster = 1000;
constexpr int kLargeRoster = 10000;

std::string IdOf(int row) { return std::to_string(35020180000LL + row); }

// The process's memory as the tests measure it, in kilobytes; -1 when the system does not tell.
long Kilobytes(int64_t bytes) { return bytes < 0 ? -1 : static_cast<long>(bytes / 1024); }
long ResidentKilobytes() { return Kilobytes(korvel::testing::ResidentBytes()); }
long PeakKilobytes() { return Kilobytes(korvel::testing::PeakResidentBytes()); }

double ProcessorSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

std::size_t FilesIn(const fs::path& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

// Writes a command ("enable", "disable") to the perf control FIFO that KORVEL_PERF_CONTROL
// names; nothing when it names none.
void TellProfiler(const char* command) {
    const char* fifo = std::getenv("KORVEL_PERF_CONTROL");
    if (!fifo || !*fifo) return;
    std::ofstream(fifo) << command << '\n' << std::flush;
}

// The roster as a paste would put it into the three columns, CR LF between rows.
void FillRoster(korvel::MainWindow& window, int rows) {
    const char* const names[] = {"张伟", "王秀英", "李娜", "刘建国", "陈静"};
    std::string serials, people, ids;
    for (int row = 1; row <= rows; ++row) {
        const char* separator = row > 1 ? "\r\n" : "";
        serials += separator + std::to_string(row);
        people += separator + std::string(names[row % 5]);
        ids += separator + IdOf(row);
    }
    window.WriteText(korvel::Control::编辑框1, korvel::Utf8ToGbk(serials));
    window.WriteText(korvel::Control::编辑框2, korvel::Utf8ToGbk(people));
    window.WriteText(korvel::Control::编辑框3, korvel::Utf8ToGbk(ids));
}

// One export of rows rows, timed from the click to the final message; prints one line.
int RunExport(int argc, char** argv, int rows) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    korvel::platform::Install();
    QApplication application(argc, argv);
    const korvel::WindowHooks hooks;
    korvel::MainWindow window;
    window.show();
    QApplication::processEvents();
    const long residentBeforeRoster = ResidentKilobytes();
    FillRoster(window, rows);
    QApplication::processEvents();

    const TempFolder exportFolder;
    const fs::path& folder = exportFolder.path();
    if (folder.empty()) {
        std::fputs("no temporary folder for the export\n", stderr);
        return 1;
    }
    window.SetFolderChooser([&folder](const korvel::Text&) { return QString::fromStdString(folder.string()); });
    Clock::time_point ended;
    QString message;
    // The timer first fires while the first row yields: the roster has been read and the
    // rows begun. From there on, the peak is the rows' own.
    bool rowsBegan = false;
    long peakBeforeRows = 0;
    long residentAtRows = 0;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (rowsBegan) return;
            rowsBegan = true;
            peakBeforeRows = PeakKilobytes();
            korvel::testing::ResetMemoryPeak();
            residentAtRows = ResidentKilobytes();
            return;
        }
        ended = Clock::now();
        message = box->text();
        box->accept();
    });
    answer.start(1);
    const long processPeakBefore = PeakKilobytes();
    korvel::testing::ResetMemoryPeak();
    const long residentBefore = ResidentKilobytes();

    TellProfiler("enable");
    const Clock::time_point started = Clock::now();
    const double processorStarted = ProcessorSeconds();
    korvel::GeneratePersonalQrs(window);
    const double processorSeconds = ProcessorSeconds() - processorStarted;
    TellProfiler("disable");

    const double seconds = std::chrono::duration<double>(ended - started).count();
    const long rowsPeak = PeakKilobytes();
    const long exportPeak = std::max(peakBeforeRows, rowsPeak);
    const std::size_t files = FilesIn(folder);
    std::printf("rows=%d files=%zu seconds=%.3f rows_per_second=%.0f cpu_rows_per_second=%.0f "
                "process_peak_kb=%ld export_peak_kb=%ld resident_before_roster_kb=%ld resident_before_export_kb=%ld "
                "resident_at_first_row_kb=%ld rows_peak_kb=%ld message=%s\n",
                rows, files, seconds, rows / seconds, rows / processorSeconds, std::max(processPeakBefore, exportPeak),
                exportPeak, residentBeforeRoster, residentBefore, residentAtRows, rowsPeak,
                message.toStdString().c_str());
    return files == static_cast<std::size_t>(rows) ? 0 : 1;
}

struct Rates {
    double wall = -1;       // rows per second by the wall clock; -1 when the run failed
    double processor = -1;  // rows per second of processor time used
};

// zint writing one QR code BMP per input line into a fresh folder.
Rates ZintRates(int rows) {
    const TempFolder batch;
    const fs::path& folder = batch.path();
    if (folder.empty()) return {};
    const fs::path input = folder / "contents.txt";
    {
        std::ofstream lines(input);
        for (int row = 1; row <= rows; ++row) lines << "djxh" << IdOf(row) << '\n';
    }
    const fs::path output = folder / "codes";
    fs::create_directory(output);
    const Clock::time_point started = Clock::now();
    const ChildResult run = RunChild({.program = "zint",
                                      .arguments = {"--barcode=QRCODE", "--batch", "--filetype=BMP",
                                                    "--input=" + input.string(),
                                                    "--output=" + (output / "~~~~~.bmp").string()}});
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    const std::size_t files = FilesIn(output);
    if (run.exitCode != 0 || files != static_cast<std::size_t>(rows)) return {};
    return {.wall = rows / seconds, .processor = rows / run.processorSeconds};
}

long FigureOf(const std::string& line, const char* name) {
    const std::size_t at = line.find(std::string(name) + "=");
    return at == std::string::npos ? -1 : std::strtol(line.c_str() + at + std::strlen(name) + 1, nullptr, 10);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--rows") == 0) return RunExport(1, argv, std::atoi(argv[2]));

    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string lines[2];
    const int sizes[2] = {kSmallRoster, kLargeRoster};
    for (int i = 0; i < 2; ++i) {
        const ChildResult run = RunChild({.program = self, .arguments = {"--rows", std::to_string(sizes[i])}});
        lines[i] = run.output;
        std::printf("export   %s", lines[i].c_str());
        if (run.exitCode != 0) std::printf("export of %d rows failed (status %d)\n", sizes[i], run.exitCode);
    }
    const Rates zint = ZintRates(kLargeRoster);
    std::printf("zint     rows=%d rows_per_second=%.0f cpu_rows_per_second=%.0f\n", kLargeRoster, zint.wall,
                zint.processor);

    const auto growth = [&lines](const char* figure) {
        const double small = static_cast<double>(FigureOf(lines[0], figure));
        return 100.0 * (static_cast<double>(FigureOf(lines[1], figure)) - small) / small;
    };
    std::printf("peak memory, 10,000 rows against 1,000 (target within 10%%): whole process %+.1f%%\n",
                growth("process_peak_kb"));
    // Where the difference lies: the pasted roster held by the window's three column boxes,
    // the export's copy of the roster read at the click, and the rows themselves.
    const auto between = [](const std::string& line, const char* from, const char* to) {
        return FigureOf(line, to) - FigureOf(line, from);
    };
    for (int i = 0; i < 2; ++i) {
        std::printf("  %5d rows: window holding the roster %+ld KB, roster read and rows begun %+ld KB, "
                    "peak over the rows above the first row %+ld KB\n",
                    sizes[i], between(lines[i], "resident_before_roster_kb", "resident_before_export_kb"),
                    between(lines[i], "resident_before_export_kb", "resident_at_first_row_kb"),
                    between(lines[i], "resident_at_first_row_kb", "rows_peak_kb"));
    }
    // Memory that grows with the roster beyond the roster itself would show here: what the
    // rows add above the first row, as a share of the 1,000-row process.
    std::printf("what the rows add, 10,000 rows against 1,000, as a share of the 1,000-row peak: %+.1f%%\n",
                100.0 * static_cast<double>(between(lines[1], "resident_at_first_row_kb", "rows_peak_kb") -
                                            between(lines[0], "resident_at_first_row_kb", "rows_peak_kb")) /
                    static_cast<double>(FigureOf(lines[0], "process_peak_kb")));
    const double ours = static_cast<double>(FigureOf(lines[1], "rows_per_second"));
    const double oursProcessor = static_cast<double>(FigureOf(lines[1], "cpu_rows_per_second"));
    std::printf("rows per second, 10,000 rows, ours against zint --batch: wall clock %.0f against %.0f (%.2f times), "
                "processor time %.0f against %.0f (%.2f times)\n",
                ours, zint.wall, ours / zint.wall, oursProcessor, zint.processor, oursProcessor / zint.processor);
    // The same processor figures the other way round, as an old single-core machine feels them.
    std::printf("processor time per row, 10,000 rows: ours %.1f us against zint --batch %.1f us (%.2f of zint's)\n",
                1e6 / oursProcessor, 1e6 / zint.processor, zint.processor / oursProcessor);
    return 0;
}
