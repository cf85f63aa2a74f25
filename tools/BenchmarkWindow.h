#pragma once
// The benchmark window: the running frame with a speedometer over its
// corner, the report beside it, a text-size choice and the exit button.
// Every show starts a new run; a 1 ms timer renders one frame after the
// other until the window closes.

#include "gui/windows/HDRDialogs.h"
#include "tools/BenchmarkRun.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLocale>

#include <functional>

class QPushButton;
class QTextBrowser;
class QTimer;
namespace GUI {
class CComboBox;
}

// The frame view: the frame scaled to the label and a speedometer whose
// needle eases toward the frame rate.
class benchmarkQLabel : public QLabel
{
    Q_OBJECT
public:
    explicit benchmarkQLabel(QWidget *parent);
    ~benchmarkQLabel() override;

    // The needle's angle for a frame time: a logarithmic scale of frames
    // per second, -120 degrees at rest, 0 at about 35.6 frames a second.
    static float NeedleTarget(float frameTime);
    // Red at rest, yellow straight up, green at the top of the scale.
    static QColor NeedleColour(float angle);

    float m_fFrameTime = 1000.0f;
    QImage m_TachoImage;
    float m_fNeedleTarget = -120.0f;
    float m_fNeedleAngle = -120.0f;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class HDRBenchmarkWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRBenchmarkWindow(QWidget *parent);
    ~HDRBenchmarkWindow() override;

    // Ends the window from code, like its exit button.
    void CloseControlled();
    // Rebuilds the report page (and hands the usage codes on at the first
    // result page of a run).
    void SetText();

    // Where usage codes go ("0581_BenchmarkFinished", ...); empty: nowhere.
    void SetStatisticSink(std::function<void(const QString &)> sink) { m_StatisticSink = std::move(sink); }
    // The interface language, which writes the report's date; empty: the
    // system's.
    void SetLocaleSource(std::function<QLocale()> source) { m_LocaleSource = std::move(source); }
    // The clock and the kernel runner of the run (tests, benchmarks).
    void SetClock(benchmark::FClock clock) { m_Run.SetClock(std::move(clock)); }
    void SetKernelRunner(benchmark::FKernelRunner runner) { m_Run.SetKernelRunner(std::move(runner)); }
    const benchmark::CBenchmarkRun &Run() const { return m_Run; }

    benchmarkQLabel *m_pBenchmarkLabel = nullptr;
    GUI::CComboBox *m_pTextSizeComboBox = nullptr;
    QTextBrowser *m_pTextBrowser = nullptr;
    QPushButton *m_pExitButton = nullptr;
    QTimer *m_pTimer = nullptr;
    float m_fTimerInterval = 1.0f;
    QImage m_TestImage;
    QString m_sText;
    bool m_bFinished = false;
    // The machine line of the report, and the OpenCL device when one runs.
    QString m_sSystemInfo;
    QString m_sOpenCLDeviceName;

public slots:
    void textSizeComboBoxChanged(int index);
    void exitClicked();
    void done(int r) override;
    void calcView();

protected:
    void showEvent(QShowEvent *event) override;
    // A hidden window renders no frames.
    void hideEvent(QHideEvent *event) override;

private:
    benchmark::CBenchmarkRun m_Run;
    std::function<void(const QString &)> m_StatisticSink;
    std::function<QLocale()> m_LocaleSource;
};
