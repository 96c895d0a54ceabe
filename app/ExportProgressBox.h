#pragma once
// The export's progress box as both windows show it: its title, its texts, its layout
// (design pixels and UTF-16, as in WindowDesign.h), and what it says from one report to
// the next. A window draws the box with its own controls behind ProgressBoxControls and
// lets one ExportProgressBox decide what they show.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/WindowDesign.h"

namespace korvel {

inline constexpr std::u16string_view kProgressTitle = u"输出图片";
inline constexpr std::u16string_view kProgressStopCaption = u"停止";
inline constexpr std::u16string_view kProgressStopping = u"正在停止…";

// The box's client area and its three controls, on a 96 DPI screen.
inline constexpr int kProgressClientWidth = 320;
inline constexpr int kProgressClientHeight = 104;
inline constexpr DesignedPlace kProgressLabelPlace{12, 12, 296, 20};
inline constexpr DesignedPlace kProgressBarPlace{12, 36, 296, 18};
inline constexpr DesignedPlace kProgressStopPlace{228, 66, 80, 26};

// "已输出<done>行，共<total>行".
std::u16string ProgressCount(int32_t done, int32_t total);

// What the box does with a window's controls.
class ProgressBoxControls {
public:
    virtual ~ProgressBoxControls() = default;
    virtual void SetLabel(std::u16string_view text) = 0;
    virtual void SetBar(int32_t done, int32_t total) = 0;
    virtual void EnableStop(bool enabled) = 0;
    // Shows the box, beside the main window and without taking its focus, or hides it.
    virtual void ShowBox(bool shown) = 0;
    virtual bool IsBoxShown() const = 0;
};

class ExportProgressBox {
public:
    // controls: the window's, which outlive the box.
    explicit ExportProgressBox(ProgressBoxControls& controls) : controls_(controls) {}

    // Shows the box when hidden and sets it to done of total rows (0 <= done <= total). Once
    // the user asked to stop, the label keeps saying "正在停止…" until the box goes: the
    // rows the export still finishes do not take the request back.
    void Report(int32_t done, int32_t total);
    // 停止, Esc or the close box: once is enough; the export ends after the row under way.
    void RequestStop();
    // Hides the box and forgets a request to stop.
    void Finish();
    bool StopRequested() const { return stopRequested_; }

private:
    ProgressBoxControls& controls_;
    bool stopRequested_ = false;
};

}  // namespace korvel
