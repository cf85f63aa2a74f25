/*
 * Builds the batch window and controls its modes, its size, its reset and its modal run. The
 * constructor creates the controls, connects them, and then creates the series model and the run
 * control, whose signals drive the status label, the progress bar and the series area. One set of
 * widgets serves batch processing and the picture browser; setWindowMode() shows the part that
 * belongs to each. The program around it is reached through the hooks in Host(), which may be
 * unset, and through the dock widgets, which may be null. The destructor stops the threads before
 * it lets the boxes go.
 */
#include "tools/batch/BatchWindow.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "gui/windows/ScreenFit.h"
#include "images/ImageServices.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "tools/batch/BatchFormats.h"
#include "tools/batch/BatchRun.h"
#include "tools/batch/BatchScan.h"
#include "tools/batch/BatchSeriesModel.h"
#include "tools/batch/BatchExposureWidget.h"
#include "tools/batch/BatchWindowRules.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

// Only an index into the presets dock, which can shrink meanwhile, so CurrentPPPreset() checks it
// against the dock's count at each use.
unsigned int HDRBatchWindow::s_uiCurrentPPPresetIdx = 0;
// Shared by all windows: each constructor puts its own label here, so the window built last holds
// it.
QLabel *HDRBatchWindow::s_pPreviewLabel = nullptr;
HDRBatchExposureWidget *HDRBatchWindow::s_pCurrentlyCutBatchExposure = nullptr;
HDRExposureLabel *HDRBatchWindow::s_pCurrentlyCutExposureLabel = nullptr;
HDRExposureLabel *HDRBatchWindow::s_pCurrentExposureLabel = nullptr;
bool HDRBatchWindow::s_bContextMenuOpen = false;

namespace {

// A function-local static, so it exists from the first call on. It stays empty until
// SetModalRunner() fills it, and exec() takes an empty runner as the sign to run the normal
// dialog.
std::function<int(HDRBatchWindow &)> &modalRunner()
{
    static std::function<int(HDRBatchWindow &)> runner;
    return runner;
}

// The match-mode captions come from the model's table as plain texts; they
// are named here for the translation files.
[[maybe_unused]] const char *const kMatchModeCaptions[] = {
    QT_TRANSLATE_NOOP("HDRBatchWindow", "Automatische Zuordnung"), QT_TRANSLATE_NOOP("HDRBatchWindow", "Einzelbilder"),
    QT_TRANSLATE_NOOP("HDRBatchWindow", "2-Bilder Gruppierung"),   QT_TRANSLATE_NOOP("HDRBatchWindow", "3-Bilder Gruppierung"),
    QT_TRANSLATE_NOOP("HDRBatchWindow", "4-Bilder Gruppierung"),   QT_TRANSLATE_NOOP("HDRBatchWindow", "5-Bilder Gruppierung"),
    QT_TRANSLATE_NOOP("HDRBatchWindow", "6-Bilder Gruppierung"),   QT_TRANSLATE_NOOP("HDRBatchWindow", "7-Bilder Gruppierung"),
    QT_TRANSLATE_NOOP("HDRBatchWindow", "8-Bilder Gruppierung"),   QT_TRANSLATE_NOOP("HDRBatchWindow", "9-Bilder Gruppierung"),
};

// The fixed width lines up the columns: captions and blank spacers of 125 pixels make the fields
// of different rows start at the same place.
QLabel *fixedLabel(const QString &text, int width, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFixedWidth(width);
    return label;
}

// The row has no parent yet. The caller must hand it to a layout or a widget, which then owns it.
QHBoxLayout *leftRow()
{
    auto *row = new QHBoxLayout;
    row->setAlignment(Qt::AlignLeft);
    return row;
}

} // namespace

// ---- Shared state -------------------------------------------------------------------------

SBatchWindowHost &HDRBatchWindow::Host()
{
    // One host for all windows, created on first use with its hooks unset. The constructor reads
    // hdrPresets and connectRawDevelopmentClosed, so these must be set before a window is built to
    // take effect there.
    static SBatchWindowHost host;
    return host;
}

// Getter and setter test their hooks separately. A host has to supply both or neither; with only
// one of them, a mode that was set would not be the mode that is read back.
bool HDRBatchWindow::PreviewMode()
{
    return Host().previewMode ? Host().previewMode() : ImageServices::IsPreviewMode();
}

void HDRBatchWindow::SetPreviewMode(bool on)
{
    if (Host().setPreviewMode)
        Host().setPreviewMode(on);
    else
        ImageServices::SetPreviewMode(on);
}

