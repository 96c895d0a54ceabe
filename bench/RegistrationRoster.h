#pragma once
// The roster of the registration benchmarks (one for each window): 10,000 rows as a user
// pastes them, and the time of one step in milliseconds.
#include <chrono>
#include <string>

#include "core/CodePage.h"
#include "core/Text.h"

namespace korvel::bench {

inline constexpr int kRegistrationRows = 10000;

// The three columns of kRegistrationRows rows, CR LF between rows, GBK (the code page must
// be installed first).
struct RosterColumns {
    Text serials, names, ids;
};

inline RosterColumns RegistrationRoster() {
    const Text names[] = {"张伟"_gbk, "王秀英"_gbk, "李娜"_gbk};
    std::string serials, nameColumn, ids;
    for (int row = 1; row <= kRegistrationRows; ++row) {
        const std::string lineBreak = row > 1 ? "\r\n" : "";
        serials += lineBreak + std::to_string(row);
        nameColumn += lineBreak + names[row % 3].str();
        ids += lineBreak + "G" + std::to_string(350201800000000000LL + row);
    }
    return {Text(std::move(serials)), Text(std::move(nameColumn)), Text(std::move(ids))};
}

template <typename Step>
double Milliseconds(Step step) {
    const auto start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace korvel::bench
