/*
 * Numeric, geometric and string helpers plus a recursive path copy. The functions share no state
 * and can be called in any order. MathClamp, which accepts its bounds in either order, and
 * MathRound, which rounds halves away from zero, carry much of the interpolation and wrapping.
 * Several integer and point overloads convert their arguments and pass them to the floating-point
 * form. CopyPath is the one function here that changes files.
 */
#include "gui/base/Helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Helper {

// v must lie above the smallest int, whose negation does not fit.
int MathAbs(const int &v) { return v < 0 ? -v : v; }
float MathAbs(const float &v) { return std::fabs(v); }
// The division truncates toward zero: 3 and 4 give 3, -3 and -4 give -3. The sum a + b must fit an
// int.
int MathMean(const int &a, const int &b) { return (a + b) / 2; }

float MathLerp(const float &a, const float &b, const float &t)
{
    const float r = a + (b - a) * t;
    // A t outside 0..1 ends at a or b, also when a > b.
    return MathClamp(r, a, b);
}

int MathLerp(const int &a, const int &b, const float &t)
{
    // Computed in float and rounded at the end: 0 to 5 at 0.5 is 2.5, so 3. Beyond 2^24 a float no
    // longer holds every int exactly.
    const float r = float(a) + float(b - a) * t;
    return MathClamp(MathRound(r), a, b);
}

unsigned short MathLerp(const unsigned short &a, const unsigned short &b, const float &t)
{
    return static_cast<unsigned short>(MathLerp(int(a), int(b), t));
}

float MathPos(int a, int b, int v)
{
    if (b <= a) return 0.0f;
    // Subtracting in double keeps v - a and b - a from overflowing int.
    return MathClamp(float(double(v) - a) / float(double(b) - a), 0.0f, 1.0f);
}

int MathQuantise(int x, int q)
{
    if (q <= 0) return x;
    // Adds half a step in integer arithmetic, then divides. With q = 5, 7 gives 19 / 10 = 1, so 5,
    // and 8 gives 21 / 10 = 2, so 10. Negative x is mirrored, -8 becoming -10; long long leaves
    // room for the doubling.
    const long long n = x >= 0 ? (2LL * x + q) / (2LL * q) : -((-2LL * x + q) / (2LL * q));
    return int(n * q);
}

int MathRound(float x)
{
    // The cast truncates toward zero, so the half is added away from zero: 2.5 gives 3, -2.5 gives
    // -3. x must fit an int.
    return x >= 0.0f ? int(x + 0.5f) : int(x - 0.5f);
}

float MathRound(float x, unsigned int places)
{
    if (places > 8) return x;
    if (places == 0) return float(MathRound(x));
    const float p = std::pow(10.0f, float(places));
    // trunc stays in float, so the scaled value need not fit an int. For 2 places, 1.236 becomes
    // 123.6, then 124, then 1.24.
    const float scaled = x >= 0.0f ? std::trunc(x * p + 0.5f) : std::trunc(x * p - 0.5f);
    return scaled / p;
}

int MathCycle(int a, int b, float phase)
{
    phase = MathClamp(phase, 0.0f, 1.0f);
    // Folds the phase into a rise and a fall: 0.25 and 0.75 both give t = 0.5.
    const float t = phase <= 0.5f ? 2.0f * phase : 1.0f - 2.0f * (phase - 0.5f);
    return MathLerp(a, b, t);
}

int MathLoop(int v, int lo, int hi)
{
    // Both ends belong to the loop, so 0..9 has a period of 10: 12 shifts by -10 to 2, and -1
    // shifts by 10 to 9. When n is not positive, only the final clamp acts.
    const int n = hi - lo + 1;
    int shift = 0;
    if (n > 0 && !(lo <= v && v <= hi)) {
        if (v < lo)
            shift = n * int(std::ceil(float(lo - v) / float(n)));
        else
            shift = n * int(std::floor(float(hi - v) / float(n)));
    }
    return MathClamp(v + shift, lo, hi);
}

