// The post-processing dock's optimiser panel "Optimierungs-Assistent": five
// rows (denoise, tonal value, clarity, colour dynamics, sharpness), each an
// automatic estimate with the user's offset from it, an optimiser type, an
// opacity and a browser that renders the image once per type. The panel is
// built hidden and stays hidden in both editing modes. The engine's
// optimiser passes read its values from the run's settings and hand their
// estimates back through the row setters, on the GUI thread.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRAlgorithmBrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

// The position in this list is the combo box index and also the number FillLookSettings passes on
// as iOptimizeType, so reordering the entries changes which type a number selects. The macro only
// marks the texts for translation; tr() translates them when the box is filled.
const char *const kOptimizerTypes[8] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: natürlich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: brillant"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: fein"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: weich"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: intensiv"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: gedeckte Farben"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: High Key"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Optimierungstyp: Low Key"),
};

// The fixed part of one optimiser row: icon name, texts and the two slots. Holding the slots as
// member pointers lets one loop build and connect all rows, while each row keeps its own handler.
struct SRowText {
    const char *icon, *text, *left, *right, *buttonTip, *sliderTip;
    void (HDRPostProcessingDockWidget::*buttonSlot)();
    void (HDRPostProcessingDockWidget::*sliderSlot)();
};

// The order has to match OptimizerRow: 0 denoise, 1 tonal value, 2 clarity, 3 colour dynamics, 4
// sharpness. The variant browser also addresses rows 1 and 2 by number. The build loop runs to
// iOPTIMIZER_ROWS, so that constant must not exceed the five entries here.
const SRowText kRows[5] = {
    {"OptimizerEntrauschen", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Entrauschung"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwächer"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stärker"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Entrauschen Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Entrauschen Slider"),
     &HDRPostProcessingDockWidget::optimizeDenoiseButtonClicked,
     &HDRPostProcessingDockWidget::optimizeDenoiseSliderChanged},
    {"OptimizerTonwert", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimaler Tonwert"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "dunkel"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hell"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Gamma Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Gamma Slider"),
     &HDRPostProcessingDockWidget::optimizeGammaButtonClicked, &HDRPostProcessingDockWidget::optimizeGammaSliderChanged},
    {"OptimizerKlarheity", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Klarheit"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "schwach"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "stark"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Klarheit Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Klarheit Slider"),
     &HDRPostProcessingDockWidget::optimizeContrastButtonClicked,
     &HDRPostProcessingDockWidget::optimizeContrastSliderChanged},
    {"OptimizerColor", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Dynamik"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Farbdynamik Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Farbdynamik Slider"),
     &HDRPostProcessingDockWidget::optimizeColorButtonClicked, &HDRPostProcessingDockWidget::optimizeColorSliderChanged},
    {"OptimizerScharf", QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "optimale Schärfe"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gering"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hoch"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Schärfen Optimal"),
     QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Schärfen Slider"),
     &HDRPostProcessingDockWidget::optimizeSharpenButtonClicked,
     &HDRPostProcessingDockWidget::optimizeSharpenSliderChanged},
};

// A name the icon theme does not know gives an empty icon, and the button then shows just its
// text, if it has one.
QIcon OptimizerIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

} // namespace

// Turns a row number into the member that holds the row's state, so the loops can treat the five
// separate members as an array.
HDRPostProcessingDockWidget::SOptimizerRow &HDRPostProcessingDockWidget::OptimizerRow(int row)
{
    SOptimizerRow *rows[5] = {&m_OptimizerDeNoise, &m_OptimizerGamma, &m_OptimizerContrast, &m_OptimizerColor,
                              &m_OptimizerSharpen};
    // An index outside 0 to 4 is clamped: -1 gives denoise and 7 gives sharpness. Functions that
    // must not answer for the wrong row therefore test the range before they call this.
    return *rows[std::clamp(row, 0, 4)];
}

// Puts the row state at its start: the estimate in the middle at 0.5 and the trend at the row's
// default. The sliders are not touched; they follow with the next SetOptimizeRowValueF.
void HDRPostProcessingDockWidget::SetupOptimizerTrends()
{
    for (int r = 0; r < iOPTIMIZER_ROWS; ++r) {
        OptimizerRow(r).m_fOptimal = 0.5f;
        OptimizerRow(r).m_fTrend = OptimizerRow(r).m_fTrendDefault;
    }
}

