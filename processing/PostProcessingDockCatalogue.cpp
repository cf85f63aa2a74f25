// The operator catalogue: reads the catalogue XML (built in and one per
// add-on) into list items, operator templates, pages of controls and their
// control records, and prints what the reading cost.
#include "processing/HDRPostProcessingDockWidget.h"
#include "gui/base/RichToolTip.h"

#include "core/runtime/MP_scratch.h"
#include "core/runtime/MP_textures.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_SpinBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidgetItem>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>

namespace {

using GUI::tip;

// Looks up a catalogue text under one fixed context, which add-on catalogues share. Qt returns the
// text itself when there is no translation, so an add-on's own wording still appears.
QString trCat(const QString &text)
{
    return QCoreApplication::translate("PPOperators.xml", text.toUtf8().constData());
}

// A missing or unreadable attribute gives 0 in this and the next two helpers, so 0 has to be an
// acceptable value wherever they are used.
int toInt(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)).toInt(); }
unsigned toUInt(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)).toUInt(); }
float toFloat(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)).toFloat(); }
// Accepts exactly "1". A value such as "true" or a missing attribute counts as off.
bool isOne(const QDomElement &e, const char *name) { return e.attribute(QLatin1String(name)) == QLatin1String("1"); }
// Decides whether an operator or a control is offered. A missing version reads as 0 and passes,
// while version 4 or higher is hidden.
bool shown(const QDomElement &e) { return isOne(e, "visible") && toInt(e, "version") <= 3; }

// elementsByTagName searches at any depth and returns document order, so nested elements are found
// as well as direct children. The result is copied to a plain list because a QDomNodeList follows
// later changes of the document.
QList<QDomElement> childElements(const QDomElement &op, const char *tag)
{
    QList<QDomElement> list;
    const QDomNodeList nodes = op.elementsByTagName(QLatin1String(tag));
    for (int i = 0; i < nodes.size(); ++i)
        list << nodes.at(i).toElement();
    return list;
}

// The order of the names is the order of s_PPOperatorColors. An unknown type gets 0 and therefore
// shares the colour of the first name.
int typeIndex(const QString &type)
{
    static const char *names[] = {"tonemapping", "enhance", "geometry", "exposure", "color", "smooth", "artwork", "mask"};
    for (int i = 0; i < 8; ++i)
        if (type == QLatin1String(names[i]))
            return i;
    return 0;
}

// Texture slots a catalogue may name: its slot range is clamped to these
// before any slot is touched, so a hostile range cannot run for ages.
constexpr int kTextureSlotMax = 1023;
// Largest slider end a catalogue may give (the built-in one stays within
// -1000 .. 14500).
constexpr int kSliderLimit = 1000000;

// One line of the printed cost report: the time spent and the number of elements.
struct Phase {
    double ms = 0.0;
    int count = 0;
};

// Marks the texture slots a texture slider names; the range comes from the
// file and is clamped before the loop.
void markTextureSlots(const QDomElement &s)
{
    // A range of -5 to 2000 becomes 0 to 1023. If the end lies below the start, the loop does not
    // run and no slot is marked.
    const int lo = std::clamp(toInt(s, "min"), 0, kTextureSlotMax);
    const int hi = std::clamp(toInt(s, "max"), 0, kTextureSlotMax);
    for (int slot = lo; slot <= hi; ++slot)
        MP_UI_SetTextureNeeded(slot, 1);
}

} // namespace

// Builds the page first, because its record is empty until then. EnsurePage ignores an index out
// of range but the access below does not, so the caller must pass a valid one.
HDRPostProcessingDockWidget::SParameterSet &HDRPostProcessingDockWidget::ParameterSet(int i)
{
    EnsurePage(i);
    return m_aParameterSets[i];
}

// For an index out of range nothing is built and the stack returns null.
QWidget *HDRPostProcessingDockWidget::Page(int i)
{
    EnsurePage(i);
    return m_pOperatorStackedWidget->widget(i);
}

