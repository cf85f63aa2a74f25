#pragma once
// What the batch window needs of the main window and of the HDR operator
// dock, as replaceable entries: the window is built below the application,
// which fills them in when it builds the window. Tests fill them with fakes.

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

class CExposureSeries;

// The HDR operator dock's preset list as the batch window mirrors it: the
// entries in order, the current one, a selection that raises no signal of
// the dock, and the dock's fusion settings for a series.
class IBatchHDRPresetList
{
public:
    virtual ~IBatchHDRPresetList() = default;
    virtual QStringList Entries() const = 0;
    // -1 when no entry is current.
    virtual int CurrentIndex() const = 0;
    virtual void SelectSilently(int index) = 0;
    // Gives a series the fusion kernel and parameters of the current preset
    // (GUI thread).
    virtual void ApplyFusionSettings(CExposureSeries &series) const = 0;
};

// A fixed list that changes nothing in a series: the stand-in until the HDR
// operator dock holds its own preset list, and the tests' fake.
class CFixedHDRPresetList : public IBatchHDRPresetList
{
public:
    explicit CFixedHDRPresetList(QStringList entries, int current = 0)
        : m_lEntries(std::move(entries)), m_iCurrent(m_lEntries.isEmpty() ? -1 : current)
    {
    }
    QStringList Entries() const override { return m_lEntries; }
    int CurrentIndex() const override { return m_iCurrent; }
    void SelectSilently(int index) override
    {
        if (index >= -1 && index < m_lEntries.size())
            m_iCurrent = index;
    }
    void ApplyFusionSettings(CExposureSeries &) const override {}

    QStringList m_lEntries;
    int m_iCurrent = -1;
};

struct SBatchWindowHost {
    // The main options' preview flag (compute at preview size).
    std::function<bool()> previewMode;
    std::function<void(bool)> setPreviewMode;
    // Loads the system textures unless they are loaded.
    std::function<void()> loadTexturesIfNeeded;
    // The folder the main window remembers under "lastDialogPath", and
    // remembering a chosen one.
    std::function<QString()> lastDialogPath;
    std::function<void(const QString &)> rememberDialogPath;
    // The options window's batch check boxes and default folders.
    std::function<bool()> batchRecursive;
    std::function<bool()> batchAutoLoad;
    std::function<bool()> autoAddExtension;
    std::function<QString()> seriesFolder;
    std::function<QString()> singleFolder;
    std::function<QString()> resultsFolder;
    // The RAW development window: shows it, and hands over the function its
    // closed() signal is to call.
    std::function<void()> showRawDevelopment;
    std::function<void(QObject *receiver, std::function<void()>)> connectRawDevelopmentClosed;
    // A folder dialog (title, start folder); empty: QFileDialog. Tests
    // answer it.
    std::function<QString(const QString &, const QString &)> existingDirectory;
    // The HDR operator dock's preset list (not owned); null: none.
    IBatchHDRPresetList *hdrPresets = nullptr;
};
