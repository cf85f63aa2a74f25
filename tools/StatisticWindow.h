#pragma once
// The statistics window: the usage counters as a short report, built anew
// at every show so it always shows the counters as they are.

#include "gui/windows/HDRDialogs.h"

#include <functional>

class QPushButton;
class QTextBrowser;

class HDRStatisticWindow : public HDRInfoDialog
{
    Q_OBJECT
public:
    explicit HDRStatisticWindow(QWidget *parent);

    // The report at the moment of the call; empty (no counter store): the
    // window shows an empty report.
    void SetTextSource(std::function<QString()> source) { m_TextSource = std::move(source); }

    QTextBrowser *m_pTextBrowser = nullptr;
    QPushButton *m_pExitButton = nullptr;

public slots:
    void exitClicked();
    void done(int r) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QString()> m_TextSource;
};
