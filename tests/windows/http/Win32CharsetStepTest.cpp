// The charset step through the system's own classes. "VBScript.RegExp" finds the
// declaration as on Windows, but Wine 8's "Adodb.Stream" has no type library: it is made,
// and then no call on it succeeds, so a page that declares another charset comes back as
// the empty text, the routine's result when the stream gives no text. On Windows the
// UTF-8 and Big5 pages come back converted ("中文").
#include <gtest/gtest.h>

#include <string>

#include "core/BytesOperations.h"
#include "core/CodePage.h"
#include "http/CharsetStep.h"
#include "platform/Platform.h"

namespace korvel {
namespace {

Bytes BytesOf(std::string_view bytes) { return Bytes(bytes.data(), static_cast<int32_t>(bytes.size())); }

TEST(Win32CharsetStep, UnderWineDeclaredPagesComeBackEmptyAsTheStreamCannotRead) {
    const platform::ComOnThisThread com;
    const struct {
        const char* name;
        std::string body;
        bool leftAsStored;   // false: Wine's stream gives the empty text
    } cases[] = {
        {"UTF-8 declared", "<META content=text/html;charset=UTF-8>\xE4\xB8\xAD\xE6\x96\x87", false},
        {"Big5 declared", "<meta charset=\"big5\">\xA4\xA4\xA4\xE5", false},
        {"GBK declared", "<meta charset=gbk>\xD6\xD0\xCE\xC4", true},
        {"nothing declared", "\xD6\xD0\xCE\xC4", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes body = BytesOf(c.body);
        const Text expected = c.leftAsStored ? BytesToText(body) : Text();
        EXPECT_EQ(ApplyCharsetStep(BytesToText(body), body), expected)
            << "Wine's stream cannot convert; Windows converts the UTF-8 and Big5 pages";
    }
}

}  // namespace
}  // namespace korvel