// Answers from the counts taken while the catalogue was read, so asking does not build the page.
// The kind is one of the seven PP_PARAM values, and -1 stands for an unknown kind or kernel.
int HDRPostProcessingDockWidget::PageControlCount(const QString &kernel, int kind) const
{
    if (kind < 0 || kind > 6)
        return -1;
    // Kernels are matched as IsKernelInWidgetList matches them.
    for (int c = 0; c < m_slKernelList.size() && c < m_vControlCounts.size(); ++c)
        if (m_slKernelList[c].compare(kernel, Qt::CaseInsensitive) == 0)
            return m_vControlCounts[c][kind];
    return -1;
}

// Gives the engine two questions it can ask about a preset. Both look up the dock at the time of
// the call and capture nothing, so they can be installed before a dock exists and stay usable
// after it is gone.
void HDRPostProcessingDockWidget::InstallPresetChecks()
{
    CPostProcessing::Environment().isKnownKernel = [](const QString &kernel) {
        // Without a dock there is no list to check against, so any kernel passes as known.
        return !g_pHDRPostProcessingDockWidget || g_pHDRPostProcessingDockWidget->IsKernelInWidgetList(kernel);
    };
    CPostProcessing::Environment().pageControlCount = [](const QString &kernel, int kind) {
        return g_pHDRPostProcessingDockWidget ? g_pHDRPostProcessingDockWidget->PageControlCount(kernel, kind) : -1;
    };
}

// Turns an add-on's file name into a path in the add-on folder, or returns an empty string as a
// refusal. With user data in "/home/u/data", the name "Film.xml" gives
// "/home/u/data/Addons/xml/Film.xml", while "../Film.xml" is refused for its slash.
QString HDRPostProcessingDockWidget::AddonCataloguePath(const QString &userDataPath, const QString &name)
{
    // The name comes from an add-on package: only a plain file name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return QString();
    QString base = userDataPath;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString folder = base + QStringLiteral("Addons/xml/");
    const QString path = folder + name;
    // A second test on the finished path: after cleaning, the directory that holds the file has to
    // be the add-on folder itself.
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
        return QString();
    return path;
}

namespace {

// One catalogue file read into a document, with the parser's complaint.
struct SCatalogueRead {
    // Kept apart from parsed because the two failures are treated differently: an unopened file is
    // passed over silently, a parse error is printed.
    bool opened = false;
    bool parsed = false;
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
};

// Works on local objects and touches neither the dock nor a widget, which is what allows
// PrefetchBuiltInCatalogue to run it on another thread.
SCatalogueRead ReadCatalogue(const QString &path)
{
    SCatalogueRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    read.opened = true;
    read.parsed = read.doc.setContent(&file, &read.message, &read.line, &read.column);
    return read;
}

// The path is the key that joins a read-ahead to the later reading, so it has to come out the same
// as the one the dock's constructor forms.
QString BuiltInCataloguePath()
{
    const QString &path = HDRPostProcessingDockWidget::Host().builtInCatalogue;
    return path.isEmpty() ? QStringLiteral(":/operators/PPOperators.xml") : path;
}

// The built-in catalogue being read ahead, and its path.
struct SCataloguePrefetch {
    // Guards path and read together, because a future must not be taken for a path it was not
    // started with.
    std::mutex mutex;
    QString path;
    std::future<SCatalogueRead> read;
};

// Created on first use. The standard makes this initialisation run once even when several threads
// arrive together.
SCataloguePrefetch &Prefetch()
{
    static SCataloguePrefetch prefetch;
    return prefetch;
}

// The read-ahead of `path` when one was started for it (waiting for it to
// end), else a reading here.
SCatalogueRead TakeCatalogue(const QString &path)
{
    SCataloguePrefetch &p = Prefetch();
    std::future<SCatalogueRead> ahead;
    {
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.read.valid() && p.path == path) {
            // Moving the future out leaves the stored one invalid, so a result is used once and a
            // second dock reads the file itself.
            ahead = std::move(p.read);
            p.path.clear();
        }
    }
    // Waits outside the lock, so a slow reading does not hold up another caller of Prefetch.
    return ahead.valid() ? ahead.get() : ReadCatalogue(path);
}

} // namespace

