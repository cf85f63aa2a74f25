// A small number experiment the series carries: the search for Lychrel
// numbers by repeated reverse-and-add. Nothing in the program calls it.
//
// Every search reads a start file named by its caller. The file is checked
// before anything is allocated: missing lines, negative or inverted
// iteration ranges, non-digit numbers and sizes beyond the search's limit
// are refused, and the digit buffers are sized from the checked values so
// that the number can grow by one digit per iteration without running past
// its buffer.

#include "images/exposureseries.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <vector>

#include "core/analysis/MP_addreverse.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/HDRProgressThread.h"
#include "platform/SafeFile.h"

namespace {

// Largest digit buffer a search may allocate (bytes).
constexpr qint64 kMaxDigitBuffer = qint64(1) << 27;

// Lookup tables that add two digit pairs and a carry in one step; both searches hand them to the
// addition. pairSum and pairCarry serve numbers with one digit per byte and are indexed by two
// digit sums, while packed serves two digits per byte. The largest pair index is 18 + 256 * 18 + 1
// = 4627, hence 4628 entries.
struct SAddTables {
    std::vector<std::uint16_t> pairSum = std::vector<std::uint16_t>(4628, 0);
    std::vector<std::uint8_t> pairCarry = std::vector<std::uint8_t>(4628, 0);
    std::vector<std::uint8_t> packed = std::vector<std::uint8_t>(2 * 65537, 0);
    SAddTables()
    {
        for (int s0 = 0; s0 <= 18; ++s0)
            for (int s1 = 0; s1 <= 18; ++s1)
                for (int c = 0; c <= 1; ++c) {
                    // Sums 12 and 7 with carry 1 give t0 = 13, c1 = 1 and t1 = 8, so entry 12 +
                    // 256 * 7 + 1 = 1805 holds 3 in its low byte and 8 in its high byte, with no
                    // carry out. Because the carry is added into the index, s0 = 4 with a carry
                    // and s0 = 5 without one share an entry, which is harmless as t0 is the same.
                    const int t0 = s0 + c, c1 = t0 >= 10, t1 = s1 + c1;
                    pairSum[s0 + 256 * s1 + c] = std::uint16_t((t0 % 10) | ((t1 % 10) << 8));
                    pairCarry[s0 + 256 * s1 + c] = std::uint8_t(t1 >= 10);
                }
        for (int F = 0; F < 256; ++F)
            for (int K = 0; K < 256; ++K)
                for (int c = 0; c <= 1; ++c) {
                    // Reversal swaps the two digits of a byte, so the nibbles of K are taken in
                    // the opposite order to those of F. F = 0x27 and K = 0x58 stand for 27 + 85 =
                    // 112: the entry is 0x12 with carry 1.
                    const int a0 = F & 15, a1 = F >> 4, b0 = K >> 4, b1 = K & 15;
                    // Non-decimal nibbles have to be skipped: F = 0x09 with c = 1 has the same key
                    // as F = 0x0A with c = 0, and the later write would overwrite the valid entry.
                    if (a0 > 9 || a1 > 9 || b0 > 9 || b1 > 9)
                        continue;
                    const int t0 = a0 + b0 + c, c1 = t0 >= 10, t1 = a1 + b1 + c1;
                    const std::size_t key = std::size_t(F + 256 * K + c);
                    packed[2 * key] = std::uint8_t((t0 % 10) | ((t1 % 10) << 4));
                    packed[2 * key + 1] = std::uint8_t(t1 >= 10);
                }
    }
};

// Accepts ASCII 0 to 9 only, so that subtracting '0' later yields a value from 0 to 9. An empty
// text, a sign or a digit of another script fails.
bool AllDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A file that cannot be opened gives an empty list, which the callers refuse through their line
// counts. Blank lines are kept, because the callers address lines by position.
QStringList ReadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines.append(in.readLine().trimmed());
    return lines;
}

// The start file of the single-number searches, checked.
struct SSingleStart {
    QString folder;
    qint64 start = 0;
    qint64 maximum = 0;
    double seconds = 0.0;
    QString number; // most significant digit first
    qint64 bufferDigits = 0;
};

