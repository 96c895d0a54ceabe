/*
 * Stands in for the encoder library: the constructor registers plain functions under the library's
 * name with the binding layer, and each of them appends its call name and arguments to the live
 * instance's log. The functions are static, so they reach the instance through a global pointer
 * that the constructor sets and the destructor clears; only one fake is current at a time. The
 * save call records whether a file already sat at the target path, then writes the picture queued
 * for it, if any, in place of a rendered symbol.
 */
#include "FakeEncoder.h"

#include <sys/stat.h>

#include <fstream>

#include "core/CodePage.h"
#include "core/binding/Binding.h"

namespace korvel::testing_support {
namespace {

using namespace korvel::binding;

// The instance that all callbacks write to; Current dereferences it without a check, so a callback
// must run only while a fake exists.
FakeEncoder* g_current = nullptr;


}  // namespace

FakeEncoder& FakeEncoder::Current() { return *g_current; }

FakeEncoder::FakeEncoder() {
    g_current = this;
    RegisterSystemLibrary("QRCodeWin32.dll", {
                                                 DeclaredSymbol<kQRSetMessage>(&SetMessage),
                                                 DeclaredSymbol<kQRSetBackColor>(&SetBackColor),
                                                 DeclaredSymbol<kQRSetBarColor>(&SetBarColor),
                                                 DeclaredSymbol<kQRConfigure>(&Configure),
                                                 DeclaredSymbol<kQRAppearance>(&Appearance),
                                                 DeclaredSymbol<kQRSetSize>(&SetSize),
                                                 DeclaredSymbol<kQRSaveAsBMP>(&SaveAsBmp),
                                             });
    ResetBindings();
}

FakeEncoder::~FakeEncoder() {
    UnregisterSystemLibrary("QRCodeWin32.dll");
    ResetBindings();
    g_current = nullptr;
}

int32_t FakeEncoder::SetMessage(const char* text) {
    Current().log_.calls.push_back("QRSetMessage");
    // A null pointer is kept as no message, so it stays distinct from an empty string.
    Current().log_.message = text ? std::optional<std::string>(text) : std::nullopt;
    return 1;
}

int32_t FakeEncoder::SetBackColor(int32_t red, int32_t green, int32_t blue) {
    Current().log_.calls.push_back("QRSetBackColor");
    Current().log_.backColour = {red, green, blue};
    return 1;
}

int32_t FakeEncoder::SetBarColor(int32_t red, int32_t green, int32_t blue) {
    Current().log_.calls.push_back("QRSetBarColor");
    Current().log_.barColour = {red, green, blue};
    return 1;
}

int32_t FakeEncoder::Configure(int32_t version, int32_t level, int32_t third) {
    Current().log_.calls.push_back("QRConfigure");
    Current().log_.configure = {version, level, third};
    return 1;
}

int32_t FakeEncoder::Appearance(double appearance, int32_t second, int32_t third) {
    Current().log_.calls.push_back("QRAppearance");
    Current().log_.appearance = appearance;
    Current().log_.appearanceRest = {second, third};
    return 1;
}

int32_t FakeEncoder::SetSize(int32_t width, int32_t height) {
    Current().log_.calls.push_back("QRSetSize");
    Current().log_.size = {width, height};
    return 1;
}

int32_t FakeEncoder::SaveAsBmp(const char* path) {
    Current().log_.calls.push_back("QRSaveAsBMP");
    Current().log_.savePath = path ? path : "";
    // The path arrives in GBK and is converted to UTF-8 for the file system calls.
    const std::string file = GbkToUtf8(Text(Current().log_.savePath));
    struct stat status {};
    // Checked before anything is written, so tests can tell whether the caller removed an earlier
    // file first.
    Current().log_.fileWasAtSavePath = ::stat(file.c_str(), &status) == 0;
    // With no picture queued, nothing is written and the call reports failure with 0.
    if (!Current().picture_) return 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(Current().picture_->data()), static_cast<std::streamsize>(Current().picture_->size()));
    return out.good() ? 1 : 0;
}

}  // namespace korvel::testing_support
