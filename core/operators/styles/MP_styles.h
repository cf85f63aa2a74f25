#pragma once
// The photo styles. A style runs a fixed recipe of other operators
// ("steps") on a temporary image of its own, each step with blocks written
// into a private working copy of the caller's record, and then mixes the
// styled image with the source through the style's layer method, opacity
// and selection.
//
// Results: 0 when the destination is complete; -1 when the temporary image
// cannot be had or a step fails; MP_ERR_CANCELLED when a cancel request
// stopped a step. A run that does not return 0 leaves the destination and
// the caller's record as they were and runs no later step. The progress
// globals are the same after every way out.

#include "core/execution/toolkit/MP_kernelfunction.h"

struct MP_Params;

#define MP_STYLE_ENTRY(name)                                                                                       \
    int MP_calcPixel##name(int width, int height, unsigned short *source, unsigned short *destination,           \
                           int bytesPerPixelIn, int bytesPerPixelOut, MP_Params *params)

// 0 "Intensität", 1 "Helligkeit", 2 "Sättigung", 3 "Körnung", 4 "Leuchten",
// 5 layer, 6 selection. Computes its colour step itself; glow and grain
// follow only when their sliders are above 0.
MP_STYLE_ENTRY(StyleIndianSummer);
// The colour step on one pixel at "Intensität" I, "Helligkeit" H and
// "Sättigung" S (slider positions): 1 when it changed the pixel.
int MP_styleIndianSummerPixelForTest(const unsigned short in[3], unsigned short out[3], float I, float H, float S);
// 0 "Intensität", 1 "Details", 2 "Farbe", 3 "Glättung", 4 layer, 5 selection.
MP_STYLE_ENTRY(StyleLowKey);
// As Low-Key and 4 "Bleichen", 5 layer, 6 selection.
MP_STYLE_ENTRY(StyleHighKey);

// 0 "Rot", 1 "Grün", 2 "Blau", 3 "Helligkeit", 4 "Körnung", 5 "Vignette",
// 6 layer, 7 selection.
MP_STYLE_ENTRY(StyleCross);
// 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 layer, 4 selection.
MP_STYLE_ENTRY(StyleInfrared);
// 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 colour "Farbton", 4 layer,
// 5 selection.
MP_STYLE_ENTRY(StyleLithPrint);

// Lomo and Holga: 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 position
// "Zentrum", 4 layer, 5 selection.
MP_STYLE_ENTRY(StyleLomo);
MP_STYLE_ENTRY(StyleHolga);
// Orton: 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 layer, 4 selection.
MP_STYLE_ENTRY(StyleOrton);
// Dragan: 0 "Intensität", 1 "Helligkeit", 2 "Detail", 3 "Farbe", 4 layer,
// 5 selection.
MP_STYLE_ENTRY(StyleDragan);
// Buttercream: 0 "Intensität", 1 "Helligkeit", 2 "Körnung", 3 colour
// "Farbton", 4 layer, 5 selection.
MP_STYLE_ENTRY(StyleButtercream);

// Time of day: 0 "Uhrzeit", 1 spline "Maskierung", 2 layer, 3 selection.
// Writes nothing but the destination and allocates nothing of its own.
MP_STYLE_ENTRY(Daytime);
// Season: 0 "Tag", 1 layer, 2 selection. Runs the colour palette, the
// colour temperature and the highlight steps on a temporary image.
MP_STYLE_ENTRY(Yeartime);

// The hour's look at "Uhrzeit" u: daylight, colour fraction, the exponent
// of the darkening curve and the colour temperature in kelvin.
struct MP_DaytimeLook {
    float daylight = 0.0f, colour = 0.0f, dayExp = 1.0f, kelvin = 0.0f;
};
MP_DaytimeLook MP_daytimeLook(float u);
// Row 0..9 of the season table at "Tag" day (0..1).
float MP_yeartimeRow(int row, float day);

void registerStyleKernels(MP_RegisterKernelFn reg);

// ---- The step table ----------------------------------------------------------
// Every step of a recipe is called through this table by kernel name. A
// test may put a recorder in its place: while set, every step goes to the
// recorder with its name instead (null restores the table).
typedef int (*MP_StyleStepRecorder)(const char *kernel, int width, int height, unsigned short *source,
                                    unsigned short *destination, int bytesPerPixelIn, int bytesPerPixelOut,
                                    MP_Params *work);
void MP_styleSetStepRecorderForTest(MP_StyleStepRecorder recorder);
// How many temporary images the styles have asked for since the start.
int MP_styleTemporaryImagesForTest();
// The step function of a kernel name, null for a name outside the table.
MP_KernelFunction MP_styleStepFunction(const char *kernel);
