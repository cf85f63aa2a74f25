// The sharpening panel's de-blur controls: the de-blur size chosen by the
// Prime buttons, the kernel division step of the gradient mode, colour
// protection, the colour-space buttons that set the luminance weights, the
// de-blur slider handler and the compare view of the point-spread pictures.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_corelock.h"
#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposureseries.h"
#include "processing/SharpenEstimates.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QGuiApplication>
#include <QThread>

#include <cstdint>
#include <vector>

namespace {

// Sets a button without emitting its signals, so code that rearranges a row does not start the
// handlers connected to it. Whatever such a handler would have updated has to be done by the
// caller.
void Check(QPushButton *b, bool on)
{
    const QSignalBlocker block(b);
    b->setChecked(on);
}

// Ordered like m_pSharpenRGBButtonList, not by the number in the key: index 9 holds 0911 while
// index 1 holds 0912. The same index also selects the luminance weights, so a reordering has to
// cover the list, this table and ColorSpaceWeights together.
const char *const kRGBUsage[10] = {"0910_SharpenSpace_Image",  "0912_SharpenSpace_White", "0913_SharpenSpace_Red",
                                   "0914_SharpenSpace_Orange", "0915_SharpenSpace_Yellow", "0916_SharpenSpace_Green",
                                   "0917_SharpenSpace_Cyan",   "0918_SharpenSpace_Blue",  "0919_SharpenSpace_Purple",
                                   "0911_SharpenSpace_Eye"};

// The picture a point-spread label shows, or a null image for an empty one.
QImage LabelPicture(const QLabel *label)
{
    const QPixmap pm = label ? label->pixmap() : QPixmap();
    return pm.isNull() ? QImage() : pm.toImage();
}

} // namespace

std::function<void(const QString &, const QString &, const QString &, unsigned short *, unsigned short *, int)> &
HDRPostProcessingDockWidget::SharpenCompareHook()
{
    static std::function<void(const QString &, const QString &, const QString &, unsigned short *, unsigned short *,
                              int)>
        hook;
    return hook;
}

void HDRPostProcessingDockWidget::SetSharpenCat2PSFKernelDivStepByValues()
{
    // A core setting a full-size run in the background reads: written with
    // the core, so that run ends at its next look first.
    MP_CoreLock core;
    MP_UI_SetDeBlurKernelDivStep(SharpenEstimates::KernelDivStep(GetSharpenCat2GradientValue()));
}

// The division step is written before the recalculation, which reads it. The list goes to entry 0
// before it too, because SharpenRecalcImage records the category's values together with the
// current entry.
void HDRPostProcessingDockWidget::SharpenCat2SliderChanged()
{
    SetSharpenCat2PSFKernelDivStepByValues();
    SharpenPresetComboBoxToIndex(0);
    SharpenRecalcImage();
    SharpenResetCat2ButtonEnable();
    SharpenCat2SliderEnabled();
}

// Differs from SharpenCat2SliderChanged in leaving the preset entry alone. The gradient value is
// neither part of what a category records nor tested by the de-blur reset button, so moving it
// does not count as leaving the preset.
void HDRPostProcessingDockWidget::SharpenCat2GradientSliderChanged()
{
    SetSharpenCat2PSFKernelDivStepByValues();
    SharpenRecalcImage();
    SharpenResetCat2ButtonEnable();
    SharpenCat2SliderEnabled();
}

void HDRPostProcessingDockWidget::ResetSharpenPSFGradientModeSlider()
{
    m_pSharpenCat2GradientSlider->SetToCenterValue();
    PublishSharpenSettings();
}

