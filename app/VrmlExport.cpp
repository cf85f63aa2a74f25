/*
 * Builds the text of a VRML world from a sampled depth grid. The grid size is worked out first,
 * the caller supplies samples of that size, and the text is then appended piece by piece in file
 * order. The top points come first and the bottom points second, and the triangle indices depend
 * on that order. One lambda emits the triangles for both index lists, so geometry and texture stay
 * in step.
 */
#include "app/VrmlExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vrmlexport {

QSize Grid(int w, int h, float a1)
{
    float d = a1;
    // Dividing by the root of the megapixels makes the point count independent of the image size:
    // 6000 x 4000 at 0.1 gives d = 0.0204 and a grid of 122 x 81, close to 100 x 100 points.
    if (w > 0 && h > 0)
        d = a1 / std::sqrt(float(w) * float(h) / 1000000.0f);
    int gw = int(float(w) * d), gh = int(float(h) * d);
    if (gw <= 4)
        gw = 5;
    if (gh <= 4)
        gh = 5;
    return QSize(gw, gh);
}

namespace {

void appendf(QByteArray &out, const char *format, double a, double b, double c)
{
    char buffer[128];
    // snprintf returns the length the full text would have, or a negative value on error; the
    // clamp keeps the append within what the buffer holds.
    const int n = std::snprintf(buffer, sizeof buffer, format, a, b, c);
    out.append(buffer, std::clamp(n, 0, int(sizeof buffer) - 1));
}

void appendf(QByteArray &out, const char *format, double a, double b)
{
    char buffer[128];
    const int n = std::snprintf(buffer, sizeof buffer, format, a, b);
    out.append(buffer, std::clamp(n, 0, int(sizeof buffer) - 1));
}

void appendTriangles(QByteArray &out, const char *format, int a, int b, int c, int d, int e, int f)
{
    char buffer[160];
    const int n = std::snprintf(buffer, sizeof buffer, format, a, b, c, d, e, f);
    out.append(buffer, std::clamp(n, 0, int(sizeof buffer) - 1));
}

} // namespace

