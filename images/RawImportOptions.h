#pragma once
// The import options of the RAW development window as one immutable
// snapshot. The window fills a record on the GUI thread and publishes it
// with SetRawImportOptions (at its construction, when the user confirms,
// at every close and at a reset); the loader threads and the conversion
// read a copy with GetRawImportOptions, taken when their job is queued, so
// a change in the window never reaches a conversion half-way and no thread
// but the GUI thread ever touches a control.

struct SRawImportOptions {
    // Image-type preset 1..9, 0 for none. Counted in the usage statistics
    // only; it changes nothing in the picture.
    int imageType = 0;

    // "Kameradislay Anpassung": match a RAW file's brightness to the camera's
    // embedded preview.
    bool matchCameraPreview = true;
    // "automatische Optimieren": automatic optimisation after the match.
    bool rawOptimize = true;
    // "automatische Drehung": turn pictures upright by their EXIF orientation.
    bool autoRotate = false;

    bool denoiseGroup = false;
    int denoiseQuality = 0;        // 0, 1 or 2
    float denoiseStrength = 24.0f / 99.0f; // slider 1..100 at 25, as 0..1
    bool denoiseDark = true;
    bool denoiseHotPixel = false;

    bool optimizeGroup = false;
    bool optimizeExposure = true;
    bool optimizeDarkGrey = false;

    bool whiteBalanceGroup = false;
    // Kelvin 1000..16500, or kAutomaticWhiteBalance: the white point is
    // measured from the picture itself.
    float whiteBalanceKelvin = -1.0f;

    bool colorspaceGroup = false;
    int colorspaceIndex = 1; // 0..15, 0 = sRGB (converts nothing)

    bool alignmentGroup = false;
    bool alignDisplacement = false;
    bool alignRotate = false;
    bool alignZoom = false;
    bool alignDetail = false;
    bool alignMicroDetails = false;
    int alignQuality = 1;     // 0..4
    int alignMTBLevels = 4;   // 2, 4 or 6 threshold-bitmap levels
    // Accuracy and search radius as the alignment receives them: a slider
    // value v below 0.5 becomes 0.6 v + 0.2, so neither falls under 0.2.
    float alignAccuracy = 0.6f * (49.0f / 99.0f) + 0.2f; // slider 1..100 at 50
    float alignSearchRadius = 0.5f;                      // slider 0..100 at 50
    bool alignGenetic = false;
    bool alignAutoCrop = false;
    int alignInterpolation = 0; // 0..6

    // Import scaling: the scale spin box ("m_pScaleSpinBox", a percentage of
    // the pixel count, 10..900) and the scale method combo box
    // ("m_pScaleComboBox", index 0..5, 4 = Catmull-Rom).
    double scalePercent = 100.0;
    int scaleMethod = 4;

    // De-ghosting: the group, the local check box and method, the blend
    // slider (0..1, handed to every HDR calculation) and the strength
    // slider (0..1).
    bool deGhostGroup = false;
    bool deGhostLocal = true;
    int deGhostLocalMethod = 2; // 0..3
    float deGhostBlend = 0.5f;
    float deGhostStrength = 49.0f / 99.0f; // slider 1..100 at 50

    static constexpr float kAutomaticWhiteBalance = -1.0f;

    bool operator==(const SRawImportOptions &) const = default;

    // An alignment with a geometric correction follows the import.
    bool GeometricAlignmentPending() const
    {
        return alignmentGroup &&
               (alignDisplacement || alignZoom || alignRotate || alignDetail || alignMicroDetails);
    }

    // Every index and value brought into the range its readers index
    // tables with (a stored file may hold anything): a negative white
    // balance becomes the automatic entry, NaN the defaults.
    SRawImportOptions Sanitized() const;
};

// Publishes a new snapshot (any thread); it is sanitised on the way in.
void SetRawImportOptions(const SRawImportOptions &options);
// A copy of the current snapshot (any thread); the defaults above until the
// window publishes one.
SRawImportOptions GetRawImportOptions();

// While the scope lives, GetRawImportOptions on the calling thread returns
// the given options (sanitised), and so do the load threads that thread
// queues, which copy them when queued. A worker that took a snapshot of
// the options on the GUI thread (the batch run) works with it this way,
// whatever the window publishes meanwhile. Scopes nest.
class CThreadRawImportOptions
{
public:
    explicit CThreadRawImportOptions(const SRawImportOptions &options);
    ~CThreadRawImportOptions();
    CThreadRawImportOptions(const CThreadRawImportOptions &) = delete;
    CThreadRawImportOptions &operator=(const CThreadRawImportOptions &) = delete;

private:
    const SRawImportOptions *m_pPrevious;
    SRawImportOptions m_Options;
};

// Accuracy and search radius as the alignment and stacking receive them:
// a slider value v (0..1) is kept from 0.5 up and mapped to 0.6 v + 0.2
// below, so that it never falls under 0.2.
float RawAlignSliderValue(float v);
// Threshold-bitmap levels of the MTB size combo box index: 0 gives 2,
// 2 gives 6, any other index 4.
int RawMTBLevelsOfIndex(int index);

// The de-ghosting values the RAW development window shares with the HDR
// operator dock, in the order they are copied.
struct SDeGhostValues {
    bool group = false;
    bool local = true;
    int localMethod = 2;
    float blend = 0.5f;    // 0..1
    float strength = 0.5f; // 0..1
    bool panorama = false;

    bool operator==(const SDeGhostValues &) const = default;
};

// The HDR operator dock as the RAW development window sees it: the window
// reads the dock's de-ghosting controls and hands its own over.
class IDeGhostMirror
{
public:
    virtual ~IDeGhostMirror() = default;
    virtual SDeGhostValues GetDeGhostValues() const = 0;
    // Takes the window's values, with the dock's own signals blocked.
    virtual void SetDeGhostValuesFromRAWDevelopment(const SDeGhostValues &values) = 0;
};
