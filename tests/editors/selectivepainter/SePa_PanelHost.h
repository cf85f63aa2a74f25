#pragma once
// The fake editor window with the paint controls and the mask display
// controls in it: the paint-tool sets come from the paint controls, the
// mask colour from the mask display, and every SigUpdate refreshes both
// panels as the editor window does. The source size the paint controls see
// can be faked without allocating a picture of that size.

#include "SePa_FakeHost.h"

#include "editors/selectivepainter/SePa_MaskDisplayControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

class SePa_PanelHost : public SePa_FakeHost
{
public:
    SePa_PanelHost()
    {
        Open();
        m_pPaint = std::make_unique<CSePa_PaintControls>(this);
        m_pDisplay = std::make_unique<CSePa_MaskDisplayControls>(this);
        SSePa_MaskServices services;
        services.maskColor = [this] { return m_pDisplay->GetMaskColor(); };
        MaskContainer().SetServices(services);
        QObject::connect(m_pPaint.get(), &CSePa_PaintControls::SigUpdate, [this](quint32 f) { Update(f); });
        QObject::connect(m_pDisplay.get(), &CSePa_MaskDisplayControls::SigUpdate, [this](quint32 f) { Update(f); });
        QObject::connect(&Painter(), &CSePa_Painter::SigRestoreEditFocus, m_pPaint.get(),
                         &CSePa_PaintControls::OnRestoreEditFocus);
        m_pPaint->Init();
        Update(0);
    }
    ~SePa_PanelHost() override
    {
        m_pPaint.reset();
        m_pDisplay.reset();
    }

    void Update(quint32 flags)
    {
        m_pDisplay->Update(flags);
        m_pPaint->Update();
    }
    void Select(const CSePa_MaskDescription &desc)
    {
        MaskContainer().OnSelectMask(desc);
        Update(0x11);
    }

    Helper::SImageMetric GetSourceImage() const override
    {
        if (m_FakeSourceSize.width() > 0)
            return Helper::SImageMetric(const_cast<unsigned short *>(m_Source.data()), m_FakeSourceSize);
        if (m_bNoSource) return Helper::SImageMetric();
        return SePa_FakeHost::GetSourceImage();
    }
    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &desc) override
    {
        return *m_pPaint->GetPaintParam(desc);
    }
    QColor GetMaskColor() const override { return m_pDisplay->GetMaskColor(); }
    bool IsImageActive() const override { return m_bImageActive; }
    CSePa_PaintControls *PaintControls() override { return m_pPaint.get(); }
    CSePa_MaskDisplayControls *MaskDisplayControls() override { return m_pDisplay.get(); }

    CSePa_PaintControls &paint() { return *m_pPaint; }
    CSePa_MaskDisplayControls &display() { return *m_pDisplay; }

    Helper::CSize m_FakeSourceSize{0, 0};
    bool m_bNoSource = false;
    bool m_bImageActive = true;

private:
    std::unique_ptr<CSePa_PaintControls> m_pPaint;
    std::unique_ptr<CSePa_MaskDisplayControls> m_pDisplay;
};

// A shortcuts file with the given [SelectivePainter] lines in a temporary
// folder.
inline QString SePa_WriteShortcuts(const QTemporaryDir &dir, const char *lines)
{
    const QString path = dir.path() + QStringLiteral("/shortcuts.ini");
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    f.write("[SelectivePainter]\n");
    f.write(lines);
    return path;
}
