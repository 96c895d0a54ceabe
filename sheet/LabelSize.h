#pragma once
// How many labels a sheet's page holds; the user picks one before printing.
#include <cstdint>

namespace korvel::sheet {

enum class LabelSize {
    kLarge,   // 12 per page, 3 across and 4 down
    kMedium,  // 24 per page, 4 across and 6 down; the default
    kSmall,   // 40 per page, 5 across and 8 down
};

inline constexpr LabelSize kDefaultLabelSize = LabelSize::kMedium;

}  // namespace korvel::sheet
