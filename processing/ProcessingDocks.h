#pragma once
// The presets dock and the post-processing dock, as far as the main window
// uses them at construction and for its dock pairs.

#include "gui/windows/HDRDockWidget.h"
#include "processing/HDRPostProcessingDockWidget.h"

#include <QGroupBox>
#include <QString>

#include <memory>

class CPostProcessing;
class QLabel;
class QPushButton;
class QTimer;

// A preset card: its preview label (whose size is the thumbnail size), its
// reload and save buttons and whether it is the current card.
class HDRPresetGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit HDRPresetGroupBox(QWidget *parent);
    QLabel *m_pPreviewLabel = nullptr;
    QPushButton *m_pReloadButton = nullptr;
    QPushButton *m_pSaveButton = nullptr; // may be absent
    bool m_bCurrent = false;
    // Shows the thumbnail buffer's pixmap in the label unless it is null.
    void UpdateLabelPixmap();
};

// Holds the presets dock's preview timer while a calculation runs, so no
// thumbnail is rendered in between. Holds nest: the first stops the timer,
// the outermost release starts it again with 20 ms.
class HDRPresetTimerStopHelper
{
public:
    explicit HDRPresetTimerStopHelper(QTimer *timer);
    ~HDRPresetTimerStopHelper();
    HDRPresetTimerStopHelper(const HDRPresetTimerStopHelper &) = delete;
    HDRPresetTimerStopHelper &operator=(const HDRPresetTimerStopHelper &) = delete;
    static unsigned m_uiRefCnt;

private:
    QTimer *m_pTimer;
};

class HDRPresetsDockWidget : public HDRDockWidget
{
    Q_OBJECT
public:
    HDRPresetsDockWidget(const QString &title, QWidget *parent);
    void GetInfoText(QString &text) override { text.clear(); }
    ~HDRPresetsDockWidget() override;
    // Stops rendering preset thumbnails.
    void StopAllPreviews();
    // Restarts preview generation: the current card's stack is requested
    // for the main result; with true the preview timer starts (20 ms).
    // Until the cards exist, one neutral stack stands for the current card.
    void CreateAllPreviews(bool start);
    HDRPresetGroupBox *GetSelectedPresetGroupBox() const { return nullptr; }
    void resetCalculatedStates() {}
    void resetLabelHighlights() {}
    QTimer *PreviewTimer() const { return m_pPreviewTimer; }
    CPostProcessing *CurrentStack() const { return m_pStandIn.get(); }
signals:
    void combineClicked();
    void updatePostProcessing(CPostProcessing *pp, HDRPresetGroupBox *card, bool thumbnailOnly);

private:
    QTimer *m_pPreviewTimer = nullptr;
    std::unique_ptr<CPostProcessing> m_pStandIn;
};

// The presets dock; null until it exists.
extern HDRPresetsDockWidget *g_pHDRPresetsDockWidget;
