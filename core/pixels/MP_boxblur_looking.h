#pragma once
// The RGB48 box blur for work images, whose passes look at the cancel
// request as they go.

#include <cstdint>

// MP_MT_BlurUnsignedShort3BufferKernelSize (MP_boxblur.h) for a work image:
// each pass runs in row bands of about two megapixels at most, each of
// which looks at the cancel request before it starts; a cancel request ends
// the blur with MP_ERR_CANCELLED, the destination part-blurred. The same
// bits otherwise.
int MP_MT_BlurUnsignedShort3BufferKernelSizeLooking(int K, int P, int W, int H, const std::uint16_t *src,
                                                    std::uint16_t *dst);
// Tests: the pixels of such a band (0: the default).
void MP_BlurSetLookBandPixelsForTest(std::int64_t pixels);
