#pragma once
// The request routine's calls that wait on the network (send, receive, the data calls)
// run on a helper thread of the request's own, while the window's thread keeps taking
// its messages: the window repaints, takes typing and can be closed during a request
// that stalls. The helper runs one call at a time, so the calls of a request keep their
// order; nothing else of the request moves off the window's thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <type_traits>

namespace korvel {

class NetworkWait {
public:
    // giveUp is asked each time the window's messages have run during a wait, and by
    // GiveUpNow; once it says true, cancel (which must make the waiting call return soon)
    // is called once. Either may be empty.
    NetworkWait(std::function<bool()> giveUp, std::function<void()> cancel);
    ~NetworkWait();   // ends the helper thread
    NetworkWait(const NetworkWait&) = delete;
    NetworkWait& operator=(const NetworkWait&) = delete;

    // Runs call on the helper thread and returns its result. While it runs, the window's
    // pending messages are processed at least every 100 ms; a call that returns sooner
    // costs no pass of them. Without a helper thread the call runs here.
    template <typename Call>
    auto Run(Call call) -> std::invoke_result_t<Call> {
        std::invoke_result_t<Call> result{};
        RunTask([&] { result = call(); });
        return result;
    }

    // True once giveUp said so; the request's remaining steps are skipped.
    bool GaveUp() const { return gaveUp_; }
    // Asks giveUp now, unless it said so already, and cancels when it does: GaveUp().
    // The caller asks before each call that waits, so no call starts on a request that
    // was given up (and perhaps closed) while the call before it ran.
    bool GiveUpNow();

private:
    void RunTask(const std::function<void()>& task);
    void Serve();
    bool StartHelper();

    std::function<bool()> giveUp_;
    std::function<void()> cancel_;
    bool gaveUp_ = false;

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* task_ = nullptr;   // the call handed over, until it is done
    bool ending_ = false;
    std::thread helper_;
};

}  // namespace korvel