// Starts reading and parsing the built-in catalogue while other start-up work goes on. It helps if
// called before the dock is constructed and after the host's catalogue path is set; with a
// different path TakeCatalogue would ignore the result.
void HDRPostProcessingDockWidget::PrefetchBuiltInCatalogue()
{
    // Worked out on the calling thread and handed over as a value, so the worker does not read the
    // host record.
    const QString path = BuiltInCataloguePath();
    std::future<SCatalogueRead> read;
    try {
        // The async policy demands a real thread. The default policy could postpone the reading
        // until get() and save nothing.
        read = std::async(std::launch::async, ReadCatalogue, path);
    } catch (const std::system_error &) {
        return; // no thread: the dock reads it itself
    }
    SCataloguePrefetch &p = Prefetch();
    // An earlier read-ahead nobody took is waited for as `replaced` goes,
    // after the lock is released.
    std::future<SCatalogueRead> replaced;
    std::lock_guard<std::mutex> lock(p.mutex);
    replaced = std::move(p.read);
    p.path = path;
    p.read = std::move(read);
}

// Reads one catalogue and adds its operators. Only the built-in one can come from the read-ahead;
// an add-on is read here at the time of the call.
void HDRPostProcessingDockWidget::AddCatalogueFile(const QString &path, bool addon)
{
    SCatalogueRead read = addon ? ReadCatalogue(path) : TakeCatalogue(path);
    if (!read.opened)
        return; // a missing catalogue yields no operators, silently
    const QDomDocument &doc = read.doc;
    const QByteArray shownPath = path.toLocal8Bit();
    if (!read.parsed) {
        std::printf("ERROR in %s: %s at line %d column %d\n", addon ? shownPath.constData() : "PPOperators.xml",
                    read.message.toLatin1().constData(), read.line, read.column);
    } else if (addon) {
        std::printf("Addon XML %s successful\n", shownPath.constData());
    }
    // Flushed before the operators are built, so the message is visible even if building them
    // fails.
    std::fflush(stdout);
    AddToStackedWidgetFromDoc(doc);
}

