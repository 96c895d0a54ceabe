/*
 * Maps each RequestError to its GBK text. The number each text begins with is the enumerator's
 * value, from 700 to 713.
 */
#include "http/RequestErrors.h"

#include "core/CodePage.h"

namespace korvel {

Text RequestErrorText(RequestError error) {
    switch (error) {
        case RequestError::kPlatformUnsupported: return "700 当前系统不支持WinHttp服务!"_gbk;
        case RequestError::kUrlNotCracked: return "701 解析URL地址失败!"_gbk;
        case RequestError::kSessionNotOpened: return "702 创建WinHttp会话失败!"_gbk;
        case RequestError::kConnectionNotOpened: return "703 创建WinHttp连接失败!"_gbk;
        case RequestError::kRequestNotOpened: return "704 创建WinHttp请求失败!"_gbk;
        case RequestError::kTimeoutsNotSet: return "705 设置超时时间失败!"_gbk;
        case RequestError::kServerCredentialsNotSet: return "706 设置服务器凭证失败!"_gbk;
        case RequestError::kProxyCredentialsNotSet: return "707 设置代理凭证失败!"_gbk;
        case RequestError::kCookieOptionNotSet: return "708 禁止自动设置Cookies失败!"_gbk;
        case RequestError::kRedirectOptionNotSet: return "709 重定向设置失败!"_gbk;
        case RequestError::kHeadersNotAdded: return "710 设置协议头失败!"_gbk;
        case RequestError::kNotSent: return "711 发送请求失败!"_gbk;
        case RequestError::kNoResponse: return "712 服务器未响应!"_gbk;
        case RequestError::kBodyNotRead: return "713 读取数据失败!"_gbk;
    }
    // An integer cast to RequestError that matches no enumerator falls out of the switch and gets
    // the empty text.
    return Text();
}

}  // namespace korvel
