/*
 * Builds the operator dock from an XML catalogue and keeps several views of one choice in step:
 * the operator list, the slider pages, the preset box and the smoothing box. The catalogue is
 * parsed into plain structs, and list items and pages are built from them in the same order, so
 * one row number addresses an item, its page and its line in m_pParameterSliders. A user change
 * runs a slot that adjusts the other views and then emits operatorUpdated(); the kernel name and
 * parameter block are pulled afterwards through the getters. Where a slot corrects a box itself,
 * it blocks that box's signals so that the correction is not taken for a new choice. The export
 * buttons only forward to two callbacks.
 */
#include "processing/hdroperatordockwidget.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "gui/windows/HostExportButtons.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>
#include <cstring>

HDROperatorDockWidget *g_pHDROperatorDockWidget = nullptr;

// Named, not anonymous: the unity build joins this file with others.
namespace hdroperatordock {
// Must stay equal to the context literal repeated in kCatalogueTexts: the lookup at run time uses
// this constant, the extraction of the translation sources uses the literals.
constexpr char kCatalogueContext[] = "HDROperators.xml";
// Zero-based, so this is the operator's fifth parameter element, and in s_aPresets the last
// column, 1 + 4 = 5.
constexpr int kSmoothingPosition = 4;

// The source text itself is the lookup key, so a catalogue text without a translation shows up
// unchanged. It is passed as UTF-8 because keys such as "Glättung" are not plain ASCII.
QString catalogueText(const QString &source)
{
    return QCoreApplication::translate(kCatalogueContext, source.toUtf8().constData());
}

// The tags make Qt treat the tooltip as rich text. The text goes in as it is, so markup inside a
// translation takes effect.
QString tooltipOf(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// The catalogue's texts, so that the translation sources carry them.
[[maybe_unused]] const char *const kCatalogueTexts[] = {
    QT_TRANSLATE_NOOP("HDROperators.xml", "Durchschnitt"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Entropie"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Radius"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Halo-Anpassung"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Entrauschung"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Nacht-Tag"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Glättung"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "klein"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "groß"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "wenig"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "viel"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Nacht"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "Tag"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "scharf"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "weich"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip MP_calcPixelHDRaverage"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip MP_calcPixelFastHDRentropy"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip HDR Radius"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip HDR Halo-Anpassung"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip HDR Entrauschung"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip HDR Nacht-Tag"),
    QT_TRANSLATE_NOOP("HDROperators.xml", "tooltip HDR Glättung"),
};

// The combobox texts of the preset rows 1..78.
const char *const kPresetNames[HDROperatorDockWidget::kPresetRows - 1] = {
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Durchschintt"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie scharf"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie normal"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie weich"),
    QT_TRANSLATE_NOOP("HDROperatorDockWidget", "HDR Preset Entropie sehr weich"),
    "HDR Preset LumDist scharf", "HDR Preset LumDist normal", "HDR Preset LumDist weich",
    "HDR Preset LumDist sehr weich", "HDR Preset Farbmix scharf", "HDR Preset Farbmix weich",
    "HDR Preset Farbmix sehr weich", "HDR Preset LumEntr scharf", "HDR Preset LumEntr weich",
    "HDR Preset LumEntr sehr weich", "HDR Preset LumRGB scharf", "HDR Preset LumRGB weich",
    "HDR Preset LumRGB sehr weich", "HDR Preset linLum scharf", "HDR Preset linLum weich",
    "HDR Preset linLum sehr weich", "HDR Preset logLum scharf", "HDR Preset logLum weich",
    "HDR Preset logLum sehr weich", "HDR Preset quadLum scharf", "HDR Preset quadLum weich",
    "HDR Preset quadLum sehr weich", "HDR Preset Sat scharf", "HDR Preset Sat weich", "HDR Preset Sat sehr weich",
    "HDR Preset absDist scharf", "HDR Preset absDist normal", "HDR Preset absDist weich",
    "HDR Preset absDist sehr weich", "HDR Preset Detail scharf", "HDR Preset Detail weich",
    "HDR Preset Detail sehr weich", "HDR Preset rgbDetail scharf", "HDR Preset rgbDetail weich",
    "HDR Preset rgbDetail sehr weich", "HDR Preset RGBabsDist scharf", "HDR Preset RGBabsDist normal",
    "HDR Preset RGBabsDist weich", "HDR Preset RGBabsDist sehr weich", "HDR Preset MaxEntropie scharf",
    "HDR Preset MaxEntropie normal", "HDR Preset MaxEntropie weich", "HDR Preset MaxEntropie sehr weich",
    "HDR Preset FocusStackMSE scharf", "HDR Preset FocusStackMSE weich", "HDR Preset FocusStackMSE sehr weich",
    "HDR Preset FocusStackMCE scharf", "HDR Preset FocusStackMCE weich", "HDR Preset FocusStackMCE sehr weich",
    "HDR Preset FocusStackPMSE scharf", "HDR Preset FocusStackPMSE weich", "HDR Preset FocusStackPMSE sehr weich",
    "HDR Preset FocusStackPMCE scharf", "HDR Preset FocusStackPMCE weich", "HDR Preset FocusStackPMCE sehr weich",
    "HDR Preset FocusStackRGB scharf", "HDR Preset FocusStackRGB weich", "HDR Preset FocusStackRGB sehr weich",
    "HDR Preset FocusStackVar scharf", "HDR Preset FocusStackVar weich", "HDR Preset FocusStackVar sehr weich",
    "HDR Preset FocusStackLin scharf", "HDR Preset FocusStackLin weich", "HDR Preset FocusStackLin sehr weich",
    "HDR Preset FocusStackLum scharf", "HDR Preset FocusStackLum weich", "HDR Preset FocusStackLum sehr weich",
    "HDR Preset DetailRemoveMedian scharf", "HDR Preset DetailRemoveMedian normal",
    "HDR Preset DetailRemoveMedian weich", "HDR Preset DetailRevealLUM scharf", "HDR Preset DetailRevealLUM normal",
    "HDR Preset DetailRevealLUM weich",
};

// An operator is built only if its "visible" is exactly "1"; "true" or a missing attribute leaves
// it out. The version limit is inclusive: 300 passes, 301 does not.
bool buildsOperator(const QDomElement &op)
{
    bool ok = false;
    int version = op.attribute(QStringLiteral("version")).toInt(&ok);
    // A missing or non-numeric version counts as 0 and therefore passes the limit.
    if (!ok)
        version = 0;
    return op.attribute(QStringLiteral("visible")) == QLatin1String("1") && version <= 300;
}
} // namespace hdroperatordock
using namespace hdroperatordock;

// The operator column never decreases from row to row. The preset box leaves out rows whose
// operator does not exist, and because of this order it drops only a tail, so entry i still means
// row i + 1. With two operators, rows 1 to 5 (operators 0, 1, 1, 1, 1) remain as entries 0 to 4. A
// new row has to keep the order and needs its name at the same place in kPresetNames.
const float HDROperatorDockWidget::s_aPresets[kPresetRows][1 + kPresetValues] = {
    {-1, 0, 0, 0, 0, 0},
    {0, 0.01f, 0, 0.2f, 0.5f, 0},
    {1, 0.01f, 0.5f, 0, 0.5f, 0},       {1, 0.01f, 0.5f, 0, 0.5f, 0.1f},    {1, 0.01f, 0.5f, 0, 0.5f, 0.2f},
    {1, 0.01f, 0.5f, 0.1f, 0.5f, 0.5f}, {2, 0.01f, 0.5f, 0, 0.5f, 0},       {2, 0.01f, 0.5f, 0, 0.5f, 0.1f},
    {2, 0.01f, 0.5f, 0, 0.5f, 0.2f},    {2, 0.01f, 0.5f, 0.1f, 0.5f, 0.5f}, {3, 0.01f, 0.2f, 0, 0.5f, 0.25f},
    {3, 0.01f, 0.2f, 0, 0.5f, 0.5f},    {3, 0.01f, 0.2f, 0.1f, 0.5f, 1},    {4, 0.01f, 0.5f, 0, 0.5f, 0.25f},
    {4, 0.01f, 0.5f, 0, 0.5f, 0.5f},    {4, 0.01f, 0.5f, 0.1f, 0.5f, 1},    {5, 0.01f, 0.5f, 0, 0.5f, 0.25f},
    {5, 0.01f, 0.5f, 0, 0.5f, 0.5f},    {5, 0.01f, 0.5f, 0.1f, 0.5f, 1},    {6, 0.01f, 0.5f, 0, 0.5f, 0.25f},
    {6, 0.01f, 0.5f, 0, 0.5f, 0.5f},    {6, 0.01f, 0.5f, 0.1f, 0.5f, 1},    {7, 0.01f, 0.5f, 0, 0.5f, 0.25f},
    {7, 0.01f, 0.5f, 0, 0.5f, 0.5f},    {7, 0.01f, 0.5f, 0.1f, 0.5f, 1},    {8, 0.01f, 0.5f, 0, 0.5f, 0.25f},
    {8, 0.01f, 0.5f, 0, 0.5f, 0.5f},    {8, 0.01f, 0.5f, 0.1f, 0.5f, 1},    {9, 0.01f, 0.5f, 0, 0.5f, 0.25f},
    {9, 0.01f, 0.5f, 0, 0.5f, 0.5f},    {9, 0.01f, 0.5f, 0.1f, 0.5f, 1},    {10, 0.01f, 0.5f, 0, 0.5f, 0},
    {10, 0.01f, 0.5f, 0, 0.5f, 0.1f},   {10, 0.01f, 0.5f, 0, 0.5f, 0.2f},   {10, 0.01f, 0.5f, 0.1f, 0.5f, 0.5f},
    {11, 0.01f, 0.5f, 0, 0.5f, 0.25f},  {11, 0.01f, 0.5f, 0, 0.5f, 0.5f},   {11, 0.01f, 0.5f, 0.1f, 0.5f, 1},
    {12, 0.01f, 0.5f, 0, 0.5f, 0.25f},  {12, 0.01f, 0.5f, 0, 0.5f, 0.5f},   {12, 0.01f, 0.5f, 0.1f, 0.5f, 1},
    {13, 0.01f, 0.5f, 0, 0.5f, 0},      {13, 0.01f, 0.5f, 0, 0.5f, 0.25f},  {13, 0.01f, 0.5f, 0, 0.5f, 0.5f},
    {13, 0.01f, 0.5f, 0.1f, 0.5f, 0.75f}, {14, 0.01f, 0.5f, 0, 0.5f, 0.25f}, {14, 0.01f, 0.5f, 0, 0.5f, 0.5f},
    {14, 0.01f, 0.5f, 0, 0.5f, 0.75f},  {14, 0.01f, 0.5f, 0.1f, 0.5f, 1},   {15, 0.75f, 0, 0, 0, 0.25f},
    {15, 0.75f, 0, 0, 0, 0.5f},         {15, 0.75f, 0, 0, 0, 1},            {16, 0.75f, 0, 0, 0, 0.25f},
    {16, 0.75f, 0, 0, 0, 0.5f},         {16, 0.75f, 0, 0, 0, 1},            {17, 0.5f, 0.5f, 0, 0, 0.25f},
    {17, 0.5f, 0.5f, 0, 0, 0.5f},       {17, 0.5f, 0.5f, 0, 0, 1},          {18, 0.5f, 0.5f, 0, 0, 0.25f},
    {18, 0.5f, 0.5f, 0, 0, 0.5f},       {18, 0.5f, 0.5f, 0, 0, 1},          {19, 0.75f, 0, 0, 0, 0.25f},
    {19, 0.75f, 0, 0, 0, 0.5f},         {19, 0.75f, 0, 0, 0, 1},            {20, 0.75f, 0, 0, 0, 0.25f},
    {20, 0.75f, 0, 0, 0, 0.5f},         {20, 0.75f, 0, 0, 0, 1},            {21, 0.75f, 0, 0, 0, 0.25f},
    {21, 0.75f, 0, 0, 0, 0.5f},         {21, 0.75f, 0, 0, 0, 1},            {22, 0.75f, 0, 0, 0, 0.25f},
    {22, 0.75f, 0, 0, 0, 0.5f},         {22, 0.75f, 0, 0, 0, 1},            {23, 0, 0.6f, 0, 0, 0.05f},
    {23, 0.05f, 0.6f, 0, 0, 0.1f},      {23, 0.1f, 0.6f, 0, 0, 0.2f},       {24, 0, 0.6f, 0, 0, 0.05f},
    {24, 0.05f, 0.6f, 0, 0, 0.1f},      {24, 0.1f, 0.6f, 0, 0, 0.2f},
};

// ---- The catalogue --------------------------------------------------------------------

std::vector<SHDRCatalogueOperator> ReadHDROperatorCatalogue(const QByteArray &xml)
{
    std::vector<SHDRCatalogueOperator> result;
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    // A parse error is reported on stdout and gives an empty list, with which the constructor
    // builds a dock without operators. The flush brings the message out at once even when stdout
    // is buffered.
    if (!doc.setContent(xml, &message, &line, &column)) {
        std::printf("ERROR in HDROperators.xml: %s at line %d column %d\n", qPrintable(message), line, column);
        std::fflush(stdout);
        return result;
    }
    const QDomElement root = doc.documentElement();
    // Only direct children of the root are visited, and the root's own tag name is not checked.
    for (QDomElement op = root.firstChildElement(QStringLiteral("operator")); !op.isNull();
         op = op.nextSiblingElement(QStringLiteral("operator"))) {
        if (!buildsOperator(op))
            continue;
        SHDRCatalogueOperator entry;
        entry.name = op.attribute(QStringLiteral("name"));
        entry.kernel = op.attribute(QStringLiteral("kernel"));
        // Used later as the alpha of a white item background, hence the range 0 to 255. A missing
        // attribute converts to 0, which is fully transparent.
        entry.whiteOpacity = std::clamp(op.attribute(QStringLiteral("whiteopacity")).toInt(), 0, 255);
        // The parameter position is the index among the operator's elements.
        std::vector<QDomElement> parameters;
        // Elements with other tags are passed over and use up no position. Hidden parameters do
        // count, so hiding one in the catalogue does not shift the positions that the presets and
        // the parameter block rely on.
        for (QDomElement p = op.firstChildElement(); !p.isNull(); p = p.nextSiblingElement())
            if (p.tagName() == QLatin1String("parameter"))
                parameters.push_back(p);
        const int n = int(parameters.size());
        // Sorts by "order" by looking for each value k in turn and scanning the positions from the
        // front, which keeps ties in document order. Three visible sliders with the orders 2, 0, 0
        // come out as positions 1, 2, 0. An order outside 0 to n - 1 is never looked for, so that
        // parameter gets no slider; a missing order counts as 0.
        for (int k = 0; k < n; ++k) {
            // The limit kParameterRows keeps each position inside the fixed-length row of
            // m_pParameterSliders, into which BuildOperatorPages writes without a check of its
            // own.
            for (int position = 0; position < n && position < HDROperatorDockWidget::kParameterRows; ++position) {
                const QDomElement &p = parameters[size_t(position)];
                if (p.attribute(QStringLiteral("visible")) != QLatin1String("1") ||
                    p.attribute(QStringLiteral("order")).toInt() != k ||
                    p.attribute(QStringLiteral("type")) != QLatin1String("slider"))
                    continue;
                SHDRCatalogueParameter s;
                s.position = position;
                s.name = p.attribute(QStringLiteral("name"));
                s.low = p.attribute(QStringLiteral("low"));
                s.high = p.attribute(QStringLiteral("high"));
                s.unit = p.attribute(QStringLiteral("unit"));
                s.tooltip = p.attribute(QStringLiteral("tooltip"));
                s.style = p.attribute(QStringLiteral("style"));
                s.minimum = p.attribute(QStringLiteral("min")).toInt();
                s.maximum = p.attribute(QStringLiteral("max")).toInt();
                // Guarantees minimum <= maximum for the slider, whichever way round the catalogue
                // gives them.
                if (s.maximum < s.minimum)
                    std::swap(s.minimum, s.maximum);
                s.grating = std::max(0, p.attribute(QStringLiteral("grating")).toInt());
                const float d = p.attribute(QStringLiteral("default")).toFloat();
                // The finite test has to come first, because std::clamp passes a NaN through. A
                // number too large for a float converts to infinity and becomes 0.5, while a
                // missing or unreadable default converts to 0 and stays 0.
                s.defaultValue = std::isfinite(d) ? std::clamp(d, 0.0f, 1.0f) : 0.5f;
                entry.sliders.push_back(s);
            }
        }
        result.push_back(std::move(entry));
    }
    return result;
}

// ---- The operator list ----------------------------------------------------------------

_QListWidgetWithContextMenu::_QListWidgetWithContextMenu(QWidget *parent) : QListWidget(parent)
{
    // The action is a child of the list and outlives the menu, which is created anew for each
    // request and only borrows it.
    m_pResetAction = new QAction(QIcon::fromTheme(QStringLiteral("KontextMenuToDefault")), tr("zurücksetzen"), this);
    connect(m_pResetAction, &QAction::triggered, this, &_QListWidgetWithContextMenu::contextClick);
    // exec() blocks until the menu closes. Choosing the entry triggers the action, and
    // contextClick() reacts to that signal; the returned action is not used by contextMenuEvent().
    m_MenuRunner = [](QWidget *p, const QList<QAction *> &actions, const QPoint &at) -> QAction * {
        QMenu menu(p);
        menu.addActions(actions);
        return menu.exec(at);
    };
}

void _QListWidgetWithContextMenu::contextMenuEvent(QContextMenuEvent *event)
{
    // Stored before the menu runs, because contextClick() reads it while the menu is still
    // executing. Context menu positions in a scroll area refer to the viewport, which is what
    // itemAt() expects.
    m_pContextItem = itemAt(event->pos());
    if (m_pContextItem && m_MenuRunner)
        m_MenuRunner(this, {m_pResetAction}, event->globalPos());
    QAbstractScrollArea::contextMenuEvent(event);
}

void _QListWidgetWithContextMenu::contextClick()
{
    // sender() is set only while a signal is being delivered, so the slot reacts to the reset
    // action and does nothing when called directly from ordinary code.
    if (sender() == m_pResetAction)
        emit itemContextResetClicked(m_pContextItem);
}

// ---- Construction ---------------------------------------------------------------------

HDROperatorDockWidget::HDROperatorDockWidget(const QString &title, QWidget *parent, Qt::WindowFlags flags,
                                             const QByteArray &catalogue)
    : HDRDockWidget(title, parent, flags)
{
    QByteArray xml = catalogue;
    // An empty argument selects the built-in resource. If that cannot be opened, xml stays empty,
    // the parser is skipped and no parse error is printed.
    if (xml.isEmpty()) {
        QFile file(QStringLiteral(":/operators/HDROperators.xml"));
        if (file.open(QIODevice::ReadOnly))
            xml = file.read(4 << 20); // the catalogue is small; never more than this
    }
    const std::vector<SHDRCatalogueOperator> operators =
        xml.isEmpty() ? std::vector<SHDRCatalogueOperator>() : ReadHDROperatorCatalogue(xml);

    m_pMainLayout->setSizeConstraint(QLayout::SetFixedSize);
    m_pMainLayout->setSpacing(14);
    m_pMainLayout->setContentsMargins(9, 11, 7, 11);

    InitializeExportArea();
    BuildFusionGroups();

    m_pOperatorList = new _QListWidgetWithContextMenu(this);
    m_pOperatorList->setFixedWidth(m_pMainWidget->width() - 20);
    // The list is filled before the preset box, because the operator count decides which presets
    // are offered. Each item carries its kernel name under Qt::UserRole, where GetKernelName() and
    // listItemEntered() read it; the visible text is only the translated name.
    for (const SHDRCatalogueOperator &op : operators) {
        ++m_uiOperatorCount;
        auto *item = new QListWidgetItem(catalogueText(op.name));
        item->setData(Qt::UserRole, op.kernel);
        item->setBackground(QColor(255, 255, 255, op.whiteOpacity));
        m_pOperatorList->addItem(item);
        // The first item becomes current while nothing is connected to the list yet, so no slot
        // runs against controls that do not exist.
        if (m_uiOperatorCount == 1)
            m_pOperatorList->setCurrentRow(0);
    }
    const int rowHeight = m_uiOperatorCount ? m_pOperatorList->sizeHintForRow(0) : 0;
    // Room for one row more than there are operators: with 22 rows of 20 pixels the height is 20 *
    // 23 = 460. Without operators it is 8 * 1 = 8, so the height never becomes 0.
    m_pOperatorList->setFixedHeight(std::max(8, rowHeight) * int(m_uiOperatorCount + 1));
    // Each row is created with its full number of null entries, so BuildOperatorPages can store a
    // slider by position, and a null entry keeps meaning "no slider here".
    m_pParameterSliders.assign(m_uiOperatorCount, std::vector<HDRSlider *>(kParameterRows, nullptr));

    m_pPresetGroupBox = new QGroupBox(tr("HDR Presets"), this);
    m_pMainLayout->addWidget(m_pPresetGroupBox);
    m_pMainLayout->addWidget(m_pOperatorList);
    m_pPresetGroupBox->setFixedHeight(50);
    m_pPresetGroupBox->setToolTip(Tooltip("tooltip HDRPreset Groupbox"));
    auto *presetLayout = new QVBoxLayout(m_pPresetGroupBox);
    presetLayout->setContentsMargins(4, 1, 4, 5);
    m_pPresetComboBox = new GUI::CComboBox(m_pPresetGroupBox);
    m_pPresetComboBox->setFixedWidth(282);
    presetLayout->addWidget(m_pPresetComboBox);
    // Starts at 1 because row 0 is no preset and has no entry in kPresetNames.
    for (int row = 1; row < kPresetRows; ++row)
        if (s_aPresets[row][0] < float(m_uiOperatorCount))
            m_pPresetComboBox->addItem(tr(kPresetNames[row - 1]));
    m_pPresetComboBox->setMaxVisibleItems(41);
    // Comes before the connect on purpose of order: here it only selects the entry. With the slot
    // already connected, comboBoxIndexChanged() would reach for the smoothing box, which is
    // created further down.
    ResetPreset();
    connect(m_pPresetComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::comboBoxIndexChanged);
    m_pMainLayout->addSpacing(15);

    m_pSmoothingGroupBox = new QGroupBox(QString(), this);
    m_pSmoothingGroupBox->setFixedHeight(50);
    m_pSmoothingGroupBox->setToolTip(Tooltip("tooltip HDRSmoothing Groupbox"));
    auto *smoothingLayout = new QVBoxLayout(m_pSmoothingGroupBox);
    smoothingLayout->setContentsMargins(4, 1, 4, 5);
    m_pSmoothingComboBox = new GUI::CComboBox(m_pSmoothingGroupBox);
    smoothingLayout->addWidget(m_pSmoothingComboBox);
    m_pMainLayout->addWidget(m_pSmoothingGroupBox);
    connect(m_pSmoothingComboBox, &QComboBox::currentIndexChanged, this, &HDROperatorDockWidget::smoothingSelected);

    m_pOperatorGroupBox = new QGroupBox(QString(), this);
    auto *operatorLayout = new QVBoxLayout(m_pOperatorGroupBox);
    operatorLayout->setContentsMargins(0, 0, 0, 0);
    m_pOperatorStackedWidget = new QStackedWidget(m_pOperatorGroupBox);
    // The pages' style sheet is set before the pages are built: set on a
    // stack whose shown page is already styled, it would style every page
    // again.
    SetOperatorStackedWidgetStylesheet();
    operatorLayout->addWidget(m_pOperatorStackedWidget);
    m_pMainLayout->addWidget(m_pOperatorGroupBox);
    // Qt calls slots in the order of connection, so the stack has already turned to the new page
    // when operatorSelected() emits operatorUpdated().
    connect(m_pOperatorList, &QListWidget::currentRowChanged, m_pOperatorStackedWidget,
            &QStackedWidget::setCurrentIndex);
    connect(m_pOperatorList, &QListWidget::currentRowChanged, this, &HDROperatorDockWidget::operatorSelected);
    connect(m_pOperatorList, &QListWidget::itemDoubleClicked, this, &HDROperatorDockWidget::itemDoubleClicked);
    // The context reset shares the double-click slot, which works on the item it is handed and not
    // on the current one.
    connect(m_pOperatorList, &_QListWidgetWithContextMenu::itemContextResetClicked, this,
            &HDROperatorDockWidget::itemDoubleClicked);
    connect(m_pOperatorList, &QListWidget::itemEntered, this, &HDROperatorDockWidget::listItemEntered);
    // Without mouse tracking the list would emit itemEntered only while a mouse button is held,
    // and the tooltips would not follow the pointer.
    m_pOperatorList->setMouseTracking(true);

    // Needs the stack and the null-filled m_pParameterSliders from above.
    BuildOperatorPages(operators);

    BuildDeGhostDepthAndDynamicsGroups();
    UpdateHDRSigmoidLabel();
    m_pDynamicsLabel->hide();
    m_pDynamicsGroupBox->hide();

    // The main window recalculates on these; the direct connection lets
    // the recalculation finish inside the handler that asked for it.
    if (parent && parent->metaObject()->indexOfSlot("operatorUpdated()") >= 0)
        connect(this, SIGNAL(operatorUpdated()), parent, SLOT(operatorUpdated()), Qt::DirectConnection);
    // The parent is only known as a QWidget, so the connection is made by name and only if the
    // parent declares the slot; otherwise Qt would print a warning at run time. Another parent, or
    // none, simply hears nothing.
    if (parent && parent->metaObject()->indexOfSlot("operatorUpdatedForced()") >= 0)
        connect(this, SIGNAL(operatorUpdatedForced()), parent, SLOT(operatorUpdatedForced()), Qt::DirectConnection);

    m_pPresetComboBox->setFixedWidth(width() - 40);
    m_pOperatorList->hide();
    m_pSmoothingGroupBox->hide();
    m_pOperatorGroupBox->hide();
    setFixedHeight(90);
    m_pDynamicsGroupBox->hide();

    // Blocks the dock's own signals only. The list still signals its row change, so page, title,
    // preset box and smoothing box follow the reset, but no operatorUpdated() leaves the dock
    // during construction.
    const bool was = blockSignals(true);
    ResetAllValues();
    blockSignals(was);

    // Published late, when the controls have been built and the start values set. A second dock
    // would take the pointer over.
    g_pHDROperatorDockWidget = this;
    m_pMainWidget->adjustSize();
}

HDROperatorDockWidget::~HDROperatorDockWidget()
{
    // Clears the pointer only if it still names this dock; if another dock has taken it over, that
    // one stays registered.
    if (g_pHDROperatorDockWidget == this)
        g_pHDROperatorDockWidget = nullptr;
}

void HDROperatorDockWidget::BuildOperatorPages(const std::vector<SHDRCatalogueOperator> &operators)
{
    for (size_t row = 0; row < operators.size(); ++row) {
        auto *page = new QWidget(m_pOperatorStackedWidget);
        // Pages are added in the order of the list items, because the list's row number is passed
        // straight to the stack as page index.
        m_pOperatorStackedWidget->addWidget(page);
        auto *layout = new QVBoxLayout(page);
        layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        for (const SHDRCatalogueParameter &p : operators[row].sliders) {
            auto *slider = new HDRSlider(page, catalogueText(p.name), catalogueText(p.low), catalogueText(p.high),
                                         p.unit, p.minimum, p.maximum, 5, unsigned(p.grating), false,
                                         catalogueText(p.style), false);
            // Stored by parameter position, not by place on the page. A slider with position 4 and
            // order 0 stands at the top of the page but is found at index 4, as presets and
            // parameter block expect.
            m_pParameterSliders[row][size_t(p.position)] = slider;
            layout->addWidget(slider);
            slider->setToolTip(tooltipOf(catalogueText(p.tooltip)));
            slider->SetValueF(p.defaultValue);
            // Records the default as the centre value, which ResetValues() returns to later. Both
            // values are set before the connect below, so filling the pages does not run
            // parameterSliderValueChanged().
            slider->SetCenterValueF(p.defaultValue);
            connect(slider, &HDRSlider::valueUpdated, this, &HDROperatorDockWidget::parameterSliderValueChanged);
        }
    }
}

// Looks the key up in this class's own translation context, unlike the catalogue tooltips, which
// use kCatalogueContext.
QString HDROperatorDockWidget::Tooltip(const char *key) const { return tooltipOf(tr(key)); }

void HDROperatorDockWidget::GetInfoText(QString &text) { text = tr("HDROperatorDockWidget varnook"); }

void HDROperatorDockWidget::SetOperatorStackedWidgetStylesheet()
{
    if (!m_pOperatorStackedWidget)
        return;
    // The STYLE_ codes are placeholders and not valid style sheet syntax, so the text has to go
    // through GUI::ReplaceStyleSheetCodes before Qt sees it.
    m_pOperatorStackedWidget->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral(
        "QWidget { background-color: transparent; } QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 0, "
        "y2: 1, stop: 0 #STYLE_BACKGROUND+3, stop: 1 #STYLE_BACKGROUND+2); color: #STYLE_TEXTCOLOR+1; font: 11px; "
        "font-family: \"Arial\"; border-style: outset; border: 1px solid; border-color: #STYLE_MAINCOLOR+1; "
        "border-radius: STYLE_BORDERRADIUS; }")));
}