bool ReadSingleStart(const QString &path, SSingleStart &s)
{
    const QStringList lines = ReadLines(path);
    if (lines.size() < 6)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    s.folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    s.start = lines[1].toLongLong(&ok1);
    s.maximum = lines[2].toLongLong(&ok2);
    s.seconds = lines[3].toDouble(&ok3);
    s.number = lines[5];
    if (!ok1 || !ok2 || !ok3 || s.start < 0 || s.maximum < s.start || !AllDigits(s.number))
        return false;
    // One digit more per iteration at most, and room for the carry.
    s.bufferDigits = std::max<qint64>(s.maximum, s.number.size() + (s.maximum - s.start)) + 2;
    // With start 500, maximum 1000 and a number of 200 digits, the buffer gets max(1000, 200 +
    // 500) + 2 = 1002 digits.
    return s.bufferDigits <= kMaxDigitBuffer;
}

// Digits are stored least significant first, so the text is built from index n - 1 down. In packed
// form digit i sits in byte i / 2, the even one in the low nibble: bytes 0x12, 0x01 with n = 3
// give "112".
QString DigitsText(const std::vector<std::uint8_t> &d, int n, bool packed)
{
    QString text;
    text.reserve(n);
    for (int i = n - 1; i >= 0; --i) {
        const int v = packed ? (d[std::size_t(i) / 2] >> ((i & 1) * 4)) & 15 : d[std::size_t(i)];
        text.append(QChar('0' + v));
    }
    return text;
}

// Compares from both ends towards the middle; a single digit counts as a palindrome. n must be the
// true length, since a leading zero would be compared as a digit.
bool IsPalindrome(const std::vector<std::uint8_t> &d, int n, bool packed)
{
    auto get = [&](int i) { return packed ? (d[std::size_t(i) / 2] >> ((i & 1) * 4)) & 15 : d[std::size_t(i)]; };
    for (int i = 0, j = n - 1; i < j; ++i, --j)
        if (get(i) != get(j))
            return false;
    return true;
}

// The longest result file an append reads back.
constexpr qint64 kMaxResultFile = qint64(1) << 30;

// Adds text at the end of the file at path (made when missing): the file is
// replaced by its old text and the new one, so a failed write leaves the
// old text whole. False when the file cannot be read or written.
bool AppendText(const QString &path, const QString &text)
{
    QByteArray bytes;
    if (QFileInfo::exists(path)) {
        QFile old(path);
        if (old.size() > kMaxResultFile || !old.open(QIODevice::ReadOnly))
            return false;
        bytes = old.readAll();
        // readAll reports no failure of its own. Without this check a short read would be written
        // back as the whole old text and its tail would be lost.
        if (old.error() != QFileDevice::NoError)
            return false;
    }
    bytes += text.toUtf8();
    platform::CSafeFile file(path);
    if (!file.open())
        return false;
    file.write(bytes);
    if (file.commit())
        return true;
    std::printf("Lychrel: %s not written: %s\n", QFile::encodeName(path).constData(),
                file.errorString().toLocal8Bit().constData());
    return false;
}

// The number of digits a number must gain between two checkpoints of SingleSearch. It grows with
// the length, so long numbers are not written out at each new digit.
int CheckpointInterval(int digits)
{
    if (digits <= 9)
        return 1;
    if (digits <= 99)
        return 10;
    if (digits <= 999)
        return 100;
    if (digits <= 9999)
        return 1000;
    if (digits <= 24999)
        return 10000;
    return 25000;
}