// Builds the panel from top to bottom. Start values are set before the matching signal is
// connected, for the type box, the opacity and the rows, so building the panel starts no
// calculation. The opacity slider comes after the type box, and FillLookSettings relies on that
// order.
void HDRPostProcessingDockWidget::InitializeOptimizerArea()
{
    // 1. The group box.
    m_pOptimizeGroupBox = new QGroupBox(tr("Optimierungs-Assistent"), this);
    m_pOptimizeGroupBox->setObjectName(QStringLiteral("InitializeOptimizerArea"));
    m_pOptimizeGroupBox->setMinimumWidth(285);
    m_pOptimizeGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pOptimizeGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeOptimizerArea"), m_pOptimizeGroupBox);
    m_pOptimizeGroupBox->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Optimierungs-Assistent")));
    auto *panel = new QVBoxLayout;
    m_pOptimizeGroupBox->setLayout(panel);

    // 2. Browser button and type box, both hidden.
    auto *first = new QHBoxLayout;
    panel->addLayout(first);
    m_pOptimizeTypBrowserButton = new QPushButton(this);
    m_pOptimizeTypBrowserButton->setIcon(OptimizerIcon("HDRBrowser"));
    m_pOptimizeTypBrowserButton->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip OptimizerVarianten Browser Button")));
    m_pOptimizeTypBrowserButton->setFixedSize(32, 26);
    m_pOptimizeTypBrowserButton->setCheckable(false);
    m_pOptimizeTypBrowserButton->setFlat(false);
    connect(m_pOptimizeTypBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked);
    m_pOptimizeTypBrowserButton->hide();
    m_pOptimizeTypComboBox = new GUI::CComboBox(this, false);
    m_pOptimizeTypComboBox->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip OptimizeType Combobox")));
    // Adding the first item already changes the current index from -1 to 0, which is one reason
    // why the signal is connected further down.
    for (const char *type : kOptimizerTypes)
        m_pOptimizeTypComboBox->addItem(tr(type));
    m_pOptimizeTypComboBox->setFixedHeight(26);
    m_pOptimizeTypComboBox->setCurrentIndex(0);
    m_pOptimizeTypComboBox->setMaxVisibleItems(20);
    connect(m_pOptimizeTypComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::optimizeTypComboBoxChanged);
    first->addWidget(m_pOptimizeTypBrowserButton);
    first->addWidget(m_pOptimizeTypComboBox);
    m_pOptimizeTypBrowserButton->hide();
    m_pOptimizeTypComboBox->hide();

    // 3. Reset, all on, all off.
    auto *second = new QHBoxLayout;
    panel->addLayout(second);
    m_pOptimizeResetButton = new QPushButton(this);
    m_pOptimizeResetButton->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Optimizer Reset")));
    m_pOptimizeResetButton->setIcon(OptimizerIcon("ResetOptimizer"));
    m_pOptimizeResetButton->setFixedSize(18, 18);
    m_pOptimizeResetButton->setCheckable(false);
    m_pOptimizeResetButton->setEnabled(false);
    m_pOptimizeResetButton->setFlat(true);
    connect(m_pOptimizeResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeResetButtonClicked);
    m_pOptimizeAllActiveButton = new QPushButton(tr("Alle aktivieren"), this);
    m_pOptimizeAllActiveButton->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Optimize Alle aktivieren")));
    m_pOptimizeAllInActiveButton = new QPushButton(tr("Alle abschalten"), this);
    m_pOptimizeAllInActiveButton->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip Optimize Alles abschalten")));
    // Both buttons are checkable, but they are not in a button group, so Qt does not uncheck one
    // when the other is pressed.
    for (QPushButton *b : {m_pOptimizeAllActiveButton, m_pOptimizeAllInActiveButton}) {
        b->setFixedHeight(20);
        b->setCheckable(true);
        b->setFlat(true);
    }
    connect(m_pOptimizeAllActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked);
    connect(m_pOptimizeAllInActiveButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked);
    second->addWidget(m_pOptimizeResetButton);
    second->addWidget(m_pOptimizeAllActiveButton);
    second->addWidget(m_pOptimizeAllInActiveButton);

    // 4. Opacity, hidden, at 100. It and the rows below are built in the
    // group box the panel lays out: a widget built elsewhere and moved there
    // has its style worked out again for every part.
    m_pOptimizeOpacitySlider =
        new HDRSlider(m_pOptimizeGroupBox, tr("Deckkraft"), QStringLiteral("-"), QStringLiteral("+"),
                      QStringLiteral("%"), 0, 100, 10, 1, false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"),
                      false);
    m_pOptimizeOpacitySlider->setToolTip(SharpenTooltip(QT_TR_NOOP("tooltip OptimizerOpacity Slider")));
    m_pOptimizeOpacitySlider->hide();
    // 1.0 is the full opacity, the 100 of the slider's range, and also what OptimizeOpacity
    // returns while there is no slider.
    m_pOptimizeOpacitySlider->SetValueF(1.0f);
    m_pOptimizeOpacitySlider->SetCenterValueF(1.0f);
    panel->addWidget(m_pOptimizeOpacitySlider);
    connect(m_pOptimizeOpacitySlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::optimizeOpacitySliderChanged);

    // 5. The five rows.
    for (int r = 0; r < iOPTIMIZER_ROWS; ++r) {
        // The table supplies the look and the slots, the row member receives the widgets; both are
        // picked by the same index.
        const SRowText &t = kRows[r];
        SOptimizerRow &row = OptimizerRow(r);
        row.m_pButton = new QPushButton(OptimizerIcon(t.icon), tr(t.text), m_pOptimizeGroupBox);
        row.m_pButton->setToolTip(SharpenTooltip(t.buttonTip));
        row.m_pButton->setFixedHeight(32);
        row.m_pButton->setCheckable(true);
        connect(row.m_pButton, &QPushButton::clicked, this, t.buttonSlot);
        panel->addWidget(row.m_pButton);
        row.m_pSlider = new HDRSlider(m_pOptimizeGroupBox, tr(t.left), tr(t.right));
        // A plain grey track, as there is no estimate to show yet. SetOptimizeRowValueF later
        // replaces it with one that marks the estimate and the user's offset.
        row.m_pSlider->SetStyleSheet(QStringLiteral("stop:0 #5f5f5f, stop:1 #5f5f5f"));
        row.m_pSlider->setToolTip(SharpenTooltip(t.sliderTip));
        // An explicit hide() survives addWidget, so the slider stays hidden even when its group
        // box is shown.
        row.m_pSlider->hide();
        // Value and centre both start at 0.5, the same estimate SetupOptimizerTrends assumes.
        row.m_pSlider->SetValueF(0.5f);
        row.m_pSlider->SetCenterValueF(0.5f);
        panel->addWidget(row.m_pSlider);
        connect(row.m_pSlider, &HDRSlider::valueUpdated, this, t.sliderSlot);
    }

    // 6. Not offered in either editing mode.
    m_pOptimizeGroupBox->hide();
}

