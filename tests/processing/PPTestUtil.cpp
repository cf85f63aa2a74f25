/*
 * Lets tests run the engine without real kernels: the function made by Recorder stands in for the
 * kernel runner, notes what the engine passes to it and returns 0. EngineTest installs it in the
 * engine's static environment before each test and resets that environment afterwards. The core is
 * started once and shared by the tests, so a setting changed in one test reaches the next unless
 * SetUp or TearDown sets it. Op and Param build operators directly in memory.
 */
#include "tests/processing/PPTestUtil.h"

#include "core/init/MP_init.h"
#include "core/paint/MP_paint_services.h"
#include "core/runtime/MP_settings.h"
#include "tests/support/Fixtures.h"

#include <algorithm>
#include <vector>

namespace pptest {

namespace {

// The core is brought up once per test process, as at program start.
class CoreEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { MP_UI_Init("", 2); }
    void TearDown() override
    {
        // The result buffers go while the core is still up.
        CPostProcessing::DeleteBuffer();
        MP_UI_Release();
    }
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment *const kCore = ::testing::AddGlobalTestEnvironment(new CoreEnvironment);

} // namespace

MP_ExecuteKernelFunction Recorder::Function()
{
    // The lambda holds a pointer to this Recorder, which must stay alive and in place as long as
    // the engine can call it.
    return [this](const char *name, unsigned w, unsigned h, float *src, float *dst, unsigned, unsigned,
                  MP_Params *block, int category, float start, float length, bool up, bool down) {
        KernelCall c;
        c.name = name;
        c.width = w;
        c.height = h;
        c.sourceIsDestination = src == dst;
        // A separate copy taken before the action runs, so later writes to the caller's block do
        // not alter the record.
        c.block = std::make_shared<MP_Params>(*block);
        c.category = category;
        c.start = start;
        c.length = length;
        c.upload = up;
        c.download = down;
        c.panorama = MP_UI_GetPanoramaMode();
        c.scale = MP_runRenderScale(block, int(w), int(h));
        calls.push_back(c);
        if (action)
            action(name, reinterpret_cast<unsigned short *>(dst), block);
        return 0;
    };
}

std::vector<std::string> Recorder::Names() const
{
    std::vector<std::string> names;
    for (const KernelCall &c : calls)
        names.push_back(c.name);
    return names;
}

int Recorder::Count(const std::string &name) const
{
    return int(std::count_if(calls.begin(), calls.end(), [&](const KernelCall &c) { return c.name == name; }));
}

// The list must not be longer than pfValues; slots beyond it keep what SParameter starts with.
SParameter Param(int kind, std::initializer_list<float> values)
{
    SParameter p;
    p.eType = kind;
    int k = 0;
    for (float v : values)
        p.pfValues[k++] = v;
    return p;
}

SOperator Op(const char *kernel, std::initializer_list<SParameter> params)
{
    SOperator op;
    op.sKernel = QString::fromLatin1(kernel);
    op.uiKernelHash = qHash(op.sKernel);
    op.eType = 0;
    op.bActive = true;
    op.iprecalcSmooth = 0;
    op.bReadBWPoint = op.bCalcBW = op.bCalcGradation = false;
    for (const SParameter &p : params)
        op.lParameters.append(p);
    return op;
}

// A failed ASSERT leaves only this function; the calling test goes on with the failure recorded.
void WriteText(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray ReadText(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void EngineTest::SetUp()
{
    CPostProcessing::Environment() = SPostProcessingEnvironment();
    env().executeKernel = recorder.Function();
    env().reportProgress = [](int, float, const QString &) {};
    env().showCritical = [](const QString &, const QString &) {};
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_UI_SetShowExecuteKernelOutput(0);
    MP_UI_SetIsBatchMode(0);
    // The de-blur settings at start-up: a dock built by an earlier test
    // sets them from its panel.
    MP_UI_SetDeBlurSize(50);
    MP_UI_SetDeBlurKernelDivStep(93);
}

void EngineTest::TearDown()
{
    // The installed function points into this fixture's recorder, so it is dropped before the
    // fixture is destroyed.
    CPostProcessing::Environment() = SPostProcessingEnvironment();
    CPostProcessing::DeleteBuffer();
    MP_FXMaskBufferFree();
    MP_UI_SetPanoramaMode(0);
    MP_UI_SetIsCalculatingCancelRequest(0);
    MP_UI_SetShowExecuteKernelOutput(1);
}

void EngineTest::MakeBuffer(int w, int h, bool preview, std::uint16_t value)
{
    const fixtures::Buffer16 src = fixtures::flatRGB48(w, h, value, value, value);
    ASSERT_TRUE(CPostProcessing::InitBuffer(const_cast<std::uint16_t *>(src.data()), QSize(w, h), QSize(w, h),
                                            preview));
}

} // namespace pptest
