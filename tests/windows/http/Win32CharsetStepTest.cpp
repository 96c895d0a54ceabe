// The charset step through the system's own classes. Under Wine 8 it cannot convert: the
// match collection of "VBScript.RegExp" has no type information (its Count cannot be
// read) and "Adodb.Stream" has no type library, so every page comes back as stored, the
// routine's result when the declaration is not found or the stream cannot be used. On
// Windows a page declaring UTF-8 or Big5 comes back converted.
#include <gtest/gtest.h>

#include <string>

#include "core/BytesOperations.h"
#include "core/CodePage.h"
#include "http/CharsetStep.h"
#include "platform/Platform.h"

namespace korvel {
namespace {

Bytes BytesOf(std::string_view bytes) { return Bytes(bytes.data(), static_cast<int32_t>(bytes.size())); }

TEST(Win32CharsetStep, UnderWineEveryPageComesBackAsStored) {
    const platform::ComOnThisThread com;
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"UTF-8 declared", "<META content=text/html;charset=UTF-8>\xE4\xB8\xAD\xE6\x96\x87"},
        {"Big5 declared", "<meta charset=\"big5\">\xA4\xA4\xA4\xE5"},
        {"GBK declared", "<meta charset=gbk>\xD6\xD0\xCE\xC4"},
        {"nothing declared", "\xD6\xD0\xCE\xC4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes body = BytesOf(c.body);
        EXPECT_EQ(ApplyCharsetStep(BytesToText(body), body), BytesToText(body))
            << "Wine's classes cannot convert; Windows converts the UTF-8 and Big5 pages";
    }
}

}  // namespace
}  // namespace korvel
