#include "app/HDRMainWindow.h"

#include "app/HDRStatistic.h"
#include "core/execution/openclmanager.h"
#include "core/runtime/MP_scratch.h"
#include "platform/Paths.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QIcon>

#include <iostream>

HDRMainWindow *g_pHDRMainWindow = nullptr;

namespace {
void printTiming(double start, const char *step)
{
    std::cout << int(MP_UI_CalcTimeDifference(start)) << step << std::endl;
}
} // namespace

HDRMainWindow::HDRMainWindow(int, QString startMessage, QString operatingSystem)
    : QMainWindow(nullptr)
    , m_sOperatingSystemText(std::move(operatingSystem))
{
    OpenCLManager::getInstance();
    m_uiStartTimeUtc = unsigned(QDateTime::currentSecsSinceEpoch());
    const double t0 = MP_UI_GetActualTime();

    g_pHDRMainWindow = this;
    m_sUserDataPath = platform::userFolder();

    double t = MP_UI_GetActualTime();
    m_pHDRStatistic = new HDRStatistic(m_sUserDataPath);
    m_pHDRStatistic->HandleValue(QStringLiteral("m_iProgramStarted"), 1);
    m_pHDRStatistic->Flush(); // the start is in the file from the first moment
    printTiming(t, " ms - Create m_pHDRStatistic");

    t = MP_UI_GetActualTime();
    setStyleSheetFromCSS();
    QIcon::setThemeName(QStringLiteral("silk"));
    GUI::SetMainWindowServices(this);
    printTiming(t, " ms - setStyleSheetFromCSS");

    saveProjectAsAct = new QAction(tr("Projekt speichern unter..."), this);
    saveProjectAsAct->setEnabled(false);

    setContextMenuPolicy(Qt::NoContextMenu);
    setWindowTitle(QCoreApplication::translate("Program", "VERSION_NAME VARNOOK"));
    resize(1280, 800);

    printTiming(t0, " ms - MainWindow Init");
    InterpretReceivedMessage(startMessage, true);
}

HDRMainWindow::~HDRMainWindow()
{
    if (GUI::MainWindowServices() == this)
        GUI::SetMainWindowServices(nullptr);
    if (g_pHDRMainWindow == this)
        g_pHDRMainWindow = nullptr;
    delete m_pHDRStatistic;
    m_pHDRStatistic = nullptr;
}

SStyleState HDRMainWindow::StyleState() const
{
    SStyleState s;
    s.iStyleCode = m_iStyleCode;
    s.iStyleColor = m_iStyleColor;
    s.bStyleBorder = m_bStyleBorder;
    s.iStyleFontSize = m_iStyleFontSize;
    s.sStyleFontFamily = m_sStyleFontFamily;
    return s;
}

QString HDRMainWindow::RGBToHexString(int r, int g, int b, float factor) const
{
    return StyleSheetEngine::RGBToHexString(r, g, b, factor);
}

QString HDRMainWindow::RGBToString(int r, int g, int b, float factor) const
{
    return StyleSheetEngine::RGBToString(r, g, b, factor);
}

QString HDRMainWindow::ReplaceStyleSheetCodefromColor(QString sheet, int r, int g, int b, bool round,
                                                      int groups) const
{
    return StyleSheetEngine::ReplaceStyleSheetCodefromColor(std::move(sheet), r, g, b, round, groups);
}

QString HDRMainWindow::ReplaceStyleSheetCodes(const QString &sheet, int) const
{
    return StyleSheetEngine::ReplaceStyleSheetCodes(sheet, StyleState());
}

void HDRMainWindow::setStyleSheetFromCSS()
{
    QFile file(QStringLiteral(":/styles/style_flat.css"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString sheet = QString::fromUtf8(file.readAll());
    file.close();
    setStyleSheet(ReplaceStyleSheetCodes(sheet, 0));
}

void HDRMainWindow::InterpretReceivedMessage(const QString &message, bool atStart)
{
    Q_UNUSED(message);
    Q_UNUSED(atStart);
}

bool HDRMainWindow::SaveProjectFromFilePath(const QString &path)
{
    if (!saveProjectAsAct || !saveProjectAsAct->isEnabled())
        return false;
    m_sProjectPath = path;
    return saveProject();
}

bool HDRMainWindow::saveProject() { return false; }