// The single-number search on one or two digits per byte.
bool SingleSearch(const QString &path, bool packed, int threads)
{
    MP_UI_SetRandomSeed(305419896);
    SSingleStart s;
    if (!ReadSingleStart(path, s))
        return false;
    HDRProgressThread::SetTitle(QStringLiteral("Start..."));
    HDRProgressThread::AddMessage(3, 1.0f);
    const double start = MP_UI_GetActualTime();
    const std::size_t bytes = packed ? std::size_t(s.bufferDigits / 2 + 1) : std::size_t(s.bufferDigits);
    std::vector<std::uint8_t> a(bytes, 0), b(bytes, 0);
    const int len = s.number.size();
    int n = 0;
    // Digits are stored in reverse, least significant first. n ends one past the highest non-zero
    // digit, which drops leading zeros: "0070" gives n = 2. A number of zeros only keeps one
    // digit.
    for (int i = 0; i < len; ++i) {
        const int v = s.number.at(len - 1 - i).unicode() - '0';
        if (packed)
            a[std::size_t(i) / 2] |= std::uint8_t(v << ((i & 1) * 4));
        else
            a[std::size_t(i)] = std::uint8_t(v);
        if (v != 0)
            n = i + 1;
    }
    if (n == 0)
        n = 1;
    static const SAddTables tables;
    int interval = CheckpointInterval(n);
    qint64 gains = 0;
    for (qint64 it = s.start; it < s.maximum; ++it) {
        // After the swap of the round before, b holds an older number; it is cleared so that the
        // sum goes into zeroed memory.
        std::fill(b.begin(), b.end(), 0);
        const int grew = packed ? MP_MT_AddReverse4BitThreads(a.data(), b.data(), n, tables.packed.data(), threads)
                                : MP_MT_AddReverse(a.data(), b.data(), n, tables.pairSum.data(), tables.pairCarry.data());
        a.swap(b);
        // A carry out of the top digit makes the number one digit longer. gains counts these
        // growths modulo the interval of the new length: from 9 digits with gains at 0, the tenth
        // digit makes it 1 and the 19th brings it back to 0, which triggers a checkpoint.
        if (grew) {
            ++n;
            interval = CheckpointInterval(n);
            gains = (gains + 1) % interval;
        }
        // One file per length, such as 0000000150.txt for 150 digits; a result is appended to it
        // even when a checkpoint is already there. The test follows the addition, so a start
        // number that is itself a palindrome is not reported.
        const QString name = s.folder + QString::asprintf("%010ld.txt", static_cast<long>(n));
        if (IsPalindrome(a, n, packed))
            return AppendText(name, QStringLiteral("Iteration: %1 (%2) -> (%3 digits) %4\r\n")
                                        .arg(it + 1)
                                        .arg(s.maximum)
                                        .arg(n)
                                        .arg(DigitsText(a, n, packed)));
        // The last iteration is saved whatever gains says, so that the search can be continued
        // from its end. A file already present for this length is left as it is.
        if ((grew && gains == 0) || it + 1 == s.maximum) {
            if (!QFileInfo::exists(name)) {
                const double saveStart = MP_UI_GetActualTime();
                // Time from earlier runs is carried over from the start file, and it + 1 is stored
                // as the count of iterations done, which is where the next run's loop begins.
                const double seconds = s.seconds + MP_UI_CalcTimeDifference(start) / 1000.0;
                if (!AppendText(name, s.folder + "\r\n" + QString::number(it + 1) + "\r\n" +
                                          QString::number(s.maximum) + "\r\n" + QString::number(seconds) + "\r\n" +
                                          QString::number(n) + " digits\r\n" + DigitsText(a, n, packed)))
                    return false;
                HDRProgressThread::SetTitle(QString::asprintf("Lychrel-Iteration %ld - %f sec", static_cast<long>(it),
                                                              seconds));
                std::printf("Filesave: %f sec\n", MP_UI_CalcTimeDifference(saveStart) / 1000.0);
            }
        }
    }
    return true;
}

} // namespace

bool CExposureSeries::LychrelCalculateSingle(const QString &path) { return SingleSearch(path, false, 1); }

// A thread count below 1 is raised to 1 for the search, while the line printed shows the count as
// passed.
bool CExposureSeries::LychrelCalculateSingle4Bit(const QString &path, int threads)
{
    std::printf("Threads: %d \r\n", threads);
    return SingleSearch(path, true, std::max(1, threads));
}

