#pragma once
// Values the texture overlays ("Motive", "Flaggen") derive, shared with
// their tests.

// Slot of the "Typ" slider: first + int((count - 1) typ + 0.05), typ
// limited to 0..1 (NaN: 0).
int MP_motifSlot(int first, int count, float typ);

// The cover fit of a motif: with the picture's aspect a = width / height
// and the texture's b, fx = 1 and fy = b / a when a >= b, else fx = a / b
// and fy = 1 (the share of the texture's width and height that is used).
struct MP_MotifFit {
    float fx, fy;
};
MP_MotifFit MP_motifFit(int width, int height, int textureWidth, int textureHeight);
