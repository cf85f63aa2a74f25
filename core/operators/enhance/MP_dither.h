#pragma once
// The error-diffusion scan shared by the dithering and the artefact
// reduction operators.

#include <cstddef>

struct MP_Params;

struct MP_DitherScan {
    int width = 0, height = 0;
    const unsigned short *base = nullptr;     // RGB48 unprocessed image (the base colour)
    unsigned short *error = nullptr;          // RGB48 error image, accumulates the shares
    unsigned short *output = nullptr;         // RGB48 result
    const unsigned short *flatness = nullptr; // Grey16 share multiplier; null: the base channel
    float levels = 65535.0f;                  // level count
    float errorScale = 512.0f;                // error E = int((e - qv) x scale)
    int layerMode = 0;
    float opacity = 1.0f;
    int geometryRow = 2;
};

// Level count of "Intensität": (1 - i^0.001) x 65503 + 32.
float MP_ditherLevels(float intensity);
// Runs the scan on the calling thread; 0, or -3 when a cancel request
// stands (checked before every row; the output is then incomplete).
int MP_ditherScan(const MP_DitherScan &scan, MP_Params *params);
// The scan of a render below the full size: each render pixel dithered as
// k x k points of its own value (the points' shares in proportion to the
// flatness or the base of the render pixel each lies in), and the render
// pixel given the mean of its points' results. The full size's speckle
// lies under every render pixel and, made small, averages to the tone it
// dithers; the render's own pixels dithered singly would each be one of
// the speckle's levels. k = 1 is MP_ditherScan. On the calling thread; 0,
// -3 when a cancel request stands, -1 without room for its rows.
int MP_ditherScanFine(const MP_DitherScan &scan, int k, MP_Params *params);
