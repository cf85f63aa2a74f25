#pragma once
// The texture selector: a modal grid of thumbnails of every texture slot in
// a texture slider's range; a click hands the slot number back. The grid
// layout follows the number of textures (17 layouts from 3 x 1 to 10 x 5)
// and fits into 70 % of the screen.

#include "gui/widgets/ImageBuffer.h"

#include <QDialog>
#include <QRect>
#include <QSize>

#include <functional>

class HDRSlider;
class QButtonGroup;
class QPushButton;
class QVBoxLayout;

struct SGridData {
    int iColumns = 0;
    int iRows = 0;
    int iThumbnailSize = 0;
    int iFrame = 0;

    SGridData() { Reset(); }
    void Reset() { iColumns = iRows = iThumbnailSize = iFrame = 0; }
    // Fits columns x rows thumbnails with a margin of `frame` into the area;
    // the layout stays zero when it does not fit.
    void Set(int columns, int rows, int frame, const QSize &area);
    int MaxThumbnails() const { return iColumns * iRows; }
    QSize GetThumbnailSize() const { return QSize(iThumbnailSize, iThumbnailSize); }
    QSize GetFrameSize() const { return QSize(iThumbnailSize + 2 * iFrame, iThumbnailSize + 2 * iFrame); }
    QSize GetGridSize() const
    {
        return QSize(iColumns * GetFrameSize().width(), iRows * GetFrameSize().height());
    }
};

class CTextureSelector : public QDialog
{
    Q_OBJECT
public:
    enum { kLayouts = 17, kRows = 5, kColumns = 10 };

    explicit CTextureSelector(QWidget *parent);
    ~CTextureSelector() override;
    static bool IsAvailable() { return true; }

    // Sizes and fills the dialog for the slider's range and runs it modally
    // when the range is valid; the clicked texture's slot, or the slider's
    // own value when nothing was clicked or the dialog did not open.
    int Show(const HDRSlider *slider);

    // Where the default screen lies; by default the primary screen.
    using ScreenGeometry = std::function<QRect()>;
    void SetScreenGeometry(ScreenGeometry screen) { m_Screen = std::move(screen); }

    // Read access for tests and callers.
    int GetGridIndex() const { return m_iGridIdx; }
    QSize GetArea() const { return QSize(m_iAreaWidth, m_iAreaHeight); }
    const SGridData &GetGridData(int index) const { return m_aGrids[index]; }
    QPushButton *GetButton(int row, int column) const { return m_pButtons[row][column]; }
    // The lowest layout index whose capacity holds count; 16 when none does.
    int GetGridIdx(int count) const;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void OnTextureSelected(int id);

private:
    void SetupGrids();
    const SGridData &GetGridData() const;
    bool ParameterValid() const;
    void CreateGrid(QVBoxLayout *layout);
    void RemoveThumbnails();
    void SetThumbnails();
    QRect ScreenRect() const;

    int m_iGridIdx = 0;
    int m_iAreaWidth = 0;
    int m_iAreaHeight = 0;
    int m_iValue = -1;
    int m_iMinimum = -1;
    int m_iMaximum = -1;
    int m_iCount = 0;
    Helper::CGrowingBuffer<unsigned int> m_Thumbnail;
    SGridData m_aGrids[kLayouts];
    QPushButton *m_pButtons[kRows][kColumns];
    QButtonGroup *m_pButtonGroup = nullptr;
    ScreenGeometry m_Screen;
};
