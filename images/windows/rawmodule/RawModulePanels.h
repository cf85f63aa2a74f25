#pragma once
// The RAW adjustment window's panels around the controls, in the small form
// the window needs so far: the preview image (its picture fitted into the
// view, the pick modes), the exposure strip with its thumbnails, the
// category selector, the view options, the top controls, the profile bar
// (it hands over the defaults) and the lower controls with "Anwenden" and
// "Schließen". Each keeps the interface the window talks to.

#include "gui/widgets/GUI_PushButton.h"
#include "images/windows/rawmodule/RawModuleExposureSeries.h"
#include "images/windows/rawmodule/RawModuleLowerControls.h"
#include "images/windows/rawmodule/RawModuleOptions.h"
#include "images/windows/rawmodule/RawModuleSelector.h"
#include "images/windows/rawmodule/RawModuleTopControls.h"
#include "gui/widgets/GUI_ScrollArea.h"
#include "images/windows/rawmodule/RawModuleImage.h"
#include "images/windows/rawmodule/RawModuleLabel.h"

#include <QColor>
#include <QVector>
#include <QWidget>

class CShortcutHelper;

class CRawModuleProfileControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleProfileControls(QWidget *parent);
    void Init() {}
    void UpdateControls() {}
    const SRawModuleData &GetCurrentProfileData() const { return m_CurrentData; }
    // Makes the series' profile current: so far the defaults of the
    // controls panel, handed over with the modified groups opened.
    void OnSetAutoProfile();
    void SaveProfileQuestion() {}

signals:
    void SigProfileDataSet(bool openModifiedGroups, bool updateImages);
    void SigUpdate(quint32 flags);

private:
    SRawModuleData m_CurrentData;
};
