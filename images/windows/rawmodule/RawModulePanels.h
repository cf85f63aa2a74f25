#pragma once
// The RAW adjustment window's panels around the controls, in the small form
// the window needs so far: the preview image (its picture fitted into the
// view, the pick modes), the exposure strip with its thumbnails, the
// category selector, the view options, the top controls, the profile bar
// (it hands over the defaults) and the lower controls with "Anwenden" and
// "Schließen". Each keeps the interface the window talks to.

#include "gui/widgets/GUI_PushButton.h"
#include "gui/widgets/GUI_ScrollArea.h"
#include "images/windows/rawmodule/RawModuleLabel.h"
#include "images/windows/rawmodule/RawModuleProfileControls.h"

#include <QColor>
#include <QVector>
#include <QWidget>

class CShortcutHelper;

class CRawModuleImage : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleImage(QWidget *parent);

    void Init();
    void Exit();
    // flag 1: the picture needs a calculation; a marked picture starts it
    // for exposure `index` when nothing else runs.
    void Update(bool calc, int index, const SRawModuleData &data);
    void CreateShortcuts(CShortcutHelper *helper);
    bool IsPickingColor() const { return m_eMode == eMODE_PICK_COLOR; }
    bool IsPickingRotate() const { return m_eMode == eMODE_PICK_ROTATE; }
    // Whether the grid was drawn at the last paint.
    bool IsGridDrawn() const { return m_bGridDrawn; }

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

signals:
    void SigPickColor(bool state);
    void SigSetColor(QColor color);
    void SigPickRotate(bool state);
    void SigSetRotate(int rotate);
    void SigMouseColor(bool valid, QColor color);

public slots:
    void OnResetZoom() { update(); }
    void OnPickColor(bool state);
    void OnPickRotate(bool state);
    // The window's abort request while a pick blocks its input.
    void OnAbort();

protected:
    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam &) override {}
    void paintEvent(QPaintEvent *event) override;

private:
    enum EMode { eMODE_NONE, eMODE_PICK_COLOR, eMODE_PICK_ROTATE };
    void SetMode(EMode mode);
    EMode m_eMode = eMODE_NONE;
    bool m_bGridDrawn = false;
};

// One thumbnail of the strip.
class CRawModuleExposureLabel : public CRawModuleLabel
{
    Q_OBJECT
public:
    CRawModuleExposureLabel(QWidget *parent, int sourceIdx);
    int ExposureIndex() const { return m_iExposureIdx; }
    void SetSelected(bool selected);

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

signals:
    void SigClicked(int sourceIdx);

protected:
    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam &) override {}
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_iExposureIdx = -1;
    bool m_bSelected = false;
};

class CRawModuleExposureSeries : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget *parent);

    // One thumbnail per exposure of the current series that is neither
    // synthetic nor a dark or flat frame; the master (else the first) is
    // selected. The strip shows only with more than one thumbnail.
    void Init();
    void Exit();
    void Update(bool calc, const SRawModuleData &data);
    int GetSelectedExposureSourceIdx() const { return m_iSelectedIdx; }
    const QVector<CRawModuleExposureLabel *> &Labels() const { return m_vLabels; }

signals:
    void SigUpdate(quint32 flags);

private slots:
    void OnClicked(int sourceIdx);

private:
    QWidget *m_pInner = nullptr;
    QVector<CRawModuleExposureLabel *> m_vLabels;
    int m_iSelectedIdx = -1;
};

class CRawModuleSelector : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleSelector(QWidget *parent);
    // Chooses all groups again.
    void Init() { emit SigGroupSelected(-1); }
    void Update() {}

signals:
    void SigGroupSelected(int group);
};

class CRawModuleOptions : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleOptions(QWidget *parent);
    void Init() {}
    void Update() {}

signals:
    void SigResetZoom();
    void SigUpdate(quint32 flags);
};

class CRawModuleTopControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleTopControls(QWidget *parent);
    void Init() {}

signals:
    void SigUpdate(quint32 flags);

public slots:
    void OnSetMouseColor(bool, QColor) {}
};

class CRawModuleLowerControls : public QWidget
{
    Q_OBJECT
public:
    explicit CRawModuleLowerControls(QWidget *parent);
    // Apply only while the settings differ from the defaults.
    void UpdateControls();
    GUI::CPushButton *ApplyButton() const { return m_pApplyButton; }
    GUI::CPushButton *CloseButton() const { return m_pCloseButton; }

private:
    GUI::CPushButton *m_pApplyButton = nullptr;
    GUI::CPushButton *m_pCloseButton = nullptr;
};