float MathNormalize(float x, float lo, float hi, bool excludeHi)
{
    // Shifts x by whole periods d. In 0..360, -30 becomes 330 and 400 becomes 40; 720 lands on 360
    // and becomes 0 if the upper bound is excluded.
    const float d = hi - lo;
    float r = x;
    if (x < lo)
        r = x + d * std::ceil((lo - x) / d);
    else if (x > hi)
        r = x + d * std::floor((hi - x) / d);
    else if (excludeHi && x == hi)
        r = x - d;
    r = MathClamp(r, lo, hi);
    // A value above the range by an exact multiple of the period lands on
    // the upper bound; with the bound excluded it belongs to the lower one.
    if (excludeHi && r == hi && d != 0.0f) r = lo;
    return r;
}

float MathNormalizeAngleDeg(float a) { return MathNormalize(a, 0.0f, 360.0f, true); }

float MathLimitToMax(float value, float maximum, float offset)
{
    float r = 0.0f;
    if (value > 0.0f && maximum > 0.0f) {
        r = value / maximum;
        // A positive offset shifts the ratio and wraps it: 3 of 4 with offset 0.5 is 1.25, so
        // 0.25. Without an offset, values above the maximum end at 1.
        if (offset > 0.0f) {
            const float s = value / maximum + offset;
            r = s - std::floor(s);
        }
    }
    return MathClamp(r, 0.0f, 1.0f);
}

float MathLogB(float base, float x)
{
    // Bases up to 1 and x below 1 yield 0, so the result is never negative.
    if (base > 1.0f && x >= 1.0f) return std::log(x) / std::log(base);
    return 0.0f;
}

float MathAngle(const QPointF &p1, const QPointF &p2)
{
    // Coinciding points have no direction; 0 is returned for them.
    if (std::fabs(p1.x() - p2.x()) <= 1e-12 && std::fabs(p1.y() - p2.y()) <= 1e-12) return 0.0f;
    const float dy = float(p2.y() - p1.y());
    const float dx = float(p2.x() - p1.x());
    // dy is negated because y grows downward on screen, so angles run counter-clockwise: a point
    // straight above gives 90, one straight below gives -90, normalised to 270. The factor turns
    // radians into degrees.
    const float a = std::atan2(-dy, dx) * 57.2957763671875f;
    return MathNormalizeAngleDeg(a);
}

float MathDistSQ(const QPointF &p1, const QPointF &p2)
{
    const float dx = float(p2.x() - p1.x());
    const float dy = float(p2.y() - p1.y());
    return dx * dx + dy * dy;
}

float MathDist(const QPointF &p1, const QPointF &p2) { return std::sqrt(MathDistSQ(p1, p2)); }
int MathDist(const QPoint &p1, const QPoint &p2) { return MathRound(MathDist(QPointF(p1), QPointF(p2))); }
int MathDistSQ(const QPoint &p1, const QPoint &p2) { return MathRound(MathDistSQ(QPointF(p1), QPointF(p2))); }

// The tolerance is absolute. From 16 upward neighbouring floats lie further apart than this, so
// only identical values compare equal there.
bool MathIsEqualFlt(float a, float b) { return std::fabs(a - b) < 1.1920929e-6f; }
bool MathIsEqualFlt(const QPointF &a, const QPointF &b)
{
    return MathIsEqualFlt(float(a.x()), float(b.x())) && MathIsEqualFlt(float(a.y()), float(b.y()));
}

bool MathIsInRange(int v, int lo, int hi) { return lo <= v && v <= hi; }
bool MathIsIndexValid(int i, int n) { return 0 <= i && i <= n - 1; }
bool MathIsIndexValid(const QPoint &p, const QSize &s)
{
    return MathIsIndexValid(p.x(), s.width()) && MathIsIndexValid(p.y(), s.height());
}

template <typename S> static bool anyNegative(const S &a, const S &b)
{
    // A default QSize is -1 x -1; without this test any real size would count as greater than such
    // an invalid one.
    return a.width() < 0 || a.height() < 0 || b.width() < 0 || b.height() < 0;
}

