#pragma once
// The exposure strip of the RAW adjustment window: a scrolling column with
// one box per usable exposure of the series (synthetic exposures and dark
// and flat frames are left out). A box shows the file name, a live
// thumbnail with the current settings and "Masterbild" under the master's
// thumbnail. A click selects the exposure the preview shows. The strip
// shows only with more than one box.

#include "gui/widgets/GUI_ScrollArea.h"
#include "images/windows/rawmodule/RawModuleLabel.h"

#include <QGroupBox>
#include <QVarLengthArray>
#include <QVector>

class QLabel;
class QSignalMapper;
class QVBoxLayout;
class CRawModuleExposure;
class CRawModuleExposureSeries;

// A box's thumbnail: calculated at about 160 x 120 in the buffer all
// thumbnails share.
class CRawModuleExposureLabel : public CRawModuleLabel
{
    Q_OBJECT
public:
    explicit CRawModuleExposureLabel(CRawModuleExposure *exposure);

    void Init();
    void Exit() { setPixmap(QPixmap()); }
    void Update(bool calc, const SRawModuleData &data);
    // The series index of its box; -1 without a box.
    int ExposureIndex() const;
    CRawModuleExposure *Exposure() const { return m_pExposure; }

    static Helper::CGrowingBuffer<unsigned short> g_usImageBuffer;

protected:
    Helper::CGrowingBuffer<unsigned short> *GetCalcBuffer() override { return &g_usImageBuffer; }
    void SpecialUpdate(const SRawModuleImageParam &) override {}
    void paintEvent(QPaintEvent *event) override;

private:
    void DrawSelectedFrame(QPainter &painter);

    CRawModuleExposure *m_pExposure = nullptr;
};

// One box of the strip.
class CRawModuleExposure : public QGroupBox
{
    Q_OBJECT
public:
    explicit CRawModuleExposure(CRawModuleExposureSeries *series);

    void Init();
    void Exit() { m_pLabel->Exit(); }
    void SetSourceIdx(unsigned int index) { m_iSourceIdx = int(index); }
    int SourceIdx() const { return m_iSourceIdx; }
    void SetMaster(bool master) { m_bMaster = master; }
    bool IsMaster() const { return m_bMaster; }
    void Select(bool selected) { m_bSelected = selected; }
    bool IsSelected() const { return m_bSelected; }
    bool NeedsCalc() const { return m_pLabel->NeedsCalc(); }
    void Update(bool calc, const SRawModuleData &data) { m_pLabel->Update(calc, data); }
    // Title (shortened to the box's width) and tooltip (the full name) from
    // the exposure's file name.
    void UpdateTitle();
    CRawModuleExposureLabel *Label() const { return m_pLabel; }
    QLabel *MasterLabel() const { return m_pMasterLabel; }

signals:
    void SigClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    CRawModuleExposureSeries *m_pSeries = nullptr;
    bool m_bSelected = false;
    bool m_bMaster = false;
    int m_iSourceIdx = -1;
    CRawModuleExposureLabel *m_pLabel = nullptr;
    QLabel *m_pMasterLabel = nullptr;
};

class CRawModuleExposureSeries : public GUI::CScrollArea
{
    Q_OBJECT
public:
    explicit CRawModuleExposureSeries(QWidget *parent);
    ~CRawModuleExposureSeries() override;

    // Rebuilds the boxes for the current series; the master is selected.
    void Init();
    // Removes and deletes every box (a running thumbnail's worker ends
    // with its label).
    void Exit();
    // Every box in strip order; nothing while the strip is hidden.
    void Update(bool calc, const SRawModuleData &data);
    int GetNumExposures() const { return int(m_vExposures.size()); }
    int GetNumNeedsCalc() const;
    void SelectExposure(int index);
    void DeselectAll();
    int GetSelectedExposureIdx() const;
    int GetSelectedExposureSourceIdx() const;
    // Scrolls the selected box to 50 pixels below the top edge (as far as
    // the range allows); the top without a selection.
    void AdjustScrollAera();
    CRawModuleExposure *Exposure(int index) const { return m_vExposures.value(index); }
    // The thumbnails in strip order.
    QVector<CRawModuleExposureLabel *> Labels() const;

signals:
    void SigUpdate(quint32 flags);

private slots:
    void OnExposureClicked(int index);
    void OnSliderValueChanged(int value);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_pLayout = nullptr;
    QSignalMapper *m_pSignalMapper = nullptr;
    QVarLengthArray<CRawModuleExposure *, 256> m_vExposures;
};
