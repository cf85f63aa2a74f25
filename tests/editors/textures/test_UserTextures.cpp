/*
 * Tests the user textures, which use slots 800 to 863 and the files textures/sp_000.dat to
 * sp_063.dat: finding, loading and exporting them and generating the missing cells of their 8 x 8
 * grid. Export runs against SExportRun, whose callbacks take the place of the file dialog, the
 * remembered folder and the image writer and record what they were given. The fill tests check the
 * exponents from PlanFill, then use them to work out the expected pixel of a generated file. The
 * slots are shared state, so the fixture frees them before and after each test.
 */
#include "editors/textures/UserTextures.h"

#include "tests/editors/textures/TextureTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace usertextures;

namespace {

class UserTexturesTest : public ::testing::Test
{
protected:
    void SetUp() override { FreeSlots(); }
    void TearDown() override { FreeSlots(); }
};

TEST_F(UserTexturesTest, ATextureExistsWhenItsFileExists)
{
    const QString user = textest::userFolder("exists");
    textest::writeFile(user + "textures/sp_000.dat", "x");
    textest::writeFile(user + "textures/sp_063.dat", "x");
    // Outside 800..863 nothing is a user texture, whatever lies on the disk.
    textest::writeFile(user + "textures/sp_-01.dat", "x");
    textest::writeFile(user + "textures/sp_064.dat", "x");
    // Slot 800 maps to sp_000 and 863 to sp_063; 799 and 864 lie just outside. -2147483647 - 800
    // would overflow an int, so the range has to be tested before an index is formed.
    struct {
        int slot;
        bool exists;
    } const cases[] = {{799, false}, {800, true}, {801, false}, {863, true}, {864, false}, {-2147483647, false}};
    for (const auto &c : cases)
        EXPECT_EQ(IsUserTexture(user, c.slot), c.exists) << c.slot;
    // A loaded slot without its file is no texture either.
    textest::fillSlot(801, [](qint64) { return 9; });
    EXPECT_FALSE(IsUserTexture(user, 801));
}

TEST_F(UserTexturesTest, LoadingMarksAndHandsOnAllSixtyFourSlotsInOrder)
{
    QStringList names;
    int next = 800;
    bool ordered = true;
    LoadSlots([&](const QString &name, int slot) {
        // The mark is read inside the callback, so it must be set before the slot is handed on.
        // The comparison stands first in the &&, so next advances on each call.
        ordered &= slot == next++ && MP_UI_GetTextureNeeded(slot) == 1;
        names << name;
    });
    EXPECT_TRUE(ordered);
    ASSERT_EQ(names.size(), 64);
    EXPECT_EQ(names.front(), "sp_000.dat");
    EXPECT_EQ(names.back(), "sp_063.dat");
}

// Supplies the answers ExportTexture asks for and keeps what it passed. The callbacks hold this,
// so the run must stay in place until the export has returned.
struct SExportRun {
    int dialogs = 0;
    QString caption, proposal, filters, selected;
    QStringList remembered;
    std::vector<std::uint16_t> written;
    QString writtenPath;
    QString answer = "/tmp/chosen/t.tif";
    QString answerFilter; // the filter the dialog reports; null: unchanged
    bool writeOk = true;

