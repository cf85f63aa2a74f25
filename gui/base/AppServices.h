#pragma once
// What the widget library needs of the application's main window, options
// window and information dock. Those windows implement these interfaces and
// register themselves when they are built; until then the library behaves as
// if the window did not exist (a null service). Tests register fakes.

#include <QRect>
#include <QString>

class QPushButton;

// The main window: style-sheet theme codes, the checkable information action
// ("Informationsfenster"), its geometry and the image preview's radius text.
class IMainWindowServices
{
public:
    virtual ~IMainWindowServices() = default;
    // Text with every theme code (STYLE_BACKGROUND, #STYLE_BORDERCOLOR, ...)
    // replaced by the current theme's value. The int is passed on unused.
    virtual QString ReplaceStyleSheetCodes(const QString &text, int flags) const = 0;
    // Checked state of the information action.
    virtual bool IsShowInfoActChecked() const = 0;
    // Sets the action without its signals and shows or hides the
    // information dock accordingly.
    virtual void SetShowInfoActChecked(bool checked) = 0;
    // Sets the action with its signals, so the information dock follows.
    virtual void ShowInfoClickedExternal(bool checked) = 0;
    // Frame geometry of the main window, for centring dialogs on it.
    virtual QRect GetWindowGeometry() const = 0;
    // The central image preview's radius text (no repaint of its own).
    virtual void SetRadiusText(const QString &text) = 0;
    // The program's home-page address shown in the about window.
    virtual QString GetHomepageUrl() const { return QString(); }
    // The main window's button family: the theme's red (cancel) and green
    // (apply) buttons, and a toggle with its own backgrounds of the checked,
    // hover, hover-and-checked and normal states. Without a main window the
    // button keeps its look.
    virtual void SetButtonStyleCancel(QPushButton *button) { (void)button; }
    virtual void SetButtonStyleApply(QPushButton *button) { (void)button; }
    virtual void SetButtonStyleRed(QPushButton *button) { (void)button; }
    virtual void SetButtonStyleGreen(QPushButton *button) { (void)button; }
    virtual void SetButtonStyleRGBChecked(QPushButton *button, int c1, int c2, int c3, int c4, int c5, int c6, int c7,
                                          int c8, int c9, int c10, int c11, int c12)
    {
        (void)button, (void)c1, (void)c2, (void)c3, (void)c4, (void)c5, (void)c6, (void)c7, (void)c8, (void)c9,
            (void)c10, (void)c11, (void)c12;
    }
    // The parallel buffer writer and reader of the project data folder: one
    // data buffer file set per listed buffer (null pixel pointers skipped);
    // 0 on success. By default the widget library's own file-set routines
    // with one part per worker thread.
    virtual int MT_SaveDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                                  const int *heights, const int *bytesPerPixel);
    virtual int MT_LoadDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                                  const int *heights, const int *bytesPerPixel);
};

// The options window. Both getters may be called from any thread.
class IOptionsServices
{
public:
    virtual ~IOptionsServices() = default;
    // Current index of the progress display combo box ("ProgressBar/
    // m_pProgressBarComboBox"): 0 never, 1 after half a second, 2 after one
    // second, 3 always; -1 while the combo box does not exist yet.
    virtual int GetProgressBarIndex() const = 0;
    // "Sicherheitsabfragen immer anzeigen": questions that could be
    // suppressed are still asked.
    virtual bool IsAutoSafeBoxChecked() const = 0;
    // The tool-tip check box is fully checked: tool tips are shown.
    virtual bool AreToolTipsShown() const { return true; }
    // "alle Prozessorkerne nutzen": project buffers are compressed on all
    // processor cores.
    virtual bool IsMultithreadCompression() const { return true; }
    // The luminance weights of red, green and blue that calculations hand
    // to the core.
    virtual void GetLuminanceWeights(float &red, float &green, float &blue) const
    {
        red = green = blue = 0.3333f;
    }
};

// The information dock beside the main window.
class IInfoDockServices
{
public:
    virtual ~IInfoDockServices() = default;
    // The dock's text view as HTML.
    virtual QString GetInfoHtml() const = 0;
    virtual void SetDockVisible(bool visible) = 0;
    // Stores the text and shows it as HTML in the dock's text view.
    virtual void UpdateText(const QString &html) = 0;
};

namespace GUI {

// Registration; null clears. The pointers are read from any thread.
void SetMainWindowServices(IMainWindowServices *services);
IMainWindowServices *MainWindowServices();
void SetOptionsServices(IOptionsServices *services);
IOptionsServices *OptionsServices();
void SetInfoDockServices(IInfoDockServices *services);
IInfoDockServices *InfoDockServices();

// A style sheet with its theme codes replaced through the main window; the
// text unchanged while there is no main window.
QString ReplaceStyleSheetCodes(const QString &text);

// The way a new picture reaches the screen. The fast way sets a widget's
// style sheet or an action's icon only when it changes (setting one
// re-polishes, re-lays out and repaints the widgets around it), renders a
// colour preview straight into its pixmap's reused pixels and paints the
// view without what lies under the picture; the plain way does all of it
// for every picture. Both show the same pixels: the plain way is the
// reference the tests compare with.
bool PlainDisplay();
void SetPlainDisplay(bool plain);

} // namespace GUI
