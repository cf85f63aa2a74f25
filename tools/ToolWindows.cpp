#include "tools/ToolWindows.h"

HDRBatchWindow::HDRBatchWindow(QWidget *parent, QWidget *, QWidget *)
    : QDialog(parent)
{
}
