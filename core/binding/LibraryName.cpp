/*
 * Folds a declared library name's ASCII letter case, so name lookups ignore case.
 */
#include "core/binding/LibraryName.h"

#include "core/AsciiCase.h"

namespace korvel::binding {

std::string FoldedLibraryName(std::string_view name) { return FoldedAscii(name); }

}  // namespace korvel::binding
