#include "app/RowImagesAhead.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "core/FatalError.h"
#include "qr/MakeQrImage.h"
#include "qr/TemporaryImagePath.h"

namespace korvel {
namespace {

// Two helpers keep two processors busy together with the window's thread, which writes.
constexpr int kHelpers = 2;
// Rows asked for and not yet taken, at most.
constexpr int32_t kRowsAhead = 16;
// Waking a thread costs more than a row: the helpers are given this many rows at once, and
// the window's thread, once it has to wait, waits until this many are made.
constexpr int32_t kRowsPerWaking = 4;

// On a machine with a single processor the helpers could only take turns with the window's
// thread, and each turn costs processor time of its own: there the rows are made in Next.
// An unknown count (0) is taken for more than one.
int HelpersForThisMachine() { return std::thread::hardware_concurrency() == 1 ? 0 : kHelpers; }

}  // namespace

RowImagesAhead::RowImagesAhead(const Roster& roster) : roster_(roster), total_(ElementCount(roster.ids)) {}

RowImagesAhead::~RowImagesAhead() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
        asked_.clear();   // their futures are dropped unread
    }
    rowsAsked_.notify_all();
    for (std::thread& helper : helpers_) helper.join();
}

RowImagesAhead::MadeRow RowImagesAhead::Make(int32_t row) const {
    MadeRow made{.row = PlanExportRow(roster_, row), .image = Bytes()};
    if (made.row.MakesImage()) made.image = MakeQrImage(made.row.content, 0, 0, 1.0);
    return made;
}

// The helpers start at the first row taken, once the encoder is bound: a missing encoder is
// reported from the window's thread. Without any helper the rows are made in Next.
void RowImagesAhead::Start() {
    started_ = true;
    BindQrImageMaker();
    for (int k = 0; k < HelpersForThisMachine(); ++k) {
        try {
            helpers_.emplace_back(&RowImagesAhead::Serve, this);
        } catch (const std::system_error&) {
            break;
        }
    }
}

RowImagesAhead::MadeRow RowImagesAhead::Next() {
    if (!started_) Start();
    if (helpers_.empty()) return Make(nextToTake_++);
    AskAhead();
    return Take();
}

// Once enough rows are taken, the next few are asked for together, with one wake-up.
void RowImagesAhead::AskAhead() {
    const int32_t room = kRowsAhead - static_cast<int32_t>(ahead_.size());
    const int32_t left = total_ - nextToAsk_ + 1;
    if (left <= 0 || room < std::min(kRowsPerWaking, left)) return;
    const int32_t last = nextToAsk_ + std::min(room, left) - 1;
    {
        const std::lock_guard lock(mutex_);
        for (; nextToAsk_ <= last; ++nextToAsk_) {
            std::packaged_task<MadeRow()> task([this, row = nextToAsk_] { return Make(row); });
            ahead_.push_back(task.get_future());
            asked_.push_back(std::move(task));
        }
    }
    rowsAsked_.notify_all();
}

// The rows are taken in roster order, so a fatal error is reported for the earliest row that
// met one, after every row before it was written, as a single thread would have met it.
RowImagesAhead::MadeRow RowImagesAhead::Take() {
    std::future<MadeRow> next = std::move(ahead_.front());
    ahead_.pop_front();
    ++nextToTake_;
    // Once it has to wait, the window's thread waits for a row a few further on, so that it
    // is woken once for the few rows up to that one rather than for each of them.
    if (next.wait_for(std::chrono::seconds(0)) != std::future_status::ready && !ahead_.empty()) {
        const std::size_t further = std::min<std::size_t>(kRowsPerWaking - 1, ahead_.size());
        ahead_[further - 1].wait();
    }
    try {
        return next.get();
    } catch (const FatalErrorOnHelperThread& fatal) {
        ReportFatalError(fatal.code, fatal.message);
    } catch (...) {
        // Memory ran out past the report's own reserve: the heading alone is reported.
        ReportFatalError(0, Text());
    }
}

// Each helper takes the earliest row asked for and not yet begun; what the row met, its image
// or a fatal error, goes into its future.
void RowImagesAhead::Serve() {
    const HelperThreadMark mark;
    const ThreadPictureFolder pictureFolder;
    std::unique_lock lock(mutex_);
    for (;;) {
        rowsAsked_.wait(lock, [this] { return ending_ || !asked_.empty(); });
        if (ending_) return;
        std::packaged_task<MadeRow()> task = std::move(asked_.front());
        asked_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace korvel
