#pragma once
// The scale-and-save window: the user picks the size at which the cropped
// result is saved, as a percentage, a width, a height or a preset. It keeps
// no settings of its own; it edits the save-scale members of the crop
// record it was given and reports only whether it was accepted.

#include "gui/widgets/GUI_SectionFrame.h"
#include "gui/windows/HDRDialogs.h"
#include "images/CropData.h"

#include <QMetaType>
#include <QPair>
#include <QSize>
#include <QVector>

class QPushButton;
class QShowEvent;
namespace GUI {
class CComboBox;
class CSpinBox;
} // namespace GUI

class CScaleAndSaveWindow : public GUI::CDialog
{
    Q_OBJECT
public:
    enum EScalePreset : int
    {
        eSCALE_PRESET_NONE, eSCALE_PRESET_USER,
        eSCALE_WIDTH_FACEBOOK_1200, eSCALE_WIDTH_FACEBOOK_820, eSCALE_WIDTH_FLICKR_2048, eSCALE_WIDTH_FLICKR_1600,
        eSCALE_WIDTH_INSTAGRAM_1080, eSCALE_WIDTH_INSTAGRAM_600, eSCALE_WIDTH_LINKEDIN_1536,
        eSCALE_WIDTH_LINKEDIN_974, eSCALE_WIDTH_LINKEDIN_646, eSCALE_WIDTH_LINKEDIN_550,
        eSCALE_WIDTH_PINTEREST_1000, eSCALE_WIDTH_PINTEREST_600, eSCALE_WIDTH_TWITTER_1500,
        eSCALE_WIDTH_TWITTER_1024, eSCALE_WIDTH_TWITTER_400, eSCALE_WIDTH_XING_1280, eSCALE_WIDTH_XING_984,
        eSCALE_WIDTH_YOUTUBE_2560, eSCALE_WIDTH_YOUTUBE_800, eSCALE_WIDTH_MONITOR_3840, eSCALE_WIDTH_MONITOR_2560,
        eSCALE_WIDTH_MONITOR_1920, eSCALE_WIDTH_MONITOR_1600, eSCALE_WIDTH_MONITOR_1280, eSCALE_WIDTH_MONITOR_1024,
        eSCALE_WIDTH_MONITOR_800, eSCALE_WIDTH_MONITOR_640,
        eSCALE_HEIGHT_MONITOR_2160, eSCALE_HEIGHT_MONITOR_1440, eSCALE_HEIGHT_MONITOR_1200,
        eSCALE_HEIGHT_MONITOR_1080, eSCALE_HEIGHT_MONITOR_1024, eSCALE_HEIGHT_MONITOR_768,
        eSCALE_HEIGHT_MONITOR_600, eSCALE_HEIGHT_MONITOR_480,
        eSCALE_AREA_2, eSCALE_AREA_4, eSCALE_AREA_9, eSCALE_AREA_16, eSCALE_AREA_25, eSCALE_AREA_100,
        eSCALE_AREA2_50MP, eSCALE_AREA2_20MP, eSCALE_AREA2_10MP, eSCALE_AREA2_5MP, eSCALE_AREA2_2MP,
        eSCALE_AREA2_1MP,
    };
    enum { ePRESET_COUNT = 49 };

    // Combo order: the description key and the kind of each row.
    static const QString pstrPRESET_ITEM_DESC[ePRESET_COUNT];
    static const EScalePreset pePRESET_ITEM[ePRESET_COUNT];

    // `data` is the crop window's record, edited in place; `parent` the
    // crop window's own parent.
    CScaleAndSaveWindow(QWidget *parent, SCropData *data);

    // The crop's pixel size; a changed size starts the scaling afresh.
    void SetCropSize(const QSize &size);
    void Reset();

    // ---- Calculations on the record's crop size (W0 x H0) ----
    int CalcSaveWidth(float f) const;
    int CalcSaveHeight(float f) const;
    QSize CalcSaveSize(float f) const { return QSize(CalcSaveWidth(f), CalcSaveHeight(f)); }
    int WidthMin() const;
    int HeightMin() const;
    bool IsWidthAvailable(int w) const;
    bool IsHeightAvailable(int h) const;
    bool IsScaleAvailable(float f) const;
    // Linear factor that gives n pixels; 0 without a crop size. The pixel
    // count is formed in 64 bits, so crops above 2^31 pixels work too.
    float CalcMPScale(long long n) const;
    float AdjustScale(float f) const;

    bool IsWidthPreset(EScalePreset k) const;
    bool IsHeightPreset(EScalePreset k) const;
    bool IsAreaPreset(EScalePreset k) const;
    bool IsArea2Preset(EScalePreset k) const;
    int WidthPresetParam(EScalePreset k) const;
    int HeightPresetParam(EScalePreset k) const;
    float AreaPresetParam(EScalePreset k) const;
    int Area2PresetParam(EScalePreset k) const;

    GUI::CComboBox *PresetComboBox() const { return m_pPresetComboBox; }
    GUI::CSpinBox *ScaleSpinBox() const { return m_pScaleSpinBox; }
    GUI::CSpinBox *WidthSpinBox() const { return m_pWidthSpinBox; }
    GUI::CSpinBox *HeightSpinBox() const { return m_pHeightSpinBox; }

    class CNestedBottomControls : public GUI::CGlobalSectionFrame
    {
    public:
        explicit CNestedBottomControls(CScaleAndSaveWindow *parent);
        void SetInputFocus();
        QPushButton *SaveButton() const { return m_pSaveButton; }
        QPushButton *BackButton() const { return m_pBackButton; }

    protected:
        void showEvent(QShowEvent *event) override;

    private:
        QPushButton *m_pSaveButton = nullptr;
        QPushButton *m_pBackButton = nullptr;
    };
    CNestedBottomControls *BottomControls() const { return m_pBottomControls; }

public slots:
    void OnSave();
    void OnBack();
    void OnScaleFinished();
    void OnWidthFinished();
    void OnHeightFinished();
    void OnPresetSelected(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetSaveScale(float f);
    void SetSaveWidth(int w);
    void SetSaveHeight(int h);
    void SetSaveSize(const QSize &s);
    void UpdateScaleUsed();
    void StoreUserParam();
    void RestoreUserParam();
    void SetParamOnScale(float f);
    void SetParamOnWidth(int w);
    void SetParamOnHeight(int h);
    void SetParamOnSize(const QSize &s);
    void SetUpPresetTypes();
    void SetUpPresets();
    void InsertSeperator(bool &pending);
    void UpdateControls();
    void SetInputFocus();

    SCropData *m_pData;
    QVector<QPair<EScalePreset, int>> m_vecWidthPresets;
    QVector<QPair<EScalePreset, int>> m_vecHeightPresets;
    QVector<QPair<EScalePreset, float>> m_vecAreaPresets;
    QVector<QPair<EScalePreset, int>> m_vecArea2Presets;
    QVector<EScalePreset> m_vecSeparatorPresets;
    GUI::CSpinBox *m_pScaleSpinBox = nullptr;
    GUI::CSpinBox *m_pWidthSpinBox = nullptr;
    GUI::CSpinBox *m_pHeightSpinBox = nullptr;
    GUI::CComboBox *m_pPresetComboBox = nullptr;
    QWidget *m_pSeparator = nullptr;
    CNestedBottomControls *m_pBottomControls = nullptr;
};
Q_DECLARE_METATYPE(CScaleAndSaveWindow::EScalePreset)
