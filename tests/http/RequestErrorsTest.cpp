// The request routine's error texts: each begins with its own number, 700 to 713.
#include <gtest/gtest.h>

#include <string>

#include "http/RequestErrors.h"

namespace korvel {
namespace {

TEST(RequestErrorText, EachBeginsWithItsNumberAndABlank) {
    for (int32_t number = 700; number <= 713; ++number) {
        SCOPED_TRACE(number);
        const Text text = RequestErrorText(static_cast<RequestError>(number));
        EXPECT_TRUE(text.view().starts_with(std::to_string(number) + " "));
        EXPECT_GT(text.size(), 4);
    }
}

}  // namespace
}  // namespace korvel
