/*
 * Declares the window, its two picture labels, its two control rows and the interface that
 * supplies the images. The player owns the play parameters, the clock and the metric; the four
 * parts hold a pointer back to it and reach that state as friends. User actions come back as
 * signals or slot calls, change the parameters and lead to Update, which refreshes the metric and
 * then the parts.
 */
#pragma once
// The sequence player: a modal window that plays the images of the current
// exposure series one after another, cross-faded or cut, with a film strip
// of the whole series and a marker at the play position. The play state and
// its timing rules are in SequencePlay.h; the images come through a small
// source interface so the window can be shown with any series.

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/widgets/ImageBuffer.h"
#include "gui/windows/HDRDialogs.h"
#include "views/SequencePlay.h"

// Forward declarations suffice, as the header uses these types only through pointers.
class CExposureSeries;
class HDRSlider;
class QButtonGroup;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace GUI {
class CSlider;
}

// The images the player shows, in series order; buffers in the size that
// ImageSize gives (the preview size while the preview mode is on).
class ISequenceSource
{
public:
    // Virtual so that a source can be deleted through the interface.
    virtual ~ISequenceSource() = default;
    // Valid indices for the calls below run from 0 to this count less one; fewer than two images
    // are not played.
    virtual int ImageCount() const = 0;
    virtual QSize ImageSize() const = 0;
    // Null is allowed here and for both kinds of weights; the large image is then not redrawn.
    virtual const unsigned short *Image(int index) const = 0;
    virtual const unsigned short *AutoWeights(int index) const = 0;
    virtual const short *ManualWeights(int index) const = 0;
    virtual QString FileName(int index) const = 0;
};

// The series the main window holds at the moment of each call.
class CSeriesSequenceSource : public ISequenceSource
{
public:
    // Takes a function and not a pointer, so the source stays usable when the main window replaces
    // its series.
    explicit CSeriesSequenceSource(std::function<CExposureSeries *()> series) : m_Series(std::move(series)) {}
    int ImageCount() const override;
    QSize ImageSize() const override;
    const unsigned short *Image(int index) const override;
    const unsigned short *AutoWeights(int index) const override;
    const short *ManualWeights(int index) const override;
    QString FileName(int index) const override;

private:
    std::function<CExposureSeries *()> m_Series;
};

class CSequencePlayer;

// Paints the blended frame for the play position and, while the mouse is over it or over the
// strip, the name of the dominant image.
class CSequenceImageLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr float fBORDER_SIZE = 3.0f;

    explicit CSequenceImageLabel(CSequencePlayer *player);
    void Reset();
    void Update();
    // The painted area in label coordinates, without the margins that the aspect ratio leaves;
    // empty when there is nothing to show.
    const QRectF &PixmapArea() const { return m_rectPixmap; }
    bool IsShowingFileName() const { return m_bShowFileName; }

public slots:
    void OnShowFileName(bool on);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawFileName(QPainter &painter);

    // Not owned. The player is the parent widget and deletes this label.
    CSequencePlayer *m_pPlayer = nullptr;
    bool m_bShowFileName = false;
    QRectF m_rectPixmap;
    // ARGB pixels of the last frame, one word each and packed without row padding.
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

// Paints the film strip with the play marker and turns presses and drags on it into positions from
// 0 to 1. It never changes the play position itself but emits SigSequencePosRel.
class CSequenceTimelineLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    static constexpr float fBORDER_SIZE = 3.0f;

    explicit CSequenceTimelineLabel(CSequencePlayer *player);
    void Reset();
    void Update();
    // An x coordinate in the label, or -1 without a strip.
    float GetTimelinePos() const;
    float GetTimelinePosRel(const QPoint &p) const;
    bool IsHitting(const QPoint &p) const;
    // The player hands this to the play clock on each tick, so playback does not pull the marker
    // away from the mouse.
    bool IsDragging() const { return m_bMousePressed; }
    const QRectF &PixmapArea() const { return m_rectPixmap; }

signals:
    void SigShowFileName(bool on);
    // Carries a position already clamped to 0 .. 1.
    void SigSequencePosRel(float rel);

public slots:
    void OnUpdateTimeline();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawTimePos(QPainter &painter);

    CSequencePlayer *m_pPlayer = nullptr;
    // Set by OnUpdateTimeline and used up by the next Update.
    bool m_bUpdateTimeline = false;
    bool m_bMousePressed = false;
    QRectF m_rectPixmap;
    Helper::CGrowingBuffer<unsigned int> m_Buffer;
};

// The blend switch and the weight slider. Changes are written straight into the player's
// parameters first and signalled afterwards, so receivers see the new values.
class CSePlTopControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePlTopControls(CSequencePlayer *player);
    void UpdateControls();
    QPushButton *BlendButton() const { return m_pBlendButton; }
    GUI::CSlider *WeightSlider() const { return m_pWeightSlider; }

signals:
    // The flag says whether the controls are to be refreshed along with the large image.
    void SigUpdate(bool controls);
    // Separate from SigUpdate because only the blend switch alters the strip; the weight does not.
    void SigUpdateTimeline();

