#pragma once
// One preset card of the presets dock: a framed box titled with the preset's
// name whose body is a thumbnail of the preset applied to the current image.
// The card owns its preset. A click on the thumbnail asks the dock to make
// the preset the current one; copying, deleting and moving are asked of the
// dock through signals, the card never touches other preset files.

#include "processing/PostProcessingServices.h"
#include "processing/PresetThumbnailBudget.h"

#include <QGroupBox>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <cstdint>

class CPostProcessing;
class HDRExposureLabel;
class QPushButton;
class QVBoxLayout;

class HDRPresetGroupBox : public QGroupBox
{
    Q_OBJECT
public:
    HDRPresetGroupBox(QWidget *parent, bool editable);
    ~HDRPresetGroupBox() override;

    // Binds the card to a preset file and reads it.
    void SetSettingsPath(const QString &path);
    // Renders the thumbnail: the preset on the current series' preview
    // picture at the label's size. Nothing without a loaded image; false then.
    // With a box smaller than the label the preset runs at that size (a
    // thumbnail that would take too long at the full size) and the picture
    // is shown enlarged to the size a full thumbnail has.
    //
    // A look drawn from detail finer than the thumbnail's pixel
    // (NeedsFinerSource) runs at `renderArea` pixels instead, from the
    // preview picture or, when that is too small, the photograph itself,
    // and the result is made small by area to the box. Without a render
    // area it runs at the full thumbnail's area for a smaller box (a first
    // render shows the look its card will show) and, for the full
    // thumbnail, at the largest area the card's timed renders keep within
    // the dock's budget. Every render is timed and recorded in the card's
    // cost.
    bool UpdatePostProcessingInternal(const QSize &box = QSize(), double renderArea = 0.0);
    // The size of a full thumbnail: the label's size fitted to the current
    // series' preview picture; empty without a loaded image.
    QSize ThumbnailSize() const;
    // The card of a look drawn from detail finer than its pixel, or of one
    // whose render lacked a picture-wide figure of the full size, made from
    // the photograph: the look run at the full size on the picture a saved
    // result starts from and made small by area to the card, then shown
    // (ShowFullSizeCard). The dock makes it in the background
    // (processing/FullSizeRun.h, whose steps this one takes); this makes it
    // at once. False without a loaded image, when cancelled or without
    // memory.
    bool UpdateFullSizeCard();
    // Shows a card made from the photograph (`size`, RGB48) and marks it
    // done.
    bool ShowFullSizeCard(const unsigned short *picture, const QSize &size);
    // The picture a full-size run of the current series starts from and its
    // size: the photograph, or the preview picture when the series holds no
    // photograph; null without a loaded image.
    static const unsigned short *FullSizePicture(QSize *size);
    // The settings a run of the card's preset takes now (the panel's
    // values), for a run off the interface thread.
    SPostProcessingSettings RunSettings() const;
    // Whether an active operator of the preset draws its look from detail
    // finer than a small render's pixel (the kernel catalogue says so).
    bool NeedsFinerSource() const;
    // The area (pixels) of the largest picture a render can be made from:
    // the photograph, or the preview picture when the series holds no
    // photograph; 0 without a loaded image.
    double DetailArea() const;
    void UpdateLabelPixmap();
    void ClearLabel();
    // A render that took a picture-wide figure from the card alone (no
    // full-size run of this photograph and chain measured it yet), or any
    // render of a look that no smaller render stands in for, shows another
    // look than the one saved: the card keeps what it showed of this
    // photograph (a picture of another is cleared) and holds that render
    // back until its card made from the photograph replaces it. Whether a render is held back now, and showing it when
    // no full-size card will come (the run was refused or kept giving way).
    bool HoldsBackRender() const { return !m_HeldBack.isNull(); }
    void ShowHeldBackRender();
    void SetLabelHighlight(bool on);
    bool IsLabelHighlighted() const;
    void SetReloadButtonEnabledState(bool on);
    void UpdateMoveButtons(bool first, bool second);
    void HideAllButtons();

    CPostProcessing *GetPostProcessing() const { return m_pPostProcessing; }
    HDRExposureLabel *GetLabel() const { return m_pLabel; }
    QPushButton *GetReloadButton() const { return m_pReloadButton; }
    QPushButton *GetSaveButton() const { return m_pSaveButton; }
    bool IsReloadButtonEnabled() const;

    // The questions of the reset and delete buttons; the preset's name is
    // escaped, a message box shows rich text.
    QString ResetQuestionText() const;
    QString DeleteQuestionText() const;

    bool m_bUserPreset = false;
    bool m_bCurrentPreset = false;
    bool m_bPreviewDone = false;
    bool m_bShown = true;
    bool m_bEditable = false;
    bool m_bLoadFailed = false;
    // The thumbnail's last timed render (kept from pass to pass), the area
    // (pixels) of the picture rendered in the current pass and the area of
    // the picture shown from it (smaller for a look rendered from a larger
    // picture), 0 before, and the last render's milliseconds.
    presetthumbs::SCost m_ThumbnailCost;
    double m_dThumbnailArea = 0.0;
    double m_dShownArea = 0.0;
    double m_dLastRenderMs = 0.0;
    // The card shows its look made from the photograph in this pass.
    bool m_bFullSizeDone = false;

public slots:
    void labelClicked();
    void renameClicked();
    void reloadButtonClicked();
    void reloadClicked(bool reloaded, bool ask);
    void saveClicked();
    void copyClicked();
    void deleteClicked();
    void moveUpClicked();
    void moveDownClicked();

signals:
    void labelClicked(HDRPresetGroupBox *card);
    void copyPresetClicked(HDRPresetGroupBox *card, QString name);
    void deletePresetClicked(HDRPresetGroupBox *card);
    void movePresetUpClicked(HDRPresetGroupBox *card);
    void movePresetDownClicked(HDRPresetGroupBox *card);

private:
    QPushButton *CreateButton(const char *icon, const QString &tip);
    // Shows a render's picture, or holds it back (HoldsBackRender).
    void ShowRender(const QPixmap &pixmap);
    bool SafetyPromptsOn() const;
    void CountUsage(const char *counter);

    HDRExposureLabel *m_pLabel = nullptr;
    QPixmap m_HeldBack; // the render held back, null when none is
    // The photograph the shown picture was made from (its key), 0 for none:
    // a render held back on another photograph clears the card instead of
    // leaving the last photograph's look on it.
    std::uint64_t m_uiShownPhoto = 0;
    static std::uint64_t CurrentPhotoKey();
    void SetShown(const QPixmap &pixmap);
    QPushButton *m_pRenameButton = nullptr;
    QPushButton *m_pReloadButton = nullptr;
    QPushButton *m_pSaveButton = nullptr;
    QPushButton *m_pCopyButton = nullptr;
    QPushButton *m_pDeleteButton = nullptr;
    QPushButton *m_pMoveButton1 = nullptr;
    QPushButton *m_pMoveButton2 = nullptr;
    QVBoxLayout *m_pButtonColumn = nullptr;
    CPostProcessing *m_pPostProcessing = nullptr;
};
