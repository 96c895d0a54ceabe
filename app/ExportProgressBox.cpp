/*
 * Builds the progress label's text and drives a window's controls through ProgressBoxControls,
 * with Report, RequestStop and Finish sharing one stop flag.
 */
#include "app/ExportProgressBox.h"

namespace korvel {
namespace {

std::u16string Digits(int32_t number) {
    const std::string ascii = std::to_string(number);
    // to_string yields ASCII digits and a possible '-', so each char widens unchanged: -3 gives
    // u"-3".
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::u16string ProgressCount(int32_t done, int32_t total) {
    return u"已输出" + Digits(done) + u"行，共" + Digits(total) + u"行";
}

void ExportProgressBox::Report(int32_t done, int32_t total) {
    if (!stopRequested_) controls_.SetLabel(ProgressCount(done, total));
    // The bar keeps moving after a stop request; only the label is frozen.
    controls_.SetBar(done, total);
    if (!controls_.IsBoxShown()) controls_.ShowBox(true);
}

void ExportProgressBox::RequestStop() {
    stopRequested_ = true;
    controls_.EnableStop(false);
    controls_.SetLabel(kProgressStopping);
}

void ExportProgressBox::Finish() {
    controls_.ShowBox(false);
    // Clearing the flag and re-enabling 停止 lets the next export start unstopped.
    stopRequested_ = false;
    controls_.EnableStop(true);
}

}  // namespace korvel
