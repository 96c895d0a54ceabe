#include "app/win32/Win32PictureBox.h"

#include <cstring>
#include <span>

#include "qr/BmpHeader.h"

namespace korvel::win32 {
namespace {

constexpr const wchar_t* kPictureBoxClass = L"KorvelPictureBox";

}  // namespace

PictureBox::PictureBox(PictureBoxArgs args) : onDoubleClick_(std::move(args.onDoubleClick)) {
    Create(args.frame, kPictureBoxClass, L"", 0, 0);
    // Above the group frame it shares the panel with, which would otherwise clip it.
    ::SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void PictureBox::SetPicture(Bytes picture) {
    picture_ = std::move(picture);
    drawable_ = Decode(picture_);
    ::InvalidateRect(Handle(), nullptr, TRUE);
}

// The system draws the pixels, but only after every size and offset of the file has been
// checked (ParseBmpFile): it is handed a header and colour table made here and rows that
// lie inside the bytes, never the file's own offsets.
std::optional<PictureBox::Drawable> PictureBox::Decode(const Bytes& picture) {
    const std::optional<BmpFileLayout> layout =
        ParseBmpFile(std::span<const uint8_t>(picture.data(), static_cast<std::size_t>(picture.size())));
    if (!layout || layout->header.width == 0 || layout->header.height == 0) return std::nullopt;

    Drawable drawable;
    drawable.width = layout->header.width;
    drawable.height = layout->header.height;
    drawable.pixelOffset = static_cast<std::size_t>(layout->pixelOffset);
    drawable.info.resize(sizeof(BITMAPINFOHEADER) + sizeof(RGBQUAD) * layout->tableEntries);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = drawable.width;
    header.biHeight = drawable.height;
    header.biPlanes = 1;
    header.biBitCount = static_cast<WORD>(layout->header.bitsPerPixel);
    header.biCompression = BI_RGB;
    header.biClrUsed = layout->tableEntries;
    std::memcpy(drawable.info.data(), &header, sizeof header);
    // Entries of a core header are blue, green, red; an info header's have a fourth byte.
    const uint8_t* entry = picture.data() + layout->tableOffset;
    auto* table = reinterpret_cast<RGBQUAD*>(drawable.info.data() + sizeof header);
    for (uint32_t i = 0; i < layout->tableEntries; ++i, entry += layout->tableEntrySize) {
        table[i] = RGBQUAD{entry[0], entry[1], entry[2], 0};
    }
    return drawable;
}

void PictureBox::Paint() {
    const PaintScope paint(Handle());
    if (!drawable_) return;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    // Without halftoning each pixel of a small code becomes a sharp square block.
    ::SetStretchBltMode(paint.dc(), COLORONCOLOR);
    ::StretchDIBits(paint.dc(), 0, 0, client.right, client.bottom, 0, 0, drawable_->width, drawable_->height,
                    picture_.data() + drawable_->pixelOffset, reinterpret_cast<const BITMAPINFO*>(drawable_->info.data()),
                    DIB_RGB_COLORS, SRCCOPY);
}

LRESULT CALLBACK PictureBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* box = static_cast<PictureBox*>(ControlWindow::Of(window));
    if (box) {
        switch (message) {
            case WM_PAINT: box->Paint(); return 0;
            case WM_LBUTTONDBLCLK:
                if (box->onDoubleClick_) box->onDoubleClick_();
                return 0;
            default: break;
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void PictureBox::RegisterClass() { RegisterWindowClass(kPictureBoxClass, &PictureBox::Procedure, CS_DBLCLKS); }

}  // namespace korvel::win32
