// The interface theme as the user chooses it: stylecode.ini in the per-user
// folder, the one slot behind every style, font-size and font-family entry,
// the restyling of the running windows, and the main window's button family
// and send-to menu sheets.

#include "app/ButtonStyles.h"
#include "app/HDRMainWindow.h"
#include "views/ViewDocks.h"
#include "app/HDRStyleSelectWindow.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/OptionsFile.h"
#include "views/HDRExposureDockWidget.h"
#include "views/HDRImagePreview.h"
#include "views/HDRInfoDockWidget.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

#include <cstdio>

namespace {

QString styleFile() { return platform::userFolder() + QStringLiteral("stylecode.ini"); }

// One key of stylecode.ini: the default while the file does not exist,
// the key's value (or its type's empty value) once it does.
QVariant readStyleKey(const char *key, const QVariant &withoutFile)
{
    if (!QFileInfo::exists(styleFile()))
        return withoutFile;
    return QSettings(styleFile(), QSettings::IniFormat).value(QLatin1String(key));
}

void printStyleLine(const char *name, const QString &value)
{
    std::printf("%s: %s\n", name, value.toLocal8Bit().constData());
    std::fflush(stdout);
}

struct SPreset {
    QAction *HDRMainWindow::*action;
    int code;
    int colour;
    bool border;
};
// What a preset entry stores: its code, and the colour and round flag that
// seed the colour-theme window.
const SPreset kPresets[] = {
    {&HDRMainWindow::styleSheet1Act, 0, 0x635f67, true},  {&HDRMainWindow::styleSheet2Act, 1, 0x67675f, false},
    {&HDRMainWindow::styleSheet3Act, 2, 0x676767, true},  {&HDRMainWindow::styleSheet4Act, 3, 0xbfbfbf, false},
    {&HDRMainWindow::styleSheet5Act, 4, 0x5f5f67, true},  {&HDRMainWindow::styleSheet6Act, 5, 0x6f5f5f, false},
    {&HDRMainWindow::styleSheet7Act, 6, 0x6f675f, true},
};

} // namespace

int HDRMainWindow::StyleCodeFromFolderSettings() const
{
    const int code = readStyleKey("stylecode", 2).toInt();
    printStyleLine("StyleCodeFromFolderSettings", QString::number(code));
    return code;
}

int HDRMainWindow::StyleColorFromFolderSettings() const
{
    const int colour = readStyleKey("stylecolor", 0x5f5f5f).toInt();
    printStyleLine("StyleColorFromFolderSettings", QString::number(unsigned(colour), 16));
    return colour;
}

bool HDRMainWindow::StyleBorderFromFolderSettings() const
{
    const bool border = readStyleKey("styleborder", false).toBool();
    printStyleLine("StyleBorderFromFolderSettings", border ? QStringLiteral("1") : QStringLiteral("0"));
    return border;
}

int HDRMainWindow::StyleFontSizeFromFolderSettings() const
{
    // The sheets know three sizes; any other stored value would leave their
    // font-size codes unresolved, so it reads as the middle size.
    int size = readStyleKey("stylefontsize", 1).toInt();
    if (size < 0 || size > 2)
        size = 1;
    printStyleLine("StyleFontSizeFromFolderSettings", QString::number(size));
    return size;
}

QString HDRMainWindow::StyleFontFamilyFromFolderSettings() const
{
    const QString family = readStyleKey("stylefontfamily", QString()).toString();
    printStyleLine("StyleFontFamilyFromFolderSettings", family);
    return family;
}

void HDRMainWindow::StyleCodeToFolderSettings(int code, int colour, bool border, int fontSize, QString family)
{
    // A file that cannot be written is reported; the choice then holds for
    // this run only.
    QString error;
    const bool written = platform::writeIniFile(
        styleFile(),
        [&](QSettings &s) {
            s.setValue(QStringLiteral("stylecode"), code);
            s.setValue(QStringLiteral("stylecolor"), colour);
            s.setValue(QStringLiteral("styleborder"), border);
            s.setValue(QStringLiteral("stylefontsize"), fontSize);
            s.setValue(QStringLiteral("stylefontfamily"), family);
        },
        true, &error);
    if (!written)
        OptionsFile::ReportWriteFailure(styleFile(), error);
    m_iStyleCode = code;
    m_iStyleColor = colour;
    m_bStyleBorder = border;
    m_iStyleFontSize = fontSize;
    m_sStyleFontFamily = family;
}

void HDRMainWindow::loadStyleSettings()
{
    m_iStyleCode = StyleCodeFromFolderSettings();
    m_iStyleColor = StyleColorFromFolderSettings();
    m_bStyleBorder = StyleBorderFromFolderSettings();
    m_iStyleFontSize = StyleFontSizeFromFolderSettings();
    m_sStyleFontFamily = StyleFontFamilyFromFolderSettings();
}

