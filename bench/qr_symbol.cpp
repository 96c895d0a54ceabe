// One QR Code symbol built by our own builder and by libqrencode, for the personal code
// ("djxh" and an 11-digit ID, level L, the version that fits) and for a 120-byte text at level
// H. Prints each median and the ratio of ours to libqrencode's; ours should take at most as
// long (target: at most 1.0 x).
#include <benchmark/benchmark.h>
#include <qrencode.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "encoder/symbol/SymbolBuilder.h"

namespace korvel {
namespace {

using encoder::CorrectionLevel;

struct SymbolText {
    const char* name;
    std::string bytes;
    CorrectionLevel level;
    QRecLevel libraryLevel;
};

const std::vector<SymbolText>& Texts() {
    static const std::vector<SymbolText> texts = {
        {"PersonalCode", "djxh35020181234", CorrectionLevel::kLow, QR_ECLEVEL_L},
        {"Url120AtH", "http://localhost:81/kv/ck.asp?id=" + std::string(87, '7'), CorrectionLevel::kHigh, QR_ECLEVEL_H},
    };
    return texts;
}

void Ours(benchmark::State& state, const SymbolText& text) {
    int side = 0;
    for (auto _ : state) {
        const std::optional<encoder::symbol::BuiltSymbol> symbol = encoder::symbol::BuildSymbol(text.bytes, 0, text.level);
        side = symbol ? symbol->modules.Side() : 0;
        benchmark::DoNotOptimize(side);
    }
    state.SetLabel(std::to_string(side) + " modules");
}

void Libqrencode(benchmark::State& state, const SymbolText& text) {
    int side = 0;
    for (auto _ : state) {
        QRcode* code = QRcode_encodeData(static_cast<int>(text.bytes.size()),
                                         reinterpret_cast<const unsigned char*>(text.bytes.data()), 0, text.libraryLevel);
        side = code ? code->width : 0;
        benchmark::DoNotOptimize(side);
        QRcode_free(code);
    }
    state.SetLabel(std::to_string(side) + " modules");
}

// Prints as usual, keeps the medians, and ends with ours over libqrencode's for each text.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "median") medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const SymbolText& text : Texts()) {
            const auto ours = medians_.find(std::string(text.name) + "/ours");
            const auto theirs = medians_.find(std::string(text.name) + "/libqrencode");
            if (ours == medians_.end() || theirs == medians_.end() || theirs->second <= 0) continue;
            std::printf("median cpu time, %s: ours %.1f us, libqrencode %.1f us: %.2f x (target: at most 1.0 x)\n", text.name,
                        ours->second, theirs->second, ours->second / theirs->second);
        }
    }

private:
    std::map<std::string, double> medians_;
};

}  // namespace
}  // namespace korvel

int main(int argc, char** argv) {
    using namespace korvel;
    for (const SymbolText& text : Texts()) {
        for (const auto& [who, run] : {std::pair{"ours", &Ours}, std::pair{"libqrencode", &Libqrencode}}) {
            benchmark::RegisterBenchmark((std::string(text.name) + "/" + who).c_str(), run, text)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(15)
                ->ReportAggregatesOnly(true);
        }
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
