#pragma once
// Single-threaded 16-bit box blurs steered by an operator parameter record:
// p[0][0] is the blur size, p[1][0] the pass count. The clamping drivers use
// r = p[0][0] / p[1][0] for every pass; the NoClip drivers treat the image
// as cyclic in both directions (panorama images); the unsigned NoClip
// driver splits K = p[0][0] with step (K + 1) / P and the remainder rule.
// Record values are truncated to int (NaN as 0). A null record runs no pass.

#include <cstdint>

struct MP_Params;

int MP_BlurSignedShortBuffer(int W, int H, const std::int16_t *src, std::int16_t *dst, int, int es, const MP_Params *params);
int MP_BlurSignedShortBufferNoClip(int W, int H, const std::int16_t *src, std::int16_t *dst, int, int es, const MP_Params *params);
int MP_BlurUnsignedShortBuffer(int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es, const MP_Params *params);
int MP_BlurUnsignedShortBufferNoClip(int W, int H, const std::uint16_t *src, std::uint16_t *dst, int, int es, const MP_Params *params);
