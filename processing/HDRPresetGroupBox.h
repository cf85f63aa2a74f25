#pragma once
// One preset card of the presets dock: a framed box titled with the preset's
// name whose body is a thumbnail of the preset applied to the current image.
// The card owns its preset. A click on the thumbnail asks the dock to make
// the preset the current one; copying, deleting and moving are asked of the
// dock through signals, the card never touches other preset files.

#include "processing/PresetThumbnailBudget.h"

#include <QGroupBox>
#include <QSize>
#include <QString>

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
    bool UpdatePostProcessingInternal(const QSize &box = QSize());
    // The size of a full thumbnail: the label's size fitted to the current
    // series' preview picture; empty without a loaded image.
    QSize ThumbnailSize() const;
    void UpdateLabelPixmap();
    void ClearLabel();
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
    // The thumbnail's last timed render (kept from pass to pass) and the
    // area (pixels) of the picture rendered in the current pass, 0 before.
    presetthumbs::SCost m_ThumbnailCost;
    double m_dThumbnailArea = 0.0;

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
    bool SafetyPromptsOn() const;
    void CountUsage(const char *counter);

    HDRExposureLabel *m_pLabel = nullptr;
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
