#pragma once
// The window operations of a window the user can close while a workflow is nested in the
// event pump. Once it is closed, every operation here leaves the controls alone: reads
// give empty values, writes change nothing, ShowMessage and the two choosers return at
// once, OpenInViewer starts nothing. So an interrupted workflow that runs on to its end
// changes nothing and waits for no user. The rule lives here once; each window implements
// the hooks below for its own toolkit, and they are called only while the window is open.
#include "app/WindowOperations.h"

namespace korvel {

class ClosableWindow : public WindowOperations {
public:
    Text ReadText(Control control) const final;
    std::vector<ShownLine> LinesWithUnusableCharacters(Control control) const final;
    void WriteText(Control control, const Text& text) final;
    void SetVisible(Control control, bool visible) final;
    bool IsVisible(Control control) const final;
    void SetDisabled(Control control, bool disabled) final;
    void SetPicture(Control control, const Bytes& picture) final;
    Bytes ReadPicture(Control control) const final;
    void ShowMessage(const Text& text) final;
    PathChoice ChooseFolder(const Text& prompt) final;
    bool IsClosed() const final { return closed_; }
    void ShowProgress(int32_t done, int32_t total) final;
    void HideProgress() final;
    PathChoice ChooseSheetFile(const Text& suggestedName) final;
    bool OpenInViewer(const Text& path) final;
    void SetMenuDisabled(bool disabled) final;
    // StopRequested is left to the window: a stop asked for before the close stays asked
    // for, and reading it touches no control.

protected:
    // From now on IsClosed is true and the operations leave the controls alone.
    void MarkClosed() { closed_ = true; }

    // The operations above on the open window, with the same meaning. The text hooks
    // are called for any control; the picture hooks only for 图片框1, the one picture.
    virtual Text ControlText(Control control) const = 0;
    virtual std::vector<ShownLine> ControlLinesWithUnusableCharacters(Control control) const = 0;
    virtual void WriteControlText(Control control, const Text& text) = 0;
    virtual void ShowControl(Control control, bool visible) = 0;
    virtual bool IsControlShown(Control control) const = 0;
    virtual void DisableControl(Control control, bool disabled) = 0;
    virtual void ShowPicture(const Bytes& picture) = 0;
    virtual Bytes ShownPicture() const = 0;
    virtual void ShowMessageBox(const Text& text) = 0;
    virtual PathChoice AskForFolder(const Text& prompt) = 0;
    virtual void ReportProgress(int32_t done, int32_t total) = 0;
    virtual void FinishProgress() = 0;
    virtual PathChoice AskForSheetFile(const Text& suggestedName) = 0;
    virtual bool StartViewer(const Text& path) = 0;
    virtual void DisableMenuCommands(bool disabled) = 0;

private:
    bool closed_ = false;
};

}  // namespace korvel