// ---- Queries --------------------------------------------------------------------------

QString HDROperatorDockWidget::GetKernelName() const
{
    const QListWidgetItem *item = m_pOperatorList ? m_pOperatorList->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void HDROperatorDockWidget::GetParameterValues(float *block) const
{
    // Clears the whole block, 11 * 256 = 2816 floats, so positions without a slider read as 0. The
    // slider at position 4 then lands at index 4 * 256 = 1024. With no current operator the block
    // stays all zero.
    std::memset(block, 0, sizeof(float) * kParameterRows * kParameterColumns);
    const int row = GetCurrentHDRAlgorithmIndex();
    for (int position = 0; position < kParameterRows; ++position)
        if (const HDRSlider *s = ParameterSlider(row, position))
            block[position * kParameterColumns] = s->GetValueF();
}

HDRSlider *HDROperatorDockWidget::ParameterSlider(int row, int position) const
{
    // Callers pass rows unchecked and rely on this test: a list without a current item gives row
    // -1, which ends here as null.
    if (row < 0 || size_t(row) >= m_pParameterSliders.size() || position < 0 || position >= kParameterRows)
        return nullptr;
    return m_pParameterSliders[size_t(row)][size_t(position)];
}

QString HDROperatorDockWidget::GetOperatorName(int row) const
{
    const QListWidgetItem *item = m_pOperatorList ? m_pOperatorList->item(row) : nullptr;
    return item ? item->text() : QString();
}

QString HDROperatorDockWidget::GetHDRAlgorithmText(int row) const { return GetOperatorName(row); }

int HDROperatorDockWidget::GetHDRAlgorithmAmount() const { return m_pOperatorList ? m_pOperatorList->count() : 0; }

int HDROperatorDockWidget::GetCurrentHDRAlgorithmIndex() const
{
    // -1 when the list exists but has no current item.
    return m_pOperatorList ? m_pOperatorList->currentRow() : 0;
}

void HDROperatorDockWidget::SetOperatorByIndex(int row)
{
    // With the list silenced neither the stack nor operatorSelected() hears of the change, so
    // page, smoothing box and title are updated by hand below. The preset box keeps its entry,
    // even if that belongs to another operator.
    const bool was = m_pOperatorList->blockSignals(true);
    m_pOperatorList->setCurrentRow(row);
    m_pOperatorList->blockSignals(was);
    m_pOperatorStackedWidget->setCurrentIndex(row);
    updateSmoothingComboBox();
    m_pOperatorGroupBox->setTitle(GetOperatorName(m_pOperatorList->currentRow()));
}

// ---- Presets --------------------------------------------------------------------------

bool HDROperatorDockWidget::IsChangedToPreset() const
{
    // An empty selection, index -1, maps to table row 0, whose operator -1 differs from every real
    // row and so counts as changed. Only if no operator is current either do both sides equal -1,
    // and the result is "unchanged".
    const int index = m_pPresetComboBox->currentIndex() + 1;
    if (index < 0 || index >= kPresetRows)
        return true;
    const int r = int(s_aPresets[index][0]);
    if (r != GetCurrentHDRAlgorithmIndex())
        return true;
    // Values are compared exactly, without the tolerance updateSmoothingComboBox() uses. Positions
    // for which the operator has no slider are ignored, whatever the table holds there.
    for (int position = 0; position < kPresetValues; ++position)
        if (const HDRSlider *s = ParameterSlider(r, position))
            if (s->GetValueF() != s_aPresets[index][1 + position])
                return true;
    return false;
}

void HDROperatorDockWidget::MarkPresetChanged()
{
    if (!IsChangedToPreset())
        return;
    // Unblocked, selecting entry 0 would run comboBoxIndexChanged(0), which applies table row 1
    // and switches to operator 0, discarding what the user has just set.
    const bool was = m_pPresetComboBox->blockSignals(true);
    m_pPresetComboBox->setCurrentIndex(0);
    m_pPresetComboBox->blockSignals(was);
}

// Entry 3 is table row 4: operator 1 with the values 0.01, 0.5, 0, 0.5 and 0.2. The combobox
// signals only a real change of index, so nothing is applied again when entry 3 is already
// selected.
void HDROperatorDockWidget::ResetPreset() { m_pPresetComboBox->setCurrentIndex(3); }

void HDROperatorDockWidget::comboBoxIndexChanged(int index)
{
    const int row = index + 1;
    if (row < 1 || row >= kPresetRows)
        return;
    const int r = int(s_aPresets[row][0]);
    // Checked again although the box is filtered when filled, because the slot is public and can
    // be called with any index.
    if (r < 0 || r >= int(m_uiOperatorCount))
        return;
    // The values go in before the operator is made current. The row change runs operatorSelected()
    // and with it MarkPresetChanged(), which would still find the old values in the opposite order
    // and drop the entry just chosen.
    for (int position = 0; position < kPresetValues; ++position)
        if (HDRSlider *s = ParameterSlider(r, position))
            s->SetValueF(s_aPresets[row][1 + position]);
    m_pOperatorList->setCurrentRow(r);
    // The list emits nothing if r was already current, so the smoothing box and the report to the
    // outside cannot be left to operatorSelected().
    updateSmoothingComboBox();
    emit operatorUpdated();
}

// ---- Smoothing ------------------------------------------------------------------------

void HDROperatorDockWidget::updateSmoothingComboBox()
{
    const int row = GetCurrentHDRAlgorithmIndex();
    m_pSmoothingGroupBox->setTitle(GetOperatorName(row) + QLatin1Char(' ') + tr("Glättung"));
    // Clearing, filling and selecting all move the current index. Unblocked, the selection at the
    // end would run smoothingSelected() and overwrite the slider this box is meant to mirror.
    const bool was = m_pSmoothingComboBox->blockSignals(true);
    m_pSmoothingComboBox->clear();
    // Entry 0 stands for any value that matches none of the named steps. Its data, -1, is never
    // compared, because the search below starts at 1.
    m_pSmoothingComboBox->addItem(tr("individuell"), -1.0);
    const HDRSlider *slider = ParameterSlider(row, kSmoothingPosition);
    if (row <= 0 || !slider) {
        // The first operator has no smoothing choice; an operator without a
        // smoothing slider has nothing to choose either.
        m_pSmoothingComboBox->setEnabled(false);
        // The early exit has to restore the signal state too, or the box would stay silent from
        // then on.
        m_pSmoothingComboBox->blockSignals(was);
        return;
    }
    m_pSmoothingComboBox->setEnabled(true);
    m_pSmoothingComboBox->addItem(tr("scharf"), 0.0);
    m_pSmoothingComboBox->addItem(tr("normal"), 0.25);
    m_pSmoothingComboBox->addItem(tr("weich"), 0.5);
    m_pSmoothingComboBox->addItem(tr("sehr weich"), 0.75);
    const float value = slider->GetValueF();
    for (int i = 1; i < m_pSmoothingComboBox->count(); ++i)
        if (std::fabs(m_pSmoothingComboBox->itemData(i).toDouble() - double(value)) <= 0.01)
            m_pSmoothingComboBox->setCurrentIndex(i);
    m_pSmoothingComboBox->blockSignals(was);
}

void HDROperatorDockWidget::smoothingSelected(int index)
{
    // Entry 0 only describes a state and has no value to apply; -1 means that nothing is selected.
    if (index <= 0)
        return;
    HDRSlider *slider = ParameterSlider(GetCurrentHDRAlgorithmIndex(), kSmoothingPosition);
    if (!slider)
        return;
    slider->SetValueF(m_pSmoothingComboBox->itemData(index).toFloat());
    const bool was = m_pPresetComboBox->blockSignals(true);
    // Entry 0 is selected without asking IsChangedToPreset(), so this happens even if the chosen
    // step equals the preset's own value. The signals are blocked for the same reason as in
    // MarkPresetChanged().
    m_pPresetComboBox->setCurrentIndex(0);
    m_pPresetComboBox->blockSignals(was);
    emit operatorUpdated();
}

// ---- List and sliders -----------------------------------------------------------------

void HDROperatorDockWidget::operatorSelected(int)
{
    // The row argument is ignored, since the list already reports the new row as current. After a
    // change through a preset the values match and the entry stays; after a click on another
    // operator the preset box goes back to entry 0.
    MarkPresetChanged();
    updateSmoothingComboBox();
    m_pOperatorGroupBox->setTitle(GetOperatorName(GetCurrentHDRAlgorithmIndex()));
    emit operatorUpdated();
}

void HDROperatorDockWidget::itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // The item may belong to an operator that is not current. If the list does not know the item,
    // row() gives -1, which becomes a huge unsigned number that ResetValues() rejects.
    ResetValues(unsigned(m_pOperatorList->row(item)));
    MarkPresetChanged();
    updateSmoothingComboBox();
    // ResetValues() silences the sliders, so a reset is reported once from here and not once per
    // slider.
    emit operatorUpdated();
}