// Turns the chosen Prime button into the core's de-blur size. The index 0 to 3 comes from the
// widgets on the dock's thread and from the published copy elsewhere, since widgets may only be
// touched on their own thread. It is then combined with a base size derived from the exposure
// series.
void HDRPostProcessingDockWidget::SharpenCat2PrimeValuesByButton()
{
    int checked[4] = {0, 0, 0, 0};
    int count = 0;
    if (QThread::currentThread() == thread()) {
        QPushButton *primes[] = {m_pSharpenCat2PrimeButton1, m_pSharpenCat2PrimeButton2, m_pSharpenCat2PrimeButton3,
                                 m_pSharpenCat2PrimeButtonInf};
        for (int i = 0; i < 4; ++i)
            if (primes[i] && primes[i]->isChecked())
                checked[count++] = i;
    } else {
        // Worker threads use the button published last.
        const std::lock_guard<std::mutex> lock(m_SharpenSettingsMutex);
        checked[count++] = m_iSharpenPublishedPrime;
    }
    const CExposureSeries *series = g_pExposureSeries;
    // Without a series the size is passed as 0 x 0 together with a false flag, so the base
    // function can tell a missing series from a real one.
    const float base = SharpenEstimates::DeBlurBase(series != nullptr, series ? series->m_iWidth : 0,
                                                    series ? series->m_iHeight : 0);
    // A full-size run in the background reads the de-blur size: the core is
    // taken for the write, so that run ends at its next look first. A run
    // calling this on its own thread holds the core already.
    MP_CoreLock core;
    // The row is exclusive, so normally this runs once. With no button checked count is 0 and the
    // core keeps its previous size; with several checked the last one would win.
    for (int k = 0; k < count; ++k)
        MP_UI_SetDeBlurSize(SharpenEstimates::DeBlurSize(base, checked[k]));
}

void HDRPostProcessingDockWidget::ResetSharpenPrimeButton()
{
    Check(m_pSharpenCat2PrimeButton1, true);
    Check(m_pSharpenCat2PrimeButton2, false);
    Check(m_pSharpenCat2PrimeButton3, false);
    Check(m_pSharpenCat2PrimeButtonInf, false);
    // Reads the button states set just above, so it has to follow them. On the dock's thread it
    // finds index 0, the first Prime button.
    SharpenCat2PrimeValuesByButton();
    PublishSharpenSettings();
}

// Keeps the four Prime buttons exclusive. The other buttons are released only after a needed
// confirmation, so a refusal leaves the previous mode checked and the core's size unchanged.
void HDRPostProcessingDockWidget::SharpenCat2PrimeButtonClicked()
{
    auto *s = qobject_cast<QPushButton *>(sender());
    if (!s)
        return;
    // The click has already toggled the button, so unchecked here means the active one was clicked
    // again. It is checked once more to keep one mode selected, and nothing is recalculated.
    if (!s->isChecked()) {
        Check(s, true);
        return;
    }
    // Each of the two strongest modes asks once per run, and only with the
    // confirmations switched on.
    auto confirmed = [this, s](int prime, const QString &title, const QString &text) {
        IOptionsServices *options = GUI::OptionsServices();
        const bool confirmationsOn = options && options->IsAutoSafeBoxChecked();
        // When no question is due, the mode counts as confirmed and no box opens.
        if (!SharpenEstimates::CPrimeQuestions::Run().Ask(prime, confirmationsOn))
            return true;
        HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (box.YesClicked())
            return true;
        // Only the clicked button is released. The others have not been touched yet, so the
        // earlier selection is still visible.
        Check(s, false);
        return false;
    };
    if (s == m_pSharpenCat2PrimeButton3 &&
        !confirmed(SharpenEstimates::Prime3, tr("Prime Plus aktivieren"), tr("Wollen Sie den Prime Plus Modus aktivieren?")))
        return;
    if (s == m_pSharpenCat2PrimeButtonInf &&
        !confirmed(SharpenEstimates::PrimeInf, tr("Prime Infinity aktivieren"),
                   tr("Wollen Sie den Prime Infinity Modus aktivieren?")))
        return;
    for (QPushButton *b : {m_pSharpenCat2PrimeButton1, m_pSharpenCat2PrimeButton2, m_pSharpenCat2PrimeButton3,
                           m_pSharpenCat2PrimeButtonInf})
        Check(b, b == s);
    // The new size has to reach the core before the recalculation, or the image would be computed
    // with the size of the previous mode.
    SharpenCat2PrimeValuesByButton();
    SharpenRecalcImage();
}

