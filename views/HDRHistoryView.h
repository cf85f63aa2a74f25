#pragma once
// The history browser: a modal window in which the user picks one of the
// image sets or projects opened earlier and opens it again. An animated
// view shows up to eleven thumbnails around the current position on a
// curve, the one under the mouse with its caption; the entries are
// filtered by a search text (matched against the image paths), by kind
// (images or projects) and by age. A double click on a thumbnail chooses
// the entry and closes the window; the main window reads the choice
// (m_sSelectedEntry) after exec().
//
// The browser reads and deletes the history only through IHistorySource,
// which the main window implements; the date of today and the screen size
// can be given, so the filters and the view size can be tested.

#include "gui/windows/HDRDialogs.h"

#include <QDate>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class CShortcutHelper;
class QPushButton;
class QShortcut;
class QTimer;
namespace GUI {
class CComboBox;
class CLineEdit;
} // namespace GUI

// The history as the browser reads it.
class IHistorySource
{
public:
    virtual ~IHistorySource() = default;
    // Appends the paths of the valid project and image entry files, oldest
    // first.
    virtual void CreateHistoryLists(QStringList *projects, QStringList *images) = 0;
    virtual int GetHistoryEntryJulianDay(const QString &entry) const = 0;
    virtual QStringList GetHistoryEntryFilePaths(const QString &entry) const = 0;
    virtual QString GetHistoryEntryProjectPath(const QString &entry) const = 0;
    virtual int GetHistoryEntryImages(const QString &entry) const = 0;
    virtual int GetHistoryEntryWidth(const QString &entry) const = 0;
    virtual int GetHistoryEntryHeight(const QString &entry) const = 0;
    virtual QString GetHistoryEntryCameraData(const QString &entry) const = 0;
    virtual QString GetHistoryEntryTimeDate(const QString &entry) const = 0;
    // Deletes every file of the history folder.
    virtual void HistoryClearAll() = 0;
};