void HDROperatorDockWidget::parameterSliderValueChanged()
{
    // The preset box is corrected before the signal, so a receiver that reads the dock during
    // operatorUpdated() finds its views already in agreement.
    MarkPresetChanged();
    updateSmoothingComboBox();
    emit operatorUpdated();
}

void HDROperatorDockWidget::listItemEntered(QListWidgetItem *item)
{
    if (!item)
        return;
    // The list has one tooltip, replaced whenever the pointer enters another item. Its key is
    // built from the kernel name: MP_calcPixelHDRaverage looks up "tooltip
    // MP_calcPixelHDRaverage", so a new kernel needs such an entry in kCatalogueTexts.
    m_pOperatorList->setToolTip(
        tooltipOf(catalogueText(QStringLiteral("tooltip ") + item->data(Qt::UserRole).toString())));
}

// ---- Resets ---------------------------------------------------------------------------

void HDROperatorDockWidget::ResetValues(unsigned int row)
{
    if (row >= m_uiOperatorCount || row >= m_pParameterSliders.size())
        return;
    for (HDRSlider *s : m_pParameterSliders[row]) {
        if (!s)
            continue;
        // Keeps parameterSliderValueChanged() from running after each single slider, when the
        // operator is only partly reset. The caller has to update the boxes and report the change.
        const bool was = s->blockSignals(true);
        s->SetToCenterValue();
        s->blockSignals(was);
    }
}

