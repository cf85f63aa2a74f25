#include "SePa_FakeHost.h"

#include "editors/selectivepainter/SePa_Image.h"
#include "editors/selectivepainter/SePa_MaskControls.h"
#include "editors/selectivepainter/SePa_Radar.h"
#include "images/ImageFileAccess.h"
#include "tests/support/CoreHolder.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test_SePa_CoreLock_local {

using MD = CSePa_MaskDescription;
using MC = CSePa_MaskContainer;
using P = CSePa_Painter;

const MD kMask(MD::eMT_STANDARD, 0u);

// The editor around a small photograph with its view and its overview shown
// and one mask selected.
struct SPainterRig
{
    SePa_FakeHost host{96, 64};
    CSePa_Image view{&host};
    CSePa_Radar radar{&host};

    SPainterRig()
    {
        host.Open();
        host.MaskContainer().OnSelectMask(kMask);
        view.resize(200, 150);
        view.show();
        radar.resize(120, 90);
        radar.show();
        view.Init();
        radar.Init();
        TSePa_MaskBuffer &mask = host.MaskContainer().AccessSelectedMaskBuffer();
        mask.GetData()[std::size_t(20) * mask.GetWidth() + 30] = 65535;
    }
};

struct SEntry
{
    const char *name;
    std::function<void(SPainterRig &)> prepare, run;
};

const auto kNothing = [](SPainterRig &) {};


// The editor's pictures, brush and mask operations run on the core's task
// pool and in its buffers while a full-size run in the background may hold
// the core: each entry asks that run to yield and waits until it has given
// the core back before it does its core work.
TEST(SePaCoreLock, EveryCoreWorkOfTheEditorWaitsForTheBackgroundRunToGiveWay)
{
    const SEntry entries[] = {
        {"the overview", kNothing, [](SPainterRig &r) { r.radar.Update(eUPDATE_SOURCE); }},
        {"the view's picture", kNothing, [](SPainterRig &r) { r.view.Update(eUPDATE_RESULT); }},
        {"the brush", [](SPainterRig &r) { r.host.Painter().SetActive(P::eMODE_ADD, -1); },
         [](SPainterRig &r) { r.host.Painter().GenerateBrush(QPoint(40, 30), QPoint(40, 30)); }},
        {"a mask operation", kNothing,
         [](SPainterRig &r) { EXPECT_TRUE(r.host.MaskContainer().PerformOnSelectedMask(MC::eMO_DILATE, false)); }},
        {"the pick's preview", [](SPainterRig &r) { r.host.Painter().SetActive(P::eMODE_PICK, -1); },
         [](SPainterRig &r) { r.host.Painter().Pick(QPoint(40, 30), true); }},
        {"the effects", kNothing, [](SPainterRig &r) { r.host.Painter().CalcResult(SSePa_Brush()); }},
    };
    for (const SEntry &e : entries) {
        SCOPED_TRACE(e.name);
        SPainterRig rig;
        e.prepare(rig);
        testsupport::CYieldingCoreHolder holder;
        ASSERT_TRUE(holder.Start()) << "the background run took the core";
        e.run(rig);
        EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
        EXPECT_EQ(MP_CoreYield().load(), nullptr);
    }
}

// A picture loaded into a composite mask or into a mask is converted by
// bands on the core's task pool: the load asks the background run to yield
// and waits until it has given the core back, once the file is chosen.
TEST(SePaCoreLock, LoadingAPictureIntoAMaskWaitsForTheBackgroundRunToGiveWay)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(200, 120, 40));
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));

    SePa_FakeHost host(96, 64);
    host.Open();
    SSePa_MaskServices services;
    services.imageFileDialog = [&path] { return path; };
    services.loadImageToGrey16Buffer = [](const QString &p, int w, int h, unsigned short *grey) {
        return LoadImageToGrey16Buffer(p, w, h, grey);
    };
    host.MaskContainer().SetServices(services);
    CSePa_MaskControls panel(&host);
    panel.Init(63);

    struct SLoad
    {
        const char *name;
        MD mask;
        std::function<bool()> run;
    };
    const SLoad loads[] = {
        {"the composite picture", MD(MD::eMT_COMPOSITE, MD::eST_COMPOSITE_1), [&] { return panel.LoadImage(); }},
        {"the mask picture", kMask, [&] { return host.MaskContainer().LoadToSelectedMask(); }},
    };
    for (const SLoad &l : loads) {
        SCOPED_TRACE(l.name);
        host.MaskContainer().OnSelectMask(l.mask);
        testsupport::CYieldingCoreHolder holder;
        ASSERT_TRUE(holder.Start()) << "the background run took the core";
        EXPECT_TRUE(l.run());
        EXPECT_EQ(holder.Finish(), testsupport::CYieldingCoreHolder::GaveWay());
    }
}

} // namespace test_SePa_CoreLock_local