    SExportSeams seams(const QString &remembered, const QString &results)
    {
        SExportSeams s;
        s.sRemembered = remembered;
        s.sResultsFolder = results;
        s.saveDialog = [this](const QString &c, const QString &p, const QString &f, QString *sel) {
            ++dialogs;
            // sel carries the preselected filter in and the chosen one out, so it is read before
            // it may be overwritten. isNull, unlike isEmpty, lets a test report an empty filter.
            caption = c, proposal = p, filters = f, selected = *sel;
            if (!answerFilter.isNull())
                *sel = answerFilter;
            return answer;
        };
        s.remember = [this](const QString &p) { this->remembered << p; };
        s.write = [this](const QString &p, std::uint16_t *data, int w, int h) {
            writtenPath = p;
            written.assign(data, data + size_t(w) * size_t(h) * 3);
            return writeOk;
        };
        return s;
    }
};

TEST_F(UserTexturesTest, ExportRefusesOtherSlotsAndCancelledDialogs)
{
    for (int slot : {799, 864}) {
        SExportRun run;
        EXPECT_EQ(ExportTexture(QString(), slot, run.seams("/r", ""), "t"), kErrSlot);
        EXPECT_EQ(run.dialogs, 0) << "no dialog for slot " << slot;
    }
    SExportRun cancelled;
    cancelled.answer.clear();
    // The slot holds a picture, so the cancelled dialog is what makes the export fail.
    textest::fillSlot(800, [](qint64) { return 1; });
    EXPECT_EQ(ExportTexture(QString(), 800, cancelled.seams("/r", ""), "t"), kErrNoPath);
    EXPECT_TRUE(cancelled.remembered.isEmpty());
    EXPECT_TRUE(cancelled.writtenPath.isEmpty());
}

TEST_F(UserTexturesTest, ExportDialogProposesTheSlotsNameInTheRightFolder)
{
    textest::fillSlot(807, [](qint64) { return 255; });
    struct {
        QString results;
        QString start;
        bool remembers;
    } const cases[] = {{"", "/remembered", true}, {"/results", "/results", false}};
    for (const auto &c : cases) {
        SExportRun run;
        ASSERT_EQ(ExportTexture(QString(), 807, run.seams("/remembered", c.results), "cap"), kOk);
        // 807 - 800 = 7 gives Texture_007. A set results folder replaces the remembered one as the
        // start, and then nothing is remembered.
        EXPECT_EQ(run.proposal, c.start + "/Texture_007");
        EXPECT_EQ(run.filters,
                  "TIF 8-Bit (*.tif);;Jpeg 8-Bit (*.jpg);;TIFF 16-Bit (*.tiff);;PNG 16-Bit (*.png)");
        EXPECT_EQ(run.selected, "Jpeg 8-Bit (*.jpg)");
        EXPECT_EQ(run.remembered.size(), c.remembers ? 1 : 0);
        EXPECT_EQ(run.writtenPath, run.answer);
        // v x 256: white becomes 65280, not 65535.
        ASSERT_EQ(run.written.size(), size_t(kBlockBytes));
        // Each byte of the slot becomes one 16-bit sample: 255 * 256 = 65280.
        EXPECT_EQ(run.written.front(), 65280);
        EXPECT_EQ(run.written.back(), 65280);
    }
}

TEST_F(UserTexturesTest, ANameWithoutExtensionGetsTheChosenFiltersOne)
{
    textest::fillSlot(807, [](qint64) { return 9; });
    // Just the file name decides: the dot in my.dir does not count as an extension, while .PNG,
    // .bmp and even a bare trailing dot keep the answer as it is.
    struct {
        const char *answer, *filter, *written;
    } const cases[] = {
        {"/tmp/c/t", "TIF 8-Bit (*.tif)", "/tmp/c/t.tif"},
        {"/tmp/c/t", "Jpeg 8-Bit (*.jpg)", "/tmp/c/t.jpg"},
        {"/tmp/c/t", "TIFF 16-Bit (*.tiff)", "/tmp/c/t.tiff"},
        {"/tmp/c/t", "PNG 16-Bit (*.png)", "/tmp/c/t.png"},
        {"/tmp/my.dir/t", "PNG 16-Bit (*.png)", "/tmp/my.dir/t.png"},
        {"/tmp/c/t", nullptr, "/tmp/c/t.jpg"},  // the filter shown first
        {"/tmp/c/t", "", "/tmp/c/t.jpg"},       // a dialog that names none
        {"/tmp/c/t.PNG", "Jpeg 8-Bit (*.jpg)", "/tmp/c/t.PNG"},
        {"/tmp/c/t.Jpg", "TIF 8-Bit (*.tif)", "/tmp/c/t.Jpg"},
        {"/tmp/c/t.TIFF", "PNG 16-Bit (*.png)", "/tmp/c/t.TIFF"},
        {"/tmp/c/t.bmp", "PNG 16-Bit (*.png)", "/tmp/c/t.bmp"},
        {"/tmp/c/t.", "PNG 16-Bit (*.png)", "/tmp/c/t."},
    };
    for (const auto &c : cases) {
        SExportRun run;
        run.answer = c.answer;
        // A QString made from "" is empty but not null, so it replaces the filter, while a null
        // pointer leaves the proposed one; both end in .jpg.
        run.answerFilter = c.filter ? QString(c.filter) : QString();
        EXPECT_EQ(ExportTexture(QString(), 807, run.seams("/r", ""), "t"), kOk) << c.answer;
        EXPECT_EQ(run.writtenPath, c.written) << c.answer << " " << (c.filter ? c.filter : "-");
    }
    // A path handed over without the dialog is taken as it stands.
    SExportRun given;
    ExportTexture("/tmp/c/t", 807, given.seams("/r", ""), "t");
    EXPECT_EQ(given.writtenPath, "/tmp/c/t");
}

TEST_F(UserTexturesTest, ExportOfNothingOrAFailedWriteIsAFailure)
{
    SExportRun empty;
    EXPECT_EQ(ExportTexture("/tmp/x.tif", 805, empty.seams("", ""), "t"), kErrFailed) << "empty slot";
    EXPECT_TRUE(empty.writtenPath.isEmpty());
    // Byte 1 holds 1, so sample 1 of the successful export below must be 256.
    textest::fillSlot(805, [](qint64 i) { return i & 255; });
    SExportRun failing;
    failing.writeOk = false;
    EXPECT_EQ(ExportTexture("/tmp/x.tif", 805, failing.seams("", ""), "t"), kErrFailed) << "writer failed";
    SExportRun given;
    EXPECT_EQ(ExportTexture("/tmp/x.png", 805, given.seams("", ""), "t"), kOk);
    EXPECT_EQ(given.dialogs, 0) << "a given path needs no dialog";
    EXPECT_EQ(given.written[1], 1 << 8);
}

// Distance between two cells of the 8 x 8 grid, where 7 columns or rows count as 1 and more is cut
// to 1. Cells 0 and 9 give sqrt(2) / 7, about 0.20; cells 0 and 63 give 1.41, cut to 1.
float cellDistance(int a, int b)
{
    const float dx = float(a % 8 - b % 8), dy = float(a / 8 - b / 8);
    return std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 7.0f);
}

