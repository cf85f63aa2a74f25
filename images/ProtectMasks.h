#pragma once
// The sharpening's protect masks and the depth-map preparation of an
// exposure series, as free functions over the buffers the series holds, so
// that the series forwards to them.

#include <QSize>

// Protect choices of the sharpening panel's combo, by index.
enum EProtectMaskChoice {
    ProtectMaskNone = 0,
    ProtectMaskSkin1 = 1, // skin tones: light, normal, strong protection
    ProtectMaskSky1 = 4,  // blue sky
    ProtectMaskSoft1 = 7, // smooth areas
    ProtectMaskDetail1 = 10, // fine detail
    ProtectMaskShadow = 13,
    ProtectMaskMidtones = 14,
    ProtectMaskLight = 15,
    ProtectMaskShadowLight = 16,
    ProtectMaskLast = 16
};

// Builds the protect mask `choice` (1 .. 16) of the RGB48 `image` of `size`
// into the core's FX mask buffers, where it stays for the post-processing:
// the buffers are made for the image's size (buffers of another size are
// replaced), the image is copied into the FX image and the mask operator of
// the choice runs with its fixed parameter rows. `fullWidth` x `fullHeight`
// is the full image the preview `size` stands for (radii scale by the
// ratio of the longer sides), `showMask` (0 or 1) paints the final mask
// into `image`, `smoothing` (0 .. 1) is the mask smoothing slider.
// Choice 0 or below does nothing; a choice above 16 makes the buffers and
// copies the image but runs no operator. A mask that cannot be built (no
// image, no buffers, an operator failing) is reported on standard output
// and leaves no mask buffers behind.
void ProcessProtectMasks(unsigned short *image, QSize size, unsigned fullWidth, unsigned fullHeight, int showMask,
                         int choice, float smoothing);

// Prepares a Grey16 depth map of width x height in place: a box blur of
// size int(min(width, height) x blur) in two passes when blur > 0, then the
// values stretched so that the smallest becomes 0 and the largest 65535. A
// null map or an empty size does nothing.
void PrepareDepthMap(unsigned short *map, int width, int height, float blur);