// Tries each number from the first up to, but not including, those of stopDigits digits, and logs
// to the output file. The start file gives, in order, the first number, the buffer size, the
// lowest iteration count worth logging, stopDigits and the output path.
bool CExposureSeries::LychrelCalculate(const QString &path)
{
    MP_UI_SetRandomSeed(305419896);
    const QStringList lines = ReadLines(path);
    if (lines.size() < 5)
        return false;
    bool ok1 = false, ok2 = false, ok3 = false;
    const QString first = lines[0];
    const qint64 bufferSize = lines[1].toLongLong(&ok1);
    const int lowest = lines[2].toInt(&ok2);
    const int stopDigits = lines[3].toInt(&ok3);
    const QString output = lines[4];
    // A candidate of d digits runs at most 17 d iterations, growing by one
    // digit each: the buffer must hold 18 d + 1 digits of the last length.
    if (!ok1 || !ok2 || !ok3 || !AllDigits(first) || output.isEmpty() || stopDigits < 1 ||
        stopDigits <= first.size() || bufferSize < 18 * qint64(stopDigits) + 2 || bufferSize > kMaxDigitBuffer)
        return false;
    HDRProgressThread::AddMessage(3, 1.0f);
    static const SAddTables tables;
    const double start = MP_UI_GetActualTime();
    double lastCheckpoint = start;
    std::vector<std::uint8_t> number(std::size_t(bufferSize), 0), a(number.size(), 0), b(number.size(), 0);
    int digits = first.size();
    for (int i = 0; i < digits; ++i)
        number[std::size_t(i)] = std::uint8_t(first.at(digits - 1 - i).unicode() - '0');
    // One flag per iteration count, so only the first number found for each count is logged. The
    // buffer check above also bounds stopDigits, which keeps 18 * stopDigits within an int.
    std::vector<bool> logged(std::size_t(18 * stopDigits + 2), false);
    qint64 count = 0;
    while (digits < stopDigits) {
        const int limit = 17 * digits;
        // The search works on a copy, because number is still needed for the log line and for
        // stepping to the next candidate.
        std::copy(number.begin(), number.begin() + digits, a.begin());
        int n = digits;
        for (int it = 1; it <= limit; ++it) {
            if (MP_MT_AddReverse(a.data(), b.data(), n, tables.pairSum.data(), tables.pairCarry.data()))
                ++n;
            a.swap(b);
            if (IsPalindrome(a, n, false)) {
                // 89 becomes the palindrome 8813200023188 after 24 iterations, within its limit of
                // 34. If it is logged, 98, which also takes 24, is not. The inner loop ends at a
                // palindrome either way.
                if (it >= lowest && !logged[std::size_t(it)]) {
                    logged[std::size_t(it)] = true;
                    if (!AppendText(output,
                                    QStringLiteral("NUMBER: %1 --- Iteration: %2 (%3) -> (%4 digits) %5\r\n")
                                        .arg(DigitsText(number, digits, false))
                                        .arg(it)
                                        .arg(limit)
                                        .arg(n)
                                        .arg(DigitsText(a, n, false))))
                        return false;
                }
                break;
            }
        }
        // The next candidate: one more.
        int i = 0;
        // Adds one with carry from the least significant end: 199, stored as 9, 9, 1, becomes 0,
        // 0, 2. When all digits were 9, i reaches digits and a new leading 1 is set, so 999
        // becomes 1000.
        while (i < digits && number[std::size_t(i)] == 9)
            number[std::size_t(i++)] = 0;
        if (i == digits)
            number[std::size_t(digits++)] = 1;
        else
            ++number[std::size_t(i)];
        // The clock is read only once in 1048576 candidates, and a checkpoint then needs more than
        // ten seconds since the last. The number written is the next candidate to try, as the step
        // above has already been taken.
        if ((++count & ((1 << 20) - 1)) == 0 && MP_UI_CalcTimeDifference(lastCheckpoint) > 10000.0) {
            lastCheckpoint = MP_UI_GetActualTime();
            HDRProgressThread::SetTitle(QString::asprintf("Lychrel-Count %ld", static_cast<long>(count)));
            if (!AppendText(output, QStringLiteral("CHECKPOINT - %1 sec - NUMBER: %2 (%3) -> Calced:%4/0\r\n")
                                        .arg(static_cast<qint64>(MP_UI_CalcTimeDifference(start) / 1000.0))
                                        .arg(DigitsText(number, digits, false))
                                        .arg(17 * digits)
                                        .arg(count)))
                return false;
        }
    }
    return AppendText(output, QStringLiteral("FINISHED  - %1 sec -> Calced:%2/0\r\n")
                                  .arg(MP_UI_CalcTimeDifference(start) / 1000.0)
                                  .arg(count));
}
