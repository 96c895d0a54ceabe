#include "platform/windows/WidePath.h"

#include "platform/windows/WideText.h"

namespace korvel::platform {

std::optional<std::wstring> WidePathOf(const Text& path) {
    if (path.empty()) return std::nullopt;
    return ToWideStrict(kCodePageGbk, path.view());
}

std::optional<Text> GbkPathOf(const std::wstring& path) {
    std::string gbk = FromWide(kCodePageGbk, path);
    if (ToWide(kCodePageGbk, gbk) != path) return std::nullopt;
    return Text(std::move(gbk));
}

}  // namespace korvel::platform
