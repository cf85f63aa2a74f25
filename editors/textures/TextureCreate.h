#pragma once
// Making one user texture from a picture: scaled to 1024 x 1024, its
// brightness optionally levelled, and its opposite edges matched so that it
// repeats without visible seams (mirror blend, radial blend or clone
// stencils). The working images are RGB48, 1024 x 1024, row 0 on top.

#include "images/FiBitmap.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

struct MP_Params;

namespace usertextures {

constexpr int kMaxStencils = 200;

// ---- Building blocks (also used by the benchmarks) ----
// Wrap shifts: (x, y) to ((x + 512) mod 1024, (y + 512) mod 1024), rows
// only, columns only. Each is its own inverse.
void HalfShift(const std::uint16_t *source, std::uint16_t *destination);
void VerticalHalfShift(const std::uint16_t *source, std::uint16_t *destination);
void HorizontalHalfShift(const std::uint16_t *source, std::uint16_t *destination);
// The own weight of column (or row) x of the mirror blend.
float MirrorWeight(int x);
// The fixed-point weight of a weight w: m = trunc(w 16384), within 0..16384.
inline int FixedWeight(double w)
{
    return w <= 0.0 ? 0 : (w >= 1.0 ? 16384 : int(w * 16384.0));
}
// (other (16384 - m) + own m) >> 14 with m = trunc(w 16384).
inline std::uint16_t BlendFixed(std::uint16_t own, std::uint16_t other, int m)
{
    return std::uint16_t((unsigned(other) * unsigned(16384 - m) + unsigned(own) * unsigned(m)) >> 14);
}
// Mode 1 in place: each row blended with its mirror image (own weight of
// column x), then each row y of that with row 1023 - y (own weight of row
// y). Both passes run together on each pair of rows y and 1023 - y, so the
// first pass's whole picture never exists.
void MirrorBlend(std::uint16_t *a);
// Mode 2 in place: a blended towards its half shift outside the centre
// (own weight RadialWeight).
void RadialBlend(std::uint16_t *a);
// The own weight of the radial blend at (x, y).
float RadialWeight(int x, int y);

// Mode 3's destinations: n = trunc((1.5 / s) x 0.5) (at most 100) and 2n
// stencils zigzagging around the two seams; returns n.
int ZigzagStencils(float s, float x[], float y[], float radius[]);

// The core's clone stencils; replaceable so tests can record the calls.
struct SStencilOps {
    std::function<void(int mode)> setQualityMode;
    std::function<int(int count, int index, const float x[], const float y[], const float radius[], int width,
                      int height, float scale, const std::uint16_t *image, float *bestX, float *bestY)>
        findBestMatch;
    std::function<void(int count, const float dstX[], const float dstY[], const float radius[], const float srcX[],
                       const float srcY[], int width, int height, std::uint16_t *destination,
                       const std::uint16_t *source)>
        copyAll;
    static SStencilOps Core();
};

// Mode 3 on a (b is scratch). `progress` gets the values of the search.
void StencilSeams(std::uint16_t *a, std::uint16_t *b, float s, const SStencilOps &ops,
                  const std::function<void(float)> &progress);

// The brightness levelling: five soft-contrast passes on a with the
// panorama mode on (restored on every way out). `kernel` runs one pass on
// a in place; a negative result stops and is returned.
using LevelKernel = std::function<int(MP_Params *params, std::uint16_t *image)>;
int LevelBrightness(std::uint16_t *a, const LevelKernel &kernel);
// The default kernel: "MP_calcPixelSoftContrast" through the kernel runner.
LevelKernel CoreSoftContrast();

// ---- The questions ----
struct SQuestion {
    QString sHeading;
    QStringList aInformative; // translation keys, joined without separators
    QStringList aAnswers;     // in order; "Abbrechen" follows
};
// The three questions, texts untranslated (context "CExposureSeries").
SQuestion EdgeQuestion();
SQuestion StructureQuestion();
SQuestion BrightnessQuestion();
// The cancel button of the three questions ("Abbrechen").
QString CancelText();
// The style sheet of the question boxes, before its theme codes are
// replaced.
QString QuestionStyleSheet();

// ---- The whole operation ----
struct SCreateSeams {
    QString sUserFolder;
    // The image dialog; empty when cancelled.
    std::function<QString()> imageDialog;
    // Asks a question: the answer's index, aAnswers.size() for "Abbrechen",
    // -1 when closed without a button.
    std::function<int(const SQuestion &)> ask;
    std::function<FiBitmapPtr(const QString &)> loadImage;
    // FreeImage_Rescale with Catmull-Rom by default.
    std::function<FIBITMAP *(FIBITMAP *, int, int)> rescale;
    LevelKernel level;
    SStencilOps stencils;
    std::function<void(float)> progress;
    // Writes the finished texture file; WriteFileReplacing by default.
    std::function<bool(const QString &path, const void *data, qint64 bytes)> write;
    // Frees and reloads the user slots after the file was replaced.
    std::function<void()> reload;
};

// 0 created and reloaded; -1 picture unreadable or texture not written (the
// old texture then stays); -2 no working memory or the picture could not be
// scaled; -8 no picture; -10 slot outside 800..863; -11 a question
// cancelled. The old texture is replaced only by the rename of the new
// complete file.
int CreateUserTexture(QString path, int slot, const SCreateSeams &seams);

} // namespace usertextures
