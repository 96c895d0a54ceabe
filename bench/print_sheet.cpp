// The printable sheet of a long roster, written into a fresh temporary folder: the time for
// 1,000 and 10,000 rows at each label size (wall clock and processor time), the file's size
// per page, and beside it, in the same run, the personal export of the same 10,000 rows
// (bench_personal_export --rows 10000, a fresh process), which the sheet must not be
// slower than.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CodePage.h"
#include "core/TextOperations.h"
#include "platform/Platform.h"
#include "sheet/PrintSheet.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace korvel;
using namespace korvel::sheet;

// Rows like a school's: serials 1.., names of two or three characters, eleven-digit IDs.
std::vector<SheetRow> Roster(int32_t count) {
    static const std::u16string characters = u"张王李赵刘陈杨黄吴周徐孙马朱胡郭何林高罗伟芳娜敏静丽强磊军洋";
    std::vector<SheetRow> rows;
    for (int32_t k = 1; k <= count; ++k) {
        std::u16string name;
        for (int32_t c = 0; c < 2 + k % 2; ++c) name += characters[(k * 7 + c * 11) % characters.size()];
        rows.push_back(
            SheetRow{.serial = IntToText(k), .name = Utf16ToGbk(name), .id = Text(std::to_string(35020180000LL + k))});
    }
    return rows;
}

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

struct Figures {
    double seconds;
    double processorSeconds;
    double kilobytesPerPage;
    int32_t pages;
};

Figures TimeSheet(const std::vector<SheetRow>& rows, LabelSize size, const fs::path& folder) {
    const fs::path pdf = folder / "sheet.pdf";
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = ProcessorSeconds();
    const SheetResult result = WritePrintSheet(rows, size, Text(pdf.string()));
    const double processor = ProcessorSeconds() - processorStart;
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (result.outcome != SheetOutcome::kWritten) std::printf("the sheet was not written\n");
    const double kilobytes = static_cast<double>(fs::file_size(pdf)) / 1024;
    return Figures{wall.count(), processor, kilobytes / std::max(1, result.pages), result.pages};
}

double FigureOf(const std::string& line, const std::string& name) {
    const std::size_t at = line.find(name + "=");
    return at == std::string::npos ? 0 : std::stod(line.substr(at + name.size() + 1));
}

}  // namespace

int main() {
    platform::Install();
    const testing_support::TempFolder sheets;
    const fs::path& folder = sheets.path();
    if (folder.empty()) return 1;
    double sheetTenThousand = 0;
    for (const int32_t count : {1000, 10000}) {
        const std::vector<SheetRow> rows = Roster(count);
        for (const auto& [size, name] :
             {std::pair{LabelSize::kLarge, "large (12)"}, std::pair{LabelSize::kMedium, "medium (24)"},
              std::pair{LabelSize::kSmall, "small (40)"}}) {
            const Figures figures = TimeSheet(rows, size, folder);
            std::printf("sheet    rows=%d labels=%-12s pages=%d seconds=%.3f processor_seconds=%.3f kb_per_page=%.1f\n",
                        count, name, figures.pages, figures.seconds, figures.processorSeconds,
                        figures.kilobytesPerPage);
            if (count == 10000) sheetTenThousand = std::max(sheetTenThousand, figures.seconds);
        }
    }

    const fs::path exportBench = fs::read_symlink("/proc/self/exe").parent_path() / "bench_personal_export";
    const testing_support::ChildResult run =
        testing_support::RunChild({.program = exportBench, .arguments = {"--rows", "10000"}});
    std::printf("export   %s", run.output.c_str());
    const double exportSeconds = FigureOf(run.output, "seconds");
    std::printf(
        "10,000 rows, slowest sheet size against the personal export, wall clock: %.3f s against %.3f s (%.2f of it)\n",
        sheetTenThousand, exportSeconds, exportSeconds > 0 ? sheetTenThousand / exportSeconds : 0.0);
    return 0;
}
