// The sharpening protect masks of the series' picture. The mask work is a
// free function of this library (ProtectMasks); the member hands it the
// arguments unchanged.

#include "images/exposureseries.h"

#if __has_include("images/ProtectMasks.h")
#include "images/ProtectMasks.h"

void CExposureSeries::ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullW, unsigned fullH,
                                          int showMask, int choice, float smoothing)
{
    ::ProcessProtectMasks(image, size, fullW, fullH, showMask, choice, smoothing);
}
#else
// LEAD: the protect-mask function is built on another branch
// (images/ProtectMasks.{h,cpp}); once it is merged the forwarder above is
// compiled instead of this placeholder, which leaves the picture as it is.
void CExposureSeries::ProcessProtectMasks(unsigned short *, QSize, unsigned, unsigned, int, int, float) {}
#endif
