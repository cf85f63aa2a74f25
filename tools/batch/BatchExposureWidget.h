#pragma once
// One series box of the batch window on screen: a group box showing the
// model's box (a series of at most three images) as a row of thumbnails, a
// small preview of the processed result, a context menu and the box's
// title; its tick is the box's tick.

#include "gui/widgets/HDRExposureLabel.h"
#include "images/exposureseries.h"

#include <QGroupBox>
#include <QVarLengthArray>

#include <vector>

class CBatchSeriesBox;
class CExposureBatch;
class CExposure;
class CExposureSeries;
class QAction;
class QContextMenuEvent;

// A thumbnail that paints its pixmap scaled to fit and centred.
class _HDRExposureLabel : public HDRExposureLabel
{
    Q_OBJECT
public:
    explicit _HDRExposureLabel(QWidget *parent = nullptr) : HDRExposureLabel(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The result preview: a thumbnail that also reports a double click.
class HDRPreviewLabel : public _HDRExposureLabel
{
    Q_OBJECT
public:
    explicit HDRPreviewLabel(QWidget *parent = nullptr) : _HDRExposureLabel(parent) {}

signals:
    void SigDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

class HDRBatchExposureWidget : public QGroupBox
{
    Q_OBJECT
public:
    static constexpr int kThumbnails = 15;
    static constexpr int kMaxImages = 3;

    // 0 batch processing (checkable, checked), otherwise the image browser.
    // The box is the model's (not owned); null: an empty widget.
    HDRBatchExposureWidget(int windowMode, CBatchSeriesBox *box);
    ~HDRBatchExposureWidget() override;

    CBatchSeriesBox *Box() const { return m_pBox; }
    // Adds an image, which the series then owns; false (nothing changes, the
    // image stays the caller's) when the series is full or absent, or holds
    // pictures of another size (the reason then in `refusal`).
    bool AddExposureBatch(CExposureBatch *exposure, QString *refusal = nullptr);
    // Takes the image of a thumbnail out of the series: deleted when
    // deleteIt, else returned to the caller. Null for a foreign label.
    CExposure *RemoveExposureBatch(HDRExposureLabel *label, bool deleteIt);
    void RefreshExposureSeries(bool force);
    // The series' congruence with a candidate image: 0 when it does not fit.
    float CalculateMatch(CExposureBatch *candidate);
    // The preview of the result (GUI thread): nothing for a hidden box or
    // one without images.
    void CalculatePreview(bool withHDR);
    void CalculateHDR();
    void CalculatePP();
    // The series' file paths, for the main window or the run.
    void RememberFilePaths();
    std::vector<SExposure> RememberedFiles() const;
    void DeleteExposureSeries();
    CExposureSeries *GetExposureSeries() const;
    int GetNumExposures() const;
    bool ExposureLabelIsChecked(int i) const;
    HDRExposureLabel *FindExposureLabel(HDRExposureLabel *label) const;
    HDRExposureLabel *GetThumbnail(int i) const { return i >= 0 && i < m_arrLabels.size() ? m_arrLabels[i] : nullptr; }
    HDRPreviewLabel *GetPreviewLabel() const { return m_pPreviewLabel; }
    int WindowMode() const { return m_iWindowMode; }

    void SetContextMenuEnabled(bool on) { m_bContextMenuEnabled = on; }
    bool IsContextMenuEnabled() const { return m_bContextMenuEnabled; }
    // The entries the context menu offers now, in order (separators left
    // out); what contextMenuEvent shows.
    QList<QAction *> ContextMenuActions() const;

    QAction *m_pOpenAction = nullptr;
    QAction *m_pDeactivateAction = nullptr;
    QAction *m_pRemoveSeriesAction = nullptr;
    QAction *m_pNewSeriesAction = nullptr;
    QAction *m_pCutAction = nullptr;
    QAction *m_pPasteAction = nullptr;
    QAction *m_pRemoveImageAction = nullptr;

signals:
    void openSeriesAsProject();
    void removeSeries();
    void createNewSeries(HDRExposureLabel *label);
    void cutExposure(HDRExposureLabel *label);
    void pasteExposure();
    void removeExposure(HDRExposureLabel *label);

public slots:
    void contextMenuClicked();
    void labelEntered();
    void labelLeft();
    void OnPreviewDoubleClicked();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void GenerateFileName();
    // The label among the first n thumbnails or the preview label; null else.
    HDRExposureLabel *OwnLabel(QObject *sender) const;

    QVarLengthArray<HDRExposureLabel *, 256> m_arrLabels;
    HDRPreviewLabel *m_pPreviewLabel = nullptr;
    CBatchSeriesBox *m_pBox = nullptr;
    bool m_bContextMenuEnabled = false;
    HDRExposureLabel *m_pLabelUnderMouse = nullptr;
    int m_iWindowMode = 0;
};