// Null when there is no dock, when the index is past the last preset or when the dock has no card
// at that position, so callers must test the result. An empty dock is covered by the same
// comparison, as index 0 is not below 0.
CPostProcessing *HDRBatchWindow::CurrentPPPreset()
{
    HDRPresetsDockWidget *dock = g_pHDRPresetsDockWidget;
    if (!dock || s_uiCurrentPPPresetIdx >= unsigned(dock->GetPresetCount()))
        return nullptr;
    HDRPresetGroupBox *card = dock->GetPresetGroupBox(s_uiCurrentPPPresetIdx);
    return card ? card->GetPostProcessing() : nullptr;
}

// Emits the indices 0 to m_uiNumSeries - 1 from the worker thread; a count of 3 gives 0, 1, 2. The
// abort flag is read before each signal, so a stop takes effect between two series. The loop knows
// just the count and not the boxes, so the receiver has to check what stands at an index.
void HDRBatchPreviewsThread::run()
{
    for (unsigned index = 0; index < m_uiNumSeries && !m_bAbort.load(); ++index)
        emit calculatePreview(index);
}

// ---- Construction -----------------------------------------------------------------------------

HDRBatchWindow::HDRBatchWindow(QWidget *parent, HDROperatorDockWidget *operatorDock,
                               HDRPresetsDockWidget *presetsDock)
    : HDRInfoDialog(parent), m_pHDROperatorDockWidget(operatorDock), m_pHDRPresetsDockWidget(presetsDock)
{
    const auto tip = [](const QString &text) { return BatchRules::Tooltip(text); };
    setWindowIcon(QIcon::fromTheme(QStringLiteral("batch"), QIcon()));
    setWindowTitle(tr("Stapelverarbeitung"));
    setAttribute(Qt::WA_MouseTracking);

    auto *top = new QVBoxLayout;
    m_pMainLayout->addLayout(top);
    top->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    top->setSpacing(8);
    // Reserves room only; the array is still empty. It is the same room the model reserves for its
    // own boxes.
    m_arrBatchExposureWidgets.reserve(4096);

    auto *row1 = new QHBoxLayout;
    top->addLayout(row1);
    top->addSpacing(10);

    // Source group.
    auto *sourceGroup = new QGroupBox(tr("Quelldaten"), this);
    auto *sourceLayout = new QVBoxLayout(sourceGroup);
    sourceLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sourceLayout->setSpacing(0);
    row1->addWidget(sourceGroup);
    {
        auto *row = leftRow();
        row->addWidget(fixedLabel(tr("Quellordner:"), 125, sourceGroup));
        m_pSourcePathLineEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), sourceGroup);
        m_pSourcePathLineEdit->setFixedSize(200, 24);
        row->addWidget(m_pSourcePathLineEdit);
        row->addSpacing(8);
        m_pSourcePathButton = new QPushButton(QStringLiteral("..."), sourceGroup);
        m_pSourcePathButton->setFixedSize(64, 24);
        m_pSourcePathButton->setToolTip(tip(tr("Tooltip Quellpfad auswählen")));
        row->addWidget(m_pSourcePathButton);
        sourceLayout->addLayout(row);
    }
    {
        auto *row = leftRow();
        m_pMatchModeLabel = fixedLabel(tr("Zuordnung:"), 125, sourceGroup);
        row->addWidget(m_pMatchModeLabel);
        m_pMatchModeComboBox = new GUI::CComboBox(sourceGroup);
        m_pMatchModeComboBox->setFixedWidth(200);
        m_pMatchModeComboBox->setToolTip(tip(tr("Zuordnungsverfahren wählen")));
        // The caption is translated here, when the window is built, while the mode number travels
        // as item data. defaultClicked() finds the mode by that data, so the order and the wording
        // of the entries may change. The temporary UTF-8 buffer lives until the end of the
        // statement, long enough for tr().
        for (const BatchScan::SMatchModeItem &item : BatchScan::MatchModeItems())
            m_pMatchModeComboBox->addItem(tr(item.caption.toUtf8().constData()), item.data);
        row->addWidget(m_pMatchModeComboBox);
        // Label and box start hidden and have to be shown together, or the row keeps half its
        // content.
        m_pMatchModeLabel->hide();
        m_pMatchModeComboBox->hide();
        sourceLayout->addLayout(row);
    }
    {
        auto *row = leftRow();
        // A blank caption, so the check box stands under the path field and not under its caption.
        row->addWidget(fixedLabel(QStringLiteral(" "), 125, sourceGroup));
        m_pRecursiveCheckBox = new QCheckBox(tr("Unterverzeichnisse einbeziehen"), sourceGroup);
        m_pRecursiveCheckBox->setToolTip(tip(tr("Checkbox rekursiv")));
        row->addWidget(m_pRecursiveCheckBox);
        sourceLayout->addLayout(row);
    }

    // Target group.
    m_pTargetGroupBox = new QGroupBox(tr("Ausgabedaten"), this);
    auto *targetLayout = new QVBoxLayout(m_pTargetGroupBox);
    targetLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    targetLayout->setSpacing(0);
    row1->addWidget(m_pTargetGroupBox);
    {
        auto *row = leftRow();
        row->addWidget(fixedLabel(tr("Zielordner:"), 125, m_pTargetGroupBox));
        m_pTargetPathLineEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), m_pTargetGroupBox);
        m_pTargetPathLineEdit->setFixedSize(200, 24);
        row->addWidget(m_pTargetPathLineEdit);
        row->addSpacing(8);
        m_pTargetPathButton = new QPushButton(QStringLiteral("..."), m_pTargetGroupBox);
        m_pTargetPathButton->setFixedSize(64, 24);
        m_pTargetPathButton->setToolTip(tip(tr("Tooltip Ausgabepfad auswählen")));
        row->addWidget(m_pTargetPathButton);
        targetLayout->addLayout(row);
    }
    {
        auto *row = leftRow();
        m_pFormatLabel = fixedLabel(tr("Zielformat:"), 125, m_pTargetGroupBox);
        row->addWidget(m_pFormatLabel);
        m_pFormatComboBox = new GUI::CComboBox(m_pTargetGroupBox);
        m_pFormatComboBox->setFixedWidth(200);
        m_pFormatComboBox->setToolTip(tip(tr("Speicherformat wählen")));
        row->addWidget(m_pFormatComboBox);
        targetLayout->addLayout(row);
    }
    // Builds a row with a blank spacer and a check box and stores both through the references, so
    // the members passed in are set when it returns. Both start hidden and belong together: a
    // spacer left visible alone would keep an empty line in the group.
    const auto hiddenRow = [&](QLabel *&spacer, QCheckBox *&box, const QString &text, const QString &tooltip, bool checked) {
        auto *row = leftRow();
        spacer = fixedLabel(QStringLiteral(" "), 125, m_pTargetGroupBox);
        row->addWidget(spacer);
        box = new QCheckBox(text, m_pTargetGroupBox);
        box->setChecked(checked);
        box->setToolTip(tip(tooltip));
        row->addWidget(box, 0, Qt::AlignCenter);
        spacer->hide();
        box->hide();
        return row;
    };
    targetLayout->addLayout(hiddenRow(m_pResortSpacerLabel, m_pResortCheckBox, tr("Dateien auf Festplatte umsortieren"),
                                      tr("tooltip Dateien auf Festplatte umsortieren"), false));
    {
        auto *row = leftRow();
        m_pResortMaskLabel = fixedLabel(tr("Namensmaske:"), 125, m_pTargetGroupBox);
        row->addWidget(m_pResortMaskLabel);
        m_pResortMaskLineEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), m_pTargetGroupBox);
        m_pResortMaskLineEdit->setFixedWidth(200);
        m_pResortMaskLineEdit->setToolTip(tip(tr("tooltip Namensmaske LineEdit")));
        row->addWidget(m_pResortMaskLineEdit);
        m_pResortMaskDefaultButton = new QPushButton(m_pTargetGroupBox);
        m_pResortMaskDefaultButton->setFlat(true);
        m_pResortMaskDefaultButton->setFixedSize(18, 18);
        m_pResortMaskDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("BatchMaskDefault"), QIcon()));
        m_pResortMaskDefaultButton->setToolTip(tip(tr("Tooltip RenameMask Default Button")));
        row->addWidget(m_pResortMaskDefaultButton);
        m_pResortMaskLabel->hide();
        m_pResortMaskLineEdit->hide();
        m_pResortMaskDefaultButton->hide();
        targetLayout->addLayout(row);
    }
    // Deleting the originals starts unticked and has to be chosen by the user, while the subfolder
    // option below starts ticked.
    targetLayout->addLayout(hiddenRow(m_pDeleteSourcesSpacerLabel, m_pDeleteSourcesCheckBox,
                                      tr("Originaldateien löschen"), tr("tooltip Originaldateien löschen"), false));
    targetLayout->addLayout(hiddenRow(m_pSubfolderSpacerLabel, m_pSubfolderCheckBox,
                                      tr("Unterverzeichnis pro Sequenz anlegen"), tr("tooltip Unterverzeichnis anlegen"),
                                      true));

    // File filter.
    m_pFileFilterGroupBox = new QGroupBox(tr("Dateifilter"), this);
    top->addWidget(m_pFileFilterGroupBox);
    {
        auto *row = leftRow();
        m_pFileFilterGroupBox->setLayout(row);
        row->addWidget(fixedLabel(tr("Dateityp:"), 125, m_pFileFilterGroupBox));
        m_pExtensionComboBox = new GUI::CComboBox(m_pFileFilterGroupBox);
        m_pExtensionComboBox->setFixedSize(200, 22);
        m_pExtensionComboBox->setToolTip(tip(tr("tooltip Dateiextension Filter wählen")));
        // As with the match modes, the extension mask is carried as item data, apart from the
        // translated caption.
        for (const BatchScan::SFileTypeItem &item : BatchScan::FileTypeItems())
            m_pExtensionComboBox->addItem(tr(item.caption), item.mask);
        row->addWidget(m_pExtensionComboBox);
        row->addWidget(fixedLabel(QString(), 97, m_pFileFilterGroupBox));
        row->addWidget(fixedLabel(tr("Textfilter:"), 125, m_pFileFilterGroupBox));
        m_pTextFilterLineEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), m_pFileFilterGroupBox);
        m_pTextFilterLineEdit->setFixedSize(200, 22);
        m_pTextFilterLineEdit->setToolTip(tip(tr("tooltip Textfilter eingeben")));
        m_pTextFilterLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
        row->addWidget(m_pTextFilterLineEdit);
        // Read back from the field, so the remembered filter and the visible text start out equal.
        m_strTextFilter = m_pTextFilterLineEdit->text();
    }

    // Processing selectors.
    top->addSpacing(5);
    m_pProcessingGroupBox = new QGroupBox(tr("Verarbeitung"), this);
    top->addWidget(m_pProcessingGroupBox);
    top->addSpacing(10);
    {
        auto *column = new QVBoxLayout(m_pProcessingGroupBox);
        auto *rowA = new QHBoxLayout;
        auto *rowB = new QHBoxLayout;
        column->addLayout(rowA);
        column->addLayout(rowB);
        column->addSpacing(8);
        m_pPanoramaCheckBox = new QCheckBox(tr("360 Grad Panorama mode"), m_pProcessingGroupBox);
        m_pPanoramaCheckBox->setToolTip(tip(tr("tooltip 360 Grad Panorama mode")));
        m_pPanoramaCheckBox->hide();
        m_pOptimizerCheckBox = new QCheckBox(tr("automatische Bildoptimierung"), m_pProcessingGroupBox);
        m_pOptimizerCheckBox->setToolTip(tip(tr("tooltip automatische Bildoptimierung")));
        rowB->addWidget(m_pOptimizerCheckBox);
        m_pOptimizerCheckBox->hide();

        auto *inner = leftRow();
        rowA->addLayout(inner);
        m_pOperatorComboBox = new GUI::CComboBox(m_pProcessingGroupBox);
        m_pOperatorComboBox->setFixedWidth(200);
        m_pOperatorComboBox->setToolTip(tip(tr("Batch HDR Preset")));
        m_pOperatorComboBox->setMaxVisibleItems(15);
        // Without a preset list from the host the box stays empty and its current index is -1.
        if (IBatchHDRPresetList *presets = Host().hdrPresets)
            m_pOperatorComboBox->addItems(presets->Entries());
        m_pOperatorComboBox->hide();
        inner->addWidget(m_pOperatorComboBox);
        inner->addWidget(m_pPanoramaCheckBox);
        rowA->addSpacing(18);
        inner->addWidget(fixedLabel(tr("Bildschärfe:"), 125, m_pProcessingGroupBox));
        m_pSharpenComboBox = new GUI::CComboBox(m_pProcessingGroupBox);
        m_pSharpenComboBox->setFixedWidth(200);
        m_pSharpenComboBox->setMaxVisibleItems(30);
        // The entries are copied from the dock's box once, while the window is built; a later
        // change in the dock does not reach this list. Without the dock the box stays empty and
        // has no tooltip.
        if (g_pHDRPostProcessingDockWidget && g_pHDRPostProcessingDockWidget->m_pSharpenPresetComboBox) {
            QComboBox *dockBox = g_pHDRPostProcessingDockWidget->m_pSharpenPresetComboBox;
            m_pSharpenComboBox->setToolTip(dockBox->toolTip());
            QStringList texts;
            for (int i = 0; i < dockBox->count(); ++i)
                texts << dockBox->itemText(i);
            // QComboBox counts a separator as an item, so entry i of this list stands at index i
            // of the box, separators included.
            for (const BatchRules::SSharpenEntry &entry : BatchRules::SharpenEntriesOf(texts)) {
                if (entry.separator)
                    m_pSharpenComboBox->insertSeparator(m_pSharpenComboBox->count());
                else
                    m_pSharpenComboBox->addItem(entry.text);
            }
        }
        inner->addWidget(m_pSharpenComboBox);

        auto *second = leftRow();
        rowA->addLayout(second);
        m_pPPPresetLabel = fixedLabel(tr("PP Voreinstellung Varnook:"), 125, m_pProcessingGroupBox);
        second->addWidget(m_pPPPresetLabel);
        m_pPPPresetComboBox = new GUI::CComboBox(m_pProcessingGroupBox);
        m_pPPPresetComboBox->setFixedWidth(200);
        m_pPPPresetComboBox->setToolTip(tip(tr("Batch PostProcessing Preset")));
        m_pPPPresetComboBox->setMaxVisibleItems(15);
        second->addWidget(m_pPPPresetComboBox);
    }

    // Series area.
    m_strSeriesGroupTitle = tr("Bilder");
    m_pSeriesGroupBox = new QGroupBox(m_strSeriesGroupTitle, this);
    m_pSeriesGroupBox->setToolTip(tip(tr("Batch Einzelbildbereich")));
    top->addWidget(m_pSeriesGroupBox);
    {
        auto *layout = new QVBoxLayout(m_pSeriesGroupBox);
        m_pSeriesScrollArea = new QScrollArea(m_pSeriesGroupBox);
        m_pSeriesScrollArea->setAlignment(Qt::AlignTop);
        m_pSeriesScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pSeriesScrollArea->verticalScrollBar()->setContextMenuPolicy(Qt::NoContextMenu);
        m_pSeriesScrollArea->setMinimumWidth(802);
        // There may be no primary screen; the height rule then gets a width of 0.
        QScreen *screen = QGuiApplication::primaryScreen();
        m_pSeriesScrollArea->setFixedHeight(
            BatchRules::InitialSeriesAreaHeight(screen ? screen->geometry().width() : 0));
        // Created without a parent because setWidget() below takes ownership. The layout is
        // installed before that call, as QScrollArea requires for the content to show up.
        m_pSeriesContainer = new QWidget;
        m_pSeriesContainer->setContentsMargins(-6, 5, 11, 5);
        m_pSeriesLayout = new QVBoxLayout(m_pSeriesContainer);
        m_pSeriesLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Keeps the container at the size its boxes need. It grows and shrinks with them, and the
        // scroll area scrolls what does not fit.
        m_pSeriesLayout->setSizeConstraint(QLayout::SetFixedSize);
        // The first item of the layout stands at the bottom and items added after it stack
        // upwards.
        m_pSeriesLayout->setDirection(QBoxLayout::BottomToTop);
        m_pSeriesScrollArea->setWidget(m_pSeriesContainer);
        layout->addWidget(m_pSeriesScrollArea);
    }

    top->addSpacing(8);
    m_pStatusLabel = new QLabel(this);
    top->addWidget(m_pStatusLabel);
    m_pProgressBar = new QProgressBar(this);
    m_pProgressBar->setRange(0, 100);
    m_pProgressBar->setValue(0);
    m_pProgressBar->setTextVisible(true);
    m_pProgressBar->setEnabled(false);
    top->addWidget(m_pProgressBar);

    // Buttons.
    auto *buttons = new QHBoxLayout;
    top->addLayout(buttons);
    m_pDefaultButton = new QPushButton(this);
    m_pDefaultButton->setFixedSize(34, 34);
    m_pDefaultButton->setIcon(QIcon::fromTheme(QStringLiteral("SetDefault"), QIcon()));
    m_pDefaultButton->setToolTip(tip(tr("Stapelverarbeitung auf Standardwerte zurücksetzen")));
    buttons->addWidget(m_pDefaultButton, 0, Qt::AlignBottom | Qt::AlignLeft);
    m_pCancelButton = new QPushButton(tr("Abbrechen"), this);
    m_pCancelButton->setFixedSize(106, 34);
    m_pCancelButton->setToolTip(tip(tr("Stapelverarbeitung Abbrechen")));
    buttons->addWidget(m_pCancelButton);
    buttons->addSpacing(12);
    // Gets no caption here; defaultClicked() sets it, together with the enabled state.
    m_pStartButton = new QPushButton(this);
    m_pStartButton->setFixedSize(106, 34);
    m_pStartButton->setToolTip(tip(tr("Stapelverarbeitung starten")));
    buttons->addWidget(m_pStartButton);
    // Takes the place of the cancel and start buttons in the browser mode. It is connected to
    // cancelClicked() like the cancel button, so both ways of closing run through the same code.
    m_pBrowserCloseButton = new QPushButton(tr("Batchbutton Beenden"), this);
    m_pBrowserCloseButton->setFixedSize(106, 34);
    m_pBrowserCloseButton->setToolTip(tip(tr("Browser beenden")));
    buttons->addWidget(m_pBrowserCloseButton, 0, Qt::AlignBottom | Qt::AlignRight);
    m_pBrowserCloseButton->hide();
    // Without a main window there are no services, and the buttons keep the plain style.
    if (IMainWindowServices *mw = GUI::MainWindowServices()) {
        mw->SetButtonStyleCancel(m_pCancelButton);
        mw->SetButtonStyleApply(m_pStartButton);
    }

    // Connections.
    connect(m_pSourcePathLineEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    connect(m_pSourcePathButton, &QPushButton::clicked, this, &HDRBatchWindow::selectSource);
    connect(m_pMatchModeComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::matchModeSelected);
    connect(m_pRecursiveCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::recursiveClicked);
    connect(m_pTargetPathLineEdit, &QLineEdit::textChanged, this, &HDRBatchWindow::pathChanged);
    connect(m_pTargetPathButton, &QPushButton::clicked, this, &HDRBatchWindow::selectTarget);
    connect(m_pFormatComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::formatComboBoxIndexChanged);
    connect(m_pResortCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::resortOnlyClicked);
    connect(m_pResortMaskLineEdit, &GUI::CLineEdit::SigEditingFinished, this,
            &HDRBatchWindow::resortMaskLineEditTextChanged);
    connect(m_pResortMaskDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::resortMaskDefaultButtonClicked);
    connect(m_pExtensionComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::extensionSelected);
    connect(m_pTextFilterLineEdit, &GUI::CLineEdit::SigEditingFinished, this, &HDRBatchWindow::filterTextChanged);
    connect(m_pPanoramaCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::panoramaModeClicked);
    connect(m_pOptimizerCheckBox, &QCheckBox::clicked, this, &HDRBatchWindow::optimizerModeClicked);
    connect(m_pOperatorComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::operatorSelected);
    connect(m_pSharpenComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::sharpenSelected);
    connect(m_pPPPresetComboBox, &QComboBox::currentIndexChanged, this, &HDRBatchWindow::presetSelected);
    connect(m_pDefaultButton, &QPushButton::clicked, this, &HDRBatchWindow::defaultClicked);
    connect(m_pCancelButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    connect(m_pStartButton, &QPushButton::clicked, this, &HDRBatchWindow::startClicked);
    connect(m_pBrowserCloseButton, &QPushButton::clicked, this, &HDRBatchWindow::cancelClicked);
    // The callback captures this window, so the host must not call it after the window is gone.
    // The window is passed along for that binding.
    if (Host().connectRawDevelopmentClosed)
        Host().connectRawDevelopmentClosed(this, [this] { rawDevelopmentClosed(); });

    // A child of the window, so it is deleted by the QObject base after the window's own
    // destructor and members are done. The destructor therefore cuts its signals to the window
    // beforehand.
    m_pModel = new CBatchSeriesModel(this);
    connect(m_pModel, &CBatchSeriesModel::statusText, m_pStatusLabel, &QLabel::setText);
    connect(m_pModel, &CBatchSeriesModel::logLine, this, &HDRBatchWindow::addLogLine);
    connect(m_pModel, &CBatchSeriesModel::loadProgress, m_pProgressBar, &QProgressBar::setValue);
    connect(m_pModel, &CBatchSeriesModel::manyFilesFound, this, [this] { setWindowSize(true); });
    connect(m_pModel, &CBatchSeriesModel::boxAdded, this, &HDRBatchWindow::modelBoxAdded);
    connect(m_pModel, &CBatchSeriesModel::boxChanged, this, &HDRBatchWindow::modelBoxChanged);
    connect(m_pModel, &CBatchSeriesModel::boxRetired, this, &HDRBatchWindow::modelBoxRetired);
    connect(m_pModel, &CBatchSeriesModel::boxRemoved, this, &HDRBatchWindow::modelBoxRemoved);
    connect(m_pModel, &CBatchSeriesModel::boxesCleared, this, &HDRBatchWindow::modelBoxesCleared);
    connect(m_pModel, &CBatchSeriesModel::loadFinished, this, &HDRBatchWindow::modelLoadFinished);
    m_pRunControl = new CBatchRunControl(this);
    connect(m_pRunControl, &CBatchRunControl::runFinished, this, &HDRBatchWindow::runFinished);

    // One pixel in size, so it takes next to no room in the info area while there is no preview to
    // show.
    s_pPreviewLabel = new QLabel(this);
    s_pPreviewLabel->setFixedSize(1, 1);
    CreateInfoArea();
    m_pInfoLayout->addWidget(s_pPreviewLabel);

    // Filled after the connections, so a change of the selection can already reach
    // formatComboBoxIndexChanged(). By now the model and the run control exist.
    FillFormatComboBox();
    // Comes last because it touches widgets from all the groups above. The window is still hidden
    // here, so the series area just gets the height of the rule.
    setWindowMode(0);
}

HDRBatchWindow::~HDRBatchWindow()
{
    // No thread may outlive the window: the previews, the loads and the run
    // are stopped and joined before the boxes go.
    stopPreviewCalculation();
    stopBatchThreads();
    // From here on no signal of the model reaches the window. boxesCleared would be lost too, so
    // modelBoxesCleared() is called directly, while the model and its boxes still exist.
    if (m_pModel)
        m_pModel->disconnect(this);
    modelBoxesCleared();
    // A window built later may have put its own label here. Only this window's label is withdrawn;
    // the label itself is deleted with the window's children.
    if (s_pPreviewLabel && s_pPreviewLabel->parent() == this)
        s_pPreviewLabel = nullptr;
}

// ---- Modes and size ----------------------------------------------------------------------------

void HDRBatchWindow::setWindowMode(int mode)
{
    // Mode 0 is batch processing, any other value the browser. The mode is stored first because
    // setWindowSize() below reads it for the height rule.
    m_iWindowMode = mode;
    const bool batch = mode == 0;
    setWindowTitle(batch ? tr("Stapelverarbeitung") : tr("Bilddaten-Browser"));
    // In the browser the target group beside it is hidden, and the path field takes up the room.
    m_pSourcePathLineEdit->setFixedWidth(batch ? 200 : 627);
    m_pProcessingGroupBox->setVisible(batch);
    m_pTargetGroupBox->setVisible(batch);
    m_pStatusLabel->setVisible(true);
    m_pDefaultButton->setVisible(batch);
    m_pCancelButton->setVisible(batch);
    m_pStartButton->setVisible(batch);
    m_pBrowserCloseButton->setVisible(!batch);
    // The request names the folders this mode has.
    if (m_strSourcePath.isEmpty())
        m_pStatusLabel->setText(ChooseFoldersText());
    setWindowSize(false);
    m_pSeriesLayout->setSpacing(batch ? 12 : 19);
}

// The post-processing preset is offered in mode 0 only. The mode is stored before
// SetResortOptionsVisible() runs, so that call sees the new value.
void HDRBatchWindow::setHDRMode(int mode)
{
    m_iHDRMode = mode;
    m_pPPPresetLabel->setVisible(mode == 0);
    m_pPPPresetComboBox->setVisible(mode == 0);
    SetResortOptionsVisible();
}

// Takes the width of the main window, else of the parent, else 0, and derives the wanted height
// from it. That height is kept apart from the one applied, so FitToAvailableArea() can cut it for
// a low screen and still start from the full value the next time.
void HDRBatchWindow::setWindowSize(bool small)
{
    int width = 0;
    if (IMainWindowServices *mw = GUI::MainWindowServices())
        width = mw->GetWindowGeometry().width();
    else if (parentWidget())
        width = parentWidget()->geometry().width();
    m_iWantedSeriesAreaHeight = BatchRules::SeriesAreaHeight(m_iWindowMode, small, width);
    FitToAvailableArea();
}

void HDRBatchWindow::FitToAvailableArea()
{
    // The rule's height follows the main window's width and takes no
    // account of the screen: on a wide main window the window grew far
    // beyond a low screen, with its buttons below the screen's edge. A
    // shown window therefore gives the series area no more height than the
    // available area leaves beside its other rows and its frame; the boxes
    // beyond scroll. A hidden window keeps the rule's height until it is
    // shown.
    if (!isVisible()) {
        m_pSeriesScrollArea->setFixedHeight(m_iWantedSeriesAreaHeight);
        return;
    }
    const QRect area = GUI::AvailableArea(this);
    if (!area.isValid()) {
        m_pSeriesScrollArea->setFixedHeight(m_iWantedSeriesAreaHeight);
        return;
    }
    // The rows as they are laid out now (a mode switch may have hidden
    // some), and the frame: the window's own once it has one, before that
    // the room for a title bar.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QMargins frame = GUI::FrameAllowance(this);
    // The height of everything but the series area. The area has a fixed height, so its maximum is
    // what it adds to the size hint. A hint of 900 with an area of 400 and a frame of 30 + 8 gives
    // 538; of 1000 available pixels 462 are left for the series.
    const int rest = sizeHint().height() - m_pSeriesScrollArea->maximumHeight() + frame.top() + frame.bottom();
    m_pSeriesScrollArea->setFixedHeight(
        BatchRules::FittedSeriesAreaHeight(m_iWantedSeriesAreaHeight, area.height(), rest));
    // The window is resized first and moved afterwards, since its final size decides whether it
    // still fits at its place.
    adjustSize();
    GUI::KeepInsideAvailableArea(this);
}

int HDRBatchWindow::seriesAreaHeight() const { return m_pSeriesScrollArea->height(); }

// ---- Reset ------------------------------------------------------------------------------------------

void HDRBatchWindow::defaultClicked()
{
    // Emptying a field that held text calls pathChanged(), and a combo box whose index really
    // changes calls its slot. The reset thus passes through the same slots as input by the user.
    m_pSourcePathLineEdit->setText(QString());
    // Unticked when the host has no such hook.
    m_pRecursiveCheckBox->setChecked(Host().batchRecursive && Host().batchRecursive());
    m_pMatchModeComboBox->setCurrentIndex(m_pMatchModeComboBox->findData(BatchScan::kDefaultMatchMode));
    m_pTargetPathLineEdit->setText(QString());
    SetFormatComboBoxIndexToDefault();
    // The HDR preset of the dock, if the batch list knows it.
    if (IBatchHDRPresetList *presets = Host().hdrPresets) {
        const QStringList entries = presets->Entries();
        const int current = presets->CurrentIndex();
        // Stays a null string when the host's index is out of range, which is told apart below
        // from an entry that is merely empty. In that case the selection is cleared.
        const QString text = current >= 0 && current < entries.size() ? entries[current] : QString();
        m_pOperatorComboBox->setCurrentIndex(text.isNull() ? -1 : m_pOperatorComboBox->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // Writes the choice back to the host as an index into its own list. Both searches return
        // the first match, so if entries 1 and 4 have the same name and 4 is current, both sides
        // end up at 1.
        const int back = entries.indexOf(m_pOperatorComboBox->currentText());
        if (m_pOperatorComboBox->currentIndex() >= 0 && back >= 0)
            presets->SelectSilently(back);
    } else {
        m_pOperatorComboBox->setCurrentIndex(-1);
    }
    m_pPPPresetComboBox->setCurrentIndex(BatchRules::PresetSelectorDefault(PresetCards()));
    m_pPanoramaCheckBox->setChecked(false);
    // Written after the fields were emptied, so a text that their slots may have put there does
    // not remain.
    m_pStatusLabel->setText(ChooseFoldersText());
    m_pResortCheckBox->setChecked(false);
    m_pStartButton->setText(tr("Starten"));
    m_pStartButton->setEnabled(true);
    clearPreviewLabel();
    // Needed because setChecked() above does not emit clicked, so resortOnlyClicked() has not run.
    SetResortOptionsVisible();
    // Withdraws a start that was requested before the reset.
    m_bStartRequested = false;
}

// One entry per dock position, so the index in the result is the index in the dock. A missing card
// gets a placeholder marked as not loaded and not current; leaving it out would shift the cards
// behind it. Without a dock the result is empty.
std::vector<BatchRules::SPresetCard> HDRBatchWindow::PresetCards() const
{
    std::vector<BatchRules::SPresetCard> cards;
    HDRPresetsDockWidget *dock = m_pHDRPresetsDockWidget;
    for (int i = 0; dock && i < dock->GetPresetCount(); ++i) {
        const HDRPresetGroupBox *card = dock->GetPresetGroupBox(unsigned(i));
        if (card)
            cards.push_back({card->title(), !card->m_bLoadFailed, card->m_bCurrentPreset});
        else
            cards.push_back({QString(), false, false});
    }
    return cards;
}

// ---- Modal run ------------------------------------------------------------------------------------

void HDRBatchWindow::SetModalRunner(std::function<int(HDRBatchWindow &)> runner) { modalRunner() = std::move(runner); }

// With a runner set, the window is shown and the runner takes the place of the dialog's own event
// loop; its return value is the result.
int HDRBatchWindow::exec()
{
    if (!modalRunner())
        return HDRInfoDialog::exec();
    show();
    const int result = modalRunner()(*this);
    // The runner may have closed the window itself. Then done() must not run again, as it would
    // report the end of the dialog a second time.
    if (isVisible())
        done(result);
    return result;
}
