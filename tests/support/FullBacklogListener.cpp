#include "tests/support/FullBacklogListener.h"

namespace korvel::testing {
namespace {

// A connect on loopback that is answered completes at once; one whose SYN was dropped is
// still pending after this long.
constexpr int kAnswerWaitMs = 200;
// More connections than any kernel queues for a backlog of 0.
constexpr int kMostFillers = 64;

}  // namespace

FullBacklogListener::FullBacklogListener() {
    listener_ = sockets::ListenOnLoopback(0, &port_, 0);
    if (listener_ == sockets::kNoSocket) return;
    if (!Fill()) port_ = 0;
}

FullBacklogListener::~FullBacklogListener() {
    for (sockets::Socket filler : fillers_) sockets::Close(filler);
    if (listener_ != sockets::kNoSocket) sockets::Close(listener_);
}

// Connects until a connect goes unanswered; the ones answered stay queued for ever.
bool FullBacklogListener::Fill() {
    for (int i = 0; i < kMostFillers; ++i) {
        bool unanswered = false;
        const sockets::Socket filler = sockets::ConnectWithin(port_, kAnswerWaitMs, &unanswered);
        if (unanswered) return true;
        if (filler == sockets::kNoSocket) return false;
        fillers_.push_back(filler);
    }
    return false;
}

}  // namespace korvel::testing
