// The built-in presets beside the program: every one loads with operators
// the program has, runs on a picture and changes it (the neutral one leaves
// it as it is); together they cover the six categories and have English
// names and tags.

#include "core/execution/MP_dispatcher.h"
#include "tests/processing/PresetsDockTestUtil.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

using namespace pptest;

namespace {

QString SettingsFolder()
{
    return QStringLiteral(MP_SOURCE_DIR) + "/resources/settings/";
}

// The English text of a source text in a context of the British catalogue.
QString EnglishText(const QString &ts, const QString &context, const QString &source)
{
    // The search for the source text starts at the context's name, so the same text in an earlier
    // context cannot be taken for it.
    const int c = ts.indexOf("<name>" + context + "</name>");
    if (c < 0)
        return QString();
    // Marks where the context stops; a source text or translation beyond this point belongs to
    // another context and counts as not found.
    const int end = ts.indexOf("</context>", c);
    // The catalogue is XML, so the text is escaped first; a name with an ampersand would never
    // match in its plain form.
    const int s = ts.indexOf("<source>" + source.toHtmlEscaped() + "</source>", c);
    if (s < 0 || s > end)
        return QString();
    static const QRegularExpression tr("<translation[^>]*>([^<]*)</translation>");
    const auto m = tr.match(ts, s);
    // An empty translation comes back as an empty string, just like a missing one, so the caller's
    // isEmpty checks catch both.
    return m.hasMatch() && m.capturedStart() < end ? m.captured(1) : QString();
}

class BuiltInPresetsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first so that the two assignments after it have the last word.
        EngineTest::SetUp();
        env().executeKernel = nullptr; // the program's kernels
        env().isKnownKernel = [](const QString &k) { return MP_FindKernel(k.toLatin1().constData()) != nullptr; };
    }
};

} // namespace

TEST_F(BuiltInPresetsTest, EveryPresetLoadsAndRunsOnAPicture)
{
    // Sorting by name keeps the order of the contact sheet's cells the same from run to run.
    const QStringList files =
        QDir(SettingsFolder()).entryList(QStringList() << "varnookpp_v3_*.ini", QDir::Files, QDir::Name);
    ASSERT_GE(files.size(), 12);
    QFile tsFile(QStringLiteral(MP_SOURCE_DIR) + "/resources/translations/hdrostello_en_GB.ts");
    ASSERT_TRUE(tsFile.open(QIODevice::ReadOnly));
    const QString ts = QString::fromUtf8(tsFile.readAll());

    const int w = 192, h = 128;
    const std::vector<std::uint16_t> picture = LandscapeRGB48(w, h);
    QSet<QString> categories;
    int neutral = 0;
    // With this variable set, the test also draws a contact sheet and saves it to the path the
    // variable holds.
    const bool sheet = qEnvironmentVariableIsSet("MP_PRESET_SHEET");
    // Four cells to a row, rounded up, with one extra cell for the original: 12 presets make 13
    // cells, (12 + 1 + 3) / 4 = 4 rows of 144 pixels.
    QImage contact(4 * w, ((files.size() + 1 + 3) / 4) * (h + 16), QImage::Format_RGB32);
    contact.fill(Qt::black);
    QPainter painter(&contact);
    painter.setPen(Qt::white);
    auto draw = [&](int i, const QString &name) {
        // The picture buffer belongs to the class and not to an object, so a temporary object can
        // draw what the last run left there.
        const QPixmap pm = CPostProcessing().CreatePixmap(false, true);
        const int x = (i % 4) * w, y = (i / 4) * (h + 16);
        painter.drawPixmap(x, y, pm);
        painter.drawText(x + 2, y + h + 12, name);
    };
    if (sheet) {
        ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(picture.data()), QSize(w, h), QSize(w, h),
                                                true));
        draw(0, "Original");
    }
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        CPostProcessing preset;
        preset.SetSettingsPath(SettingsFolder() + files[i]);
        ASSERT_TRUE(preset.FromSettings());
        categories.insert(preset.GetCategory());
        EXPECT_FALSE(preset.GetStoredDisplayName().isEmpty());
        EXPECT_FALSE(preset.GetSearchTag().isEmpty());
        EXPECT_FALSE(EnglishText(ts, "PPPreset", preset.GetStoredDisplayName()).isEmpty());
        EXPECT_FALSE(EnglishText(ts, "PPPresetCategory", preset.GetSearchTag()).isEmpty());

        // Each preset starts from the untouched picture; without this reload the effects would
        // pile up and the comparison below would measure several presets at once.
        ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(picture.data()), QSize(w, h), QSize(w, h),
                                                true));
        preset.Process(unsigned(w), unsigned(h), true);
        const std::uint16_t *out = CPostProcessing::GetPreviewBuffer();
        const std::vector<std::uint16_t> result(out, out + picture.size());
        const int diff = fixtures::maxAbsDiff(result, picture);
        double mean = 0;
        for (std::uint16_t v : result)
            mean += v;
        // Scales the mean to 0..1, so the limits below reject a result that is nearly black or
        // nearly white.
        mean /= double(result.size()) * 65535.0;
        // A preset without operators is the neutral one, and it has to return every value exactly.
        if (preset.Operators().isEmpty()) {
            ++neutral;
            EXPECT_EQ(diff, 0);
        } else {
            // The largest single difference counts here, and 1000 of 65535 is about 1.5 percent of
            // the range.
            EXPECT_GT(diff, 1000) << "the preset changes the picture";
            EXPECT_GT(mean, 0.15);
            EXPECT_LT(mean, 0.85);
        }
        if (sheet)
            draw(i + 1, preset.GetStoredDisplayName());
    }
    EXPECT_EQ(neutral, 1);
    for (const char *c : {"natural", "surreal", "landscape", "architecture", "portrait", "artistic"})
        EXPECT_TRUE(categories.contains(c)) << c;
    if (sheet)
        contact.save(qEnvironmentVariable("MP_PRESET_SHEET"));
}
