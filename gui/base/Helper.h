#pragma once
// Small numeric, geometric and string utilities shared by every window:
// clamping and interpolation templates, ranged values that keep themselves
// inside an interval, integer and float sizes and rectangles, bounded C-string
// routines and a recursive path copy. Nothing here holds state between calls.

#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QThread>

#include <cstdarg>
#include <exception>

namespace Helper {

// ---- Numeric templates ------------------------------------------------------

template <typename T> T MathMin(const T &a, const T &b) { return b < a ? b : a; }
template <typename T> T MathMax(const T &a, const T &b) { return a < b ? b : a; }
inline double MathMax(const double &a, const double &b, const double &c) { return MathMax(MathMax(a, b), c); }
inline QSize MathMin(const QSize &a, const QSize &b) { return QSize(MathMin(a.width(), b.width()), MathMin(a.height(), b.height())); }
inline QSize MathMax(const QSize &a, const QSize &b) { return QSize(MathMax(a.width(), b.width()), MathMax(a.height(), b.height())); }
inline QPoint MathMax(const QPoint &a, const QPoint &b) { return QPoint(MathMax(a.x(), b.x()), MathMax(a.y(), b.y())); }

// v limited to the interval between lo and hi, whichever order they stand
// in. A floating-point NaN passes through unchanged.
template <typename T> T MathClamp(const T &v, const T &lo, const T &hi)
{
    if (lo <= hi) {
        if (v < lo) return lo;
        if (v > hi) return hi;
        return v;
    }
    if (v < hi) return hi;
    if (v > lo) return lo;
    return v;
}
inline QSize MathClamp(const QSize &v, const QSize &lo, const QSize &hi)
{
    return QSize(MathClamp(v.width(), lo.width(), hi.width()), MathClamp(v.height(), lo.height(), hi.height()));
}
inline QPoint MathClamp(const QPoint &v, const QPoint &lo, const QPoint &hi)
{
    return QPoint(MathClamp(v.x(), lo.x(), hi.x()), MathClamp(v.y(), lo.y(), hi.y()));
}
inline QPointF MathClamp(const QPointF &v, const QPointF &lo, const QPointF &hi)
{
    return QPointF(MathClamp(v.x(), lo.x(), hi.x()), MathClamp(v.y(), lo.y(), hi.y()));
}
inline QPair<float, float> MathClamp(const QPair<float, float> &v, const QPair<float, float> &lo,
                                     const QPair<float, float> &hi)
{
    return qMakePair(MathClamp(v.first, lo.first, hi.first), MathClamp(v.second, lo.second, hi.second));
}

// ---- Arithmetic and fill templates of the colour views ---------------------------
// Mean (a + b) x 0.5 in the precision of T.
template <typename T> T MathMean(const T &a, const T &b) { return (a + b) * T(0.5); }
// a when a < b, else b: b when they are equal or either is NaN.
template <> inline double MathMin<double>(const double &a, const double &b) { return a < b ? a : b; }
template <typename T> T MathMax(const T &a, const T &b, const T &c) { return MathMax(MathMax(a, b), c); }
// Relative position of v between lo and hi (range first, value last),
// clamped to 0..1; 0 when hi - lo is not above 0 (also when it is NaN).
template <typename T> float MathPos(const T &lo, const T &hi, const T &v);
template <> inline float MathPos<float>(const float &lo, const float &hi, const float &v)
{
    const float span = hi - lo;
    if (!(span > 0.0f)) return 0.0f;
    return MathClamp((v - lo) / span, 0.0f, 1.0f);
}
// The differences in double narrowed to float, the quotient in float.
template <> inline float MathPos<double>(const double &lo, const double &hi, const double &v)
{
    const float span = float(hi - lo);
    if (!(span > 0.0f)) return 0.0f;
    return MathClamp(float(v - lo) / span, 0.0f, 1.0f);
}
// a + (b - a) x t in single precision, kept between a and b.
template <typename T> T MathLerp(const T &a, const T &b, float t);
template <> inline double MathLerp<double>(const double &a, const double &b, float t)
{
    const float fa = float(a), fb = float(b);
    const float r = fa + (fb - fa) * t;
    return MathClamp(double(r), a, b);
}
// value into dst[0 .. count - 1]; nothing for a null dst or count 0.
template <typename T> void MemFill(T *dst, unsigned int count, const T &value)
{
    if (!dst) return;
    for (unsigned int i = 0; i < count; ++i) dst[i] = value;
}

int MathAbs(const int &v);
float MathAbs(const float &v);
int MathMean(const int &a, const int &b);

float MathLerp(const float &a, const float &b, const float &t);
int MathLerp(const int &a, const int &b, const float &t);
unsigned short MathLerp(const unsigned short &a, const unsigned short &b, const float &t);
// Relative position of v between a and b, clamped to 0..1; 0 when b <= a.
float MathPos(int a, int b, int v);
// x moved to the nearest multiple of q (halves away from zero); x when q <= 0.
int MathQuantise(int x, int q);

// ---- Free numeric functions ---------------------------------------------------

int MathRound(float x);                       // halves away from zero
float MathRound(float x, unsigned int places); // places > 8: unchanged
int MathCycle(int a, int b, float phase);     // a, b, a as phase runs 0, 0.5, 1
int MathLoop(int v, int lo, int hi);          // v wrapped into lo..hi
float MathNormalize(float x, float lo, float hi, bool excludeHi);
float MathNormalizeAngleDeg(float a);         // into 0..360 (360 excluded)
float MathLimitToMax(float value, float maximum, float offset);
float MathLogB(float base, float x);
float MathAngle(const QPointF &p1, const QPointF &p2);
float MathDist(const QPointF &p1, const QPointF &p2);
float MathDistSQ(const QPointF &p1, const QPointF &p2);
int MathDist(const QPoint &p1, const QPoint &p2);
int MathDistSQ(const QPoint &p1, const QPoint &p2);
bool MathIsEqualFlt(float a, float b);
bool MathIsEqualFlt(const QPointF &a, const QPointF &b);
bool MathIsInRange(int v, int lo, int hi);
bool MathIsIndexValid(int i, int n);
bool MathIsIndexValid(const QPoint &p, const QSize &s);
bool MathIsGreater(const QSize &a, const QSize &b);
bool MathIsGreaterOrEqual(const QSize &a, const QSize &b);
bool MathIsGreater(const QSizeF &a, const QSizeF &b);
bool MathIsGreaterOrEqual(const QSizeF &a, const QSizeF &b);
bool MathIsGreater(const QRect &r, const QSize &s);
bool MathIsGreaterOrEqual(const QRect &r, const QSize &s);
bool MathIsGreater(const QRectF &r, const QSizeF &s);
bool MathIsGreaterOrEqual(const QRectF &r, const QSizeF &s);
QSizeF MathAdjustAspect(const QSizeF &size, const QSizeF &aspect);
QSize MathAdjustAspect(const QSize &size, const QSize &aspect);

// ---- Ranged values ----------------------------------------------------------------

// A closed interval; max may lie below min, the ranged types then clamp
// between the two ends in whichever order they stand.
template <typename T> struct SRange
{
    T min = T(0);
    T max = T(0);

    SRange() = default;
    SRange(const T &lo, const T &hi) : min(lo), max(hi) {}
    SRange(const SRange &other) = default;
    SRange &operator=(const SRange &other)
    {
        Clr();
        Set(other);
        return *this;
    }
    void Set(const T &lo, const T &hi)
    {
        min = lo;
        max = hi;
    }
    void Set(const SRange &other) { Set(other.min, other.max); }
    void Clr() { Set(T(0), T(0)); }
    T Min() const { return min; }
    T Max() const { return max; }
};

template <typename T> struct SRangedValue
{
    T value = T(0);
    SRange<T> range;

    SRangedValue() = default;
    SRangedValue(const SRangedValue &other) = default;
    SRangedValue &operator=(const SRangedValue &other) = default;

    void Set(const T &v)
    {
        value = v;
        Normalise();
    }
    void Clr() { Set(T(0)); }
    SRangedValue &operator=(const T &v)
    {
        Clr();
        Set(v);
        return *this;
    }
    void SetRange(const SRange<T> &r)
    {
        range = r;
        Normalise();
    }
    void Normalise() { value = MathClamp(value, range.min, range.max); }
    T Get() const { return value; }
    operator T() const { return value; }
    const SRange<T> &GetRange() const { return range; }
};

template <typename T> struct SRangedPoint
{
    SRangedValue<T> x;
    SRangedValue<T> y;

    void SetX(const T &v) { x = v; }
    void SetY(const T &v) { y = v; }
    void Set(const T &vx, const T &vy)
    {
        SetX(vx);
        SetY(vy);
    }
    void Clr() { Set(T(0), T(0)); }
    void SetXRange(const SRange<T> &r) { x.SetRange(r); }
    void SetYRange(const SRange<T> &r) { y.SetRange(r); }
    T X() const { return x.Get(); }
    T Y() const { return y.Get(); }
    const SRange<T> &GetXRange() const { return x.GetRange(); }
    const SRange<T> &GetYRange() const { return y.GetRange(); }
    operator QPoint() const { return QPoint(int(X()), int(Y())); }
};

template <typename T> struct SRangedRect
{
    SRangedPoint<T> topLeft;
    SRangedPoint<T> bottomRight;

    void SetLeft(const T &v) { topLeft.SetX(v); }
    void SetTop(const T &v) { topLeft.SetY(v); }
    void SetRight(const T &v) { bottomRight.SetX(v); }
    void SetBottom(const T &v) { bottomRight.SetY(v); }
    void Set(const T &l, const T &t, const T &r, const T &b)
    {
        SetLeft(l);
        SetTop(t);
        SetRight(r);
        SetBottom(b);
    }
    void Clr() { Set(T(0), T(0), T(0), T(0)); }
    void SetXRange(const SRange<T> &r)
    {
        topLeft.SetXRange(r);
        bottomRight.SetXRange(r);
    }
    void SetYRange(const SRange<T> &r)
    {
        topLeft.SetYRange(r);
        bottomRight.SetYRange(r);
    }
    void SetRange(const SRange<T> &xr, const SRange<T> &yr)
    {
        SetXRange(xr);
        SetYRange(yr);
    }
    T Left() const { return topLeft.X(); }
    T Top() const { return topLeft.Y(); }
    T Right() const { return bottomRight.X(); }
    T Bottom() const { return bottomRight.Y(); }
    operator QRect() const { return QRect(QPoint(int(Left()), int(Top())), QPoint(int(Right()), int(Bottom()))); }

    // Integer rectangles (compare dock, crop window).
    const SRange<T> &GetXRange() const { return topLeft.GetXRange(); }
    const SRange<T> &GetYRange() const { return topLeft.GetYRange(); }
    T Width() const { return MathMax(T(Right() - Left()), T(0)); }
    T Height() const { return MathMax(T(Bottom() - Top()), T(0)); }
    bool IsEmpty() const { return Width() == T(0) || Height() == T(0); }
    void Maximise()
    {
        const SRange<T> xr = GetXRange();
        const SRange<T> yr = GetYRange();
        Set(xr.Min(), yr.Min(), xr.Max(), yr.Max());
    }
    void CopyRange(const SRangedRect &other)
    {
        SetXRange(other.GetXRange());
        SetYRange(other.GetYRange());
    }
    void InheritRange() { SetRange(SRange<T>(Left(), Right()), SRange<T>(Top(), Bottom())); }
};

// Relative variants: ranges fixed to 0..1 at construction.
struct SRangedValueRel : SRangedValue<float>
{
    SRangedValueRel() { SetRange(SRange<float>(0.0f, 1.0f)); }
    SRangedValueRel(float v)
    {
        SetRange(SRange<float>(0.0f, 1.0f));
        Set(v);
    }
    SRangedValueRel &operator=(const float &v)
    {
        SRangedValue<float>::operator=(v);
        return *this;
    }
};

struct SRangedPointRel : SRangedPoint<float>
{
    SRangedPointRel()
    {
        SetXRange(SRange<float>(0.0f, 1.0f));
        SetYRange(SRange<float>(0.0f, 1.0f));
    }
    SRangedPointRel(float vx, float vy) : SRangedPointRel() { Set(vx, vy); }
};

struct SRangedRectRel : SRangedRect<float>
{
    SRangedRectRel() { SetRange(SRange<float>(0.0f, 1.0f), SRange<float>(0.0f, 1.0f)); }
};

// Places a 0..1 rectangle inside an integer one; the result keeps the
// integer rectangle's ranges and its edges are clamped into them.
SRangedRect<int> CombineRects(const SRangedRect<int> &rect, const SRangedRectRel &rel);

// ---- Sizes and rectangles -----------------------------------------------------------

class CSize : public QSize
{
public:
    CSize() = default;
    CSize(int w, int h) : QSize(w, h) {}
    CSize(const QSize &s) : QSize(s) {}
};
inline CSize MathMax(const CSize &a, const CSize &b) { return CSize(MathMax(QSize(a), QSize(b))); }

class CSizeF : public QSizeF
{
public:
    CSizeF() = default;
    CSizeF(double w, double h) : QSizeF(w, h) {}
    CSizeF(const QSizeF &s) : QSizeF(s) {}
    bool IsGreater(const CSizeF &other) const;
    bool IsGreaterOrEqual(const CSizeF &other) const;
    CSize ToCSize(bool round) const;
};

class CRect : public QRect
{
public:
    CRect() = default;
    CRect(const QRect &r) : QRect(r) {}
    bool IsGreater(const CSize &size) const;
    bool IsGreaterOrEqual(const CSize &size) const;
    void Clamp(const QRect &bounds);
};

// A widget or image position; (-1, -1) stands for none where a caller says so.
class CPoint : public QPoint
{
public:
    CPoint() = default;
    CPoint(int x, int y) : QPoint(x, y) {}
    CPoint(const QPoint &p) : QPoint(p) {}
};

// A rectangle in relative coordinates (the visible part of an image, 0..1).
class CRectF : public QRectF
{
public:
    CRectF() = default;
    CRectF(qreal x, qreal y, qreal w, qreal h) : QRectF(x, y, w, h) {}
    CRectF(const QRectF &r) : QRectF(r) {}
};

// ---- Strings, paths, threads --------------------------------------------------------

// Bounded copy that always ends inside the buffer; an empty source leaves the
// destination as it was. Returns dst.
char *StrCopy(char *dst, unsigned int dstLen, const char *src);
// printf into a C buffer; output that does not fit is cut off at the size
// and terminated. Returns what the C formatter returns.
int StrPrintF(char *dst, unsigned int dstLen, const char *format, ...) __attribute__((format(printf, 3, 4)));
int StrPrintFV(char *dst, unsigned int dstLen, const char *format, va_list args);

bool CopyPath(const QString &source, const QString &target, bool overwrite, bool createParents);
QString GetPictureLocation();
QString GetAppDataPath();

class CSleep : public QThread
{
public:
    static void msleep(unsigned long ms) { QThread::msleep(ms); }
};

class CExceptionIOFailure : public std::exception
{
public:
    const char *what() const noexcept override { return "Failure during IO process detected"; }
};

} // namespace Helper
