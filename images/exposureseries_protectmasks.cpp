// The sharpening protect masks of the series' picture. The mask work is a
// free function of this library (ProtectMasks); the member hands it the
// arguments unchanged.

#include "images/exposureseries.h"

#include "images/ProtectMasks.h"

void CExposureSeries::ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullW, unsigned fullH,
                                          int showMask, int choice, float smoothing)
{
    ::ProcessProtectMasks(image, size, fullW, fullH, showMask, choice, smoothing);
}
