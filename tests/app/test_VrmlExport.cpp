// The VRML relief: grid size, point and triangle counts, coordinates,
// fall-off, a golden 5 x 5 file and a strict check of the file's grammar;
// then the export from the real main window, with the refusals that must
// write nothing.

#include "AppTestUtil.h"
#include "app/HDRStatistic.h"
#include "app/VrmlExport.h"
#include "images/exposureseries.h"
#include "platform/Desktop.h"
#include "views/HDRImagePreview.h"
#include "views/PreviewLabel.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

using namespace apptest;
using namespace vrmlexport;

namespace {

// A grid image whose depth rises to the right and down.
std::vector<std::uint16_t> rampGrid(int gw, int gh)
{
    // Three values per cell, of which only the middle one carries depth; the others stay 0. The
    // ramp divides by the cell count minus one, so a grid needs at least two cells. In a 5 x 5
    // grid cell 1 holds 65535 / 24 = 2730 and the last cell 65535.
    std::vector<std::uint16_t> g(std::size_t(gw) * gh * 3, 0);
    for (int i = 0; i < gh; ++i)
        for (int j = 0; j < gw; ++j)
            g[(std::size_t(i) * gw + j) * 3 + 1] = std::uint16_t((i * gw + j) * 65535 / (gw * gh - 1));
    return g;
}

// What a strict VRML97 reader needs of our file: balanced brackets and
// braces, three numbers per point, faces of three indices each closed by
// -1 and every index below the point count, two numbers per texture point.
struct SParsed
{
    // The counts include malformed entries, while the coordinate vectors take only points of three
    // numbers. Index i of a vector is therefore point i of the file only when error is empty.
    int points = 0, texPoints = 0, faces = 0, texFaces = 0;
    std::vector<float> x, y, z;
    // Empty means the file passed. A later finding replaces an earlier one, so this holds the last
    // problem met.
    QString error;
};

// Checks the bracket depth first, then cuts out each list by its heading and counts its entries.
// The points must be counted before the faces, since those counts are the limits for the indices.
SParsed parse(const QByteArray &file)
{
    SParsed r;
    const QString text = QString::fromUtf8(file);
    int depth = 0;
    for (QChar c : text) {
        depth += (c == '{' || c == '[') ? 1 : (c == '}' || c == ']') ? -1 : 0;
        // Caught inside the loop because text such as "}{" ends at depth 0 and would pass the
        // final check.
        if (depth < 0)
            r.error = "closing bracket without opening";
    }
    if (depth != 0)
        r.error = "unbalanced brackets";
    // Returns the text between the brackets of the first section with this heading. A missing
    // section gives an empty string and thus a count of 0, which shows up in the callers' count
    // checks and not as an error.
    auto block = [&](const QString &start) {
        const int a = text.indexOf(start);
        if (a < 0)
            return QString();
        const int open = text.indexOf('[', a);
        return text.mid(open + 1, text.indexOf(']', open) - open - 1);
    };
    for (const QString &p : block("point [").split(',', Qt::SkipEmptyParts)) {
        const QStringList v = p.simplified().split(' ', Qt::SkipEmptyParts);
        // A comma before the closing bracket leaves an entry of white space only, which is not a
        // point.
        if (v.isEmpty())
            continue;
        if (v.size() != 3)
            r.error = "point of " + QString::number(v.size()) + " numbers";
        else {
            r.x.push_back(v[0].toFloat());
            r.y.push_back(v[1].toFloat());
            r.z.push_back(v[2].toFloat());
        }
        ++r.points;
    }
    // Texture points are also listed in brackets of their own, so the search restarts at their
    // node; the coordinate list found above is the first "point [" of the file.
    const QString tex = text.mid(text.indexOf("texCoord TextureCoordinate"));
    const int open = tex.indexOf('[');
    for (const QString &p : tex.mid(open + 1, tex.indexOf(']', open) - open - 1).split(',', Qt::SkipEmptyParts)) {
        const QStringList v = p.simplified().split(' ', Qt::SkipEmptyParts);
        if (v.isEmpty())
            continue;
        if (v.size() != 2)
            r.error = "texture point of " + QString::number(v.size()) + " numbers";
        ++r.texPoints;
    }
    // Commas and line breaks are flattened to single spaces, so "0, 1, 2, -1" becomes four items:
    // three indices from 0 to limit - 1 and the end mark.
    auto faces = [&](const QString &list, int limit, int &count) {
        const QStringList v = QString(list).replace(',', ' ').simplified().split(' ', Qt::SkipEmptyParts);
        if (v.size() % 4 != 0)
            r.error = "index list not in faces of four";
        for (int i = 0; i + 3 < v.size(); i += 4) {
            for (int k = 0; k < 3; ++k)
                if (v[i + k].toInt() < 0 || v[i + k].toInt() >= limit)
                    r.error = "index " + v[i + k] + " beyond " + QString::number(limit);
            if (v[i + 3] != "-1")
                r.error = "face not ended by -1";
            ++count;
        }
    };
    // The search is case-sensitive, so "coordIndex [" does not match inside "texCoordIndex [".
    faces(block("coordIndex ["), r.points, r.faces);
    faces(block("texCoordIndex ["), r.texPoints, r.texFaces);
    return r;
}

TEST(VrmlExportGrid, SizesFromTheDensity)
{
    EXPECT_EQ(Grid(4000, 3000, 0.1f), QSize(115, 86));
    // Even a density near zero leaves 5 x 5 cells. The export test below relies on this for its 50
    // points.
    EXPECT_EQ(Grid(4000, 3000, 0.0001f), QSize(5, 5));
    EXPECT_EQ(Grid(640, 480, 0.01f), QSize(11, 8));
}

TEST(VrmlExportFile, TinyGridCountsAndGolden)
{
    const std::vector<std::uint16_t> grid = rampGrid(5, 5);
    SParams p;
    p.size = 10.0f;
    p.height = 2.0f;
    p.bottom = 1;
    p.base = 0.5f;
    const SResult r = File(grid.data(), 5, 5, p, "Varnook Ostello Pro - V3.31.03465");
    // 25 cells, once for the top and once for the bottom, give 50 points. A closed surface without
    // holes has 2 * 50 - 4 = 96 triangles.
    EXPECT_EQ(r.points, 50);
    EXPECT_EQ(r.triangles, 96);
    const SParsed parsed = parse(r.text);
    EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.points, 50);
    EXPECT_EQ(parsed.texPoints, 50);
    EXPECT_EQ(parsed.faces, 96);
    EXPECT_EQ(parsed.texFaces, 96);
    QFile golden(QStringLiteral(MP_SOURCE_DIR) + "/tests/data/vrml_5x5.wrl");
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared byte for byte, so a change to number format, line ends or the title passed above
    // needs a new golden file.
    EXPECT_EQ(r.text, golden.readAll());
}