// Adds one entry per accepted operator to several lists that share an index: kernels, list items,
// templates, panorama flags, control records, pending elements, control counts and stack pages. An
// operator must be added to all of them or to none, otherwise the controls of one page would be
// taken for another's. The controls themselves are left to EnsurePage.
void HDRPostProcessingDockWidget::AddToStackedWidgetFromDoc(const QDomDocument &doc)
{
    Phase init, base, combo, geo, slider, spline, line, pos, color;
    // Happens for the first catalogue only, so the stack's signal is connected once however many
    // catalogues follow. From then on, showing a page builds it.
    if (!m_pPendingPages) {
        m_pPendingPages = std::make_unique<SPendingPages>();
        connect(m_pOperatorStackedWidget, &QStackedWidget::currentChanged, this, &HDRPostProcessingDockWidget::EnsurePage);
    }
    // EnsurePage adds to these times whenever a page is built. Cleared here, they leave earlier
    // pages out of this catalogue's report.
    for (double &ms : m_pPendingPages->ms)
        ms = 0.0;
    const QDomNodeList ops = doc.documentElement().elementsByTagName(QStringLiteral("operator"));
    for (int n = 0; n < ops.size(); ++n) {
        const QDomElement op = ops.at(n).toElement();
        double t = MP_UI_GetActualTime();
        const bool build = shown(op);
        init.ms += MP_UI_CalcTimeDifference(t);
        // Counts the operators read, hidden ones and duplicates included, whereas base counts
        // those accepted.
        ++init.count;
        if (!build)
            continue;
        const QString kernel = op.attribute(QStringLiteral("kernel"));
        if (m_slKernelList.contains(kernel, Qt::CaseInsensitive))
            continue; // the first catalogue that names a kernel wins
        t = MP_UI_GetActualTime();
        const QString name = trCat(op.attribute(QStringLiteral("name")));
        const QString type = op.attribute(QStringLiteral("type"));
        const int typeIdx = typeIndex(type);
        m_slKernelList << kernel;
        // The same hash goes into the list item and the template, so the two can be matched
        // without using the name, which is translated and need not be unique.
        const unsigned hash = qHash(kernel);

        auto *item = new QListWidgetItem;
        // Recorded at once, so the destructor can delete an item that no list has taken.
        m_lOwnedCatalogueItems << item;
        m_aOperatorListItems.append(item);
        // Types are listed in the order in which they first appear. One that typeIndex does not
        // know still gets its own list, although it borrows the first colour.
        if (!m_mTypeListItems.contains(type)) {
            m_slTypeList << type;
            m_mTypeListItems.insert(type, {});
        }
        m_mTypeListItems[type].append(item);
        item->setText(name);
        item->setData(Qt::UserRole, hash);
        item->setBackground(s_PPOperatorColors[typeIdx]);

        // The starting state of an operator of this kind. Its position in m_vOperatorTemplates is
        // the page index, which the geometry editor uses to find the caption.
        SOperator tmpl;
        tmpl.sKernel = kernel;
        tmpl.uiKernelHash = hash;
        tmpl.sCaption = name;
        tmpl.eType = typeIdx;
        tmpl.bActive = true;
        tmpl.iprecalcSmooth = toInt(op, "precalcSmooth");
        tmpl.bReadBWPoint = isOne(op, "readBWpoint");
        tmpl.bCalcBW = isOne(op, "calcBW");
        tmpl.bCalcGradation = isOne(op, "calcGradation");
        m_vOperatorTemplates.append(tmpl);
        m_vPanorama.append(isOne(op, "pano"));

        // Built in the stack that shows it, so adding it moves nothing.
        auto *page = new QGroupBox(name, m_pOperatorStackedWidget);
        auto *layout = new QVBoxLayout(page);
        layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
        // The page takes its size from its layout, so it grows when EnsurePage adds the controls.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setContentsMargins(9, 0, 10, 11);
        layout->addSpacing(5);
        // The page's controls are built when the page is first needed: most
        // pages of a session are never shown. The record keeps its index.
        m_aParameterSets.append(SParameterSet());
        // A QDom element is a handle to shared data, so it keeps the operator's node usable after
        // the document object here is gone.
        m_pPendingPages->elements.append(op);
        // Texture slots are marked now, so that the textures load at start.
        for (const QDomElement &s : childElements(op, "slider"))
            if (isOne(s, "hastexture"))
                markTextureSlots(s);
        // Hidden controls are counted too, because EnsurePage creates and records them as well.
        // The counts therefore equal the sizes of the lists in the finished record.
        std::array<int, 7> controls{};
        controls[PP_PARAM_LAYERCOMBO] = int(childElements(op, "combo").size());
        controls[PP_PARAM_GEOMETRY] = int(childElements(op, "geometry").size());
        controls[PP_PARAM_SLIDER] = int(childElements(op, "slider").size());
        controls[PP_PARAM_SPLINE] = int(childElements(op, "spline").size());
        controls[PP_PARAM_LINE] = int(childElements(op, "line").size());
        controls[PP_PARAM_POSITION] = int(childElements(op, "position").size());
        controls[PP_PARAM_COLOR] = int(childElements(op, "color").size());
        m_vControlCounts.append(controls);
        combo.count += controls[PP_PARAM_LAYERCOMBO];
        geo.count += controls[PP_PARAM_GEOMETRY];
        slider.count += controls[PP_PARAM_SLIDER];
        spline.count += controls[PP_PARAM_SPLINE];
        line.count += controls[PP_PARAM_LINE];
        pos.count += controls[PP_PARAM_POSITION];
        color.count += controls[PP_PARAM_COLOR];
        // Must come after the appends above. The first page added to an empty stack becomes
        // current immediately, and its signal enters EnsurePage, which needs the pending element
        // and the record at this index.
        m_pOperatorStackedWidget->addWidget(page);
        base.ms += MP_UI_CalcTimeDifference(t);
        ++base.count;
    }
    // Pages built while the catalogue was read (the first one becomes
    // current at once) count in their phases.
    const double *built = m_pPendingPages->ms;
    // The slots follow the order combo, geometry, slider, spline, line, position, colour;
    // EnsurePage writes them by the same numbers.
    combo.ms += built[0], geo.ms += built[1], slider.ms += built[2], spline.ms += built[3];
    line.ms += built[4], pos.ms += built[5], color.ms += built[6];
    const Phase *phases[] = {&init, &base, &combo, &geo, &slider, &spline, &line, &pos, &color};
    const char *labels[] = {" init    ", " base    ", " eCOMBO  ", " eGEO    ", " eSLIDER ",
                            " eSPLINE ", " eLINE   ", " ePOS    ", " eCOLOR  "};
    double total = 0.0;
    for (int i = 0; i < 9; ++i) {
        // Each line is truncated separately, while the total is truncated after adding. Two phases
        // of 1.6 ms print 1 and 1, yet add 3 to the total.
        std::printf("%s%d ms (%d)\n", labels[i], int(phases[i]->ms), phases[i]->count);
        total += phases[i]->ms;
    }
    std::printf(" total   %d ms\n", int(total));
    std::fflush(stdout);
}