bool MathIsGreater(const QSize &a, const QSize &b)
{
    // Both sides must be greater, so for 10 x 5 and 8 x 6 neither is greater than the other.
    return !anyNegative(a, b) && a.width() > b.width() && a.height() > b.height();
}
bool MathIsGreaterOrEqual(const QSize &a, const QSize &b)
{
    return !anyNegative(a, b) && a.width() >= b.width() && a.height() >= b.height();
}
bool MathIsGreater(const QSizeF &a, const QSizeF &b)
{
    return !anyNegative(a, b) && a.width() > b.width() && a.height() > b.height();
}
bool MathIsGreaterOrEqual(const QSizeF &a, const QSizeF &b)
{
    return !anyNegative(a, b) && a.width() >= b.width() && a.height() >= b.height();
}
bool MathIsGreater(const QRect &r, const QSize &s)
{
    // QRect edges are inclusive, hence the + 1 below: 0 to 9 is 10 wide. An empty rectangle fails
    // even against an empty size.
    if (r.right() < r.left() || r.bottom() < r.top()) return false;
    return MathIsGreater(QSize(r.right() - r.left() + 1, r.bottom() - r.top() + 1), s);
}
bool MathIsGreaterOrEqual(const QRect &r, const QSize &s)
{
    if (r.right() < r.left() || r.bottom() < r.top()) return false;
    return MathIsGreaterOrEqual(QSize(r.right() - r.left() + 1, r.bottom() - r.top() + 1), s);
}
bool MathIsGreater(const QRectF &r, const QSizeF &s)
{
    // Written as a negation so that NaN sides are rejected too.
    if (!(r.width() > 0 && r.height() > 0)) return false;
    return MathIsGreater(r.size(), s);
}
bool MathIsGreaterOrEqual(const QRectF &r, const QSizeF &s)
{
    if (!(r.width() > 0 && r.height() > 0)) return false;
    return MathIsGreaterOrEqual(r.size(), s);
}

QSizeF MathAdjustAspect(const QSizeF &size, const QSizeF &aspect)
{
    // Sizes without area are returned unchanged, which also keeps the ratios below from dividing
    // by zero.
    if (size.width() <= 0 || size.height() <= 0 || aspect.width() <= 0 || aspect.height() <= 0) return size;
    const float s = float(size.width() / size.height());
    const float r = float(aspect.width() / aspect.height());
    QSizeF out = size;
    // Only the side that is too long shrinks, so the result fits inside the input: 1920 x 1080 at
    // 4:3 becomes 1440 x 1080.
    if (s > r)
        out.setWidth(r * size.height());
    else if (s < r)
        out.setHeight(size.width() / r);
    return out;
}

QSize MathAdjustAspect(const QSize &size, const QSize &aspect)
{
    const QSizeF f = MathAdjustAspect(QSizeF(size), QSizeF(aspect));
    return QSize(int(std::floor(f.width() + 0.5)), int(std::floor(f.height() + 0.5)));
}

SRangedRect<int> CombineRects(const SRangedRect<int> &rect, const SRangedRectRel &rel)
{
    SRangedRect<int> out;
    // The ranges must be copied before the edges are set: each setter clamps, and the default
    // range 0..0 would force every edge to 0.
    out.CopyRange(rect);
    const float w = float(rect.Width());
    const float h = float(rect.Height());
    out.SetLeft(rect.Left() + MathRound(rel.Left() * w));
    out.SetTop(rect.Top() + MathRound(rel.Top() * h));
    // All edges are offsets from the left or top of rect: for 100..300, relative 0.25..0.75 gives
    // 150..250.
    out.SetRight(rect.Left() + MathRound(rel.Right() * w));
    out.SetBottom(rect.Top() + MathRound(rel.Bottom() * h));
    return out;
}