void HDRMainWindow::styleSheetActClicked()
{
    const QObject *from = sender();
    const int oldCode = StyleCodeFromFolderSettings();
    const int oldColour = StyleColorFromFolderSettings();
    const bool oldBorder = StyleBorderFromFolderSettings();
    const int oldSize = StyleFontSizeFromFolderSettings();
    const QString oldFamily = StyleFontFamilyFromFolderSettings();

    int code = oldCode, colour = oldColour, size = oldSize;
    bool border = oldBorder;
    QString family = oldFamily;
    for (const SPreset &p : kPresets)
        if (from && from == this->*p.action) {
            code = p.code;
            colour = p.colour;
            border = p.border;
        }
    // A font-size or font-family entry keeps the stored round flag (it
    // matters with the user colour only, whose design must not change shape
    // because the font did). The user-colour entry asks the colour window;
    // a confirmed change of colour or shape makes the user colour current.
    if (from && from == styleSheetFreeAct && m_pStyleSelectWindow) {
        m_pStyleSelectWindow->SetData(oldColour, oldBorder);
        m_pStyleSelectWindow->exec();
        colour = m_pStyleSelectWindow->CommittedColor();
        border = m_pStyleSelectWindow->CommittedRound();
        if (colour != oldColour || border != oldBorder)
            code = 99;
    }
    if (from && from == fontSize1Act)
        size = 0;
    else if (from && from == fontSize2Act)
        size = 1;
    else if (from && from == fontSize3Act)
        size = 2;
    for (int i = 0; i < 100; ++i)
        if (from && m_pFontFamilyActs[i] == from)
            family = m_sFontFamilyNames[i];

    StyleCodeToFolderSettings(code, colour, border, size, family);
    // The marks show the theme in force also when nothing changed (the
    // entry already in force, or the colour window discarded).
    setStyleCodeMenuActTextIcon();
    setStyleFontSizeMenuActTextIcon();
    if (code != oldCode || colour != oldColour || border != oldBorder || size != oldSize || family != oldFamily)
        restyleWindows();
}

void HDRMainWindow::restyleWindows()
{
    setStyleSheetFromCSS();
    if (m_pImagePreview && frameColorAct)
        m_pImagePreview->updateFrameColor(frameColorAct->isChecked());
    SetStylesheetSendResultImageToMenu();
    if (m_pPresetsDockWidget) {
        if (!m_pPresetsDockWidget->isVisible()) {
            updateExposureDisplay(false, true, false);
            if (m_pExposureSeriesDock && m_pExposureSeries)
                m_pExposureSeriesDock->ClearAllWeightColors();
        }
        m_pPresetsDockWidget->SetDynamicStyleSheets();
        if (m_pPresetsDockWidget->isVisible() && m_pCurrentPostProcessing)
            if (HDRPresetGroupBox *card = m_pPresetsDockWidget->GetSelectedPresetGroupBox()) {
                card->labelClicked();
                card->SetLabelHighlight(true);
                card->update();
            }
    }
    if (m_pHDROperatorDock)
        m_pHDROperatorDock->SetDynamicStyleSheets();
    if (m_pPostProcessingDockWidget) {
        m_pPostProcessingDockWidget->SetDynamicStyleSheets();
        if (m_pPostProcessingDockWidget->isVisible())
            m_pPostProcessingDockWidget->update();
    }
    UpdateCompareWindow();
    // The start page in the background colour the new sheet gave the core;
    // the start screen's dock shows it as well as the information dock.
    setDefaultWelcomeTextWithBackground();
    if (m_pInfoDockWidget)
        m_pInfoDockWidget->UpdateText(m_sStartPageText);
    if (m_pInfoDockWidgetStart)
        m_pInfoDockWidgetStart->UpdateText(m_sStartPageText);
    if (m_pImagePreview && m_pExposureSeries)
        m_pImagePreview->OnSwapImage(false);
}

// ---- The button family ------------------------------------------------------------

void HDRMainWindow::setButtonSheet(QPushButton *button, const QString &sheet) const
{
    if (button)
        button->setStyleSheet(ButtonStyles::EnsureReadableText(ReplaceStyleSheetCodes(sheet, 0)));
}

void HDRMainWindow::SetButtonStyleCancel(QPushButton *button)
{
    setButtonSheet(button, ButtonStyles::Sheet(ButtonStyles::EStyle::Cancel));
}

void HDRMainWindow::SetButtonStyleApply(QPushButton *button)
{
    setButtonSheet(button, ButtonStyles::Sheet(ButtonStyles::EStyle::Apply));
}

void HDRMainWindow::SetButtonStyleRed(QPushButton *button) { SetButtonStyleCancel(button); }

void HDRMainWindow::SetButtonStyleGreen(QPushButton *button) { SetButtonStyleApply(button); }

void HDRMainWindow::SetButtonStyleRGB(QPushButton *button, int r, int g, int b)
{
    const int colours[3] = {r, g, b};
    setButtonSheet(button, ButtonStyles::Sheet(ButtonStyles::EStyle::RGB, colours));
}

void HDRMainWindow::SetButtonStyleSelectColor(QPushButton *button)
{
    setButtonSheet(button, ButtonStyles::Sheet(ButtonStyles::EStyle::SelectColor));
}

void HDRMainWindow::SetButtonStyleRGBChecked(QPushButton *button, int c1, int c2, int c3, int c4, int c5, int c6,
                                             int c7, int c8, int c9, int c10, int c11, int c12)
{
    const int colours[12] = {c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11, c12};
    setButtonSheet(button, ButtonStyles::Sheet(ButtonStyles::EStyle::RGBChecked, colours));
}

void HDRMainWindow::SetStylesheetSendResultImageToMenu()
{
    if (!m_pSendResultImageToMenu)
        return;
    const QString sheet = QStringLiteral(
        "QMenu { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_BACKGROUND+3, "
        "stop:1 #STYLE_BACKGROUND+2); font-weight: bold; font-size: 11px; border: 1px solid #STYLE_BORDERCOLOR; "
        "color: #STYLE_TEXTCOLOR; }\n"
        "QMenu::item { spacing: 25px; padding: 8px 40px 8px 40px; border: 1px solid transparent; "
        "color: #STYLE_TEXTCOLOR; }\n"
        "QMenu::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #STYLE_MAINCOLOR-1, "
        "stop:1 #STYLE_MAINCOLOR); color: #STYLE_TEXTCOLOR; }\n");
    m_pSendResultImageToMenu->setStyleSheet(ButtonStyles::EnsureReadableText(ReplaceStyleSheetCodes(sheet, 0)));
}
