#pragma once
// The fake editor window as a project participant sees it: masks, composite
// pictures, the painter, the paint controls (one paint-tool set per mask)
// and the mask display controls, with the editor not yet opened. OpenEditor
// does what opening the editor does to them.

#include "SePa_FakeHost.h"

#include "editors/selectivepainter/SePa_MaskDisplayControls.h"
#include "editors/selectivepainter/SePa_PaintControls.h"

#include <memory>

class SePa_ProjectHost : public SePa_FakeHost
{
public:
    explicit SePa_ProjectHost(int width = 32, int height = 24) : SePa_FakeHost(width, height)
    {
        m_pPaint = std::make_unique<CSePa_PaintControls>(this);
        m_pDisplay = std::make_unique<CSePa_MaskDisplayControls>(this);
    }
    ~SePa_ProjectHost() override
    {
        m_pPaint.reset();
        m_pDisplay.reset();
    }

    void OpenEditor()
    {
        Open();
        m_pPaint->Init();
    }

    CSePa_PaintParam &GetPaintParam(const CSePa_MaskDescription &desc) override
    {
        return *m_pPaint->GetPaintParam(desc);
    }
    CSePa_PaintControls *PaintControls() override { return m_pPaint.get(); }
    CSePa_MaskDisplayControls *MaskDisplayControls() override { return m_pDisplay.get(); }

private:
    std::unique_ptr<CSePa_PaintControls> m_pPaint;
    std::unique_ptr<CSePa_MaskDisplayControls> m_pDisplay;
};
