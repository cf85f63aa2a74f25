/*
 * Converts 32-bit Qt pixels to packed 16-bit RGB and uses that to paint a checkerboard into a
 * CRGB48Buffer. The pattern is drawn in a temporary QImage first, so a failure while drawing
 * leaves the buffer as it was. The buffer needs its size from tCreate before it can be painted.
 */
#include "gui/widgets/ImageBuffer.h"

#include "gui/widgets/GuiHelpers.h"

#include <QImage>

namespace Helper {

const char *ClearPolicyName(EClearPolicy policy)
{
    switch (policy) {
    case eCP_NO_CLEAR: return "eCP_NO_CLEAR";
    case eCP_ON_CREATE: return "eCP_ON_CREATE";
    case eCP_ON_FIRST_USE: return "eCP_ON_FIRST_USE";
    }
    return "";
}

void ConvertRGB888toRGB48(const QSize &size, unsigned short *dst, const unsigned int *src)
{
    if (!dst || !src || size.width() < 1 || size.height() < 1) return;
    // Widened before multiplying, since the product of two large int sides could overflow.
    const size_t n = size_t(size.width()) * size_t(size.height());
    for (size_t i = 0; i < n; ++i) {
        const unsigned int p = src[i];
        // Times 257 repeats the byte in both halves of the sample: 0x58 becomes 0x5858 and 0xFF
        // becomes 0xFFFF, so full scale stays full scale.
        dst[3 * i + 0] = static_cast<unsigned short>(((p >> 16) & 0xFF) * 257);
        dst[3 * i + 1] = static_cast<unsigned short>(((p >> 8) & 0xFF) * 257);
        dst[3 * i + 2] = static_cast<unsigned short>((p & 0xFF) * 257);
    }
}

bool CRGB48Buffer::SetCheckerboard()
{
    std::printf("CRGB48Buffer::SetCheckerboard()\n");
    unsigned short *dst = GetRawData();
    if (!dst || GetWidth() < 1 || GetHeight() < 1) return false;
    QImage image(GetWidth(), GetHeight(), QImage::Format_RGB32);
    if (image.isNull()) return false;
    if (!DrawCheckerboard(image, 24, QColor(0x58, 0x58, 0x58), QColor(0xA8, 0xA8, 0xA8))) return false;
    // Row by row: a QImage may pad its rows, the buffer does not.
    const size_t w = size_t(GetWidth());
    for (int y = 0; y < GetHeight(); ++y)
        ConvertRGB888toRGB48(QSize(GetWidth(), 1), dst + size_t(y) * w * 3,
                             reinterpret_cast<const unsigned int *>(image.constScanLine(y)));
    return true;
}

} // namespace Helper
