#pragma once
// The undo timeline: one entry per undo point, oldest on the left. An undo
// point is a complete project that the main window writes into the folder
// "temp<n>" of the per-user folder, with a thumbnail ("undo.png" for the
// tooltip, "undo.dat" as a raw 160 x 120 RGB48 picture) and a note
// ("datetime.ini", key "datetime"). Entry i always shows folder temp(i):
// deleting an entry removes its folder and renames the later ones down.
//
// The dock reaches the main window only through ITimelineHost, so it can be
// driven by a fake in tests. Everything runs on the GUI thread.

#include <QDockWidget>
#include <QPushButton>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <cstdint>
#include <vector>

class HDRExposureLabel;
class QGroupBox;
class QHBoxLayout;
class QScrollArea;

// What the timeline asks of the main window.
class ITimelineHost
{
public:
    virtual ~ITimelineHost() = default;
    // Changes since the last undo point (2 right after one was saved).
    virtual int ChangeCounter() const = 0;
    // Writes the current work as the next undo point (it calls AddItem).
    virtual void SaveUndo() = 0;
    // Makes undo point n the current work; the caller sets
    // m_bKeepEntriesOnReset first.
    virtual void RestoreTimeline(int n) = 0;
    virtual int UndoLevel() const = 0;
    virtual void SetUndoLevel(int level) = 0;
    // Shows the dock when it has entries, hides it when it has none.
    virtual void SetTimelineVisibleByEntryAmount() = 0;
    // Deletes a folder tree without following symbolic links; true when it
    // is gone.
    virtual bool RemoveFolder(const QString &path) = 0;
    // Renames a folder; true on success.
    virtual bool RenameFolder(const QString &from, const QString &to);
    // Size of the picture stored as "undo.png".
    virtual QSize TimelineImageSize() const { return QSize(640, 480); }
    // Frame of the main window (the tooltip of a thumbnail is centred on it).
    virtual QRect MainWindowGeometry() const { return QRect(); }
    // Tells the user something went wrong.
    virtual void ShowWarning(const QString &text) { (void)text; }
};

class HDRTimelineDockWidget : public QDockWidget
{
    Q_OBJECT
public:
    // A thumbnail of an entry: 160 x 120 RGB48 pixels.
    static constexpr int kThumbWidth = 160;
    static constexpr int kThumbHeight = 120;
    static constexpr std::int64_t kThumbBytes = std::int64_t(kThumbWidth) * kThumbHeight * 6;

    HDRTimelineDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~HDRTimelineDockWidget() override;

    void SetHost(ITimelineHost *host) { m_pHost = host; }
    ITimelineHost *Host() const { return m_pHost; }

    // Appends the entry of undo point `index`, its thumbnail made from a
    // width x height RGB48 buffer (null: no picture).
    void AddItem(const unsigned short *rgb48, int width, int height, int index, QString note, bool updateTitle);
    // Window title: the base title, the entry count, the space the entries
    // take and the free space of the disk.
    void SetTitle();
    // Removes every entry, unless m_bKeepEntriesOnReset was set; always
    // forgets the newest index and clears the flag.
    void Reset();
    int GetEntryAmount() const { return int(m_vecLabels.size()); }
    void SetDefaultSizing(bool doIt);
    void SetAllUnselected();
    void SetSelectedByIndex(int index);
    // The entry shown as the current state of the work (the point it was
    // restored from or just written as); -1 when none is, after a change.
    int SelectedIndex() const;
    void SetAllTooltips();
    QString GetTooltipString(int index, const QString &note) const;

    // ---- Disk side ----
    // Space of all files in the entry folders, in GB (1024^3 bytes); below
    // zero when there are none.
    double GetUsedHDDMemoryInGB() const;
    // How many of the oldest entries must go so that at most maxSteps
    // remain and minFreeGB stay free; -1 when none (also when the disk
    // cannot be queried).
    int GetAutoDeleteAmount(int maxSteps, double minFreeGB) const;
    // Deletes the oldest entry until the limits hold, reporting progress in
    // category 17.
    void AutoDeleteCheck(int maxSteps, double minFreeGB, int expectedDeletions);
    // Deletes entry `index` with its folder and renames the later folders
    // down by one. When a removal or rename fails it stops, rebuilds the
    // entries from the folders on disk and tells the user; false then.
    bool DeleteItem(int index);
    // Rebuilds the entries from the folders temp0, temp1, ... that exist in
    // the per-user folder, up to the first gap.
    void RebuildFromFolders();

    // The per-user folder (ending in "/") and undo point n's folder in it.
    static QString UserFolder();
    static QString EntryFolder(int n);
    // Free space of the disk holding the per-user folder in GB; -1 when the
    // query fails. The path reaches the query in the file system's encoding.
    static double FreeDiskSpaceGB();
    // The thumbnail of an undo-point folder ("undo.dat"): 160 x 120 RGB48,
    // black where the file is short or missing.
    static std::vector<unsigned short> ReadThumbnail(const QString &folder);
    // The note of an undo-point folder ("datetime.ini"); empty when none.
    static QString ReadNote(const QString &folder);
    // The caption of a note: at most 27 characters, else 24 and "...".
    static QString Caption(const QString &note);

    QString m_strTitle;
    int m_iLastIndex = -1;
    // One-shot: the next Reset keeps the entries.
    bool m_bKeepEntriesOnReset = false;
    QHBoxLayout *m_pEntryLayout = nullptr;
    QScrollArea *m_pScrollArea = nullptr;
    QWidget *m_pEntryWidget = nullptr;
    QVector<HDRExposureLabel *> m_vecLabels;
    QVector<QString> m_vecNotes;
    QVector<QPushButton *> m_vecLoadButtons;
    QVector<QPushButton *> m_vecNoteButtons;
    QVector<QPushButton *> m_vecDeleteButtons;
    QVector<QGroupBox *> m_vecGroupBoxes;
    QVector<QString> m_vecTooltips;

signals:
    void SigClosed();

public slots:
    void labelEntered();
    void labelLeft();
    void loadButtonClicked();
    void noteButtonClicked();
    void deleteButtonClicked();
    void labelClicked();
    void labelDoubleClicked();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The note dialog: true with the new text when it was accepted.
    virtual bool runNoteDialog(QString &text);
    // The question before an entry is deleted; true for "Ja".
    virtual bool runDeleteQuestion();

private:
    // Index of the sender in one of the vectors; -1 when none.
    template <class T> int senderIndex(const QVector<T *> &list) const
    {
        const QObject *from = sender();
        for (int i = 0; i < list.size(); ++i)
            if (from && static_cast<const QObject *>(list[i]) == from)
                return i;
        return -1;
    }
    void loadEntry(int index);
    void removeEntryWidgets(int index);
    void removeAllEntryWidgets();
    // The entries do not match the folders any more: rebuild and say so.
    void recoverFromFolderFailure(const QString &what);

    ITimelineHost *m_pHost = nullptr;
    bool m_bScrollToNewest = false;
};
