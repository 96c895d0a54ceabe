#pragma once
// The classic controls of the main window, one small struct per kind, each created from
// named fields with its handlers. The main window hands each control the messages that
// concern it (its commands, its colours) instead of handling them in one place.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/WindowDesign.h"
#include "app/win32/Win32Owners.h"

namespace korvel::win32 {

// The design's pixels are those of a 96 DPI screen; the window scales them by the
// system's DPI so that it stays sharp at 125 % and 150 %.
struct DpiScale {
    int dpi = USER_DEFAULT_SCREEN_DPI;
    int operator()(int designPixels) const { return ::MulDiv(designPixels, dpi, USER_DEFAULT_SCREEN_DPI); }
    // The primary screen's DPI (the program is aware of the system DPI only).
    static DpiScale OfSystem();
};

// The top-left corner that centres a top-level window of the size (in pixels) on the
// primary screen.
POINT CentredOnScreen(int width, int height);

// What every control is created with.
struct ControlFrame {
    HWND parent = nullptr;
    int id = 0;              // the control's identifier among its siblings
    DesignedPlace place{};   // in its parent's client area, in design pixels
    DpiScale scale;
    HFONT font = nullptr;    // not owned
    bool visible = true;
};

// Creates a child window at its frame's place, scaled from design pixels by its DPI, in its
// font. Without its controls the window cannot be used at all: a child that cannot be
// made ends the program with the fatal report.
HWND CreateChildWindow(const ControlFrame& frame, const wchar_t* className, std::wstring_view text, DWORD style,
                       DWORD exStyle);

class ControlWindow {
public:
    // Messages the window still sends while it is destroyed find no object any more.
    virtual ~ControlWindow();
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND Handle() const { return window_.get(); }
    // The control object of a window made by Create, or null.
    static ControlWindow* Of(HWND window);

    // A WM_COMMAND notification from this control.
    virtual void OnCommand(WORD /*code*/) {}
    // WM_CTLCOLORSTATIC for this control: the brush of its background, or null for the
    // system's default.
    virtual HBRUSH OnColour(HDC /*dc*/) { return nullptr; }

protected:
    ControlWindow() = default;
    void Create(const ControlFrame& frame, const wchar_t* className, std::wstring_view text, DWORD style, DWORD exStyle);

private:
    UniqueWindow window_;
};

struct EditBoxArgs {
    ControlFrame frame;
    std::wstring text{};   // line breaks as CR LF
    // Lines wrapped at the box's width. A box never shown that takes one long line (the
    // registration's payload, 300 KB for 10,000 rows) must not wrap: laying out a wrapped
    // line costs the square of its length.
    bool wrapLines = true;
    // Called after each change the user makes (typing, deleting, pasting), never for a
    // change the program writes.
    std::function<void()> onTextChanged{};
    // Offered the text of each paste from the clipboard; true when it took the paste, which
    // the box then leaves out. Any other paste goes in with its line breaks as CR LF.
    std::function<bool(std::wstring_view)> onPaste{};
    // Called after an undo (or the redo that a second undo is in a classic edit box),
    // however the user asked for it: Ctrl+Z, Alt+Backspace, the context menu.
    std::function<void()> onUndo{};
};

// A multi-line edit box: vertical scroll bar, lines wrapped at its width (unless told
// otherwise), Enter a line break, a sunken border, a Tab stop.
class EditBox : public ControlWindow {
public:
    explicit EditBox(EditBoxArgs args);
    ~EditBox() override;
    // Replaces the text without the text-changed handler running.
    void SetText(std::wstring_view text);
    // The same as one step that the user's undo takes back, where SetText forgets it.
    void ReplaceAsOneStep(std::wstring_view text);
    void OnCommand(WORD code) override;

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);
    bool OfferPaste();

    std::function<void()> onTextChanged_;
    std::function<bool(std::wstring_view)> onPaste_;
    std::function<void()> onUndo_;
    bool writing_ = false;
};

enum class LabelLayout {
    kCentredLine,     // one line, centred both ways; a caption too wide gets a smaller font
    kWrappedTopLeft,  // wrapped at the label's width from the top left
};

struct LabelArgs {
    ControlFrame frame;
    std::wstring text{};
    LabelLayout layout = LabelLayout::kCentredLine;
    COLORREF colour = RGB(0, 0, 0);
};

// Text on the window's 3-D face colour, without a border.
class Label : public ControlWindow {
public:
    explicit Label(LabelArgs args);
    // Replaces the caption and paints it at once.
    void SetText(std::wstring_view text);
    HBRUSH OnColour(HDC dc) override;

private:
    void FitCaption(std::wstring_view text);

    LabelLayout layout_;
    COLORREF colour_;
    HFONT font_;             // the font it was created with
    UniqueFont smallerFont_;  // for a caption that would not fit in it
};

struct ButtonArgs {
    ControlFrame frame;
    std::wstring text{};
    bool isDefault = false;   // drawn as the default button at first
    std::function<void()> onClick{};
    // Called when the button gains the keyboard focus (gained true) and when it loses it
    // to the window given (gained false; null when the focus leaves the program).
    std::function<void(bool gained, HWND other)> onFocus{};
};

class Button : public ControlWindow {
public:
    explicit Button(ButtonArgs args);
    ~Button() override;
    void OnCommand(WORD code) override;
    // Drawn as the default button, which Enter presses, or as an ordinary one.
    void ShowAsDefault(bool isDefault);

private:
    static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR data);

    std::function<void()> onClick_;
    std::function<void(bool, HWND)> onFocus_;
};

struct GroupBoxArgs {
    ControlFrame frame;
    std::wstring title{};
};

// A group frame on a face-coloured panel of its own, so that it covers what lies under
// it; its children are placed inside the panel.
class GroupBox : public ControlWindow {
public:
    explicit GroupBox(GroupBoxArgs args);
    ~GroupBox() override;
    // Shows the panel above its siblings, or hides it with its children.
    void SetVisible(bool visible);

private:
    UniqueWindow frameLine_;   // the themed group frame and title, a child of the panel
};

struct ProgressBarArgs {
    ControlFrame frame;
};

// The common controls' bar of how much of a whole is done.
class ProgressBar : public ControlWindow {
public:
    explicit ProgressBar(ProgressBarArgs args);
    // done of total (0 <= done <= total).
    void SetPosition(int32_t done, int32_t total);
};

// Registers a window class of the program's own: the arrow cursor and the 3-D face colour
// as its background. Once per process, before its first window.
void RegisterWindowClass(const wchar_t* className, WNDPROC procedure, UINT style = 0);

// Registers the window classes of the controls drawn by the program itself.
void RegisterControlClasses();

}  // namespace korvel::win32
