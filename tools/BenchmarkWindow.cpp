/*
 * Shows the running benchmark: a timer drives calcView, which has m_Run compute one frame, hands
 * it to the label as a pixmap and rebuilds the report text while the run lasts. The label paints
 * the picture and over it a dial whose needle follows the frame time. Showing the window starts a
 * new run and creates the timer; hiding or closing it deletes the timer, so the frames stop.
 * m_bFinished tells a run in progress from one whose result is on the page, and decides which
 * statistic codes are sent.
 */
#include "tools/BenchmarkWindow.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/RichToolTip.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/windows/ScreenFit.h"
#include "images/HDRPixmapCreator.h"
#include "tools/BenchmarkReport.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QSysInfo>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

// ---- The frame view with its speedometer -----------------------------------

benchmarkQLabel::benchmarkQLabel(QWidget *parent) : QLabel(parent) {}

benchmarkQLabel::~benchmarkQLabel() = default;

// Turns a frame time in ms into degrees, logarithmic in frames per second, so that slow and fast
// machines both fit on the dial. The 1 added inside the logarithm makes very slow frames approach
// -120. For 20 ms, or 50 frames per second, 10 * ln 51 / ln 1.35 - 120 is about 11 degrees.
float benchmarkQLabel::NeedleTarget(float frameTime)
{
    return 10.0f * std::log(1000.0f / frameTime + 1.0f) / std::log(1.35f) - 120.0f;
}

// Blends from red at -120 over yellow at 0 to green at 120. For -60, u is 0.5, so i is 0 and f is
// 0.5, which gives (255, 127, 0).
QColor benchmarkQLabel::NeedleColour(float angle)
{
    static const int stops[3][3] = {{255, 0, 0}, {255, 255, 0}, {0, 255, 0}};
    const float u = (angle + 120.0f) / 240.0f * 2.0f;
    // Written as a negation so that NaN ends here too, before it could be converted to an index.
    if (!(u >= 0.0f))
        return QColor(255, 0, 0, 255);
    int i = 0;
    float f = 0.0f;
    // At the upper end the index stays at 1, because stops[i + 1] would otherwise read past the
    // third colour.
    if (u > 1.9999f) {
        i = 1;
        f = 0.9999f;
    } else {
        i = int(u);
        f = u - float(i);
    }
    int c[3];
    for (int k = 0; k < 3; ++k)
        c[k] = int((1.0f - f) * float(stops[i][k]) + f * float(stops[i + 1][k]));
    return QColor(c[0], c[1], c[2], 255);
}

void benchmarkQLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap frame = pixmap();
    if (!frame.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(QRect(0, 0, width(), height()), frame, frame.rect());
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawImage(QPoint(4, 4), m_TachoImage);

    m_fNeedleTarget = NeedleTarget(m_fFrameTime);
    // The needle closes 7.5 % of its gap with each paint, not per unit of time: about 30 paints
    // take it through 90 % of the way.
    m_fNeedleAngle += (m_fNeedleTarget - m_fNeedleAngle) * 0.075f;
    painter.setPen(QPen(QColor(16, 16, 16, 255), 1, Qt::SolidLine));
    painter.setBrush(QBrush(NeedleColour(m_fNeedleAngle), Qt::SolidPattern));
    // The origin moves to the centre of the dial, which is drawn at (4, 4), before the rotation;
    // in the other order the needle would not turn about that centre. Its tip at (0, -26) points
    // straight up at angle 0.
    painter.translate(m_TachoImage.width() / 2 + 4, m_TachoImage.height() / 2 + 4);
    painter.rotate(m_fNeedleAngle);
    const QPolygon needle({QPoint(0, -26), QPoint(-5, 10), QPoint(0, 5), QPoint(5, 10)});
    painter.drawPolygon(needle, Qt::OddEvenFill);
}

// ---- The window ------------------------------------------------------------------

