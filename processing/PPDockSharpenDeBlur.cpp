// The sharpening panel's de-blur controls: the de-blur size chosen by the
// Prime buttons, the kernel division step of the gradient mode, colour
// protection, the colour-space buttons that set the luminance weights, the
// de-blur slider handler and the compare view of the point-spread pictures.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/base/AppServices.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"
#include "images/exposureseries.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QGuiApplication>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

void Check(QPushButton *b, bool on)
{
    const QSignalBlocker block(b);
    b->setChecked(on);
}

// Luminance weights of the ten colour-space buttons, 0..9.
const float kRGBWeights[10][3] = {
    {1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, {1.0f / 3.0f, 1.0f / 3.0f, 1.0f / 3.0f}, {0.8f, 0.1f, 0.1f},
    {0.5f, 0.35f, 0.15f},                    {0.45f, 0.45f, 0.1f},                    {0.1f, 0.8f, 0.1f},
    {0.1f, 0.45f, 0.45f},                    {0.1f, 0.1f, 0.8f},                      {0.45f, 0.1f, 0.45f},
    {0.3f, 0.5f, 0.2f}};
const char *const kRGBUsage[10] = {"0910_SharpenSpace_Image",  "0912_SharpenSpace_White", "0913_SharpenSpace_Red",
                                   "0914_SharpenSpace_Orange", "0915_SharpenSpace_Yellow", "0916_SharpenSpace_Green",
                                   "0917_SharpenSpace_Cyan",   "0918_SharpenSpace_Blue",  "0919_SharpenSpace_Purple",
                                   "0911_SharpenSpace_Eye"};

// The picture of a point-spread label as an n x n RGB48 buffer, sampled at
// the nearest pixel; an empty label leaves the buffer black.
void FillFromLabel(const QLabel *label, unsigned short *out, int n)
{
    const QPixmap pm = label ? label->pixmap() : QPixmap();
    if (pm.isNull())
        return;
    const QImage img = pm.toImage().convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    for (int j = 0; j < n; ++j) {
        const int y = int(float(j) / float(n) * float(h - 1));
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int i = 0; i < n; ++i) {
            const QRgb p = line[int(float(i) / float(n) * float(w - 1))];
            unsigned short *o = out + (std::size_t(j) * std::size_t(n) + std::size_t(i)) * 3;
            o[0] = (unsigned short)(qRed(p) << 8);
            o[1] = (unsigned short)(qGreen(p) << 8);
            o[2] = (unsigned short)(qBlue(p) << 8);
        }
    }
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
    MP_UI_SetDeBlurKernelDivStep(int(46.0f * GetSharpenCat2GradientValue() + 93.0f));
}

void HDRPostProcessingDockWidget::SharpenCat2SliderChanged()
{
    SetSharpenCat2PSFKernelDivStepByValues();
    SharpenPresetComboBoxToIndex(0);
    SharpenRecalcImage();
    SharpenResetCat2ButtonEnable();
    SharpenCat2SliderEnabled();
}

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
    float base = 50.0f;
    if (g_pExposureSeries && g_pExposureSeries->m_iWidth > 0 && g_pExposureSeries->m_iHeight > 0)
        base = float(std::min(g_pExposureSeries->m_iWidth, g_pExposureSeries->m_iHeight)) * 0.25f;
    static const float kFactor[4] = {0.0625f, 0.125f, 0.25f, 0.5f};
    for (int k = 0; k < count; ++k)
        MP_UI_SetDeBlurSize(std::max(20, int(base * kFactor[checked[k]])));
}

void HDRPostProcessingDockWidget::ResetSharpenPrimeButton()
{
    Check(m_pSharpenCat2PrimeButton1, true);
    Check(m_pSharpenCat2PrimeButton2, false);
    Check(m_pSharpenCat2PrimeButton3, false);
    Check(m_pSharpenCat2PrimeButtonInf, false);
    SharpenCat2PrimeValuesByButton();
    PublishSharpenSettings();
}

void HDRPostProcessingDockWidget::SharpenCat2PrimeButtonClicked()
{
    auto *s = qobject_cast<QPushButton *>(sender());
    if (!s)
        return;
    if (!s->isChecked()) {
        Check(s, true);
        return;
    }
    static bool askPrime3 = true, askPrimeInf = true;
    auto confirm = [this, s](bool &ask, const QString &title, const QString &text) {
        if (!ask)
            return true;
        ask = false;
        IOptionsServices *options = GUI::OptionsServices();
        if (!options || !options->IsAutoSafeBoxChecked())
            return true;
        HDRMessageBox box(this, QMessageBox::Question, title, text, tr("Ja"), tr("Nein"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        if (box.YesClicked())
            return true;
        Check(s, false);
        return false;
    };
    if (s == m_pSharpenCat2PrimeButton3 &&
        !confirm(askPrime3, tr("Prime Plus aktivieren"), tr("Wollen Sie den Prime Plus Modus aktivieren?")))
        return;
    if (s == m_pSharpenCat2PrimeButtonInf &&
        !confirm(askPrimeInf, tr("Prime Infinity aktivieren"), tr("Wollen Sie den Prime Infinity Modus aktivieren?")))
        return;
    for (QPushButton *b : {m_pSharpenCat2PrimeButton1, m_pSharpenCat2PrimeButton2, m_pSharpenCat2PrimeButton3,
                           m_pSharpenCat2PrimeButtonInf})
        Check(b, b == s);
    SharpenCat2PrimeValuesByButton();
    SharpenRecalcImage();
}

void HDRPostProcessingDockWidget::SetSharpenRGBByButtonState()
{
    for (int i = 0; i < 10; ++i) {
        if (!m_pSharpenRGBButtonList[i] || !m_pSharpenRGBButtonList[i]->isChecked())
            continue;
        const float *w = kRGBWeights[i];
        if (Host().setLuminanceWeights)
            Host().setLuminanceWeights(w[0], w[1], w[2]);
        else
            MP_UI_SetLuminanzConvRGB(w[0], w[1], w[2]);
    }
}

void HDRPostProcessingDockWidget::ResetSharpenRGBButtons()
{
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
    SetSharpenRGBModeButtonText();
    PublishSharpenSettings();
}

void HDRPostProcessingDockWidget::SharpenCat2CompareButtonClicked()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int W = screen ? screen->geometry().width() : 1920;
    const int n = std::clamp(std::max(int(float(W) * 0.85f - 228.0f), MP_UI_GetDeBlurSize()), 1, 16383);
    const std::size_t count = std::size_t(n) * std::size_t(n) * 3;
    std::vector<unsigned short> first, second;
    try {
        first.assign(count, 0);
        second.assign(count, 0);
    } catch (const std::bad_alloc &) {
        return; // nothing shown, nothing kept
    }
    FillFromLabel(m_pSharpenCat2PSFsrcLabel, first.data(), n);
    FillFromLabel(m_pSharpenCat2PSFdstLabel, second.data(), n);
    if (SharpenCompareHook())
        SharpenCompareHook()(tr("Unschärfe Vergleichsansicht"), tr("Unschärfe Ausgangsbild"),
                             tr("Unschärfe Ergebnisbild"), first.data(), second.data(), n);
}
