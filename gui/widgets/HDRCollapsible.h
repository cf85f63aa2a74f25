#pragma once
// The foldable group box of the long control panels: a header (arrow and bold
// title) whose click hides the registered widgets and zeroes the margins of
// the registered layouts, leaving the header visible. Folding can be switched
// off (the box then stays open) and every fold or unfold emits collapse().

#include <QGroupBox>
#include <QMargins>
#include <QVarLengthArray>
#include <QWidget>

class QLabel;
class QLayout;
class QVBoxLayout;

class HDRCollapsibleHeader : public QWidget
{
    Q_OBJECT
public:
    explicit HDRCollapsibleHeader(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

class HDRCollapsible : public QGroupBox
{
    Q_OBJECT
public:
    explicit HDRCollapsible(QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());

    bool IsOpened() const { return m_bOpened; }
    bool IsModified() const { return m_bModified; }
    bool IsCollapseEnabled() const { return m_bCollapseEnabled; }
    void SetHeader(const QString &title);
    void SetModified(bool modified);
    void SetIcon();
    // Name of the arrow icon for the current open and modified state.
    QString GetIconName() const;
    void AddWidget(QWidget *widget, bool addToLayout, bool hideable);
    void AddWidgetToHideList(QWidget *widget);
    void InsertLayout(QLayout *layout, bool hideable);
    void InsertSpacing(int pixels);
    QWidget *AddVSpacer(int height, bool addToLayout, bool hideable);
    QWidget *AddLineWidget(int space, bool addToLayout, bool hideable);
    void Collapse(bool open);
    void EnableCollapse(bool enable);
    void TransferTooltipToTitle();
    void updateContentsMargins();

    HDRCollapsibleHeader *GetHeader() const { return m_pHeader; }
    QLabel *GetTitleLabel() const { return m_pTitleLabel; }
    QLabel *GetArrowLabel() const { return m_pArrowLabel; }
    QVBoxLayout *GetLayout() const { return m_pLayout; }

signals:
    void collapse();

public slots:
    void collapseClicked();

private:
    QVBoxLayout *m_pLayout = nullptr;
    HDRCollapsibleHeader *m_pHeader = nullptr;
    QLabel *m_pTitleLabel = nullptr;
    QLabel *m_pArrowLabel = nullptr;
    bool m_bOpened = true;
    bool m_bModified = false;
    bool m_bCollapseEnabled = true;
    bool m_bOpenedBeforeDisable = true;
    QVarLengthArray<QWidget *, 256> m_HideList;
    QVarLengthArray<QLayout *, 256> m_LayoutList;
    QVarLengthArray<QMargins, 256> m_MarginList;
};
