#include "core/init/MP_init.h"
#include "core/init/MP_families.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/paint/MP_brush_buffer.h"
#include "core/paint/MP_paint_services.h"
#include "core/views/MP_drawings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

class CoreInit : public ::testing::Test
{
protected:
    void TearDown() override
    {
        MP_UI_Release();
        MP_UI_ResetSettingsToInitial();
    }
};

TEST_F(CoreInit, ThreadCountZeroOrNegativeBecomesOne)
{
    for (int n : {0, -3}) {
        MP_UI_Init("/tmp/textures/", n);
        EXPECT_EQ(MP_UI_GetIdealThreadCount(), 1) << n;
        MP_UI_Release();
    }
    MP_UI_Init("/tmp/textures/", 3);
    EXPECT_EQ(MP_UI_GetIdealThreadCount(), 3);
}

TEST_F(CoreInit, TablesAndPath)
{
    MP_UI_Init("/opt/vo/textures/", 2);
    EXPECT_STREQ(MP_texturePath, "/opt/vo/textures/");
    EXPECT_FLOAT_EQ(MP_log2_table[0], 0.001f);
    EXPECT_FLOAT_EQ(MP_log2_table[65535], 1.0f);
    EXPECT_FLOAT_EQ(MP_exp_table[0], 1.0f);
    EXPECT_NEAR(MP_exp_table[65535], std::exp(-1.0f), 1e-7);
    EXPECT_FLOAT_EQ(MP_sqrt_table[16384], std::sqrt(16384.0f / 65535.0f));
    EXPECT_NEAR(MP_qurt_table[65535], 1.0f, 1e-7);
    EXPECT_FLOAT_EQ(MP_sin_table[0], 0.0f);
    EXPECT_FLOAT_EQ(MP_cos_table[0], 1.0f);
    EXPECT_NEAR(MP_sin_table[4096], 1.0f, 1e-6);
    EXPECT_NEAR(MP_cos_table[8192], -1.0f, 1e-6);
    EXPECT_EQ(MP_brtemp_table[0], -32767);
    EXPECT_EQ(MP_brtemp_table[131071], 32767);
    EXPECT_EQ(MP_brtemp_table[65636], 100);
    EXPECT_EQ(MP_brtemp_table[65536], 0);
    // The spare entries stay zero.
    EXPECT_EQ(MP_exp_table[65536], 0.0f);
    EXPECT_EQ(MP_log2_table[MP_LUT_TABLE_SIZE - 1], 0.0f);
    // Colour wheel pixel (40, 40) is the colour of the centre.
    float r, g, b;
    MP_UI_PostoRGB(&r, &g, &b, 0.5f, 0.5f);
    const unsigned short *p = MP_pic_colorcicle + (40 * 80 + 40) * 3;
    EXPECT_EQ(p[0], int(65535 * r));
    EXPECT_EQ(p[1], int(65535 * g));
    EXPECT_EQ(p[2], int(65535 * b));
    EXPECT_EQ(MP_pic_colorcicle[0], 0); // corner: outside the circle
    // Working defaults of the settings.
    EXPECT_EQ(MP_UI_GetShowExecuteKernelOutput(), 1);
    EXPECT_EQ(MP_UI_GetDisplayPointSize(), 4);
    EXPECT_EQ(MP_UI_GetBackgroundColor(), 0x2E2E2E);
    EXPECT_EQ(MP_UI_GetAlignMTBSize(), 4);
    EXPECT_NEAR(MP_LuminanzConv[1], 0.3334f, 1e-6);
    EXPECT_EQ(MP_UI_GetDeBlurSize(), 50);
}

TEST_F(CoreInit, TooLongTexturePathIsRefused)
{
    const std::string longPath(3000, 'a');
    MP_UI_Init(longPath.c_str(), 1);
    EXPECT_STREQ(MP_texturePath, "");
    MP_UI_Release();
    MP_UI_Init(nullptr, 1);
    EXPECT_STREQ(MP_texturePath, "");
}

