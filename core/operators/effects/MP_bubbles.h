#pragma once
// Values the bubble looks derive from their sliders, shared with their
// tests.

struct BubbleDerived {
    int count = 10;          // N = int((0.01 + 0.99 "Dichte") x 1000), 10..1000
    float sizeFactor = 0.01f; // z = 0.01 + 0.99 "Größe"
    int intensity = 0;       // P = int(16383 "Intensität"), a 14-bit factor
};
BubbleDerived MP_bubbleDerived(float density, float size, float intensity);

// Test hook: every bubble the two overlays draw (radius above 0) is
// reported with its centre, radius and picture 0..5 before it is drawn,
// until called with null.
void MP_bubblesTraceForTest(void (*trace)(int cx, int cy, int radius, int picture));

struct BubbleTeaDerived {
    float g = 3.0f;          // raster size "Raster" x min(width, height) x 0.05 + 3 scale (1 at the full size)
    int t = 3;               // cell size int(0.05 + g)
    float k = 0.0f;          // share of the source's own pixels ("Struktur")
    float lx = 0.0f, ly = 0.0f; // light vector (x - 0.5, y - 0.5, 1) of "Lichtquelle"
};
BubbleTeaDerived MP_bubbleTeaDerived(int width, int height, float raster, float structure, float lightX,
                                     float lightY, float scale = 1.0f);
// Test hook: Bubble-Tea draws its spheres on the calling thread, cell row
// by cell row, instead of in row bands (at the full size; a render below it
// draws them in row bands on a finer lattice).
void MP_bubbleTeaOneThreadForTest(bool on);
// Test hook: Bubble-Tea finds no memory for its table of cell means.
void MP_bubbleTeaFailMeansForTest(bool on);
