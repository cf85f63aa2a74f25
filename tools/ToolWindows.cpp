#include "tools/ToolWindows.h"

HDROptionsWindow *g_pOptionsWindow = nullptr;

HDROptionsWindow::HDROptionsWindow(QWidget *parent)
    : QDialog(parent)
{
    g_pOptionsWindow = this;
}

HDROptionsWindow::~HDROptionsWindow()
{
    if (g_pOptionsWindow == this)
        g_pOptionsWindow = nullptr;
}

HDRBatchWindow::HDRBatchWindow(QWidget *parent, QWidget *, QWidget *)
    : QDialog(parent)
{
}