bool CSizeF::IsGreater(const CSizeF &other) const
{
    // Unlike the free MathIsGreater, this does not rule out negative sides.
    return width() > other.width() && height() > other.height();
}
bool CSizeF::IsGreaterOrEqual(const CSizeF &other) const
{
    return width() >= other.width() && height() >= other.height();
}
CSize CSizeF::ToCSize(bool round) const
{
    if (round) return CSize(MathRound(float(width())), MathRound(float(height())));
    // Without rounding the fraction is cut off: 2.7 gives 2 instead of 3.
    return CSize(int(width()), int(height()));
}

bool CRect::IsGreater(const CSize &size) const
{
    return right() >= left() && bottom() >= top() && width() > size.width() && height() > size.height();
}
bool CRect::IsGreaterOrEqual(const CSize &size) const
{
    return right() >= left() && bottom() >= top() && width() >= size.width() && height() >= size.height();
}
void CRect::Clamp(const QRect &b)
{
    // Edges are clamped one by one, so a rectangle wholly outside collapses onto the border:
    // 20..30 against 0..9 becomes 9..9, one pixel wide.
    setLeft(MathClamp(left(), b.left(), b.right()));
    setTop(MathClamp(top(), b.top(), b.bottom()));
    setRight(MathClamp(right(), b.left(), b.right()));
    setBottom(MathClamp(bottom(), b.top(), b.bottom()));
}

char *StrCopy(char *dst, unsigned int dstLen, const char *src)
{
    if (!dst || !src || dstLen == 0 || src[0] == '\0') return dst;
    // The count includes the terminator but spares the last byte, which is always set to zero.
    // With dstLen 4, "abcdef" copies 3 bytes and ends as "abc". The buffers must not overlap.
    const size_t count = std::min<size_t>(std::strlen(src) + 1, size_t(dstLen) - 1);
    std::memcpy(dst, src, count);
    dst[dstLen - 1] = '\0';
    return dst;
}

int StrPrintFV(char *dst, unsigned int dstLen, const char *format, va_list args)
{
    // A null dst with length 0 is allowed: vsnprintf then only returns the length needed. A result
    // of dstLen or more means the text was cut.
    if (!format || (!dst && dstLen > 0)) return -1;
    return std::vsnprintf(dst, dstLen, format, args);
}

int StrPrintF(char *dst, unsigned int dstLen, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = StrPrintFV(dst, dstLen, format, args);
    va_end(args);
    return n;
}

bool CopyPath(const QString &source, const QString &target, bool overwrite, bool createParents)
{
    if (source.isEmpty() || target.isEmpty()) return false;
    const QFileInfo src(source);
    if (!src.exists()) return false;
    if (src.isDir()) {
        // A linked folder could lead back into itself; it is not descended.
        if (src.isSymLink()) return false;
        const QFileInfo dst(target);
        const QString parentPath = dst.absolutePath();
        // Creates only the folders above the target; the target itself follows below. Without
        // createParents a missing parent makes the copy fail.
        if (createParents && !dst.exists() && !QDir().mkpath(parentPath)) return false;
        QDir parent(parentPath);
        // An existing target folder is kept and merged into.
        if (!parent.exists(dst.fileName()) && !parent.mkdir(dst.fileName())) return false;
        const QStringList entries = QDir(source).entryList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : entries) {
            // The first failure ends the copy, and entries copied before it stay in place.
            if (!CopyPath(source + "/" + name, target + "/" + name, overwrite, createParents)) return false;
        }
        return true;
    }
    if (QFileInfo::exists(target)) {
        // Keeping an existing file counts as success, so a folder copy goes on past it.
        if (!overwrite) return true;
        // The old target goes only once its replacement is complete beside it.
        const QString temp = target + ".copying";
        // A leftover temporary has to go first, since QFile::copy does not overwrite.
        QFile::remove(temp);
        if (!QFile::copy(source, temp)) return false;
        // QFile::rename does not replace an existing file, so the old target is removed before the
        // temporary takes its name.
        if (!QFile::remove(target)) {
            QFile::remove(temp);
            return false;
        }
        return QFile::rename(temp, target);
    }
    return QFile::copy(source, target);
}

QString GetPictureLocation() { return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation); }

QString GetAppDataPath() { return QString(); }

} // namespace Helper
