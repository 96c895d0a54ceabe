#include "http/NetworkWait.h"

#include <chrono>
#include <system_error>

#include "core/Services.h"

namespace korvel {
namespace {

// The longest the window goes without taking its messages while a request waits.
constexpr std::chrono::milliseconds kPumpInterval(100);

}  // namespace

NetworkWait::NetworkWait(std::function<bool()> giveUp, std::function<void()> cancel)
    : giveUp_(std::move(giveUp)), cancel_(std::move(cancel)) {}

NetworkWait::~NetworkWait() {
    if (!helper_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    helper_.join();
}

bool NetworkWait::StartHelper() {
    if (helper_.joinable()) return true;
    try {
        helper_ = std::thread([this] { Serve(); });
        return true;
    } catch (const std::system_error&) {
        return false;   // no thread to be had: the call waits on this thread instead
    }
}

void NetworkWait::Serve() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return ending_ || task_ != nullptr; });
        if (task_ == nullptr) return;   // ending, with nothing handed over
        const std::function<void()>* task = task_;
        lock.unlock();
        (*task)();
        lock.lock();
        task_ = nullptr;
        changed_.notify_all();
    }
}

bool NetworkWait::GiveUpNow() {
    if (!gaveUp_ && giveUp_ && giveUp_()) {
        gaveUp_ = true;
        if (cancel_) cancel_();
    }
    return gaveUp_;
}

void NetworkWait::RunTask(const std::function<void()>& task) {
    if (!StartHelper()) return task();
    std::unique_lock lock(mutex_);
    task_ = &task;
    changed_.notify_all();
    while (!changed_.wait_for(lock, kPumpInterval, [this] { return task_ == nullptr; })) {
        // Handlers that run in here may start requests of their own; none touches this one.
        lock.unlock();
        ProcessPendingMessages();
        GiveUpNow();
        lock.lock();
    }
}

}  // namespace korvel
