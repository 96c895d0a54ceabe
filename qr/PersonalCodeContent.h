#pragma once
// What a roster row's personal code holds, wherever it is drawn: the exported picture and
// the printed sheet must scan to the same text.
#include "core/Text.h"
#include "core/TextOperations.h"
#include "qr/MakeQrImage.h"

namespace korvel {

// "djxh" + the row's ID (GBK), exactly as typed.
inline Text PersonalCodeContent(const Text& id) { return ConcatText("djxh", id); }

// False when the content is longer than the encoder takes: its code would be that of a cut
// content, so such a row makes no code at all.
inline bool FitsQrText(const Text& content) { return content.size() <= kQrTextLimit; }

}  // namespace korvel
