#pragma once
// The Qt window's export progress box (app/ExportProgressBox.h): rows done out of the
// roster's rows, and a 停止 button that asks the export to stop after the row under way.
// It is modeless, so the main window keeps painting and taking input beside it; closing
// it (its close box or Esc) asks to stop as well.
#include <cstdint>

#include <QDialog>

#include "app/ExportProgressBox.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace korvel {

class ExportProgress : public QDialog, private ProgressBoxControls {
    Q_OBJECT

public:
    // owner: the main window, which owns the indicator and lies under it.
    explicit ExportProgress(QWidget* owner);

    void Report(int32_t done, int32_t total) { box_.Report(done, total); }
    void Finish() { box_.Finish(); }
    bool StopRequested() const { return box_.StopRequested(); }

public slots:
    // Esc and the close box end here: they ask to stop, and the indicator stays until the
    // export has stopped.
    void reject() override;

private:
    void SetLabel(std::u16string_view text) override;
    void SetBar(int32_t done, int32_t total) override;
    void EnableStop(bool enabled) override;
    void ShowBox(bool shown) override;
    bool IsBoxShown() const override;

    QLabel* label_;
    QProgressBar* bar_;
    QPushButton* stop_;
    ExportProgressBox box_{*this};
};

}  // namespace korvel