private slots:
    void OnEnableImageBlend(bool on);
    void OnWeightBlendUpdated();

private:
    CSequencePlayer *m_pPlayer = nullptr;
    QPushButton *m_pBlendButton = nullptr;
    GUI::CSlider *m_pWeightSlider = nullptr;
};

// The default and the close button. It needs no signals, as both buttons are connected directly to
// the player's slots.
class CSePlBottomControls : public GUI::CGlobalSectionFrame
{
    Q_OBJECT
public:
    explicit CSePlBottomControls(CSequencePlayer *player);
    void UpdateControls();
    QPushButton *DefaultButton() const { return m_pDefaultButton; }
    QPushButton *CloseButton() const { return m_pCloseButton; }

private:
    CSequencePlayer *m_pPlayer = nullptr;
    QPushButton *m_pDefaultButton = nullptr;
    QPushButton *m_pCloseButton = nullptr;
};

class CSequencePlayer : public GUI::CDialog
{
    Q_OBJECT
    friend class CSePlTopControls;
    // The friends use m_PlayParam, m_SequenceMetric, m_pSource and private slots directly;
    // renaming one of these affects them too.
    friend class CSePlBottomControls;
    friend class CSequenceImageLabel;
    friend class CSequenceTimelineLabel;

public:
    // Share of the screen's width and height that the window takes, so 1920 x 1080 gives 1536 x
    // 864.
    static constexpr float fWINDOW_SCALE = 0.8f;

    // screen: the geometry of the screen the window opens on; source: the
    // series (not owned; none shows nothing).
    CSequencePlayer(QWidget *parent, const QRect &screen, ISequenceSource *source);
    // Assumes a screen of 1920 x 1080 and starts without images until SetSource is called.
    explicit CSequencePlayer(QWidget *parent);

    // Only exchanges the pointer. The speed range, the metric and the strip follow when the window
    // is next shown, and the source must outlive its use here.
    void SetSource(ISequenceSource *source) { m_pSource = source; }
    // Back to the defaults of a new project.
    void Clear();
    // Stops playback and empties the metric but, unlike Clear, keeps the play parameters.
    void Reset();
    bool IsEnabled() const;
    // Refreshes the metric and the strip in every case; the flags add the controls and the costly
    // large image.
    void Update(bool controls, bool image);
    void UpdateControls();

    const SPlayParam &PlayParam() const { return m_PlayParam; }
    const SSequenceMetric &SequenceMetric() const { return m_SequenceMetric; }
    bool IsPlaying() const { return m_PlayClock.bPlaying; }
    CSequenceImageLabel *ImageLabel() const { return m_pImageLabel; }
    CSequenceTimelineLabel *TimelineLabel() const { return m_pTimelineLabel; }
    CSePlTopControls *TopControls() const { return m_pTopControls; }
    CSePlBottomControls *BottomControls() const { return m_pBottomControls; }
    HDRSlider *SpeedSlider() const { return m_pSpeedSlider; }
    // Index is the play mode's value; outside 0 .. 2 the result is null.
    QPushButton *ModeButton(int i) const { return (i >= 0 && i < 3) ? m_apModeButtons[i] : nullptr; }
    QPushButton *PlayButton() const { return m_pPlayButton; }
    QTimer *Timer() const { return m_pTimer; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void OnUpdate(bool controls);
    void OnTimer();
    void OnDefault();
    void OnFinish();
    void OnPlay();
    void OnModeChanged(int id);
    void OnSpeedUpdated();
    void OnSequencePosRel(float rel);

private:
    void CreateTimer();
    void StartTimer();
    void StopTimer();
    void CreateImage(QVBoxLayout *layout);
    void CreatePlayControls(QVBoxLayout *layout);
    void CreateTimeline(QVBoxLayout *layout);
    void InitSequence();
    // Without a source the count is 0, so the player counts as not enabled.
    int ImageCount() const { return m_pSource ? m_pSource->ImageCount() : 0; }

    int m_iWidth = 0;
    int m_iHeight = 0;
    // Time of the last tick, start or press of play, from which the next tick measures its step.
    double m_dLastTime = 0.0;
    SPlayClock m_PlayClock;
    SPlayParam m_PlayParam;
    // Derived from m_PlayParam.fSequencePos in Update; change the position there, not the indices
    // here.
    SSequenceMetric m_SequenceMetric;
    QTimer *m_pTimer = nullptr;
    CSequenceImageLabel *m_pImageLabel = nullptr;
    CSequenceTimelineLabel *m_pTimelineLabel = nullptr;
    QButtonGroup *m_pModeGroup = nullptr;
    QPushButton *m_pPlayButton = nullptr;
    // Indexed by play mode; ePM_NONE has no button and is shown by leaving all three unchecked.
    QPushButton *m_apModeButtons[3] = {nullptr, nullptr, nullptr};
    HDRSlider *m_pSpeedSlider = nullptr;
    CSePlTopControls *m_pTopControls = nullptr;
    CSePlBottomControls *m_pBottomControls = nullptr;
    ISequenceSource *m_pSource = nullptr;
};