// Everything Init and later calculations put on the heap is gone after
// Release, and a second Init gives the same tables.
TEST_F(CoreInit, ReleaseFreesEverythingAndInitAgainGivesSameTables)
{
    MP_UI_Init("/tmp/t/", 2);
    std::vector<float> exp1(MP_exp_table, MP_exp_table + MP_LUT_TABLE_SIZE);
    std::vector<float> log1(MP_log2_table, MP_log2_table + MP_LUT_TABLE_SIZE);
    std::vector<float> sin1(MP_sin_table, MP_sin_table + MP_ANGLE_TABLE_SIZE);
    std::vector<short> br1(MP_brtemp_table, MP_brtemp_table + MP_BRTEMP_TABLE_SIZE);
    std::vector<unsigned short> wheel1(MP_pic_colorcicle, MP_pic_colorcicle + 80 * 80 * 3);
    const std::vector<unsigned short> hsv1(MP_CM_RGB2HSVtable, MP_CM_RGB2HSVtable + 3000);

    // Hold something in every heap store the core has.
    ASSERT_NE(MP_UpdateBuffer(1 << 20), nullptr);
    MP_UI_AllocTextureData(3, 16, 16, 3, 0);
    MP_UI_AllocTextureData(1023, 4, 4, 3, 0);
    ASSERT_NE(MP_UI_GetTexturePointer(3), nullptr);
    ASSERT_EQ(MP_geometryAllocBuffers(64, 32), 0);
    MP_alloc_TMcalcColmap(32, 16);
    MP_FXMaskBufferCreate(20, 10);
    ASSERT_NE(MP_fxmask_imagebuffer, nullptr);
    MP_SP_CreateMaskBuffer = static_cast<unsigned short *>(std::malloc(64));
    MP_SP_CreateMaskBufferSizeX = 4;
    MP_Brush_buffer = static_cast<std::uint32_t *>(std::malloc(129 * 129 * 4));

    MP_UI_Release();
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        ASSERT_EQ(MP_UI_GetTexturePointer(i), nullptr) << i;
    EXPECT_EQ(MP_buffer, nullptr);
    EXPECT_EQ(MP_buffer_size, 0u);
    EXPECT_EQ(MP_geo_table[0], nullptr);
    EXPECT_EQ(MP_geo_lineaddidx, nullptr);
    EXPECT_EQ(MP_fxmask_imagebuffer, nullptr);
    EXPECT_EQ(MP_fxmask_maskbuffer, nullptr);
    EXPECT_EQ(MP_SP_CreateMaskBuffer, nullptr);
    EXPECT_EQ(MP_SP_CreateMaskBufferMode, -1);
    EXPECT_EQ(MP_Brush_buffer, nullptr);
    // Release leaves the tables as they are.
    EXPECT_EQ(std::memcmp(exp1.data(), MP_exp_table, exp1.size() * sizeof(float)), 0);

    // The next scratch request allocates anew.
    void *again = MP_UpdateBuffer(1000);
    EXPECT_NE(again, nullptr);
    EXPECT_GE(MP_buffer_size, 1000u);

    // Init after Release: the same tables, empty texture store.
    std::memset(MP_exp_table, 0, sizeof(float) * 100);
    MP_UI_Init("/tmp/t/", 2);
    EXPECT_EQ(std::vector<float>(MP_exp_table, MP_exp_table + MP_LUT_TABLE_SIZE), exp1);
    EXPECT_EQ(std::vector<float>(MP_log2_table, MP_log2_table + MP_LUT_TABLE_SIZE), log1);
    EXPECT_EQ(std::vector<float>(MP_sin_table, MP_sin_table + MP_ANGLE_TABLE_SIZE), sin1);
    EXPECT_EQ(std::vector<short>(MP_brtemp_table, MP_brtemp_table + MP_BRTEMP_TABLE_SIZE), br1);
    EXPECT_EQ(std::vector<unsigned short>(MP_pic_colorcicle, MP_pic_colorcicle + 80 * 80 * 3), wheel1);
    EXPECT_EQ(std::vector<unsigned short>(MP_CM_RGB2HSVtable, MP_CM_RGB2HSVtable + 3000), hsv1);
    for (int i = 0; i < MP_MAX_TEXTURES; ++i)
        ASSERT_EQ(MP_UI_GetTexturePointer(i), nullptr) << i;
}

// Init hands every family in the table the dispatcher's registration, and
// Release takes the registrations back.
TEST_F(CoreInit, FamiliesAreRegisteredAndReleased)
{
    MP_UI_Init("/tmp/t/", 1);
    int calls = 0, unknown = 0;
    static int *counter = nullptr, *bad = nullptr;
    counter = &calls;
    bad = &unknown;
    MP_RegisterOperatorFamilies([](const char *name, MP_KernelFunction) -> bool {
        ++*counter;
        const bool known = MP_UI_isKernelName(name);
        *bad += known ? 0 : 1;
        return known;
    });
    EXPECT_GE(MP_OperatorFamilyCount(), 3);
    EXPECT_GE(calls, MP_OperatorFamilyCount());
    EXPECT_EQ(unknown, 0); // every family registers names of the catalogue only
    EXPECT_NE(MP_FindKernel("MP_calcPixelDeNoiseLumHD"), nullptr);
    // The enhance and sharpen families' operators are in the dispatcher.
    EXPECT_NE(MP_FindKernel("MP_calcPixelSharpen"), nullptr);
    EXPECT_NE(MP_FindKernel("MP_calcPixelKernelSharpen"), nullptr);
    EXPECT_TRUE(MP_RegisterKernel("MP_calcPixelMandelbrot",
                                  [](int, int, unsigned short *, unsigned short *, int, int, MP_Params *) { return 0; }));
    EXPECT_NE(MP_FindKernel("MP_calcPixelMandelbrot"), nullptr);
    MP_UI_Release();
    EXPECT_EQ(MP_FindKernel("MP_calcPixelMandelbrot"), nullptr);
    EXPECT_EQ(MP_FindKernel("MP_calcPixelSharpen"), nullptr);
    // Init after Release registers them again.
    MP_UI_Init("/tmp/t/", 1);
    EXPECT_NE(MP_FindKernel("MP_calcPixelKernelSharpen"), nullptr);
}

