#include "core/paint/MP_paint_services.h"
#include "editors/colormodule/CM_Host.h"
#include "editors/colormodule/CM_Image.h"
#include "editors/colormodule/CM_RadarHistogram.h"
#include "editors/colormodule/ColorModule.h"
#include "tests/support/CoreHolder.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <vector>

namespace test_cm_corelock_local {

using namespace ColorModule;

class CFlatHost : public IColorModuleHost
{
public:
    Helper::SImageMetric GetSourceImage() const override
    {
        return Helper::SImageMetric(const_cast<unsigned short *>(m_Buffer.data()), Helper::CSize(160, 120));
    }
    std::vector<unsigned short> m_Buffer = std::vector<unsigned short>(std::size_t(160) * 120 * 3, 20000);
};

// The window's overview, its histogram and its view's picture run on the
// core's task pool while a full-size run in the background may hold the
// core: each asks that run to yield and waits until it has given the core
// back before its core work.
TEST(CMCoreLock, TheWindowsPicturesWaitForTheBackgroundRunToGiveWay)
{
    MP_CM_CreateRGB2HSVtable();
    CFlatHost host;
    CColorModule w(nullptr, &host, false);
    w.resize(w.WindowSize());
    ASSERT_TRUE(w.Init());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    testsupport::ExpectEachEntryTakesTheCore({
        {"the overview", [&] { w.RadarControls()->Radar()->UpdateImage(); }},
        {"the histogram", [&] { EXPECT_TRUE(w.HistogrammControls()->Histogram()->UpdateImage()); }},
        {"the view's picture", [&] { EXPECT_TRUE(w.ImageView()->UpdateImage()); }},
    });
}

} // namespace test_cm_corelock_local