namespace {

// The colours the theme paints the report's background with: the stops of
// its gradient, or its one colour.
QList<unsigned> backgroundColours(QWidget *view)
{
    // Applies the style first, so that the palette read below is the themed one even before the
    // view has been shown.
    view->ensurePolished();
    QList<unsigned> colours;
    const QBrush brush = view->palette().brush(QPalette::Base);
    if (const QGradient *gradient = brush.gradient())
        for (const QGradientStop &stop : gradient->stops())
            colours << (stop.second.rgb() & 0xffffffu);
    else
        colours << (brush.color().rgb() & 0xffffffu);
    return colours;
}

} // namespace

HDRBenchmarkWindow::HDRBenchmarkWindow(QWidget *parent) : HDRInfoDialog(parent)
{
    setWindowTitle(tr("Benchmark Window Title"));
    // The machine line: the system's own name and processor architecture.
    m_sSystemInfo = QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::currentCpuArchitecture() +
                    QLatin1Char(')');

    auto *column = new QVBoxLayout;
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_pMainLayout->addLayout(column);

    auto *row1 = new QHBoxLayout;
    column->addLayout(row1);
    m_pTextSizeComboBox = new GUI::CComboBox(this, false);
    m_pTextSizeComboBox->setFixedSize(450, 24);
    m_pTextSizeComboBox->setToolTip(GUI::tip(tr("tooltip BenchnarkWindow TextSize Combobox")));
    for (const char *item : {QT_TR_NOOP("textgröße: klein"), QT_TR_NOOP("textgröße: normal"),
                             QT_TR_NOOP("textgröße: groß"), QT_TR_NOOP("textgröße: sehr groß")})
        m_pTextSizeComboBox->addItem(QIcon(), tr(item));
    // Set before the connect below: the change would otherwise call SetText while m_pTextBrowser
    // does not exist yet.
    m_pTextSizeComboBox->setCurrentIndex(1);
    connect(m_pTextSizeComboBox, &QComboBox::currentIndexChanged, this, &HDRBenchmarkWindow::textSizeComboBoxChanged);
    row1->addWidget(m_pTextSizeComboBox, 0, Qt::AlignRight | Qt::AlignVCenter);

    auto *row2 = new QHBoxLayout;
    column->addLayout(row2);
    m_pBenchmarkLabel = new benchmarkQLabel(this);
    m_pBenchmarkLabel->m_TachoImage = QImage(QStringLiteral(":/images/Tacho.png"));
    m_pBenchmarkLabel->setScaledContents(true);
    m_pBenchmarkLabel->setFixedSize(benchmark::kFrameSize, benchmark::kFrameSize);
    row2->addWidget(m_pBenchmarkLabel);
    m_pTextBrowser = new QTextBrowser(this);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(450, benchmark::kFrameSize);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->setOpenExternalLinks(true);
    row2->addWidget(m_pTextBrowser);

    auto *row3 = new QHBoxLayout;
    column->addLayout(row3);
    m_pExitButton = new QPushButton(tr("Benchmark Exit"), this);
    m_pExitButton->setFixedSize(106, 34);
    m_pExitButton->setToolTip(GUI::tip(tr("tooltip BenchnarkWindow verlassen")));
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRBenchmarkWindow::exitClicked);
    row3->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
}

HDRBenchmarkWindow::~HDRBenchmarkWindow() = default;

void HDRBenchmarkWindow::showEvent(QShowEvent *event)
{
    if (m_TestImage.isNull())
        m_TestImage = QImage(QStringLiteral(":/images/Benchmark1.png")).convertToFormat(QImage::Format_RGB32);
    // Flag and start time are reset before the first frame. With the old start time that frame
    // could count as past the end, and with the old flag the new result would not be reported.
    m_bFinished = false;
    m_Run.Start();
    calcView();
    SetText();
    delete m_pTimer;
    m_fTimerInterval = 1.0f;
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &HDRBenchmarkWindow::calcView);
    m_pTimer->start(int(m_fTimerInterval));
    // The speedometer and the report are one full frame high where the
    // screen has room for it; on a lower screen both give up height (the
    // speedometer scales its pictures, the report scrolls), so that the
    // exit button stays on the screen.
    const int side = GUI::FitPartHeight(this, m_pBenchmarkLabel, benchmark::kFrameSize, 240);
    m_pBenchmarkLabel->setFixedWidth(side);
    m_pTextBrowser->setFixedHeight(side);
    QDialog::showEvent(event);
}