// The input surface of the view: presses, moves, the double click and the
// wheel as signals.
class historyviewQScrollArea : public QScrollArea
{
    Q_OBJECT
public:
    explicit historyviewQScrollArea(QWidget *parent);
    QPoint m_CurrentPos;
    QPoint m_LastPos;
    bool m_bPressed = false;

signals:
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

// Shows the frame, stretched, replacing the pixels under it.
class historyviewQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit historyviewQLabel(QWidget *parent) : QLabel(parent) {}
    // Milliseconds the last frame took.
    float m_fCalcTime = 1000.0f;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HDRHistoryView : public HDRInfoDialog
{
    Q_OBJECT
public:
    static constexpr int kCacheSlots = 500;
    // "Alle": no age limit.
    static constexpr qint64 kAllDays = 134217727;

    // screen: the size of the primary screen (empty: asked of the system).
    explicit HDRHistoryView(QWidget *parent, QSize screen = QSize());
    ~HDRHistoryView() override;

    void SetSource(IHistorySource *source) { m_pSource = source; }
    // The date the age filter counts from; by default today's.
    void SetToday(std::function<QDate()> today) { m_Today = std::move(today); }
    void CreateShortcuts(CShortcutHelper *shortcuts);
    // Closes the window as if it were cancelled.
    void CloseControlled();
    // The next showing places that list at its newest entry.
    void ResetPosition(bool project);
    void SetPixmap(const QPixmap &pixmap);
    QString ChosenEntryPath() const { return m_sSelectedEntry; }

    // The view of a screen: about twice as wide as high, lower than the
    // screen.
    static QSize ViewSizeForScreen(QSize screen);
    // Portrait thumbnails grow, wide ones shrink: (4:3 / aspect)^0.25 in
    // 0.5 .. 1.5.
    static float ThumbnailAspectFactor(int width, int height);
    // A position clamped to one list: below 0 to 0, else above the last
    // index to it (so an empty list, last index -1, gives -1).
    static float ClampPosition(float value, float last);
    // Days back of the age choice `index`.
    static qint64 DaysBack(int index);
    // The thumbnail of an entry file: "hist_N.ini" has "image_N.png" beside it.
    static QString ThumbnailPath(const QString &entry);

    // ---- Thumbnail cache ----
    int GetImageCacheIndex(const QString &path) const;
    int AddImageToCache(const QString &path);
    void ClearImageCache();
    const QImage &CachedImage(int slot) const { return m_CacheImages[std::size_t(slot)]; }
    int CacheNext() const { return m_iCacheNext; }

    // The kind shown: 0 images, 1 projects.
    int ShownKind() const;

    QPushButton *ImagesButton() const { return m_pImagesButton; }
    QPushButton *ProjectButton() const { return m_pProjectButton; }
    QPushButton *ClearButton() const { return m_pClearButton; }
    QPushButton *AutomaticButton() const { return m_pAutomaticButton; }
    GUI::CLineEdit *SearchEdit() const { return m_pSearchEdit; }
    GUI::CComboBox *DaysBackCombo() const { return m_pDaysBackCombo; }
    historyviewQScrollArea *ScrollArea() const { return m_pScrollArea; }
    historyviewQLabel *ViewLabel() const { return m_pViewLabel; }

    // ---- State (read by the main window and the tests) ----
    QStringList m_slImageEntries, m_slProjectEntries;
    QStringList m_slAllImageEntries, m_slAllProjectEntries;
    QString m_sHoveredEntry;
    QString m_sSelectedEntry;
    QString m_sCaptionText;
    float m_fCaptionOpacity = 0.0f;
    // The caption lines of the last frame, top to bottom.
    QStringList m_slCaptionLines;
    float m_fAutoPhase = 0.01f;
    QTimer *m_pTimer = nullptr;
    int m_iViewWidth = 0, m_iViewHeight = 0;
    // The view's size as the rule gives it for the screen; the view is
    // smaller only where the window would not fit the screen's available
    // area.
    QSize m_RuleViewSize;
    float m_fShownPos[2] = {-1.0f, -1.0f};
    float m_fMaxIndex[2] = {-1.0f, -1.0f};
    float m_fTargetPos[2] = {0.0f, 0.0f};
    int m_SliderZone[4] = {2147483647, 2147483647, 0, 0};
    float m_fSyncTime = 1.0f;

public slots:
    void calcView();
    void imageButtonClicked();
    void projectButtonClicked();
    void daysBackIndexChanged();
    void clearClicked();
    void exitClicked();
    void previousPage();
    void nextPage();
    void toStart();
    void toEnd();
    void toPrev();
    void toNext();
    void doubleClick();
    void wheelZoom(qint32 delta);
    void cursorDrag(qint32 dx, qint32 dy);
    void mousePressed(qint32 x, qint32 y);
    void done(int r) override;

private slots:
    void filterEntryLists();

protected:
    void showEvent(QShowEvent *event) override;
    // A hidden view draws no frames: the frame timer stops with it.
    void hideEvent(QHideEvent *event) override;
    // The question before the history is deleted; true for "Ja".
    virtual bool runClearQuestion();

private:
    // What the browser reads of an entry, once per showing.
    struct SEntry {
        bool read = false;
        qint64 day = kAllDays;
        QStringList paths;
        bool captionRead = false;
        QString projectPath, cameraData, timeDate;
        int images = 1, width = -1, height = -1;
    };
    void resetData();
    void fitViewToScreen();
    SEntry &entry(const QString &path, bool caption);
    void clampTargets();
    const QStringList &shownList() const;
    void drawCaptions(QPainter &painter, int hoveredIndex, int n);

    IHistorySource *m_pSource = nullptr;
    std::function<QDate()> m_Today;
    historyviewQScrollArea *m_pScrollArea = nullptr;
    historyviewQLabel *m_pViewLabel = nullptr;
    GUI::CLineEdit *m_pSearchEdit = nullptr;
    QPushButton *m_pImagesButton = nullptr;
    QPushButton *m_pProjectButton = nullptr;
    GUI::CComboBox *m_pDaysBackCombo = nullptr;
    QPushButton *m_pClearButton = nullptr;
    QPushButton *m_pAutomaticButton = nullptr;
    QPushButton *m_pExitButton = nullptr;
    std::vector<QImage> m_CacheImages = std::vector<QImage>(kCacheSlots);
    std::vector<QString> m_sCacheKeys = std::vector<QString>(kCacheSlots);
    int m_iCacheNext = 0;
    // The view's own frame, reused from frame to frame.
    QImage m_Frame;
    QHash<QString, SEntry> m_Entries;
    QShortcut *m_pPreviousPageShortcut = nullptr, *m_pNextPageShortcut = nullptr, *m_pToStartShortcut = nullptr,
              *m_pToEndShortcut = nullptr, *m_pToPrevShortcut = nullptr, *m_pToNextShortcut = nullptr;
};
