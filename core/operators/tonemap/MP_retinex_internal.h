#pragma once
// Parts of the retinex open to tests: the recursive Gaussian, the scale
// table and the colour restoration of one channel.

// Coefficient record of the third-order recursive Gaussian: B, b0..b3.
struct MP_RXCoefs {
    float B, b0, b1, b2, b3;
};
void MP_RX_compute_coefs3(MP_RXCoefs *c, float sigma);
// One line of n samples read and written at `stride`; fwd and bwd hold at
// least n + 3 floats.
void MP_RX_gausssmooth(const float *in, float *out, float *fwd, float *bwd, int n, int stride, const MP_RXCoefs *c);
void MP_RX_gausssmooth_hor(const float *in, float *out, float *fwd, float *bwd, int n, const MP_RXCoefs *c);
// sigma_i = 2 + (i / max(1, n - 1))^2 x size x 0.5 for i = 0..n-1.
void MP_RX_retinex_scales_distribution(float *scales, int n, int size);
// Mean and deviation of count elements of three floats at values[i x stride].
void MP_RX_compute_mean_var(const float *values, float *mean, float *dev, int count, int stride);

// The scales of the last multi-scale step.
extern float RetinexScales[8];
int MP_RX_lastScaleCount();
int MP_RX_lastSize();

// Colour restoration of one channel value v (16-bit) with F = ln(R + G + B + 3)
// and S the mean log of the blurred picture: (ln(128 a) - F)(ln a - S),
// a = v + 1, at least 8 in the luminance variant.
float MP_RX_restore(int v, float F, float S, bool luminance);
