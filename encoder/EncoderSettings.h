#pragma once
// What the setting calls leave for the next QRSaveAsBMP. One set per thread: threads that
// draw at the same time each keep their own settings, and one thread draws as ever.
// Plain values only, kept in thread-local storage without a destructor: the Windows
// build's thread-local storage is freed before a thread's thread-local destructors run,
// so a member that owns memory (a std::string past its inline bytes) faults as the
// thread ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "encoder/MonochromeBmp.h"
#include "encoder/QrSymbol.h"

namespace korvel::encoder {

// The most bytes any symbol holds: version 40 at level L, in 8-bit byte mode.
inline constexpr std::size_t kLongestMessage = 2953;

// The bytes to encode, as given; a longer message than any symbol holds is only marked
// too long, so it is refused whole rather than encoded cut.
class MessageBytes {
public:
    void Set(std::string_view bytes);
    // True when no symbol can hold the message set last.
    bool TooLong() const { return tooLong_; }
    std::string_view View() const { return {bytes_, length_}; }

private:
    char bytes_[kLongestMessage];
    std::size_t length_ = 0;
    bool tooLong_ = false;
};

struct EncoderSettings {
    MessageBytes message;
    Rgb background{255, 255, 255};
    Rgb bar{0, 0, 0};
    int minimumVersion = 0;                            // 0 = smallest that holds the message
    CorrectionLevel level = CorrectionLevel::kLow;
    int32_t width = 400;                               // pixels of the picture written
    int32_t height = 400;
};

EncoderSettings& Settings();

}  // namespace korvel::encoder