void HDROperatorDockWidget::ResetAllValues()
{
    for (unsigned int row = 0; row < m_uiOperatorCount; ++row)
        ResetValues(row);
    // Runs after the sliders are reset, so that operatorSelected() compares the preset with the
    // defaults and not with the former values. Row 1 is the operator that ResetPreset() selects as
    // well; a catalogue with a single operator falls back to row 0.
    if (m_uiOperatorCount > 0)
        m_pOperatorList->setCurrentRow(m_uiOperatorCount > 1 ? 1 : 0);
    ResetSigmoidValue();
}

// ---- Export area ----------------------------------------------------------------------

void HDROperatorDockWidget::InitializeExportArea()
{
    // Texts, tips and buttons are matched by index, with cancel last. The arrays in
    // SetDynamicStyleSheets() and SetExportAreaByImportApplication() repeat this order and have to
    // change together with it.
    const QString texts[4] = {tr("Export -> Lightroom"), tr("Export -> Photoshop"), tr("Export -> Photoshop Elements"),
                              tr("Abbrechen")};
    const QString tips[4] = {tr("tooltip Abschließen and Export to LR"), tr("tooltip Abschließen and Export to Photoshop"),
                             tr("tooltip Abschließen and Export to Photoshop Elements"), tr("tooltip Export Abbrechen")};
    QPushButton *buttons[4] = {};
    BuildHostExportButtons(this, m_pMainLayout, texts, tips, buttons);
    m_pExportLRButton = buttons[0];
    m_pExportPSButton = buttons[1];
    m_pExportPSEButton = buttons[2];
    m_pExportCancelButton = buttons[3];
    connect(m_pExportLRButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportLRButtonClicked);
    connect(m_pExportPSButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportPSButtonClicked);
    connect(m_pExportPSEButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportPSEButtonClicked);
    connect(m_pExportCancelButton, &QPushButton::clicked, this, &HDROperatorDockWidget::exportCancelButtonClicked);
}