// Hands the checked colour space's weights to the host, or to the core when the host offers no
// callback. Only the direct core write takes the core lock here. With no button checked the
// weights in force stay.
void HDRPostProcessingDockWidget::SetSharpenRGBByButtonState()
{
    for (int i = 0; i < 10; ++i) {
        if (!m_pSharpenRGBButtonList[i] || !m_pSharpenRGBButtonList[i]->isChecked())
            continue;
        float r = 0.0f, g = 0.0f, b = 0.0f;
        SharpenEstimates::ColorSpaceWeights(i, r, g, b);
        if (Host().setLuminanceWeights) {
            Host().setLuminanceWeights(r, g, b);
        } else {
            MP_CoreLock core; // a core setting, as the division step above
            MP_UI_SetLuminanzConvRGB(r, g, b);
        }
    }
}

void HDRPostProcessingDockWidget::ResetSharpenRGBButtons()
{
    // Index 9 is the default colour space. The signals are blocked, so the weights have to be set
    // by the explicit call that follows.
    for (int i = 0; i < 10; ++i)
        Check(m_pSharpenRGBButtonList[i], i == 9);
    SetSharpenRGBByButtonState();
    PublishSharpenSettings();
}

void HDRPostProcessingDockWidget::SharpenRGBButtonClicked()
{
    auto *s = qobject_cast<QPushButton *>(sender());
    if (!s)
        return;
    // Taken before the row is rewritten below. A click on the active button has just unchecked it,
    // so the value is false: the button is checked again and the same weights are set, but the
    // image is not recalculated.
    const bool recalc = s->isChecked();
    for (int i = 0; i < 10; ++i)
        if (m_pSharpenRGBButtonList[i] == s && Host().usageKey)
            Host().usageKey(QLatin1String(kRGBUsage[i]));
    for (QPushButton *b : m_pSharpenRGBButtonList)
        Check(b, b == s);
    SetSharpenRGBByButtonState();
    if (recalc)
        SharpenRecalcImage();
}

// Text and icon are both derived from the checked state, so this has to run after every change of
// the button, including those made with its signals blocked.
void HDRPostProcessingDockWidget::SetSharpenRGBModeButtonText()
{
    if (m_pSharpenCat2RGBModeButton->isChecked()) {
        m_pSharpenCat2RGBModeButton->setText(QStringLiteral(" ") + tr("HD Farbschutz: aktiv"));
        m_pSharpenCat2RGBModeButton->setIcon(QIcon::fromTheme(QStringLiteral("SharpenRGBMode")));
    } else {
        m_pSharpenCat2RGBModeButton->setText(QStringLiteral(" ") + tr("HD Farbschutz: nicht aktiv"));
        m_pSharpenCat2RGBModeButton->setIcon(QIcon::fromTheme(QStringLiteral("SharpenRGBModeOff")));
    }
}

void HDRPostProcessingDockWidget::SharpenCat2RGBModeButtonClicked()
{
    SetSharpenRGBModeButtonText();
    SharpenRecalcImage();
}

void HDRPostProcessingDockWidget::ResetSharpenRGBModeButton()
{
    Check(m_pSharpenCat2RGBModeButton, true);
    // Check emits no signal, so the button's face would keep the old state without this call.
    SetSharpenRGBModeButtonText();
    PublishSharpenSettings();
}

void HDRPostProcessingDockWidget::SharpenCat2CompareButtonClicked()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // The edge length depends on the screen width and the current de-blur size; 1920 stands in
    // when there is no primary screen. Both pictures are built with the same n so that they can be
    // compared.
    const int n = SharpenEstimates::PSFCompareSize(screen ? screen->geometry().width() : 1920, MP_UI_GetDeBlurSize());
    // These buffers live only until the method returns. A hook that wants to keep the pictures has
    // to copy them during the call.
    std::vector<std::uint16_t> first, second;
    if (!SharpenEstimates::PSFCompareBuffer(LabelPicture(m_pSharpenCat2PSFsrcLabel), n, first) ||
        !SharpenEstimates::PSFCompareBuffer(LabelPicture(m_pSharpenCat2PSFdstLabel), n, second))
        return; // nothing shown, nothing kept
    if (SharpenCompareHook())
        SharpenCompareHook()(tr("Unschärfe Vergleichsansicht"), tr("Unschärfe Ausgangsbild"),
                             tr("Unschärfe Ergebnisbild"), first.data(), second.data(), n);
}
