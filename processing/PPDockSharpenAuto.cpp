// The sharpening panel's automatic estimates and contour analysis. The
// engine leaves the blur estimate and the luminance percentiles of every
// main calculation in the dock; the three automatic buttons turn them into a
// built-in preset of the current list, or advise against a correction. The
// contour analysis measures the current image's contours and switches the
// de-blur gradient mode to match.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HDRDialogs.h"
#include "processing/SharpenEstimates.h"

#include <QPushButton>
#include <QThread>

using SharpenEstimates::SAutoChoice;

// Returns a reference to one function-local static, so every dock instance shares the same hook
// and a caller installs one by assigning to the result. While it is empty, notices open as modal
// message boxes. Once set, it receives the title, the text and the minimum button width (50 or 80)
// instead, and no box opens.
std::function<void(const QString &, const QString &, int)> &HDRPostProcessingDockWidget::SharpenNoticeHook()
{
    static std::function<void(const QString &, const QString &, int)> hook;
    return hook;
}

void HDRPostProcessingDockWidget::ConnectSharpenAutoButtons()
{
    using D = HDRPostProcessingDockWidget;
    connect(m_pSharpenCat1AutoButton, &QPushButton::clicked, this, &D::SharpenCat1AutoButtonClicked);
    connect(m_pSharpenCat2AutoButton, &QPushButton::clicked, this, &D::SharpenCat2AutoButtonClicked);
    connect(m_pSharpenCat3AutoButton, &QPushButton::clicked, this, &D::SharpenCat3AutoButtonClicked);
    connect(m_pSharpenCat2GradientHelpButton, &QPushButton::clicked, this, &D::SharpenCat2GradientHelpButtonClicked);
}

// The three values are written without a lock, so only the dock's own thread may store them. A
// call from any other thread is dropped silently and the earlier percentiles stay in force.
void HDRPostProcessingDockWidget::SetHistogramPercentiles(float p05, float p50, float p95)
{
    if (QThread::currentThread() != thread())
        return;
    m_fSharpenLumPercentil05 = p05;
    m_fSharpenLumPercentil50 = p50;
    m_fSharpenLumPercentil95 = p95;
}

// Numbers the categories from 1 and returns 0 when none is checked. SharpenCurrentCategory counts
// the same buttons from 0 and returns -1 for none, so the two results are not interchangeable: the
// third button gives 3 here and 2 there.
int HDRPostProcessingDockWidget::SharpenCheckedPresetCategory() const
{
    const QPushButton *cats[] = {m_pSharpenPresetCat1Button, m_pSharpenPresetCat2Button, m_pSharpenPresetCat3Button,
                                 m_pSharpenPresetCat4Button, m_pSharpenPresetCat5Button, m_pSharpenPresetCat6Button,
                                 m_pSharpenPresetCat7Button};
    for (int i = 0; i < 7; ++i)
        if (cats[i] && cats[i]->isChecked())
            return i + 1;
    return 0;
}

// Carries out the choice of all three automatic buttons. A message other than None wins over the
// index: the advice is shown and the preset list stays as it is.
void HDRPostProcessingDockWidget::SharpenAutoChoice(int index, int message)
{
    if (message != SAutoChoice::None) {
        const QString text =
            message == SAutoChoice::Brilliant
                ? tr("Das Foto macht bereits einen brillanten Eindruck. Von einer Dunst & Nebelkorrektur wird "
                     "abgeraten.")
                : tr("Ihr eingeladenes Foto macht einen scharfen Eindruck. Von einer Unschärfekorrektur wird "
                     "abgeraten, um den Eindruck der Überschärfung zu vermeiden.");
        const QString title = tr("Korrektur nicht notwendig");
        if (SharpenNoticeHook()) {
            SharpenNoticeHook()(title, text, 50);
            return;
        }
        HDRMessageBox box(this, QMessageBox::Information, title, text, QString(), tr("Ok"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:50px; min-height: 20px}"));
        box.exec();
        return;
    }
    // An index past the end of the list takes its last entry instead of
    // leaving the list without one.
    const int entry = SharpenEstimates::PresetIndexInList(index, m_pSharpenPresetComboBox->count());
    // A negative entry means there is nothing to select. Signals are left on, so the list's
    // handler applies the preset just as if the user had picked it.
    if (entry >= 0)
        m_pSharpenPresetComboBox->setCurrentIndex(entry);
}

void HDRPostProcessingDockWidget::SharpenCat1AutoButtonClicked()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0908_SharpenAutoButton"));
    // Uses the blur estimate alone. Unlike the other two automatic buttons it does not depend on
    // the checked category.
    const SAutoChoice c = SharpenEstimates::AutoGeneralSharpness(m_fSharpenBlurEstimate);
    SharpenAutoChoice(c.index, c.message);
}

