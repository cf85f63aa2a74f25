#pragma once
// The views of the RAW adjustment window that show an exposure with the
// current settings applied (the large preview and the strip's thumbnails).
// A request becomes a calculation on the one worker thread of the whole
// window; while it runs the window's input is blocked, and a request that
// arrives meanwhile is not queued: the view only stays marked, and the
// window's next update (which every finished calculation triggers) starts
// it with the settings current then.
//
// The worker gets everything it needs in its parameter (pictures, sizes,
// the series whose chain runs, the settings and the luminance weights read
// on the GUI thread); it never reads a window. Quitting the program or
// destroying the window asks the core to cancel and waits for the worker.

#include "gui/widgets/GUI_BaseLabel.h"
#include "gui/widgets/ImageBuffer.h"
#include "images/RawModuleData.h"
#include "images/exposureseries.h"

#include <QSize>
#include <QThread>

#include <cstddef>

class QTimer;
class CRawModuleCalcThread;

// A 16-bit RGB picture: not owned.
struct SRawModuleImageParam {
    SRawModuleImageParam() = default;
    SRawModuleImageParam(unsigned short *buffer, const QSize &s) : pusBuffer(buffer), size(s) {}
    bool IsValid() const { return pusBuffer && size.width() > 0 && size.height() > 0; }
    void Clr() { *this = SRawModuleImageParam(); }
    std::size_t Pixels() const
    {
        return IsValid() ? std::size_t(size.width()) * std::size_t(size.height()) : 0;
    }

    unsigned short *pusBuffer = nullptr;
    QSize size{0, 0};
};

// Everything one calculation needs, by value.
struct SRawModuleCalcThreadParam {
    SRawModuleCalcThreadParam() = default;
    SRawModuleCalcThreadParam(const SRawModuleImageParam &source, const SRawModuleImageParam &calc,
                              const SRawModuleData &data)
        : Source(source), Calc(calc), Data(data)
    {
    }
    bool IsValid() const { return Source.IsValid() && Calc.IsValid(); }

    SRawModuleImageParam Source;
    SRawModuleImageParam Calc;
    SRawModuleData Data;
    // The series whose chain develops the picture (its full size scales the
    // chain's radii) and the luminance weights of the options window, both
    // taken on the GUI thread when the request is made.
    CExposureSeries *pSeries = nullptr;
    CExposureSeries::SRAWLuminance Luminance;
};

class CRawModuleCalcThread : public QThread
{
    Q_OBJECT
public:
    CRawModuleCalcThread(QObject *parent, const SRawModuleCalcThreadParam &param);

    // The calculation itself; by default the series' RAW chain. Tests put a
    // fake chain here. Runs on the worker thread.
    using FChain = void (*)(const SRawModuleCalcThreadParam &param);
    static void SetChain(FChain chain);
    static void RunDefaultChain(const SRawModuleCalcThreadParam &param);

    const SRawModuleCalcThreadParam &Param() const { return m_Param; }

protected:
    void run() override;

private:
    SRawModuleCalcThreadParam m_Param;
};

class CRawModuleLabel : public GUI::CBaseLabel
{
    Q_OBJECT
public:
    CRawModuleLabel(QWidget *parent, bool thumbnail);
    ~CRawModuleLabel() override;

    void Init();
    bool NeedsCalc() const { return m_bNeedsCalc; }
    void SetNeedsCalc(bool needs);
    void StartCalc(unsigned int index, const SRawModuleData &settings);
    void StartCalcThread(const SRawModuleCalcThreadParam &param);
    void ShowCalcImage();
    void ShowSourceImage();
    void ShowImageBuffer(const SRawModuleImageParam &picture);
    void DrawInnerProgress(QPainter &painter, int radius);

    bool IsThumbnail() const { return m_bThumbnail; }
    bool IsCalculating() const { return m_bCalculating; }
    bool IsShowingProgress() const { return m_bShowProgress; }
    int ProgressStep() const { return m_iProgressStep; }
    int SourceIndex() const { return m_iSourceIdx; }
    int ShownImage() const { return m_iShownImage; }
    const SRawModuleImageParam &SourceImage() const { return m_SourceImage; }
    const SRawModuleImageParam &CalcImage() const { return m_CalcImage; }

    // The running worker of the whole window, or null. GUI thread only.
    static CRawModuleCalcThread *RunningThread() { return g_pCalcThread; }
    // Asks the core to cancel a running calculation and waits for the
    // worker's end; its label is left idle with its old picture. Called
    // when the program quits and when the window or the label goes.
    static void StopCalcThread();
    // The display pixels of the last conversion, shared by all labels.
    static Helper::CGrowingBuffer<unsigned int> g_uiBitmapBuffer;

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnProgressTimeout();
    void OnCalcFinished();

protected:
    virtual Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() = 0;
    virtual void SpecialUpdate(const SRawModuleImageParam &picture) = 0;
    // Draws the busy indicator; subclasses paint their picture first.
    void paintEvent(QPaintEvent *event) override;

private:
    static CRawModuleCalcThread *g_pCalcThread;
    // Makes sure `buffer` holds `count` elements (re-created, zero-filled,
    // only when it holds fewer); false when the memory cannot be had.
    template <typename T> static bool Reserve(Helper::CGrowingBuffer<T> &buffer, std::size_t count);

    bool m_bThumbnail = false;
    bool m_bNeedsCalc = false;
    bool m_bCalculating = false;
    bool m_bShowProgress = false;
    // A request arrived while this label's own calculation ran: the result
    // is already out of date, so the label stays marked when it ends.
    bool m_bRecalcAfterRun = false;
    int m_iProgressStep = 0;
    int m_iSourceIdx = -1;
    int m_iShownImage = 0;
    SRawModuleImageParam m_SourceImage;
    SRawModuleImageParam m_CalcImage;
    QTimer *m_pStartTimer = nullptr;
    QTimer *m_pProgressTimer = nullptr;
};
