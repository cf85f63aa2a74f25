#pragma once
// The output formats of a batch run and the file "batchsaveformat.ini"
// that keeps the last choice of each mode: four 32-bit formats for fusion
// output (HDR mode non-zero), five for post-processing output. Each format
// carries its file extension; the run appends it to the output name and the
// writer picks format and bit depth from it.

#include <QString>
#include <QVector>

namespace BatchFormats {

struct SBatchFormat {
    const char *extension; // ".hdr", ".jpg", ...
    const char *caption;   // source text, translated in the context "HDRBatchWindow"
};

// The list of a mode, in the order of the format box.
const QVector<SBatchFormat> &FormatList(int hdrMode);
// The key of a mode: "saveformat_fusion" (non-zero) or "saveformat_pp".
QString SettingsKey(int hdrMode);
// Default index when nothing is stored: 0 (".hdr") in HDR mode, 1 (".jpg").
int DefaultIndex(int hdrMode);
// An index brought into the mode's list (below it 0, beyond it the last).
int ClampIndex(int hdrMode, int index);
// The extension of an index (clamped first).
QString ExtensionOf(int hdrMode, int index);

// ~/Varnook Ostello 3 Pro/batchsaveformat.ini
QString SettingsPath();

// The stored index of the mode, clamped into its list: a missing file, a
// missing key, a file damaged as a whole or oversized give the default; a
// value that is no number reads as 0. Reads only.
int SaveFormatFromSettings(int hdrMode);
// Stores the index under the mode's key, keeping the other mode's key; the
// file is written whole or not at all. A negative index (an empty
// selection) is not stored. False, with the reason in `error`, when the
// file could not be written.
bool SaveFormatToSettings(int hdrMode, int index, QString *error = nullptr);

} // namespace BatchFormats