void HDRPostProcessingDockWidget::SharpenCat2AutoButtonClicked()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0908_SharpenAutoButton"));
    // The percentiles are the ones SetHistogramPercentiles stored last, so the haze measure
    // describes the last calculation that reported them, not a fresh look at the image.
    const float h =
        SharpenEstimates::HazeMeasure(m_fSharpenLumPercentil05, m_fSharpenLumPercentil50, m_fSharpenLumPercentil95);
    const SAutoChoice c = SharpenEstimates::AutoDeBlur(SharpenCheckedPresetCategory(), m_fSharpenBlurEstimate, h);
    SharpenAutoChoice(c.index, c.message);
}

void HDRPostProcessingDockWidget::SharpenCat3AutoButtonClicked()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0908_SharpenAutoButton"));
    const SAutoChoice c = SharpenEstimates::AutoPortrait(SharpenCheckedPresetCategory(), m_fSharpenBlurEstimate);
    SharpenAutoChoice(c.index, c.message);
}

// Measures first, then builds the text, shows it, and only at the end moves the slider. The box is
// modal, so the user reads what will be activated before the mode changes.
void HDRPostProcessingDockWidget::SharpenCat2GradientHelpButtonClicked()
{
    int w = 0, h = 0;
    // Without the host callback the pointer stays null and the size 0 x 0, which the contrast
    // function answers with a negative value.
    const std::uint16_t *image = Host().actualHDRBuffer ? Host().actualHDRBuffer(w, h) : nullptr;
    const float c = SharpenEstimates::ContourContrast(image, w, h);
    // No image: nothing to analyse.
    if (c < 0.0f)
        return;
    // Read before any switch, because the text has to describe the mode the user had when pressing
    // the button.
    const float g = m_pSharpenCat2GradientSlider->GetValueF();
    const SharpenEstimates::SContourVerdict v = SharpenEstimates::ContourVerdict(c, g);
    // The slider doubles as a mode switch with its border at 0.5: a value of 0.5 already counts as
    // contour mode, 0.49 as brightness mode.
    const bool contour = g >= 0.5f;
    const QString verdict = v.strong ? tr("Ihr Bild weist starke Konturen auf") : tr("Ihr Bild enthält eher weiche Konturen");
    QString consequence;
    // Verdict and current mode give four cases. Strong contours with the slider at 0.2, for
    // example, announce that contour mode will be activated, while at 0.8 they report it as
    // already active.
    if (v.strong)
        consequence = contour ? tr("Der Konturenmodus ist bereits aktiviert.") : tr("Der Konturenmodus wird aktiviert.");
    else
        consequence =
            contour ? tr("Der Helligkeitsmodus wird aktiviert.") : tr("Der Helligkeitsmodus ist bereits aktiviert.");
    const QString br = QStringLiteral("<br/><br/>");
    const QString text =
        tr("Konturenanalyse - Konturenanteil:") + SharpenEstimates::ContourShareText(v.share) + br +
        tr("Die Konturenanalyse untersucht Ihr Bild daraufhin, ob eher Bereiche mit vielen Konturen oder Bereiche "
           "mit wenig Konturen dominieren.") +
        br +
        tr("Für Bilder mit wenig Konturen ist der Helligkeitsmodus geeignet während Bilder mit starken Konturen mit "
           "dem Konturenmodus bessere Ergebnisse erzielen.") +
        br + QStringLiteral("<b>") + verdict + QStringLiteral(" -> ") + consequence + QStringLiteral("</b>");
    const QString title = tr("Konturenanalyse");
    if (SharpenNoticeHook()) {
        SharpenNoticeHook()(title, text, 80);
    } else {
        HDRMessageBox box(this, QMessageBox::Information, title, text, QString(), tr("Ok"));
        box.setStyleSheet(QStringLiteral("QPushButton{min-width:80px; min-height: 20px}"));
        box.exec();
    }
    // The handler is called directly after the value is set, so the kernel division step, the
    // image and the button states follow the new mode without relying on a signal from the slider.
    if (v.switchSlider) {
        m_pSharpenCat2GradientSlider->SetValueF(v.sliderValue);
        SharpenCat2GradientSliderChanged();
    }
}
