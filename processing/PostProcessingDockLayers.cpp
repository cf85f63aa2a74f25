// The blend modes of the applied rows: each row shows its operator's layer
// mode as an icon and in its tool tip; the layer-mode browser shows the
// result under every blend mode and lets the user pick one from the
// pictures.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "processing/HDRAlgorithmBrowser.h"
#include "processing/OperatorListWidgets.h"
#include "processing/PostProcessing.h"

#include <QCoreApplication>
#include <QIcon>
#include <QListWidgetItem>

#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <vector>

QString HDRPostProcessingDockWidget::LayerIconName(int index)
{
    switch (index) {
    case 0xFFFF: return QStringLiteral("Layer_xx_impossible");
    case 0: return QStringLiteral("Layer_00_normal");
    case 1: return QStringLiteral("Layer_01_lighten");
    case 2: return QStringLiteral("Layer_02_lighten");
    case 3: return QStringLiteral("Layer_03_lighten");
    case 4: return QStringLiteral("Layer_04_lighten");
    case 128: return QStringLiteral("Layer_00_normal+selective");
    case 129: return QStringLiteral("Layer_01_lighten+selective");
    case 130: return QStringLiteral("Layer_02_lighten+selective");
    case 131: return QStringLiteral("Layer_03_lighten+selective");
    case 132: return QStringLiteral("Layer_04_lighten+selective");
    default: return QString();
    }
}

QString HDRPostProcessingDockWidget::LayerModeText(int index)
{
    if (index == 0xFFFF)
        return tr("nicht verfügbar");
    return (index & 0x7F) == 0 ? tr("normal") : tr("aktiv");
}

void HDRPostProcessingDockWidget::setOperatorLayerIcon(QListWidgetItem *item, int index)
{
    if (!item)
        return;
    const QString icon = LayerIconName(index);
    if (!icon.isEmpty())
        item->setIcon(QIcon::fromTheme(icon, QIcon()));
    // A row the catalogue does not know keeps its notice: the description
    // of whichever operator a failed lookup lands on would be wrong.
    const int row = m_pOperatorListWidget->row(item);
    if ((row >= 0 && IsRowUnavailable(row)) || m_vOperatorTemplates.isEmpty())
        return;
    const int c = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    const QString key = QStringLiteral("tooltip ") + m_vOperatorTemplates[c].sKernel;
    item->setData(Qt::ToolTipRole, QStringLiteral("<H3><p>") + tr("Layer Effekt: ") + LayerModeText(index) +
                                       QStringLiteral("<br/><br/>") +
                                       QCoreApplication::translate("PPOperators.xml", key.toUtf8().constData()) +
                                       QStringLiteral("</p></H3><p></p>"));
}

void HDRPostProcessingDockWidget::updateAllLayerIcons()
{
    // Signals are blocked, so the icon and tool tip changes never reach
    // operatorItemChanged.
    const bool blocked = m_pOperatorListWidget->blockSignals(true);
    for (int r = 0; r < m_pOperatorListWidget->count(); ++r) {
        QListWidgetItem *item = m_pOperatorListWidget->item(r);
        if (item && m_pCurrentPostProcessing)
            setOperatorLayerIcon(item, int(m_pCurrentPostProcessing->GetLayerIconIndex(r)));
    }
    m_pOperatorListWidget->blockSignals(blocked);
}

// ---- Layer-mode browser --------------------------------------------------------------

void HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked()
{
    SParameterSet *set = CurrentRowControls();
    HDRAlgorithmBrowser *browser = Host().algorithmBrowser ? Host().algorithmBrowser() : nullptr;
    if (!set || set->m_pComboBoxes.isEmpty() || !browser)
        return;
    GUI::CComboBox *box = set->m_pComboBoxes[0];
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0706_LayermodeBrowser"));

    const bool remembered = HostPreviewMode();
    if (Host().rememberImagePosition)
        Host().rememberImagePosition();
    if (Host().stopPresetPreviews)
        Host().stopPresetPreviews();
    if (!remembered)
        HostTogglePreview();

    // One picture per blend mode, each the result with that mode applied.
    const int n = box->count();
    const int current = box->currentIndex();
    MP_UI_SetShowPreviewGenerationMode(1);
    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    const double start = Now();
    std::vector<std::unique_ptr<unsigned char[]>> images;
    std::vector<int> entries;
    QStringList names;
    int reference = 0;
    // Only the result feeds a picture: the card, the point-spread pictures
    // and the histogram show the mode the browser leaves selected, drawn by
    // the recalculation after it.
    std::optional<CResultOnlyHold> resultOnly(std::in_place);
    for (int j = 0; j < n && int(images.size()) < HDRAlgorithmBrowser::kMaxImages; ++j) {
        MP_UI_SetPreviewGenerationProgress(float(j + 1) / float(n));
        const QString text = box->itemText(j);
        if (text.isEmpty())
            continue; // a separator
        box->setCurrentIndex(j); // with its signal: stored and recalculated
        MP_UI_SetPreviewGenerationProgressTime(float(Now() - start));
        int w = 0, h = 0;
        const std::uint16_t *result = Host().actualResultBuffer ? Host().actualResultBuffer(w, h) : nullptr;
        std::unique_ptr<unsigned char[]> image;
        if (result && w > 0 && h > 0) {
            const std::size_t count = std::size_t(w) * std::size_t(h) * 3;
            // A picture that cannot be had leaves its slot empty; the browser
            // draws a placeholder there.
            image.reset(new (std::nothrow) unsigned char[count]);
            if (image)
                for (std::size_t i = 0; i < count; ++i)
                    image[i] = static_cast<unsigned char>(result[i] >> 8);
        }
        const int m = int(images.size());
        browser->SetImageBufferPointer(image.get(), m, image ? w : 0, image ? h : 0);
        names << text;
        if (j == current)
            reference = m;
        entries.push_back(j);
        images.push_back(std::move(image));
    }
    resultOnly.reset();
    MP_UI_SetShowPreviewGenerationMode(0);
    std::printf("Create Images: %d ms\n", int(Now() - start));
    std::fflush(stdout);
    if (Host().stopPresetPreviews)
        Host().stopPresetPreviews();

    browser->SetImageAmount(int(images.size()));
    browser->SetOperatorNames(names);
    browser->m_iReferenceIndex = reference;
    browser->exec();
    const int result = browser->m_iResultIndex;
    // The pictures go whatever the outcome, a program close included; the
    // browser keeps no pointer it could draw from afterwards.
    for (int m = 0; m < int(images.size()); ++m)
        browser->SetImageBufferPointer(nullptr, m, 0, 0);
    images.clear();
    if (result == -2)
        return; // closed by the program: nothing is restored

    const int chosen = result >= 0 && result < int(entries.size()) ? entries[std::size_t(result)] : current;
    box->setCurrentIndex(chosen);
    EndBrowserView(remembered);
}

bool HDRPostProcessingDockWidget::HostPreviewMode() { return Host().previewMode && Host().previewMode(); }

void HDRPostProcessingDockWidget::HostTogglePreview()
{
    if (Host().togglePreviewMode)
        Host().togglePreviewMode();
}

// After a browser: one recalculation with the chosen values in the preview
// mode of before (switching back recalculates by itself), then the view as
// it was.
void HDRPostProcessingDockWidget::EndBrowserView(bool previewBefore)
{
    if (HostPreviewMode() == previewBefore) {
        if (m_pCurrentPostProcessing) {
            m_pCurrentPostProcessing->m_bValuesChanged = true;
            m_pCurrentPostProcessing->m_bPanelChanged = true;
        }
        if (Host().updateCurrentPostProcessing)
            Host().updateCurrentPostProcessing();
    } else {
        HostTogglePreview();
    }
    if (Host().recoverImagePosition)
        Host().recoverImagePosition();
}

void HDRPostProcessingDockWidget::SaveBrowserImage(const QString &name)
{
    int w = 0, h = 0;
    const std::uint16_t *result = Host().actualResultBuffer ? Host().actualResultBuffer(w, h) : nullptr;
    if (result && Host().saveImageFile)
        Host().saveImageFile(name, result, w, h);
}
