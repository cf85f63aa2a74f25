// Core initialisation, lookup tables and release.

#include "core/init/MP_init.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/runtime/MP_corelock.h"
#include "core/pixels/MP_boxblur.h"
#include "core/pixels/MP_interpol.h"
#include "core/runtime/MP_math.h"
#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_settings.h"
#include "core/runtime/MP_tables.h"
#include "core/runtime/MP_textures.h"
#include "core/execution/MP_dispatcher.h"
#include "core/execution/toolkit/MP_Params.h"
#include "core/execution/toolkit/MP_colormap.h"
#include "core/execution/toolkit/MP_geometry.h"
#include "core/init/MP_families.h"
#include "core/operators/align/MP_align_settings.h"
#include "core/operators/masks/MP_colmap_services.h"
#include "core/paint/MP_brush_buffer.h"
#include "core/paint/MP_paint_services.h"
#include "core/paint/MP_sp_effects.h"
#include "core/views/MP_drawings.h"

namespace {

// The buffer is emptied first, so a null or over-long path does not leave the folder of an earlier
// MP_UI_Init in place. The length test uses >= because strlen does not count the closing zero,
// which is copied as well.
void copyTexturePath(const char *path)
{
    MP_texturePath[0] = 0;
    if (!path)
        return;
    const std::size_t n = std::strlen(path);
    if (n >= sizeof(MP_texturePath))
        return;
    std::memcpy(MP_texturePath, path, n + 1);
}

// The first four tables are indexed by a 16-bit sample i standing for x = i / 65535.
void fillLookupTables()
{
    for (int i = 0; i < MP_LUT_ENTRIES; ++i) {
        const float x = float(i) / 65535.0f;
        MP_exp_table[i] = std::exp(-x);
        MP_sqrt_table[i] = std::sqrt(x);
        MP_qurt_table[i] = std::sqrt(std::sqrt(x));
        const float l = MP_log2(1.0f + x);
        // Results of 0 or less are replaced by 0.001, so every entry is greater than 0.
        MP_log2_table[i] = l > 0.0f ? l : 0.001f;
    }
    MP_sin_table[0] = std::sin(0.0f);
    MP_cos_table[0] = std::cos(0.0f);
    for (int i = 1; i < MP_ANGLE_TABLE_SIZE; ++i) {
        // A full turn is 16384 steps: entry 4096 holds a quarter turn, with a sine of about 1 and
        // a cosine of about 0.
        const float a = float(i) * (1.0f / 16384.0f) * 2.0f * 3.1415927f;
        MP_sin_table[i] = std::sin(a);
        MP_cos_table[i] = std::cos(a);
    }
    // The table takes signed values, so a reader adds 65536 to the index: entry 0 holds -32767,
    // entry 65536 holds 0 and the last one 32767. The value -32768 does not occur.
    for (int v = -65536; v < 65536; ++v)
        MP_brtemp_table[v + 65536] = std::int16_t(MP_iclamp(v, -32767, 32767));
}

void drawColourWheel()
{
    const int n = MP_COLORCIRCLE_SIZE;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float red, green, blue;
            MP_UI_PostoRGB(&red, &green, &blue, float(c) / float(n), float(r) / float(n));
            unsigned short *p = MP_pic_colorcicle + (std::size_t(r) * n + c) * 3;
            // The casts do not clamp, so they count on components within 0..1.
            p[0] = (unsigned short)int(65535.0f * red);
            p[1] = (unsigned short)int(65535.0f * green);
            p[2] = (unsigned short)int(65535.0f * blue);
        }
}

// MP_UI_Init reads this once, so MP_UI_SetFamilyRegistration has to be called before it. The value
// stays set for later starts until it is replaced.
MP_RegisterKernelFn g_familyRegistration = nullptr;

// The Mandelbrot reference picture is drawn by the artistic family's
// operator, found by its kernel name in the dispatcher: the core knows the
// family only through the registry. Without the operator (or when it fails)
// the picture stays black and one line says why.
void drawMandelbrot()
{
    std::memset(MP_pic_mandelbrot, 0, sizeof MP_pic_mandelbrot);
    const MP_KernelFunction mandelbrot = MP_FindKernel("MP_calcPixelMandelbrot");
    if (!mandelbrot) {
        std::printf("MP_UI_Init: no operator for 'MP_calcPixelMandelbrot', the position picture stays black\n");
        return;
    }
    auto params = std::make_unique<MP_Params>();
    // Every parameter not set below reaches the operator as 0.
    std::memset(static_cast<void *>(params.get()), 0, sizeof(MP_Params));
    params->p[0][0] = 0.0241f;
    params->p[1][0] = 0.0f;
    params->p[2][0] = 0.25f;
    params->p[3][0] = 0.5f;
    params->p[3][1] = 0.5f;
    params->p[4][2] = 0.5f;
    params->p[4][3] = 0.7f;
    params->p[4][4] = 0.7f;
    params->p[5][0] = 0.0f;
    params->p[5][1] = 100.0f;
    const int rc =
        mandelbrot(MP_MANDELBROT_SIZE, MP_MANDELBROT_SIZE, MP_pic_mandelbrot, MP_pic_mandelbrot, 6, 6, params.get());
    if (rc != 0) {
        // A failed run may have drawn part of the picture, so it is cleared a second time.
        std::memset(MP_pic_mandelbrot, 0, sizeof MP_pic_mandelbrot);
        std::printf("MP_UI_Init: 'MP_calcPixelMandelbrot' returned %d, the position picture stays black\n", rc);
    }
}

} // namespace

// The lock object lives until the function returns, so the whole start-up runs under it. Thread
// count and settings come first, because later steps may read them.
void MP_UI_Init(const char *texturesPath, int threadCount)
{
    MP_CoreLock lock;
    copyTexturePath(texturesPath);
    MP_UI_SetIdealThreadCount(threadCount);
    MP_UI_SetTime();
    MP_UI_SetAlignMTBSize(4);
    MP_UI_InitSettings(threadCount);

    MP_StencilSetQualityMode(1);
    MP_CM_CreateRGB2HSVtable();
    MP_UI_SetAlignQualityValues(1);
    MP_geometryFreeBuffers();
    MP_UI_InitTexturesData();

    // Every operator family's functions, and the services the colour map
    // borrows from the mask family.
    MP_RegisterOperatorFamilies(g_familyRegistration ? g_familyRegistration : MP_RegisterKernel);
    MP_RegisterColmapMaskServices();

    fillLookupTables();
    MP_StencilSetupTables();
    MP_UI_CalcZoomTable(1);
    drawColourWheel();
    // Has to come after the registration of the families, since the operator is looked up by name
    // in the dispatcher.
    drawMandelbrot();
}

void MP_UI_SetFamilyRegistration(MP_RegisterKernelFn registration) { g_familyRegistration = registration; }

void MP_UI_Release()
{
    MP_CoreLock lock;
    MP_ClearBuffer();
    MP_BlurReleaseTemporaries();
    MP_UI_FreeTexturesData();
    MP_geometryFreeBuffers();
    MP_BrushBufferFree();
    MP_UI_ReleaseCreateMaskBuffer();
    MP_FXMaskBufferFree();
    MP_SP_ReleaseScratch();
    MP_free_TMcalcColmap();
    // The kernel names are gone after this; a new MP_UI_Init registers them again.
    MP_ClearKernelRegistry();
}
