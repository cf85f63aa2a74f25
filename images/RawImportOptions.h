#pragma once
// The import options of the RAW development window as one immutable
// snapshot. The window fills a record and publishes it with
// SetRawImportOptions; the loader threads and the conversion read a copy
// with GetRawImportOptions, so a change in the window never reaches a
// conversion half-way.

struct SRawImportOptions {
    // "Kameradislay Anpassung": match a RAW file's brightness to the camera's
    // embedded preview.
    bool matchCameraPreview = false;
    // Automatic optimisation after the match.
    bool rawOptimize = false;
    // "automatische Drehung": turn pictures upright by their EXIF orientation.
    bool autoRotate = true;

    bool denoiseGroup = false;
    int denoiseQuality = 1;       // 0, 1 or 2
    float denoiseStrength = 0.5f; // slider, 0..1
    bool denoiseDark = false;
    bool denoiseHotPixel = false;

    bool optimizeGroup = false;
    bool optimizeDarkGrey = false;

    bool whiteBalanceGroup = false;
    float whiteBalanceKelvin = 5700.0f; // 1000..16500

    bool colorspaceGroup = false;
    int colorspaceIndex = 0; // 0..15, 0 = sRGB

    bool alignmentGroup = false;
    bool alignDisplacement = false;
    bool alignRotate = false;
    bool alignZoom = false;
    bool alignDetail = false;
    bool alignMicroDetails = false;

    // Import scaling: the scale spin box ("m_pScaleSpinBox", a percentage of
    // the pixel count, 10..900) and the scale method combo box
    // ("m_pScaleComboBox", index 0..5; -1 when none is chosen).
    double scalePercent = 100.0;
    int scaleMethod = -1;

    // De-ghosting: the blend slider (0..1) and the local check box.
    float deGhostBlend = 0.0f;
    bool deGhostLocal = false;

    // An alignment with a geometric correction follows the import.
    bool GeometricAlignmentPending() const
    {
        return alignmentGroup &&
               (alignDisplacement || alignZoom || alignRotate || alignDetail || alignMicroDetails);
    }
};

// Publishes a new snapshot (any thread).
void SetRawImportOptions(const SRawImportOptions &options);
// A copy of the current snapshot (any thread); the defaults above until the
// window publishes one.
SRawImportOptions GetRawImportOptions();
