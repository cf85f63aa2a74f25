#pragma once
// The options file "options.ini" of the per-user folder: its 67 keys in
// their fixed order, how a file is read over the current values (each key
// with its rule for a missing entry), how it is written (always exactly the
// 67 keys), the five groups of defaults, and the snapshot of the applied
// values that worker threads read.

#include <QString>

#include <array>
#include <functional>
#include <memory>

class QSettings;

// The values the options file stores, one member per key, in file order.
struct SOptionsValues
{
    enum { ePATHS = 5, eEXTERNALS = 12, eAUTOMATICS = 16 };

    std::array<QString, ePATHS> paths;       // "paths/projects" ... "paths/presets"
    bool useOriginalPath = true;              // "external/useoriginalpath"
    int saveFormat = 2;                       // "external/saveformat": 0 .tif, 1 .jpg, 2 .tiff
    std::array<QString, eEXTERNALS> editor;   // the slots' applications
    std::array<QString, eEXTERNALS> editorName;
    int externalIndex = 0;                    // the selected slot, 0..11
    QString exportPrefix;
    QString exportSuffix;
    double gammaValue = 2.2;
    bool gammaView = false;
    bool openCL = false;                      // written as check state 0 or 2
    float compressionLevel = 0.2f;            // slider position 0..1, six levels
    bool multithreadCompression = true;
    bool undoSave = true;
    int undoAmountIndex = 5;                  // 1, 5, 10, 20, 50, any
    double undoSafetyMem = 1.0;               // GB
    bool toolTips = true;                     // written as check state 0 or 2
    int progressBarIndex = 3;                 // never, 1/2 s, 1 s, always
    float jpgQuality = 85.0f / 90.0f;         // slider position 0..1 of 10..100 (95)
    bool jpgProgressive = false;
    bool jpgOptimize = false;
    int tifCompression = 3;                   // none, Packbits, Deflate, LZW
    int pngCompression = 2;                   // none, fast, normal, maximal
    bool pngInterlace = false;
    int autoFirstImage = 1;
    std::array<bool, eAUTOMATICS> automatics{}; // the check boxes of "automatics/", see AutomaticsKey

    // Project compression level 0..5 that the slider position stands for.
    int CompressionLevel() const { return int(compressionLevel * 5.0f); }
};

namespace OptionsFile {

enum EDefaults { eDEF_PROGRAM = 1, eDEF_EXPORT = 2, eDEF_CALC = 4, eDEF_FILEFORMAT = 8, eDEF_AUTOMATICS = 16 };

// Indexes into SOptionsValues::automatics, in file order.
enum EAutomatics
{
    eAUTO_RESET_SHARPEN_SETTINGS,
    eAUTO_RESET_SHARPEN_PROTECT,
    eAUTO_RESET_GRAIN_ENGINE,
    eAUTO_SAFE_BOX,
    eAUTO_INFO_BOX,
    eAUTO_UNDO_RAW,
    eAUTO_UNDO_HDRPAINT,
    eAUTO_UNDO_STENCIL,
    eAUTO_UNDO_SELECTIVE_PAINT,
    eAUTO_UNDO_COLOR_MODULE,
    eAUTO_RAWDEV_ON_IMPORT,
    eAUTO_SAVE_IMAGE_CROP_WINDOW,
    eAUTO_POI_FULLSIZE,
    eAUTO_BATCH_RECURSIVE,
    eAUTO_BATCH_AUTO_LOAD,
    eAUTO_BATCH_AUTO_ADD_EXTENSION,
};

// "automatics/<member name>" of the check box i.
QString AutomaticsKey(int i);
// The 67 keys in file order.
const std::array<const char *, 67> &Keys();
// Option keys of the path rows (0..4) and of the slots (0..11).
QString PathKey(int i);
QString EditorKey(int slot);
QString EditorNameKey(int slot);

// "<home>/Varnook Ostello 3 Pro/options.ini", built anew on each call.
QString FilePath();

// What reading and the defaults need to know of the machine.
struct SContext
{
    bool openCLEnabled = false; // the OpenCL check box can be used
    int calcForceMode = 1;      // the core's forced calculation mode
    double diskTotalGB = -1.0;  // size of the per-user folder's volume; <= 0 unknown
};

// The editor slots' applications on this system: slot 1 to 3 the three
// image editors the program offers by default (desktop entry ids).
QString DefaultEditor(int slot);
// The slots' default display names (translated).
QString DefaultEditorName(int slot);
// The undo free-space default: a tenth of the volume in whole GB.
int UndoSafetyDefault(double diskTotalGB);

// Sets the groups named by the flags (EDefaults) to their defaults. The
// calculation group owns no key and changes nothing here.
void ApplyDefaults(SOptionsValues &values, int groups, const SContext &context);

// Reads the file's keys over values: a present key replaces its value, a
// missing one follows the key's rule (kept, emptied, 0, 3, checked). A
// number outside its control's range (a combo box's indexes, a spin box's
// or slider's minimum and maximum) takes the key's default; the slot index
// takes slot 0. ReadFile first keeps the text of a damaged file
// (platform::iniDamage, or a number key that holds no number or one out of
// its range) as "options.ini.damaged"; a file that cannot be read as
// settings at all is moved there and leaves the values.
void Read(const QSettings &settings, SOptionsValues &values, const SContext &context);
void ReadFile(const QString &path, SOptionsValues &values, const SContext &context);

// Writes exactly the 67 keys (unknown keys go) through a temporary file;
// false, with the reason, when the file could not be written.
void Write(QSettings &settings, const SOptionsValues &values);
bool WriteFile(const QString &path, const SOptionsValues &values, QString *error = nullptr);

// ---- Values other threads read --------------------------------------------
// The applied options as plain values. Loader, batch, preview and progress
// threads read this snapshot instead of the settings window's controls.
struct SSnapshot
{
    SOptionsValues values;
    float luminance[3] = {0.3333f, 0.3333f, 0.3333f}; // weights of R, G, B
};

// Publishes a new snapshot (GUI thread, on apply and when the luminance
// weights change); readers holding the old one keep it intact.
void Publish(const SSnapshot &snapshot);
// The snapshot in force; the defaults until the first publish. Any thread.
std::shared_ptr<const SSnapshot> Current();

// ---- Reporting a settings file that could not be written -----------------
// Reports to the user that the named settings file could not be written
// (a message box, and a line on standard output). Tests replace it; an
// empty function restores the message box.
void ReportWriteFailure(const QString &path, const QString &reason);
void SetWriteFailureReporter(std::function<void(const QString &path, const QString &reason)> reporter);

} // namespace OptionsFile