TEST(VrmlExportFile, CoordinatesFallOffAndBottoms)
{
    // Unequal sides make swapped rows and columns show up.
    const int gw = 12, gh = 8;
    const std::vector<std::uint16_t> grid = rampGrid(gw, gh);
    struct Case { int bottom; bool falloff; };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        SParams p;
        p.size = 10.0f;
        p.height = 3.0f;
        p.bottom = c.bottom;
        p.falloff = c.falloff;
        p.base = 0.25f;
        const SParsed r = parse(File(grid.data(), gw, gh, p, "T").text);
        ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        ASSERT_EQ(r.points, 2 * gw * gh);
        EXPECT_FLOAT_EQ(r.x[0], -5.0f);
        // Columns are size / gw apart, so the last one stops a step short of the right edge: 5 -
        // 10 / 12 = 4.1667.
        EXPECT_NEAR(r.x[gw - 1], 5.0f - 10.0f / gw, 1e-4);
        for (int i = 0; i < gh; ++i)
            for (int j = 0; j < gw; ++j) {
                // The bottom points follow all top points in the same order: cell (1, 2) is top
                // point 14 and bottom point 96 + 14 = 110.
                const int t = i * gw + j, b = gw * gh + t;
                const bool rim = i == 0 || j == 0 || i == gh - 1 || j == gw - 1;
                if (c.falloff && rim) {
                    EXPECT_EQ(r.z[t], 0.0f) << i << " " << j;
                }
                // Mode 0 repeats the relief at the base thickness below it. The tolerance allows
                // for both heights being read back from text.
                if (c.bottom == 0) {
                    EXPECT_NEAR(r.z[b], r.z[t] - 0.25f, 2e-4);
                }
                // Mode 2 is flat everywhere; for mode 1 only the rim is checked. There the
                // fall-off has put the top at 0, so the bottom lies at -0.25.
                if (c.bottom == 2 || (c.bottom == 1 && rim)) {
                    EXPECT_FLOAT_EQ(r.z[b], -0.25f);
                }
            }
    }
    // Bottom modes outside 0..2 give no file at all.
    SParams bad;
    bad.bottom = 3;
    EXPECT_TRUE(File(grid.data(), gw, gh, bad, "T").text.isEmpty());
}