SResult File(const std::uint16_t *grid, int gw, int gh, const SParams &p, const QString &programTitle)
{
    SResult r;
    // Two points per side are the minimum because cx, cy, gw - 1 and gh - 1 are divisors below. A
    // refused call returns empty text and zero counts.
    if (!grid || gw < 2 || gh < 2 || p.bottom < 0 || p.bottom > 2)
        return r;
    QByteArray &o = r.text;
    const float gwf = float(gw), ghf = float(gh), m = std::max(gwf, ghf);
    const float cx = float(gw - 1) * 0.5f, cy = float(gh - 1) * 0.5f;
    const float k = 1.0f / 65535.0f;
    o += "#VRML V2.0 utf8\n";
    o += "#created with " + programTitle.toUtf8() + "\n";
    o += "\n";
    o += "DEF Entry1 Viewpoint { position 0.0   0.0 20 orientation 0.0 0.0 1.0 0.0 description \"Top view\" }\n";
    o += "DEF Entry2 Viewpoint { position 0.0 -10.0 15 orientation 1.0 0.0 0.0 0.7 description \"Front view\" }\n";
    o += "\n";
    o += "NavigationInfo {\n    type [ \"EXAMINE\", \"ANY\" ]\n    headlight FALSE\n}\n";
    o += "\n";
    o += "Background { skyColor 0.18 0.18 0.18 }\n";
    o += "PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location -10.0 -15.0 20.0 }\n";
    o += "PointLight { ambientIntensity 0.1  color 1.0 1.0 1.0 location   5.0   5.0 20.0 }\n";
    o += "Shape {\n";
    o += "    appearance Appearance {\n";
    o += "    material Material { ambientIntensity 0.1 shininess 0.9 specularColor 0.6 0.6 0.6 }\n";
    // The name is relative, so a viewer looks for the picture beside the world file; only the
    // reference is written here.
    o += "    texture ImageTexture { url \"texture.jpg\" }\n";
    o += "    }\n";
    o += "    geometry IndexedFaceSet {\n";
    o += "    coord Coordinate {\n";
    o += "        point [\n";

    auto topZ = [&](int i, int j) {
        float f = 1.0f;
        // The larger of the two relative distances from the centre counts. The twelfth power keeps
        // the middle almost untouched: at 0.5 the factor is 0.9998, at 0.9 it is 0.72, and at the
        // edge 0.
        if (p.falloff)
            f = 1.0f - std::pow(std::max(std::abs(cx - float(j)) / cx, std::abs(cy - float(i)) / cy), 12.0f);
        const float depth = float(grid[(std::size_t(i) * std::size_t(gw) + std::size_t(j)) * 3 + 1]);
        return depth * k * p.height * f;
    };
    auto xOf = [&](int j) { return (float(j) / gwf - 0.5f) * p.size * gwf / m; };
    // Image rows run downwards and y runs upwards, so row 0 gets the largest y.
    auto yOf = [&](int i) { return ((1.0f - float(i) / ghf) - 0.5f) * p.size * ghf / m; };
    for (int i = 0; i < gh; ++i) {
        for (int j = 0; j < gw; ++j)
            appendf(o, "%.4f %.4f %.4f,", double(xOf(j)), double(yOf(i)), double(topZ(i, j)));
        o += "\n";
    }
    for (int i = 0; i < gh; ++i) {
        for (int j = 0; j < gw; ++j) {
            const float top = topZ(i, j);
            // By default the bottom follows the relief at a constant distance, giving a shell of
            // thickness base.
            float z = top - p.base;
            if (p.bottom == 2) {
                z = -p.base;
            } else if (p.bottom == 1) {
                // The rim covers the two outermost rows and columns and whatever lies within base
                // of an edge. With size 10, m = 122 and base 0.5, the left rim is columns 0 to 6.
                const bool rim = j < 2 || j >= gw - 2 || i < 2 || i >= gh - 2 || p.size * float(j) / m <= p.base ||
                                 (gwf - float(j)) * p.size / m <= p.base || p.size * float(i) / m <= p.base ||
                                 (ghf - float(i)) * p.size / m <= p.base;
                if (rim)
                    z = -p.base;
            }
            appendf(o, "%.4f %.4f %.4f,", double(xOf(j)), double(yOf(i)), double(z));
        }
        o += "\n";
    }
    r.points = 2 * gw * gh;
    o += "    ]\n}\n";

    // The triangles, written once for the coordinates and once for the
    // texture coordinates.
    auto triangles = [&](const char *pair, bool lineEnds) {
        int count = 0;
        // A bottom point has the index of the top point above it plus gw * gh.
        const int base = gw * gh;
        auto T = [gw](int i, int j) { return i * gw + j; };
        auto B = [gw, base](int i, int j) { return base + i * gw + j; };
        for (int surface = 0; surface < 2; ++surface) {
            for (int i = 0; i < gh - 1; ++i) {
                for (int j = 0; j < gw - 1; ++j) {
                    const int a = surface == 0 ? T(i, j) : B(i, j);
                    // Each cell is split along one diagonal: with gw = 5, cell 0 gives 0 1 5 and 1
                    // 6 5.
                    appendTriangles(o, pair, a, a + 1, a + gw, a + 1, a + gw + 1, a + gw);
                    count += 2;
                }
                if (lineEnds)
                    o += "\n";
            }
        }
        // The four walls reuse the edge points of both surfaces and add none. A 5 x 5 grid comes
        // to 64 surface and 32 wall triangles on 50 points.
        for (int i = 0; i < gh - 1; ++i, count += 2)
            appendTriangles(o, pair, T(i, 0), T(i + 1, 0), B(i, 0), T(i + 1, 0), B(i + 1, 0), B(i, 0));
        for (int i = 0, c = gw - 1; i < gh - 1; ++i, count += 2)
            appendTriangles(o, pair, T(i, c), T(i + 1, c), B(i, c), T(i + 1, c), B(i + 1, c), B(i, c));
        for (int j = 0, rr = gh - 1; j < gw - 1; ++j, count += 2)
            appendTriangles(o, pair, T(rr, j), T(rr, j + 1), B(rr, j), T(rr, j + 1), B(rr, j + 1), B(rr, j));
        for (int j = 0; j < gw - 1; ++j, count += 2)
            appendTriangles(o, pair, T(0, j), T(0, j + 1), B(0, j), T(0, j + 1), B(0, j + 1), B(0, j));
        return count;
    };
    o += "coordIndex [\n";
    r.triangles = triangles("%d %d %d -1 %d %d %d -1 ", true);
    o += "]\n";
    o += "texCoord TextureCoordinate {\n";
    o += "point [\n";
    // The coordinates are written twice because the bottom's indices continue after the top's.
    for (int surface = 0; surface < 2; ++surface)
        for (int i = 0; i < gh; ++i) {
            for (int j = 0; j < gw; ++j) {
                // This equals j / gw, so with gw = 5 u runs from 0 to 0.8; v falls from 1 - 1 / gh
                // in the first row to 0 in the last.
                const float u = (float(j) / float(gw - 1)) * (1.0f - 1.0f / gwf);
                const float v = (1.0f - float(i) / float(gh - 1)) * (1.0f - 1.0f / ghf);
                appendf(o, "%f %f,", double(u), double(v));
            }
            o += "\n";
        }
    o += " ]\n";
    o += "}\n";
    o += "texCoordIndex [ ";
    // The faces must come in the same order as in coordIndex, since the two lists are matched by
    // position. The count is already known from the first run.
    triangles("%d %d %d -1, %d %d %d -1, ", false);
    o += " ]\n";
    // Top and bottom share one winding, so back faces must be drawn too for both to be visible
    // from outside.
    o += " solid FALSE\n";
    o += " }\n";
    o += "}\n";
    return r;
}

} // namespace vrmlexport
