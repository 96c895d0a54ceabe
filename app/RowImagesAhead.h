#pragma once
// Makes the personal codes of a roster's rows on two helper threads that keep a few rows ahead
// of the window's thread, which takes them in roster order to show and write. The rows asked
// for wait as futures in roster order; each helper makes the next row asked for and not yet
// taken by the other, so no helper waits on a slower one. At most kRowsAhead rows are asked
// for and not yet taken, however long the roster. On a machine with a single processor the
// window's thread makes each row itself when it takes it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "app/ExportRow.h"
#include "app/Roster.h"
#include "core/Bytes.h"

namespace korvel {

class RowImagesAhead {
public:
    struct MadeRow {
        ExportRow row;
        Bytes image;   // empty for a row that makes no code, or whose code was not drawn
    };

    // roster: counts equal; it must outlive this object.
    explicit RowImagesAhead(const Roster& roster);
    // Drops the rows not begun and waits for the images under way.
    ~RowImagesAhead();
    RowImagesAhead(const RowImagesAhead&) = delete;
    RowImagesAhead& operator=(const RowImagesAhead&) = delete;

    // The next row, 1 first; at most as many calls as the roster has rows. A fatal error
    // met while making its code is reported here, on the window's thread, and ends the
    // program.
    MadeRow Next();

private:
    void Start();
    void AskAhead();
    MadeRow Take();
    void Serve();
    MadeRow Make(int32_t row) const;

    const Roster& roster_;
    const int32_t total_;
    bool started_ = false;
    int32_t nextToAsk_ = 1;
    int32_t nextToTake_ = 1;
    std::deque<std::future<MadeRow>> ahead_;   // rows nextToTake_ .. nextToAsk_ - 1, in order

    std::mutex mutex_;   // guards asked_ and ending_
    std::condition_variable rowsAsked_;
    std::deque<std::packaged_task<MadeRow()>> asked_;   // rows asked for and not yet begun
    bool ending_ = false;
    std::vector<std::thread> helpers_;
};

}  // namespace korvel
