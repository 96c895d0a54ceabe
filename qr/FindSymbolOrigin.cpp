#include "qr/FindSymbolOrigin.h"

namespace korvel {

// The column-by-column scan finds the topmost dark pixel of the leftmost column holding
// one, which is the bitmap's leftmost black pixel over the same 400 x 400 area.
void FindSymbolOrigin(const Bitmap& bitmap, int32_t* x0, int32_t* y0) {
    const std::optional<Bitmap::PixelPosition> origin = bitmap.FindLeftmostBlack(kQrImageSide, kQrImageSide);
    if (!origin) return;
    if (x0) *x0 = origin->x;
    if (y0) *y0 = origin->y;
}

}  // namespace korvel
