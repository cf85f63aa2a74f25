#pragma once
// The post-processing dock's operator lists: the applied operators of the
// current stack (_QListWidget) with its context menu and reorder record,
// the available tone-mapping operators and the available post-processing
// operators with the type-filter entries; and the loupe's clickable label.

#include <QLabel>
#include <QListWidget>
#include <QVarLengthArray>

class QAction;
class HDRPostProcessingDockWidget;

class _QListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit _QListWidget(QWidget *parent);

    // Entry i: the row the item now at row i had before the last reorder.
    static QVarLengthArray<unsigned int, 256> OldIndexList;

    // Moves an item to the first or the last row as the context entries do.
    void MoveItem(QListWidgetItem *item, bool toTop);
    // The entries the context menu would offer over `item` (null: empty
    // space), in order; separators are null.
    QList<QAction *> ContextMenuActions(QListWidgetItem *item) const;

    QAction *m_pActivateAct, *m_pDeactivateAct, *m_pFilterAllActivateAct, *m_pFilterAllToggleAct,
        *m_pFilterAllSingleAct, *m_pFilterAllDeactivateAct, *m_pCopyAct, *m_pResetAct, *m_pTopAct, *m_pBottomAct,
        *m_pRemoveAct, *m_pRemoveAllAct;
    QListWidgetItem *m_pContextItem = nullptr;

signals:
    void orderChanged();
    void contextFilterAllActivate();
    void contextFilterAllToggle();
    void contextFilterAllSingle();
    void contextFilterAllDeactivate();
    void itemContextCopyClicked(QListWidgetItem *item);
    void itemContextResetClicked(QListWidgetItem *item);
    void itemContextRemoveClicked(QListWidgetItem *item);
    void itemContextRemoveAllClicked();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private slots:
    void contextClick();

private:
    QList<QListWidgetItem *> Snapshot() const;
    // Rebuilds OldIndexList from the snapshot; true when the order changed.
    bool RecordOrder(const QList<QListWidgetItem *> &before);
};

class HDRTonemappingListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit HDRTonemappingListWidget(QWidget *parent);

    QAction *m_pAddAct;
    QListWidgetItem *m_pContextItem = nullptr;

signals:
    void contextItemAdd(QListWidgetItem *item);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

protected slots:
    virtual void contextClick();
};

class HDRPostProcessListWidget : public HDRTonemappingListWidget
{
    Q_OBJECT
public:
    explicit HDRPostProcessListWidget(HDRPostProcessingDockWidget *parent);

    // The entries of the menu over `item` (null: empty space); separators
    // are null. Type entries carry the icon of their dock button's state.
    QList<QAction *> ContextMenuActions(QListWidgetItem *item) const;

    QAction *m_pFilterAllAct, *m_pFilterEnhanceAct, *m_pFilterGeometryAct, *m_pFilterExposureAct,
        *m_pFilterColorizeAct, *m_pFilterSmoothAct, *m_pFilterArtisticAct, *m_pFilterMaskAct, *m_pFilterPanoramaAct,
        *m_pFilterNoneAct;
    HDRPostProcessingDockWidget *m_pDockWidget;

signals:
    void contextFilterAll();
    void contextFilterEnhance();
    void contextFilterGeometry();
    void contextFilterExposure();
    void contextFilterColorize();
    void contextFilterSmooth();
    void contextFilterArtistic();
    void contextFilterMask();
    void contextFilterPanorama();
    void contextFilterNone();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

protected slots:
    void contextClick() override;
};

class _QRadarLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