// Builds the controls of a page the first time they are needed, whether by the stack showing it or
// by code asking for its record. Further calls return at once, as does an index out of range, so
// it can be called freely. Controls appear grouped by kind, not in the order of the XML: combos,
// geometries, sliders, lines, positions, splines, colours.
void HDRPostProcessingDockWidget::EnsurePage(int index)
{
    if (!m_pPendingPages || index < 0 || index >= m_pPendingPages->elements.size() ||
        m_pPendingPages->elements[index].isNull())
        return;
    const QDomElement op = m_pPendingPages->elements[index];
    // A null element marks the page as built. It is cleared before any control is made, so a
    // signal that leads back here during the building does not build the page twice.
    m_pPendingPages->elements[index] = QDomElement();
    // The casts hold because AddToStackedWidgetFromDoc makes each page a group box with a vertical
    // layout.
    auto *page = static_cast<QGroupBox *>(m_pOperatorStackedWidget->widget(index));
    auto *layout = static_cast<QVBoxLayout *>(page->layout());
    SParameterSet set;
    bool hasParameters = false;

    double t = MP_UI_GetActualTime();
    for (const QDomElement &c : childElements(op, "combo")) {
        const bool vis = shown(c);
        // A hidden combo or geometry does not count as a parameter, whereas sliders and the other
        // pickers count even when hidden. This decides whether the note at the end appears.
        hasParameters = hasParameters || vis;
        auto *row = new QHBoxLayout;
        layout->addLayout(row);
        if (vis) {
            auto *browser = new QPushButton(QIcon::fromTheme(QStringLiteral("HDRBrowser")), QString(), page);
            browser->setFlat(true);
            browser->setFixedSize(32, 26);
            browser->setToolTip(tip(tr("Tooltip LayerMode Browser Button")));
            if (!Host().algorithmBrowser) {
                browser->setEnabled(false);
                browser->setToolTip(tip(tr("Funktion noch nicht verfügbar")));
            }
            row->addWidget(browser);
            connect(browser, &QPushButton::clicked, this,
                    &HDRPostProcessingDockWidget::layermodeTypBrowserButtonClicked);
        }
        // Created even when hidden, so that position n in the list remains the nth combo of the
        // catalogue. A hidden box is left empty.
        auto *box = new GUI::CComboBox(page);
        row->addWidget(box);
        if (vis) {
            FillLayerEffectComboBox(box);
            box->setMaxVisibleItems(box->count());
            box->setToolTip(tip(trCat(c.attribute(QStringLiteral("tooltip")))));
            box->setFixedWidth(151);
            box->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
            box->setStyleSheet(QStringLiteral("font: 10px;"));
        } else {
            box->hide();
        }
        // Connected after filling, because the first entry added to a combo box changes its index
        // and would report a value change the user did not make.
        connect(box, &QComboBox::currentIndexChanged, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        if (vis) {
            auto *label = new QLabel(tr("Deckkraft"), page);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label->setStyleSheet(QStringLiteral("font: 9px;"));
            row->addWidget(label);
        }
        auto *spin = new GUI::CDoubleSpinBox(page);
        row->addWidget(spin);
        if (vis) {
            spin->setToolTip(tip(tr("Tooltip LayerEffekt SpinBox")));
            spin->setFixedSize(55, 22);
            spin->setDecimals(0);
            spin->setRange(0, 100);
            spin->setSingleStep(10);
            spin->setAccelerated(true);
            // Full opacity is the starting value, set before the signal is connected so that it
            // does not count as an edit.
            spin->setValue(100);
            spin->setSuffix(QStringLiteral("%"));
            spin->setContextMenuPolicy(Qt::NoContextMenu);
            // Typing 75 then reports one change when the entry is finished, not one for 7 and
            // another for 75.
            spin->setKeyboardTracking(false);
        } else {
            spin->hide();
        }
        connect(spin, &QDoubleSpinBox::valueChanged, this,
                &HDRPostProcessingDockWidget::opactiySpinBoxValueChanged);
        // Combo and opacity box are appended as a pair, so the same index finds both.
        set.m_pComboBoxes.append(box);
        set.m_pOpacitySpinBoxes.append(spin);
    }
    m_pPendingPages->ms[0] += MP_UI_CalcTimeDifference(t);

    t = MP_UI_GetActualTime();
    for (const QDomElement &g : childElements(op, "geometry")) {
        const bool vis = shown(g);
        hasParameters = hasParameters || vis;
        auto *picker =
            new HDRPositionPicker(HDRPositionPicker::eModeGeometry, trCat(g.attribute(QStringLiteral("name"))), page);
        picker->setFixedWidth(253);
        layout->addWidget(picker);
        picker->setToolTip(tip(trCat(g.attribute(QStringLiteral("tooltip")))));
        picker->hide();
        picker->setEnabled(vis);
        // Sets 128 pairs, or 256 values, to zero. That is as many floats as the clipboard holds
        // for 32 geometries.
        for (unsigned i = 0; i < 128; ++i)
            picker->SetDefaultValue(0.0f, 0.0f, i);
        // Reset before the signal is connected, so the defaults do not reach
        // parameterValueChanged.
        picker->ResetToDefaultValues(false);
        connect(picker, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        set.m_pGeometryPickers.append(picker);
        // Stays null for a hidden geometry. The nulls are still appended below, so index i means
        // the same geometry in the picker list and the four button lists.
        QPushButton *buttons[4] = {};
        if (vis) {
            auto *row = new QHBoxLayout;
            layout->addLayout(row);
            // The order edit, copy, paste, delete is fixed by the indices used below: 0 and 2 are
            // addressed directly, and the four appends follow it.
            const struct {
                QIcon icon;
                QString tooltip;
                int w;
                Qt::Alignment align;
            } specs[4] = {
                {QIcon::fromTheme(QStringLiteral("GeometryEdit")), tr("Tooltip GeometryButton Select"), 52,
                 Qt::AlignLeft | Qt::AlignVCenter},
                {QIcon::fromTheme(QStringLiteral("GeometryCopy")), tr("Tooltip GeometryButtonCopy Select"), 32,
                 Qt::AlignRight | Qt::AlignVCenter},
                {QIcon::fromTheme(QStringLiteral("GeometryPaste")), tr("Tooltip GeometryButtonPaste Select"), 32,
                 Qt::AlignLeft | Qt::AlignVCenter},
                {QIcon::fromTheme(QStringLiteral("GeometryDelete")), tr("Tooltip GeometryButtonClear Select"), 40,
                 Qt::AlignRight | Qt::AlignVCenter},
            };
            for (int b = 0; b < 4; ++b) {
                buttons[b] = new QPushButton(specs[b].icon, QString(), page);
                buttons[b]->setToolTip(tip(specs[b].tooltip));
                buttons[b]->setFixedSize(specs[b].w, 32);
                buttons[b]->hide();
                row->addWidget(buttons[b], 0, specs[b].align);
                connect(buttons[b], &QPushButton::clicked, this,
                        &HDRPostProcessingDockWidget::geometryButtonPressed);
            }
            // The clipboard may have been filled from another page before this one was built, and
            // the loop that enables the paste buttons on copying could not reach it then.
            buttons[2]->setEnabled(m_bGeometryClipboardFilled);
            // Without a painter the edit button has nothing to open, so it is disabled and its
            // tooltip says so. Copy, paste and delete do not need the painter.
            if (!Host().geometryPainterShow) {
                buttons[0]->setEnabled(false);
                buttons[0]->setToolTip(tip(tr("Funktion noch nicht verfügbar")));
            }
        }
        set.m_pGeometryEditButtons.append(buttons[0]);
        set.m_pGeometryCopyButtons.append(buttons[1]);
        set.m_pGeometryPasteButtons.append(buttons[2]);
        set.m_pGeometryDeleteButtons.append(buttons[3]);
        // No spacing is taken back here: the picker and its buttons stay
        // hidden (the geometry is edited in its own window), and a negative
        // spacing around them laid the first slider over the layer row.
    }
    m_pPendingPages->ms[1] += MP_UI_CalcTimeDifference(t);

    t = MP_UI_GetActualTime();
    for (const QDomElement &s : childElements(op, "slider")) {
        const bool vis = shown(s);
        hasParameters = true;
        auto *row = new QHBoxLayout;
        layout->addLayout(row);
        const bool texture = isOne(s, "hastexture");
        if (texture) {
            markTextureSlots(s);
            auto *tb = new QPushButton(QIcon::fromTheme(QStringLiteral("TextureSelect")), QString(), page);
            tb->setToolTip(tip(tr("Tooltip SliderButton Texture Select")));
            tb->setFixedHeight(51);
            if (!Host().textureSelectorShow) {
                tb->setEnabled(false);
                tb->setToolTip(tip(tr("Funktion noch nicht verfügbar")));
            }
            if (!vis)
                tb->hide();
            row->addWidget(tb);
            connect(tb, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::textureButtonPressed);
            // Only texture sliders add a button, while every slider is added to the slider list.
            // Button k therefore matches slider k only if a page's texture sliders stand before
            // its plain ones in the catalogue.
            set.m_pTextureButtons.append(tb);
            layout->addItem(new QSpacerItem(10, 16, QSizePolicy::Minimum, QSizePolicy::Minimum));
        }
        // The range comes from the file: kept where the slider's
        // arithmetic (max - min, steps) cannot overflow.
        const int minimum = std::clamp(toInt(s, "min"), -kSliderLimit, kSliderLimit);
        // Keeps the maximum at least one above the minimum, so 0 to 0 becomes 0 to 1. The upper
        // bound is one higher than the limit because a minimum of 1000000 needs 1000001, and
        // std::clamp requires its lower bound not to exceed the upper.
        const int maximum = std::clamp(toInt(s, "max"), minimum + 1, kSliderLimit + 1);
        auto *sl = new HDRSlider(page, trCat(s.attribute(QStringLiteral("name"))),
                                 trCat(s.attribute(QStringLiteral("low"))), trCat(s.attribute(QStringLiteral("high"))),
                                 s.attribute(QStringLiteral("unit")), minimum, maximum, 5,
                                 unsigned(toInt(s, "grating")), false, trCat(s.attribute(QStringLiteral("style"))),
                                 false);
        sl->setFixedWidth(253);
        row->addWidget(sl);
        sl->setToolTip(tip(trCat(s.attribute(QStringLiteral("tooltip")))));
        if (!vis)
            sl->hide();
        sl->setEnabled(vis);
        // The default is a fraction of the range and not a value in slider units: 0.5 on a range
        // of 0 to 200 stands for 100.
        sl->SetValueF(toFloat(s, "default"));
        sl->SetCenterValueF(toFloat(s, "default"));
        // Connected after the default is set, so building the page does not look like a change by
        // the user.
        connect(sl, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        set.m_pSliders.append(sl);
        // Hidden even when the catalogue shows it: the button stands in for it, and the slider
        // merely stores the number of the chosen texture.
        if (texture)
            sl->hide();
        sl->m_bIsRadiusSlider = isOne(s, "isradius");
    }
    m_pPendingPages->ms[2] += MP_UI_CalcTimeDifference(t);

    // Shared by the four kinds of picker below. It creates the widget, places it and connects it;
    // defaults and the list to record it in differ by kind and are left to the caller. The spline
    // mode matters to the spline loop alone, which is why it has a default.
    auto picker = [&](const QDomElement &e, HDRPositionPicker::EMode mode,
                      HDRPositionPicker::ESplineMode splineMode = HDRPositionPicker::eSplGradation) {
        hasParameters = true;
        auto *p = new HDRPositionPicker(mode, trCat(e.attribute(QStringLiteral("name"))), page, splineMode);
        p->setFixedWidth(253);
        layout->addWidget(p);
        p->setToolTip(tip(trCat(e.attribute(QStringLiteral("tooltip")))));
        // A hidden picker is still returned and recorded, so the list positions agree with the
        // catalogue's elements.
        if (!shown(e)) {
            p->hide();
            p->setEnabled(false);
        }
        connect(p, &HDRPositionPicker::valueUpdated, this, &HDRPostProcessingDockWidget::parameterValueChanged);
        return p;
    };
    t = MP_UI_GetActualTime();
    for (const QDomElement &e : childElements(op, "line")) {
        HDRPositionPicker *p = picker(e, HDRPositionPicker::eModeLine);
        // Index 0 is the first end of the line and index 1 the second. The reset afterwards makes
        // these defaults the current values.
        p->SetDefaultValue(toFloat(e, "x1"), toFloat(e, "y1"), 0u);
        p->SetDefaultValue(toFloat(e, "x2"), toFloat(e, "y2"), 1u);
        p->ResetToDefaultValues(true);
        set.m_pLinePickers.append(p);
    }
    m_pPendingPages->ms[4] += MP_UI_CalcTimeDifference(t);
    t = MP_UI_GetActualTime();
    for (const QDomElement &e : childElements(op, "position")) {
        HDRPositionPicker *p = picker(e, HDRPositionPicker::eModePosition);
        p->SetPositionType(toUInt(e, "type"));
        p->SetDefaultValue(toFloat(e, "x"), toFloat(e, "y"), 0u);
        p->ResetToDefaultValues(true);
        set.m_pPositionPickers.append(p);
    }
    m_pPendingPages->ms[5] += MP_UI_CalcTimeDifference(t);
    t = MP_UI_GetActualTime();
    for (const QDomElement &e : childElements(op, "spline")) {
        // Category 1 selects the effect spline. Any other number, and a missing attribute read as
        // 0, selects gradation.
        const auto mode = toUInt(e, "category") == 1 ? HDRPositionPicker::eSplEffect : HDRPositionPicker::eSplGradation;
        HDRPositionPicker *p = picker(e, HDRPositionPicker::eModeSpline, mode);
        p->SetSplineMode(mode, toUInt(e, "default"));
        p->SetDisplayColorMode(toUInt(e, "color"));
        set.m_pSplinePickers.append(p);
    }
    // Slot 3, although splines are built after lines and positions: the slots follow the report's
    // order and not the building order.
    m_pPendingPages->ms[3] += MP_UI_CalcTimeDifference(t);
    t = MP_UI_GetActualTime();
    for (const QDomElement &e : childElements(op, "color")) {
        HDRPositionPicker *p = picker(e, HDRPositionPicker::eModeColor);
        // This call passes the three colour components and no point index, unlike the calls for
        // lines and positions.
        p->SetDefaultValue(toFloat(e, "r"), toFloat(e, "g"), toFloat(e, "b"));
        p->ResetToDefaultValues(true);
        set.m_pColorPickers.append(p);
    }
    m_pPendingPages->ms[6] += MP_UI_CalcTimeDifference(t);

    // The record becomes visible to others only now, complete with its controls. It holds
    // pointers; the widgets themselves belong to the page.
    m_aParameterSets[index] = set;
    // Gives an operator without parameters a short note, so its page is not blank.
    if (!hasParameters) {
        auto *label = new QLabel(tr("keine Parameter verfügbar"), page);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("font: italic"));
        label->setFixedSize(253, 15);
        layout->addWidget(label);
    }
    layout->addSpacing(15);
    // A stack shown before the page existed reaches its pickers now.
    if (m_pCurrentPostProcessing)
        for (const auto *list : {&set.m_pPositionPickers, &set.m_pLinePickers, &set.m_pSplinePickers,
                                 &set.m_pGeometryPickers})
            for (HDRPositionPicker *p : *list) {
                // These pickers did not exist when the current stack was set, so they are brought
                // up to date here. Colour pickers are not in the list above and receive neither
                // call.
                p->UpdateExposureSeries();
                p->SetPostProcessing(m_pCurrentPostProcessing);
            }
}
