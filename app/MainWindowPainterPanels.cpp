// The main window's side of the dock's painter panels: the stencil painter
// run on the post-processing result, clearing both painters, the real-time
// switch and the series' recalculation that copy to original uses, and the
// dock's notices.
#include "app/HDRMainWindow.h"

#include "tools/OptionsFile.h"
#include "editors/EditorWindows.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "views/HDRImagePreview.h"

void HDRMainWindow::connectPainterPanels(SPostProcessingDockHost &host)
{
    // The painters are built after the dock: looked up when called.
    host.showStencilPainter = [this](const std::uint16_t *image, int width, int height) {
        // The painter only reads the picture.
        return m_pStencilPainter && image && width > 0 && height > 0 &&
               m_pStencilPainter->Show(const_cast<unsigned short *>(image), unsigned(width), unsigned(height));
    };
    host.autoUndoStencil = [] { return OptionsFile::Current()->values.automatics[OptionsFile::eAUTO_UNDO_STENCIL]; };
    host.clearSelectivePainter = [this] {
        if (m_pSelectivePainter) m_pSelectivePainter->Clear();
    };
    host.clearStencilPainter = [this] {
        if (m_pStencilPainter) m_pStencilPainter->Clear();
    };
    host.realTimeMode = [this] { return m_pImagePreview && m_pImagePreview->IsRealTimeChecked(); };
    host.toggleRealTimeMode = [this] {
        if (m_pImagePreview) m_pImagePreview->realTimeModeClicked();
    };
    host.updateHDRForced = [this] { UpdateHDRForced(false); };
    host.showNotice = [this](bool warning, const QString &title, const QString &text) {
        runMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information, title, text, QString(), tr("Ok"));
    };
    host.openRawModule = [this] { rawModule(); };
}
