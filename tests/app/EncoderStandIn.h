#pragma once
// The encoder library's place taken by one that accepts every call and leaves the drawing
// to a function of the test's own, for a picture that cannot be made.
#include "core/binding/Binding.h"

namespace korvel::test {

// While it lives, the encoder library is the stand-in.
class EncoderStandIn {
public:
    explicit EncoderStandIn(int32_t (*saveAsBmp)(const char*)) {
        using namespace binding;
        using binding::DeclaredSymbol;
        RegisterSystemLibrary("QRCodeWin32.dll", {
            DeclaredSymbol<kQRSetMessage>(+[](const char*) { return 1; }),
            DeclaredSymbol<kQRSetBackColor>(+[](int32_t, int32_t, int32_t) { return 1; }),
            DeclaredSymbol<kQRSetBarColor>(+[](int32_t, int32_t, int32_t) { return 1; }),
            DeclaredSymbol<kQRConfigure>(+[](int32_t, int32_t, int32_t) { return 1; }),
            DeclaredSymbol<kQRAppearance>(+[](double, int32_t, int32_t) { return 1; }),
            DeclaredSymbol<kQRSetSize>(+[](int32_t, int32_t) { return 1; }),
            DeclaredSymbol<kQRSaveAsBMP>(saveAsBmp),
        });
        ResetBindings();
    }
    ~EncoderStandIn() {
        binding::UnregisterSystemLibrary("QRCodeWin32.dll");
        binding::ResetBindings();
    }
    EncoderStandIn(const EncoderStandIn&) = delete;
    EncoderStandIn& operator=(const EncoderStandIn&) = delete;
};

// Draws nothing, as a broken encoder or one without room for its picture would.
inline int32_t DrawNothing(const char*) { return 0; }

}  // namespace korvel::test