// Exports from a real window with the outside world replaced: the folder choice, the clock and the
// opening of the finished file all go through hooks that point back at this fixture.
class VrmlEndToEnd : public apptest::WindowSuite<>
{
protected:
    void SetUp() override
    {
        m_pWorld = std::make_unique<ScopedWindowWorld>("vrml", QStringList{"varnookpp_v3_000_neutral.ini"});
        // Records the path and reports success, so no viewer program is started for the exported
        // file.
        platform::setUrlOpener([this](const QUrl &url) {
            m_lOpened << url.toLocalFile();
            return true;
        });
        HDRMainWindow::SAnimExportDialogs d;
        d.folder = [this](const QString &, const QString &) { return m_Out.path(); };
        // The fixed time makes the export folder's name predictable: it ends in _20261216_123456.
        d.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(12, 34, 56)); };
        HDRMainWindow::SetAnimExportDialogs(d);
        w = std::make_unique<AnsweringWindow>();
        w->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while its hooks still work. The hooks are then cleared because
        // they capture this fixture and would otherwise outlive it.
        w.reset();
        HDRMainWindow::SetAnimExportDialogs({});
        platform::setUrlOpener({});
        m_pWorld.reset();
    }
    void openPhoto()
    {
        const QString photo = m_pWorld->filesFolder() + "/vrml.jpg";
        FIBITMAP *bitmap = FreeImage_Allocate(320, 240, 24);
        for (int y = 0; y < 240; ++y) {
            BYTE *row = FreeImage_GetScanLine(bitmap, y);
            for (int x = 0; x < 320; ++x)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = BYTE((x + y) % 256);
        }
        ASSERT_TRUE(FreeImage_Save(FIF_JPEG, bitmap, photo.toLocal8Bit().constData(), JPEG_QUALITYGOOD));
        FreeImage_Unload(bitmap);
        HDRMainWindow::SetOpenFilesDialog(
            [photo](const QString &, const QString &, const QString &, QString *) { return QStringList{photo}; });
        w->loadImageAct->trigger();
        HDRMainWindow::SetOpenFilesDialog({});
        ASSERT_TRUE(waitFor([this] {
            return w->m_pExposureSeries && !w->m_pImagePreview->PreviewLabel()->pixmap().isNull();
        }));
    }
    // Looks through subfolders too, but lists files only; an empty folder does not count as
    // written.
    QStringList written() const
    {
        QStringList all;
        QDirIterator it(m_Out.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        return all;
    }

    QTemporaryDir m_Out;
    std::unique_ptr<ScopedWindowWorld> m_pWorld;
    std::unique_ptr<AnsweringWindow> w;
    QStringList m_lOpened;
};

TEST_F(VrmlEndToEnd, ReliefOfASmallDepthMapBesideTheTexture)
{
    openPhoto();
    // A depth map far smaller than the result: scaled from its own size.
    std::vector<std::uint16_t> depth = rampGrid(7, 5);
    // Hands out a pointer into the local vector, so depth must stay alive and unchanged in size
    // until the export returns.
    w->m_DepthMapSource = [&depth](int &dw, int &dh) {
        dw = 7;
        dh = 5;
        return depth.data();
    };
    const int before = w->m_pHDRStatistic->m_iVrmlCreated;
    testing::internal::CaptureStdout();
    // The tiny density brings the grid down to 5 x 5, which gives the same 50 points and 96
    // triangles as the golden file's grid.
    w->ExportVrml(0.0001f, 10.0f, 1.0f, 0, false, 0.5f);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("VRML Export - 96 triganles / vertices 50\n"), std::string::npos);
    // The prefix goes through the translation, so the expected name follows the language the test
    // runs in.
    const QString folder = m_Out.path() + "/" + QCoreApplication::translate("Program", "VERSION_NAME VARNOOK") +
                           "_vrml_20261216_123456";
    EXPECT_TRUE(QFile::exists(folder + "/texture.jpg"));
    ASSERT_TRUE(QFile::exists(folder + "/vrml.wrl"));
    // Exactly one file is opened, the relief and not its texture.
    EXPECT_EQ(m_lOpened, QStringList{folder + "/vrml.wrl"});
    EXPECT_EQ(w->m_pHDRStatistic->m_iVrmlCreated, before + 1);
    QFile f(folder + "/vrml.wrl");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const SParsed parsed = parse(f.readAll());
    EXPECT_TRUE(parsed.error.isEmpty()) << parsed.error.toStdString();
    EXPECT_EQ(parsed.points, 50);
}

TEST_F(VrmlEndToEnd, RefusalsWriteNothing)
{
    // No image, no depth map.
    w->ExportVrml(0.1f, 10.0f, 1.0f, 0, false, 0.5f);
    openPhoto();
    std::vector<std::uint16_t> depth = rampGrid(7, 5);
    // With a photograph and a depth map in place, the bottom mode is the only thing left to refuse
    // in the next two calls.
    w->m_DepthMapSource = [&depth](int &dw, int &dh) {
        dw = 7;
        dh = 5;
        return depth.data();
    };
    // Bottom modes outside 0..2.
    w->ExportVrml(0.1f, 10.0f, 1.0f, 3, false, 0.5f);
    w->ExportVrml(0.1f, 10.0f, 1.0f, -1, false, 0.5f);
    // One message for each refused call: no image, mode 3 and mode -1.
    EXPECT_EQ(w->m_lTexts.size(), 3);
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(m_lOpened.isEmpty());
}

} // namespace
