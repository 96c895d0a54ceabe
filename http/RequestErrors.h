#pragma once
// The request routine's numbered errors, each named for the step that failed, and their
// texts, GBK.
#include <cstdint>

#include "core/Text.h"

namespace korvel {

// The number is the one its text begins with.
enum class RequestError : int32_t {
    kPlatformUnsupported = 700,       // the platform has no HTTP services
    kUrlNotCracked = 701,             // the URL could not be taken apart
    kSessionNotOpened = 702,
    kConnectionNotOpened = 703,
    kRequestNotOpened = 704,
    kTimeoutsNotSet = 705,
    kServerCredentialsNotSet = 706,
    kProxyCredentialsNotSet = 707,
    kCookieOptionNotSet = 708,
    kRedirectOptionNotSet = 709,
    kHeadersNotAdded = 710,
    kNotSent = 711,                   // nobody took the request
    kNoResponse = 712,                // the server did not answer
    kBodyNotRead = 713,               // the answer broke off
};

// "700 当前系统不支持WinHttp服务!" ... "713 读取数据失败!".
Text RequestErrorText(RequestError error);

}  // namespace korvel