// ---- Rows ------------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::SetOptimizeRowValueF(int r, float x)
{
    SOptimizerRow &row = OptimizerRow(r);
    // Before the panel is built the estimate is dropped, and m_fOptimal keeps its old value.
    if (!row.m_pSlider)
        return;
    // Stored before the slider moves, because OptimizeRowSliderChanged works out the trend against
    // m_fOptimal.
    row.m_fOptimal = x;
    // An estimate of 0.6 with a trend of 0.15 puts the slider at 0.75. With 0.9 and 0.2 the sum of
    // 1.1 is cut to 1.0; the cut applies to the position, and m_fTrend is not written here.
    row.m_pSlider->SetValueF(std::clamp(x + row.m_fTrend, 0.0f, 1.0f));
    row.m_pSlider->SetCenterValueF(x);
    // The track gets extra stops 0.001 outside the two values. Keeping both within 0.01 to 0.99
    // leaves those stops between 0 and 1: an estimate of 0 is drawn at 0.01, with its outer stop
    // at 0.009.
    const float current = std::clamp(row.m_pSlider->GetValueF(), 0.01f, 0.99f);
    const float optimal = std::clamp(row.m_fOptimal, 0.01f, 0.99f);
    row.m_pSlider->SetStyleSheet(CalcOptimizeSliderStylesheet(optimal, current));
    PublishSharpenSettings();
}