void HDRBenchmarkWindow::done(int r)
{
    // The pointer is cleared because QDialog::done hides the window, and hideEvent then deletes it
    // once more, which does nothing on null.
    delete m_pTimer;
    m_pTimer = nullptr;
    QDialog::done(r);
}

void HDRBenchmarkWindow::hideEvent(QHideEvent *event)
{
    delete m_pTimer;
    m_pTimer = nullptr;
    HDRInfoDialog::hideEvent(event);
}

void HDRBenchmarkWindow::exitClicked()
{
    if (!m_bFinished && m_StatisticSink)
        m_StatisticSink(QStringLiteral("0582_BenchmarkCancelled"));
    // The label keeps its state between runs, so the needle goes back to the lower end for the
    // next showing.
    m_pBenchmarkLabel->m_fNeedleTarget = -120.0f;
    m_pBenchmarkLabel->m_fNeedleAngle = -120.0f;
    close();
}

void HDRBenchmarkWindow::CloseControlled() { exitClicked(); }

// Needed because calcView stops rebuilding the text once the result is shown and the report period
// is over.
void HDRBenchmarkWindow::textSizeComboBoxChanged(int) { SetText(); }

void HDRBenchmarkWindow::calcView()
{
    const double frameTime = m_Run.Frame(m_TestImage);
    // A negative time means there are no pixel buffers: the last picture and needle stay, but the
    // text still goes on, as Frame has updated the elapsed time.
    if (frameTime >= 0.0 && m_Run.ConvertForDisplay()) {
        // The QImage wraps the display words without copying them, so the pixmap has to be made
        // before the next frame is converted into the same memory.
        const QImage frame(reinterpret_cast<const uchar *>(m_Run.Display()), benchmark::kFrameSize,
                           benchmark::kFrameSize, benchmark::kFrameSize * 4, QImage::Format_RGB32);
        HDRPixmapCreator creator(&frame);
        m_pBenchmarkLabel->setPixmap(creator.GetPixmap());
    }
    // Frames render the report until shortly after the run; the first frame
    // after the run shows the result even when it starts later than that.
    if (m_Run.m_dElapsedTime < benchmark::kReportEnd || !m_bFinished)
        SetText();
    if (frameTime >= 0.0) {
        m_pBenchmarkLabel->m_fFrameTime = float(frameTime);
        m_pBenchmarkLabel->update();
    }
}

void HDRBenchmarkWindow::SetText()
{
    benchmark::SReportInput in;
    in.sizeIndex = m_pTextSizeComboBox ? m_pTextSizeComboBox->currentIndex() : 0;
    if (in.sizeIndex < 0)
        in.sizeIndex = 0;
    in.elapsed = m_Run.m_dElapsedTime;
    in.counts = m_Run.m_fTestCount;
    in.times = m_Run.m_fTestTime;
    in.system = m_sSystemInfo;
    in.device = m_sOpenCLDeviceName;
    in.calcMode = MP_UI_GetCalcMode();
    in.threads = MP_UI_GetIdealThreadCount();
    in.now = QDateTime::currentDateTime();
    in.locale = m_LocaleSource ? m_LocaleSource() : QLocale::system();
    // The running test's figure stands out in red that reads on the
    // background of the theme in force.
    in.markColour = benchmark::MarkColour(backgroundColours(m_pTextBrowser));
    const benchmark::SReport report = benchmark::BuildReport(in);
    m_sText = report.html;
    // The codes go out once per run: later rebuilds of the report, for instance after a change of
    // text size, find the flag set and skip this.
    if (report.result && !m_bFinished) {
        m_bFinished = true;
        if (m_StatisticSink) {
            m_StatisticSink(QStringLiteral("0581_BenchmarkFinished"));
            m_StatisticSink(benchmark::ScoreBandCode(report.score));
        }
    }
    m_pTextBrowser->setHtml(m_sText);
}
