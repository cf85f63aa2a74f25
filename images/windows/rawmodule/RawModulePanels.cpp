#include "images/windows/rawmodule/RawModulePanels.h"

#include "gui/base/AppServices.h"
#include "images/exposureseries.h"
#include "images/windows/rawmodule/RawModule.h"
#include "images/windows/rawmodule/RawModuleControls.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

// ---- Profile bar ------------------------------------------------------------------------------

CRawModuleProfileControls::CRawModuleProfileControls(QWidget *parent) : QWidget(parent) { setFixedSize(0, 0); }

void CRawModuleProfileControls::OnSetAutoProfile()
{
    if (!g_pRawModule || !g_pRawModule->Controls())
        return;
    m_CurrentData.CopySettings(g_pRawModule->Controls()->m_DefaultData);
    emit SigProfileDataSet(true, true);
}