// Builds the gradient stops of a slider track, where a is the estimate and b the current value.
// The stretch between them is lighter than the rest, so the user's offset shows as a band. Stops
// have to be in ascending order, which is why the two unequal cases are written separately, each
// starting with the smaller value.
QString HDRPostProcessingDockWidget::CalcOptimizeSliderStylesheet(float a, float b)
{
    QString s = QStringLiteral("stop:0 #5f5f5f");
    auto stop = [&s](float at, const char *colour) {
        // QString::asprintf writes a decimal point whatever the locale is; a decimal comma would
        // break the comma-separated stop list.
        s += QString::asprintf(", stop:%f #%s", double(at), colour);
    };
    // No offset: the band shrinks to a thin light line at the estimate.
    if (a == b) {
        stop(a - 0.001f, "5f5f5f");
        stop(a, "bfbfbf");
        stop(b + 0.001f, "5f5f5f");
    } else if (b > a) {
        // Value above the estimate. With a = 0.5 and b = 0.7 the stops are 0.499 dark, 0.5 light,
        // 0.7 light and 0.701 dark; the 0.001 steps make the edges look hard instead of blended.
        stop(a - 0.001f, "5f5f5f");
        stop(a, "bfbfbf");
        stop(b, "bfbfbf");
        stop(b + 0.001f, "5f5f5f");
    } else {
        // Value below the estimate: the same band with the ends swapped, in a darker grey, so the
        // direction of the offset can be told from the shade.
        stop(b - 0.001f, "5f5f5f");
        stop(b, "9f9f9f");
        stop(a, "9f9f9f");
        stop(a + 0.001f, "5f5f5f");
    }
    s += QStringLiteral(", stop:1 #5f5f5f");
    return s;
}