TEST_F(UserTexturesTest, FillExponentsFollowTheAnchors)
{
    bool present[kCount] = {};
    float e[kCount];
    // The four corners of the grid. A present cell gets exponent 0, since its texture is not
    // generated.
    for (int k : {0, 7, 56, 63})
        present[k] = true;
    PlanFill(present, e);
    for (int k = 0; k < kCount; ++k)
        EXPECT_FLOAT_EQ(e[k], present[k] ? 0.0f : 1.0f) << k;
    // Neighbouring anchors (b = 1/7): a cell next to one gets 7.
    present[1] = true;
    // Cells 0 and 1 are 1/7 apart, and cell 2 lies 1/7 from cell 1; these equal distances give 7.
    PlanFill(present, e);
    EXPECT_NEAR(e[2], 7.0f, 1e-5f);
    EXPECT_NEAR(FillExponent(1.0f / 7.0f, 1.0f / 7.0f), 7.0f, 1e-5f);
    // Only the corners: every corner counts as an anchor even without texture.
    bool none[kCount] = {};
    PlanFill(none, e);
    // Cell 0 is an anchor here but has no texture, so it gets 1 and not the 0 of a present cell.
    EXPECT_FLOAT_EQ(e[0], 1.0f);
    EXPECT_FLOAT_EQ(e[27], 1.0f);
}

TEST_F(UserTexturesTest, FillReadsAnEmptyCornerAsBlack)
{
    // Every cell but the corner 0 exists; only cells 1 and 8 hold white
    // pictures, so the generated cell 0 mixes white with black anchors, its
    // own empty slot included.
    const QString user = textest::userFolder("fill");
    // The one-byte files merely mark the cells as present; the colours come from the slots.
    for (int k = 1; k < kCount; ++k)
        textest::writeFile(user + "textures/" + FileName(k), "x");
    textest::fillSlot(801, [](qint64) { return 255; });
    textest::fillSlot(808, [](qint64) { return 255; });
    std::vector<float> progress;
    ASSERT_EQ(FillEmptyCells(user, [&](float v) { progress.push_back(v); }), kOk);
    // 64 reports for 64 cells although a single one is generated, and the last stands at 0.8, not
    // 1.
    ASSERT_EQ(progress.size(), 64u);
    EXPECT_FLOAT_EQ(progress.back(), 0.8f);

    bool present[kCount];
    for (int k = 0; k < kCount; ++k)
        present[k] = k != 0;
    float e[kCount];
    PlanFill(present, e);
    double white = 0, all = 0;
    for (int a = 0; a < kCount; ++a) {
        // An anchor weighs (1 - distance) ^ exponent: cell 0 itself weighs 1 and is black, cells 1
        // and 8 weigh (6/7) ^ e[0] each, and a cell 7 or more steps away weighs 0.
        const double w = std::pow(1.0 - cellDistance(a, 0), double(e[0]));
        all += w;
        white += (a == 1 || a == 8) ? w : 0.0;
    }
    const QByteArray bytes = textest::readFile(user + "textures/sp_000.dat");
    ASSERT_EQ(bytes.size(), kFileBytes);
    const auto *v = reinterpret_cast<const std::uint16_t *>(bytes.constData());
    // The sources are uniform, so the first and the last 16-bit sample are alike. White is 65535
    // here, not the 65280 of an export; the 2 allows for rounding.
    EXPECT_NEAR(v[0], white / all * 65535.0, 2.0);
    EXPECT_NEAR(v[kFileBytes / 2 - 1], white / all * 65535.0, 2.0);
    EXPECT_EQ(textest::readFile(user + "textures/sp_001.dat"), "x") << "present cells stay";
}

} // namespace
