#pragma once
// The picture box of the preview: it keeps the exact bytes it was given and draws the BMP
// they hold stretched over its whole area, on the 3-D face colour. Bytes that are no BMP
// the system can be handed safely leave it blank.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/win32/Win32Controls.h"
#include "core/Bytes.h"

namespace korvel::win32 {

struct PictureBoxArgs {
    ControlFrame frame;
    // A double click with the left mouse button.
    std::function<void()> onDoubleClick{};
};

class PictureBox : public ControlWindow {
public:
    explicit PictureBox(PictureBoxArgs args);

    // Keeps a copy of the bytes and redraws; empty bytes clear the picture.
    void SetPicture(Bytes picture);
    // The bytes last set, unchanged.
    const Bytes& Picture() const { return picture_; }
    // True when the bytes last set are drawn (a BMP that passed every check).
    bool ShowsImage() const { return drawable_.has_value(); }

    static void RegisterClass();

private:
    // What StretchDIBits is handed: a header and colour table built from the checked
    // file, and where the checked pixel rows begin in picture_.
    struct Drawable {
        std::vector<uint8_t> info;   // BITMAPINFOHEADER and RGBQUAD entries
        std::size_t pixelOffset = 0;
        int width = 0;
        int height = 0;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static std::optional<Drawable> Decode(const Bytes& picture);
    void Paint();

    std::function<void()> onDoubleClick_;
    Bytes picture_;
    std::optional<Drawable> drawable_;
};

}  // namespace korvel::win32