// The counterpart of SetOptimizeRowValueF: the user has moved the slider, so the trend is worked
// out from its position. With an estimate of 0.6 and the slider at 0.75 the trend becomes 0.15,
// and later estimates are shifted by that amount.
void HDRPostProcessingDockWidget::OptimizeRowSliderChanged(int r)
{
    SOptimizerRow &row = OptimizerRow(r);
    if (!row.m_pSlider)
        return;
    row.m_fTrend = row.m_pSlider->GetValueF() - row.m_fOptimal;
    // The new trend has to be published before the update, as the optimiser passes read it from
    // the run's settings.
    PublishSharpenSettings();
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::OptimizeRowButtonClicked(int r)
{
    SOptimizerRow &row = OptimizerRow(r);
    // Switching a row on starts it from its default trend. Switching it off leaves the trend
    // alone, and the calculation runs in both cases.
    if (row.m_pButton && row.m_pButton->isChecked())
        row.m_fTrend = row.m_fTrendDefault;
    PublishSharpenSettings();
    UpdatePostProcessing(true, true);
}

// Entry for estimates from a calculation, callable from any thread. Row numbers out of range are
// ignored here, because OptimizerRow would clamp them and move another row's slider.
void HDRPostProcessingDockWidget::SetOptimizerEstimate(int row, float value)
{
    if (row < 0 || row >= iOPTIMIZER_ROWS)
        return;
    // Widgets may be used only on the thread the dock lives in, so a call from elsewhere is turned
    // into an event for that thread.
    if (QThread::currentThread() != thread()) {
        // A run on another thread: the slider moves on the GUI thread.
        QPointer<HDRPostProcessingDockWidget> self(this);
        // Queued, so the calling thread does not wait for the slider and goes on before the
        // estimate is shown. Row and value are copied into the lambda and stay valid after this
        // function returns.
        QMetaObject::invokeMethod(
            this,
            [self, row, value] {
                // The dock may have been destroyed between the call and its delivery; the QPointer
                // is null then.
                if (self)
                    self->SetOptimizeRowValueF(row, value);
            },
            Qt::QueuedConnection);
        return;
    }
    SetOptimizeRowValueF(row, value);
}

// ---- Type, opacity, all on/off ------------------------------------------------------------

void HDRPostProcessingDockWidget::optimizeTypComboBoxChanged(int)
{
    // Flushed at once, so the line appears even when the output is buffered.
    std::printf("HDRPostProcessingDockWidget::optimizeTypComboBoxChanged()\n");
    std::fflush(stdout);
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0451_OptimizerTypeChanged"));
    // The index argument is not needed, since FillLookSettings reads the type from the box itself.
    // Code that changes the box under a QSignalBlocker skips this slot and has to publish by
    // itself.
    PublishSharpenSettings();
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::optimizeOpacitySliderChanged()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0455_OptimizerOpacity"));
    // Same order as in the other handlers: publish first, then calculate.
    PublishSharpenSettings();
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::optimizeAllActiveButtonClicked()
{
    // Fits the box to its contents again; while it is hidden there is no size on screen to
    // correct.
    if (m_pOptimizeGroupBox->isVisible())
        m_pOptimizeGroupBox->adjustSize();
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0452_OptimizerOn"));
    UpdatePostProcessing(true, true);
}

void HDRPostProcessingDockWidget::optimizeAllInActiveButtonClicked()
{
    if (m_pOptimizeGroupBox->isVisible())
        m_pOptimizeGroupBox->adjustSize();
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0453_OptimizerOff"));
    UpdatePostProcessing(true, true);
}

// ---- Reset -----------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::optimizeResetButtonClicked()
{
    // The question is asked only when confirmations are switched on; with them off the reset goes
    // ahead directly. Answering no leaves everything as it is, and no usage key is reported.
    // OptimizeReset itself does not ask, so it can be called from code.
    if (ConfirmationsOn() && !AskYesNo(tr("Alle Trends löschen?"), tr("Sollen alle Trends gelöscht werden?")))
        return;
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0454_OptimizerReset"));
    OptimizeReset();
}

void HDRPostProcessingDockWidget::OptimizeReset()
{
    // 1. Only "optimizer.ini" of the per-user folder goes; without a folder
    // nothing is deleted.
    const QString folder = Host().userDataPath;
    // With an empty folder the path would be relative and point into the current working
    // directory, where a file of the same name could be hit.
    if (!folder.isEmpty()) {
        const QString path = QDir(folder).filePath(QStringLiteral("optimizer.ini"));
        // A missing file is no error. A failed delete is only printed, and the trends are reset
        // all the same.
        if (QFile::exists(path) && !QFile::remove(path)) {
            std::printf("OptimizeReset: cannot delete %s\n", QDir::toNativeSeparators(path).toLocal8Bit().constData());
            std::fflush(stdout);
        }
    }
    // 2.-3. No trends; every slider on its estimate.
    for (int r = 0; r < iOPTIMIZER_ROWS; ++r) {
        OptimizerRow(r).m_fTrend = 0.0f;
        // The default is cleared as well; otherwise the next click on a row button would bring the
        // old default trend back through OptimizeRowButtonClicked.
        OptimizerRow(r).m_fTrendDefault = 0.0f;
    }
    // A separate loop, because each SetOptimizeRowValueF publishes the settings: all trends are
    // zero before the first publish. Passing the row's own estimate with a zero trend puts the
    // slider exactly on it.
    for (int r = 0; r < iOPTIMIZER_ROWS; ++r)
        SetOptimizeRowValueF(r, OptimizerRow(r).m_fOptimal);
    // 4. Recalculate while there is a result to recalculate.
    if (m_pCurrentPostProcessing)
        RecalcWithPreviews();
}

// ---- Variant browser ----------------------------------------------------------------------

void HDRPostProcessingDockWidget::optimizeTypBrowserButtonClicked()
{
    // Without a callback, or without a browser from it, the click has no effect; this is checked
    // before any setting or view is changed.
    HDRAlgorithmBrowser *browser = Host().algorithmBrowser ? Host().algorithmBrowser() : nullptr;
    if (!browser)
        return;
    // 1. A fair comparison needs tonal value and clarity on.
    const bool gammaOff = !m_OptimizerGamma.m_pButton->isChecked();
    const bool contrastOff = !m_OptimizerContrast.m_pButton->isChecked();
    bool switchOn = false;
    if (gammaOff || contrastOff) {
        // Answering no cancels the whole browser, not just the switching on. Nothing has been
        // changed up to this point.
        if (!AskYesNo(tr("Optimierungen einschalten?"),
                      tr("Für einen guten Vergleich der Voreinstellungen des Optimierungs-Assistenten sollten die "
                         "Tonwert- sowie die Klarheitsoptimierung aktiv sein. Wollen Sie diese Optimierungen "
                         "aktivieren?")))
            return;
        switchOn = true;
    }
    // 2. The view remembered, preview size from now on.
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0450_OptimizerBrowser"));
    // Read before the view is switched, because EndBrowserView needs the earlier mode at the end.
    // The switch below is a toggle, so it runs only if the preview mode was off; otherwise it
    // would turn it off.
    const bool remembered = HostPreviewMode();
    if (Host().rememberImagePosition)
        Host().rememberImagePosition();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    if (!remembered)
        HostTogglePreview();
    // 3. Switch on only the rows that were off.
    if (switchOn) {
        // Rows 1 and 2 are tonal value and clarity. setChecked does not emit clicked(), so the
        // handler is called by hand to set the default trend and recalculate.
        for (int r : {1, 2}) {
            SOptimizerRow &row = OptimizerRow(r);
            if (!row.m_pButton->isChecked()) {
                row.m_pButton->setChecked(true);
                OptimizeRowButtonClicked(r);
            }
        }
        if (g_pHDRPresetsDockWidget)
            g_pHDRPresetsDockWidget->StopAllPreviews();
    }

    // 4.-5. One tile per type: each result is reduced at once to the size a
    // tile of the browser's grid shows, so no full picture is kept per type.
    const int n = m_pOptimizeTypComboBox->count();
    // The type in use before the loop: it becomes the browser's reference and is what the box
    // returns to if nothing is chosen.
    const int current = m_pOptimizeTypComboBox->currentIndex();
    // Switched on for the time of the loop and off again before the dialog opens.
    MP_UI_SetShowPreviewGenerationMode(1);
    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    const double start = Now();
    std::vector<std::unique_ptr<unsigned char[]>> tiles;
    QStringList captions;
    for (int i = 0; i < n && i < HDRAlgorithmBrowser::kMaxImages; ++i) {
        // Counts the type about to be rendered: with eight types the first pass reports 0.125 and
        // the last 1.0. The elapsed time follows after each run.
        MP_UI_SetPreviewGenerationProgress(float(i + 1) / float(n));
        {
            // Without the block each index change would also run optimizeTypComboBoxChanged, which
            // reports a usage key and calculates a second time. The settings are therefore
            // published by hand below.
            const QSignalBlocker block(m_pOptimizeTypComboBox);
            m_pOptimizeTypComboBox->setCurrentIndex(i);
        }
        PublishSharpenSettings();
        // The lines below read the result right away, so the loop depends on this call returning
        // with the calculation done.
        UpdatePostProcessing(true, true);
        MP_UI_SetPreviewGenerationProgressTime(float(Now() - start));
        int w = 0, h = 0;
        // The 16-bit buffer is the host's and is not freed here. It is scaled down within this
        // pass, before the next type is calculated.
        const std::uint16_t *result = Host().actualResultBuffer ? Host().actualResultBuffer(w, h) : nullptr;
        std::unique_ptr<unsigned char[]> tile;
        QSize size;
        if (result && w > 0 && h > 0) {
            // A tile holds three bytes per pixel, so 200 x 150 pixels take 90000 bytes. The casts
            // to size_t come before the multiplication, which keeps it out of int range limits.
            size = FilmBrowserTileSize(n, QSize(w, h));
            // A tile that cannot be had stays empty: the browser draws a
            // placeholder and the loop goes on.
            tile.reset(new (std::nothrow) unsigned char[std::size_t(size.width()) * std::size_t(size.height()) * 3]);
            if (tile)
                FilmBrowserDownscale(result, w, h, tile.get(), size.width(), size.height());
        }
        // The browser gets a plain pointer, while the tile stays owned by this function. Moving
        // the unique_ptr into the vector does not move the pixels, so the pointer stays valid even
        // when the vector grows. An empty tile is passed as null with size 0 x 0.
        browser->SetImageBufferPointer(tile.get(), i, tile ? size.width() : 0, tile ? size.height() : 0);
        // Caption and tile are added in the same pass, even for an empty tile, so both lists keep
        // the index of the type.
        captions << m_pOptimizeTypComboBox->itemText(i);
        tiles.push_back(std::move(tile));
    }
    // 6. The browser, modal.
    MP_UI_SetShowPreviewGenerationMode(0);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    browser->SetImageAmount(int(tiles.size()));
    browser->SetOperatorNames(captions);
    // Marks the type that was active when the browser was opened.
    browser->m_iReferenceIndex = current;
    // Blocks until the dialog is closed; the tiles have to live at least that long, and the result
    // index is read afterwards.
    browser->exec();
    const int result = browser->m_iResultIndex;
    // 7. The tiles go whatever the outcome.
    for (int i = 0; i < int(tiles.size()); ++i)
        browser->SetImageBufferPointer(nullptr, i, 0, 0);
    // Freed only after the loop above has set the browser's pointers to null, so it is not left
    // with pointers to freed memory.
    tiles.clear();

    // 8. Closed by a project reset: nothing is restored.
    if (result == -2)
        return;
    // A valid index is taken as the choice, any other value falls back to the earlier type. With
    // eight types and current = 2, a result of 5 gives 5 and a result of -1 gives 2. Setting the
    // box is needed even without a choice, as the loop has left it on the last type rendered.
    const int chosen = result >= 0 && result < n ? result : current;
    {
        const QSignalBlocker block(m_pOptimizeTypComboBox);
        m_pOptimizeTypComboBox->setCurrentIndex(chosen);
    }
    // The box was changed with its signals blocked, so the chosen type is published here, before
    // the view goes back to the remembered mode.
    PublishSharpenSettings();
    EndBrowserView(remembered);
    // The previews were stopped above and are built again only if the presets dock can be seen.
    if (g_pHDRPresetsDockWidget && g_pHDRPresetsDockWidget->isVisible())
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

// ---- The keys of the project section and the run's settings ----------------------------------

float HDRPostProcessingDockWidget::OptimizeOpacity() const
{
    // Full opacity while the panel does not exist, the same as the slider's start value.
    return m_pOptimizeOpacitySlider ? m_pOptimizeOpacitySlider->GetValueF() : 1.0f;
}

bool HDRPostProcessingDockWidget::OptimizerChecked(int row) const
{
    // Tested here because OptimizerRow clamps: row 9 would otherwise report the state of the
    // sharpness row.
    if (row < 0 || row >= iOPTIMIZER_ROWS)
        return false;
    QPushButton *b = OptimizerRow(row).m_pButton;
    // A row without its button counts as off, so the function can be called before the panel is
    // built.
    return b && b->isChecked();
}

float HDRPostProcessingDockWidget::OptimizerTrend(int row) const
{
    // An unknown row has no offset, rather than the trend of the nearest valid row.
    if (row < 0 || row >= iOPTIMIZER_ROWS)
        return 0.0f;
    return OptimizerRow(row).m_fTrend;
}

// Copies the optimiser and colour tone values from the widgets into the settings of a run. Fields
// of a panel that has not been built are left as the caller passed them.
void HDRPostProcessingDockWidget::FillLookSettings(SPostProcessingSettings &s) const
{
    SLookSettings &l = s.looks;
    // The opacity slider stands for the whole panel. It is created after the type box, so the box
    // exists whenever the slider does; the row buttons come later, and OptimizerChecked copes with
    // a missing one.
    if (m_pOptimizeOpacitySlider) {
        l.fOptimizeOpacity = OptimizeOpacity();
        l.iOptimizeType = m_pOptimizeTypComboBox->currentIndex();
        for (int r = 0; r < iOPTIMIZER_ROWS; ++r) {
            l.abOptimizeOn[r] = OptimizerChecked(r);
            // The trend is passed on for a row that is switched off too; the flag beside it tells
            // whether the row is on.
            l.afOptimizeTrend[r] = OptimizerTrend(r);
        }
    }
    // The angle slider plays the same part for the colour tones panel: without it the four values
    // keep what they had.
    if (m_pColorTonesAngleSlider) {
        l.fColorTonesAngle = GetColorTonesAngle();
        l.fColorTonesSaturation = GetColorTonesSaturation();
        l.fColorTonesIntensity = GetColorTonesIntensity();
        l.iColorTonesMode = GetColorTonesMode();
    }
}
