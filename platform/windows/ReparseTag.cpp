/*
 * Reduces the system macro IsReparseTagNameSurrogate to a plain true or false.
 */
#include "platform/windows/ReparseTag.h"

namespace korvel::platform {

bool NamesAnotherPlace(DWORD reparseTag) { return IsReparseTagNameSurrogate(reparseTag) != 0; }

}  // namespace korvel::platform