void HDROperatorDockWidget::SetDynamicStyleSheets()
{
    QPushButton *const buttons[4] = {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton};
    StyleHostExportButtons(buttons);
}

void HDROperatorDockWidget::SetExportAreaByImportApplication(const QString &application, const QString &mode)
{
    QPushButton *const buttons[4] = {m_pExportLRButton, m_pExportPSButton, m_pExportPSEButton, m_pExportCancelButton};
    ShowHostExportButtons(buttons, application, mode);
}

void HDROperatorDockWidget::SetExportAreaHandlers(std::function<void()> exportToHost, std::function<void()> cancel)
{
    // Replaces both callbacks at once. An empty function is allowed and makes the buttons
    // concerned do nothing.
    m_ExportToHost = std::move(exportToHost);
    m_ExportCancel = std::move(cancel);
}

void HDROperatorDockWidget::exportLRButtonClicked()
{
    // All three export buttons end here, and the callback is not told which one was pressed.
    if (m_ExportToHost)
        m_ExportToHost();
}

void HDROperatorDockWidget::exportPSButtonClicked() { exportLRButtonClicked(); }

void HDROperatorDockWidget::exportPSEButtonClicked() { exportLRButtonClicked(); }

void HDROperatorDockWidget::exportCancelButtonClicked()
{
    if (m_ExportCancel)
        m_ExportCancel();
}