// Init draws the reference picture with the operator the dispatcher holds
// for "MP_calcPixelMandelbrot", in place, with the record the position box
// expects. A stand-in takes the family's place here.
TEST_F(CoreInit, MandelbrotPictureDrawnThroughTheOperator)
{
    static float seen[6] = {};
    static int calls = 0;
    calls = 0;
    MP_UI_SetFamilyRegistration([](const char *name, MP_KernelFunction fn) {
        if (std::string(name) != "MP_calcPixelMandelbrot")
            return MP_RegisterKernel(name, fn);
        return MP_RegisterKernel(name, [](int w, int h, unsigned short *s, unsigned short *d, int bi, int bo,
                                          MP_Params *p) {
            ++calls;
            EXPECT_EQ(w, 250);
            EXPECT_EQ(h, 250);
            EXPECT_EQ(s, d);
            EXPECT_EQ(s, MP_pic_mandelbrot);
            EXPECT_EQ(bi, 6);
            EXPECT_EQ(bo, 6);
            seen[0] = p->p[0][0];
            seen[1] = p->p[2][0];
            seen[2] = p->p[3][1];
            seen[3] = p->p[4][4];
            seen[4] = p->p[5][1];
            seen[5] = p->p[6][255];
            d[0] = 777;
            return 0;
        });
    });
    MP_UI_Init("/tmp/t/", 2);
    MP_UI_SetFamilyRegistration(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(seen[0], 0.0241f);
    EXPECT_FLOAT_EQ(seen[1], 0.25f);
    EXPECT_FLOAT_EQ(seen[2], 0.5f);
    EXPECT_FLOAT_EQ(seen[3], 0.7f);
    EXPECT_FLOAT_EQ(seen[4], 100.0f);
    EXPECT_FLOAT_EQ(seen[5], 0.0f);
    EXPECT_EQ(MP_pic_mandelbrot[0], 777);
}

// With every family registered, Init draws the set: its centre (-0.65, 0)
// black, the corner escaping after one iteration in the ramp colour.
TEST_F(CoreInit, StartupDrawsTheMandelbrotSet)
{
    MP_UI_Init("/tmp/t/", 3);
    const unsigned short *centre = MP_pic_mandelbrot + 3 * (125 * MP_MANDELBROT_SIZE + 125);
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
    EXPECT_NEAR(MP_pic_mandelbrot[0], 23235, 1);
    EXPECT_NEAR(MP_pic_mandelbrot[1], 32511, 1);
    EXPECT_NEAR(MP_pic_mandelbrot[2], 32511, 1);
}

// Without the Mandelbrot operator Init still completes: the picture is
// black and one line names the missing operator.
TEST_F(CoreInit, StartupWithoutTheMandelbrotOperatorLeavesThePictureBlack)
{
    MP_UI_Init("/tmp/t/", 2); // a drawn picture from before
    MP_UI_Release();
    MP_UI_SetFamilyRegistration([](const char *name, MP_KernelFunction fn) {
        return std::string(name) == "MP_calcPixelMandelbrot" ? true : MP_RegisterKernel(name, fn);
    });
    testing::internal::CaptureStdout();
    MP_UI_Init("/tmp/t/", 2);
    const std::string out = testing::internal::GetCapturedStdout();
    MP_UI_SetFamilyRegistration(nullptr);
    EXPECT_EQ(MP_FindKernel("MP_calcPixelMandelbrot"), nullptr);
    EXPECT_NE(MP_FindKernel("MP_calcPixelSharpen"), nullptr);
    for (unsigned short v : MP_pic_mandelbrot)
        ASSERT_EQ(v, 0);
    int lines = 0;
    for (std::size_t at = out.find("Mandelbrot"); at != std::string::npos; at = out.find("Mandelbrot", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1);
}

} // namespace
