#pragma once
// Values "Ornament" derives from its sliders, shared with its tests.

struct OrnamentDerived {
    float extent = 0.0f;         // e = 1.5 "Ausdehnung"
    float pathLength = 1.0f;     // c = 1 + "Länge" x 50000 x e
    int steps = 1;               // N = int(c), 1 .. 75001
    float frequencyScale = 0.0f; // h = (2 "Fluktuation" + 0.05) x 2
    float rays = 1.1f;           // R = 39 "Strahlen" + 1.1 (int(R) rays are drawn)
};
OrnamentDerived MP_ornamentDerived(float length, float extent, float fluctuation, float rays);
