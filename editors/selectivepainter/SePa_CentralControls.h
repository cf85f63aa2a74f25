#pragma once
// The central area of the selective painter: a stack of three pages, the
// image view, the texture selector and the colour wheel. The selector and
// the wheel are shown only for a moment: Escape, or their own close signal,
// returns to the image view.

#include "editors/selectivepainter/SePa_Host.h"
#include "gui/widgets/GUI_SectionFrame.h"

#include <QColor>

class CShortcutHelper;
class CSePa_ColorWheel;
class CSePa_Image;
class CSePa_Selector;
class QShortcut;
class QStackedWidget;

class CSePa_CentralControls : public GUI::CLocalSectionFrame
{
    Q_OBJECT

public:
    // Stack page index = value.
    enum EArea
    {
        eAREA_IMAGE = 0,
        eAREA_SELECTOR = 1,
        eAREA_COLORWHEEL = 2,
    };

    explicit CSePa_CentralControls(ISePa_Host *host, QWidget *parent = nullptr);

    void Init();
    void Exit();
    // The Escape shortcut is live exactly while the selector or the wheel
    // is shown.
    void ShowArea(EArea area);
    bool IsImageActive() const;
    EArea CurrentArea() const;
    void Update(quint32 flags);
    void CreateShortcuts(CShortcutHelper *helper);

    CSePa_Image *ImageView() const { return m_pImage; }
    CSePa_Selector *Selector() const { return m_pSelector; }
    CSePa_ColorWheel *ColorWheel() const { return m_pColorWheel; }
    QShortcut *EscapeShortcut() const { return m_pEscape; }

signals:
    void SigStopPainting();
    void SigUpdate(quint32 flags);
    // Connected to the image view's OnZoomMin; nothing emits it.
    void SigZoomMin();

public slots:
    void OnOpenSelector(int index);
    void OnResetSelector();
    void OnOpenColorWheel(int id, QColor colour);
    void OnCloseCentralControls();

private:
    ISePa_Host *m_pSelectivePainter;
    QStackedWidget *m_pStack = nullptr;
    CSePa_Image *m_pImage = nullptr;
    CSePa_Selector *m_pSelector = nullptr;
    CSePa_ColorWheel *m_pColorWheel = nullptr;
    QShortcut *m_pEscape = nullptr;
};
