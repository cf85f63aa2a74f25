#pragma once
// The VRML relief of the depth map: a closed plate (a top surface shaped by
// the depth, a bottom surface and four walls) as one indexed face set
// textured with the result image. Plain functions; the main window asks
// for the folder and writes the files (MainWindowVrmlExport.cpp).

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>

namespace vrmlexport {

// Grid points for an image of w x h at density a1: about (1000 a1)^2
// points whatever the size, at least 5 on each side.
QSize Grid(int w, int h, float a1);

struct SParams
{
    float density = 0.1f; // a1
    float size = 10.0f;   // a2: the longer side spans about this
    float height = 1.0f;  // a3: the lift of a depth of 65535
    int bottom = 0;       // 0 shell, 1 shell with a flat rim, 2 flat base
    bool falloff = false; // the relief falls to 0 towards the edges
    float base = 0.5f;    // a6
};

struct SResult
{
    QByteArray text;
    int triangles = 0;
    int points = 0;
};

// The file for a grid image of gw x gh (RGB48, depth in channel 1); the
// bottom mode must be 0..2 (callers refuse the others).
SResult File(const std::uint16_t *grid, int gw, int gh, const SParams &params, const QString &programTitle);

} // namespace vrmlexport
