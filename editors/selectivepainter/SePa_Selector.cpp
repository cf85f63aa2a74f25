/*
 * Builds the texture page: a grid of thumbnails, one per texture slot, above a row of buttons for
 * the texture database and for closing. A cell's signals carry its grid position, which SlotAt()
 * turns into a slot number before the selector calls the ISePa_TextureOps object or emits
 * SigTextureSelect. After an operation that changes textures InitGrid() sets up the cells again
 * and then refreshes the database buttons, which depend on whether a user texture exists.
 * SetTextureOps() has to supply the operations object first; without it the load, save, delete and
 * reset handlers return early.
 */
#include "editors/selectivepainter/SePa_Selector.h"

#include "core/runtime/MP_settings.h"
#include "editors/selectivepainter/SePa_TextureOps.h"
#include "editors/selectivepainter/SePa_Thumbnail.h"
#include "gui/base/Helper.h"
#include "gui/widgets/GUI_HideCapsule.h"
#include "gui/widgets/GUI_PushButton.h"
#include "gui/windows/GuiMessages.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QIcon>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Shared by all selectors and not owned here: whoever sets it must keep the object alive or set
// null again.
ISePa_TextureOps *s_pTextureOps = nullptr;

// The markup makes Qt treat the tooltip as rich text, which it also wraps over several lines.
QString tooltipText(const QString &translated)
{
    return QStringLiteral("<H3><p>") + translated + QStringLiteral("</p></H3><p></p>");
}

// Flushed line by line, so the output shows up at once even when stdout is a pipe or a file and
// would be buffered.
void logLine(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// A name missing from the theme gives an empty icon, and the button then shows without a picture.
QIcon themeIcon(const char *name) { return QIcon::fromTheme(QString::fromLatin1(name), QIcon()); }

// A capsule placed at the left, vertically centred, in a box layout.
GUI::CPushButtonHideCapsule *addCapsule(QWidget *parent, QBoxLayout *layout)
{
    auto *capsule = new GUI::CPushButtonHideCapsule(parent);
    layout->addWidget(capsule, 0, Qt::AlignLeft | Qt::AlignVCenter);
    return capsule;
}

} // namespace

// ---- CSePa_TextureDatabaseControls ------------------------------------------------

CSePa_TextureDatabaseControls::CSePa_TextureDatabaseControls(CSePa_Selector *selector)
    : QWidget(selector), m_pSelector(selector)
{
    m_pHideTimer = new QTimer(this);
    // Single shot: one leave leads to at most one hide, and the next leave has to start the timer
    // again.
    m_pHideTimer->setSingleShot(true);
    m_pHideTimer->setInterval(kHideDelayMs);
    connect(m_pHideTimer, &QTimer::timeout, this, &CSePa_TextureDatabaseControls::OnHideSetControls);
    CreateControls();
}

void CSePa_TextureDatabaseControls::CreateControls()
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    GUI::CPushButtonHideCapsule *databaseCapsule = addCapsule(this, layout);
    m_pDatabaseButton = new QPushButton(tr("Texturdatenbank"), databaseCapsule);
    m_pDatabaseButton->setFixedSize(212, 34);
    m_pDatabaseButton->setIcon(themeIcon("SP_tdb"));
    m_pDatabaseButton->setToolTip(
        tooltipText(tr("tooltip Selective Painter Window Texture Database Controls")));
    databaseCapsule->AddObject(m_pDatabaseButton);
    // SetActiveObject(0) shows the object added first; a capsule with -1 shows none, as Update()
    // uses it for the set buttons.
    databaseCapsule->SetActiveObject(0);
    connect(m_pDatabaseButton, &QPushButton::clicked, this, &CSePa_TextureDatabaseControls::OnShowSetControls);

    layout->addSpacing(17);

    struct SSetButton
    {
        // Address of the member that receives the new capsule, so one loop can fill three
        // different members.
        GUI::CPushButtonHideCapsule **capsule;
        const char *icon;
        const char *disabledIcon;
        const char *tooltip;
        void (CSePa_Selector::*slot)();
    };
    // QT_TR_NOOP marks the texts for the translation tools without translating them; tr(b.tooltip)
    // in the loop does that at run time.
    const SSetButton buttons[] = {
        {&m_pLoadCapsule, "SP_tdb_load", "SP_tdb_load_disabled",
         QT_TR_NOOP("tooltip Selective Painter Window Texture Load Database"), &CSePa_Selector::OnLoadSet},
        {&m_pSaveCapsule, "SP_tdb_save", "SP_tdb_save_disabled",
         QT_TR_NOOP("tooltip Selective Painter Window Texture Save Database"), &CSePa_Selector::OnSaveSet},
        {&m_pResetCapsule, "SP_tdb_default", "SP_tdb_default_disabled",
         QT_TR_NOOP("tooltip Selective Painter Window Texture Reset Database"), &CSePa_Selector::OnResetSet},
    };
    for (const SSetButton &b : buttons) {
        GUI::CPushButtonHideCapsule *capsule = addCapsule(this, layout);
        auto *button = new GUI::CPushButton(capsule, false);
        button->setFixedSize(68, 34);
        button->SetIcon(themeIcon(b.icon), themeIcon(b.disabledIcon));
        button->setToolTip(tooltipText(tr(b.tooltip)));
        // Added but not activated: the set buttons start hidden.
        capsule->AddObject(button);
        // Connected to the selector rather than to this widget, because the selector runs the
        // dialogs and the grid refresh.
        connect(button, &QPushButton::clicked, m_pSelector, b.slot);
        *b.capsule = capsule;
    }
    // Has to follow the loop: Update() uses all three capsules without checking them for null.
    Update();
}

void CSePa_TextureDatabaseControls::Update()
{
    // The database button is the one that opens the set buttons, so it is disabled for as long as
    // they are shown.
    m_pDatabaseButton->setEnabled(!m_bSetControlsShown);
    for (GUI::CPushButtonHideCapsule *capsule : {m_pLoadCapsule, m_pSaveCapsule, m_pResetCapsule})
        capsule->SetActiveObject(m_bSetControlsShown ? 0 : -1);
    // Without a user texture there is nothing to save or to reset; loading
    // a database is always possible.
    const bool userTextures = m_pSelector && m_pSelector->HasUserTextures();
    for (GUI::CPushButtonHideCapsule *capsule : {m_pSaveCapsule, m_pResetCapsule})
        if (QPushButton *button = capsule->GetObject(0)) button->setEnabled(m_bSetControlsShown && userTextures);
}

void CSePa_TextureDatabaseControls::ShowSetControls(bool show)
{
    m_bSetControlsShown = show;
    Update();
}

void CSePa_TextureDatabaseControls::StartHideSetControlsTimer()
{
    // A running countdown is left alone, so repeated calls do not push the hiding further away.
    if (!m_pHideTimer->isActive()) m_pHideTimer->start();
}

void CSePa_TextureDatabaseControls::StopHideSetControlsTimer() { m_pHideTimer->stop(); }

void CSePa_TextureDatabaseControls::enterEvent(QEnterEvent *event)
{
    // Coming back before the delay has run out cancels the pending hide.
    StopHideSetControlsTimer();
    QWidget::enterEvent(event);
}

void CSePa_TextureDatabaseControls::leaveEvent(QEvent *event)
{
    StartHideSetControlsTimer();
    QWidget::leaveEvent(event);
}

void CSePa_TextureDatabaseControls::showEvent(QShowEvent *event)
{
    StopHideSetControlsTimer();
    // Each time the row appears it starts closed, whatever state it was in when it was hidden; the
    // timer is stopped first so that no old countdown is left running.
    ShowSetControls(false);
    QWidget::showEvent(event);
}

// ---- CSePa_TextureGeneralControls -------------------------------------------------

CSePa_TextureGeneralControls::CSePa_TextureGeneralControls(CSePa_Selector *selector)
    : QWidget(selector), m_pSelector(selector)
{
    CreateControls();
}

void CSePa_TextureGeneralControls::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    GUI::CPushButtonHideCapsule *capsule = addCapsule(this, layout);
    m_pCloseButton = new QPushButton(tr("Schließen"), capsule);
    m_pCloseButton->setFixedSize(212, 34);
    m_pCloseButton->setToolTip(tooltipText(tr("tooltip Selective Painter Window Texture Close Selector")));
    capsule->AddObject(m_pCloseButton);
    capsule->SetActiveObject(0);
    // Goes through OnClose(), which reports the current slot again, and not straight to SigClose.
    connect(m_pCloseButton, &QPushButton::clicked, m_pSelector, &CSePa_Selector::OnClose);
}

// ---- CSePa_Selector ---------------------------------------------------------------

CSePa_Selector::CSePa_Selector(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The cells are sized from the page's size; their fixed sizes must not
    // in turn grow the page.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    // Eight rows of eight columns give 64 cells; CreateGrid() reads both counts, so they must be
    // set before it runs.
    m_iRows = Helper::MathRound(8.0f);
    m_iColumns = Helper::MathRound(8.0f);
    // The order of these two calls sets the layout: the grid is added first and so stands above
    // the button row.
    CreateGrid();
    CreateBottomControls();
    m_pDimTimer = new QTimer(this);
    m_pDimTimer->setSingleShot(true);
    m_pDimTimer->setInterval(kDimIntervalMs);
    connect(m_pDimTimer, &QTimer::timeout, this, &CSePa_Selector::OnDimTimeot);
}

CSePa_Selector::~CSePa_Selector() = default;

// Stores the pointer and refreshes nothing; the marks for user textures follow at the next
// InitGrid().
void CSePa_Selector::SetTextureOps(ISePa_TextureOps *ops) { s_pTextureOps = ops; }

ISePa_TextureOps *CSePa_Selector::TextureOps() { return s_pTextureOps; }

void CSePa_Selector::CreateGrid()
{
    if (m_iRows < 1 || m_iColumns < 1) return;
    m_pGrid = new QWidget(this);
    m_pGrid->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // The cast relies on the constructor having installed a QVBoxLayout before this call.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_pGrid, 0, Qt::AlignHCenter | Qt::AlignVCenter);
    auto *grid = new QGridLayout(m_pGrid);
    grid->setSpacing(kGridSpacing);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int r = 0; r < m_iRows; ++r)
        for (int c = 0; c < m_iColumns; ++c) {
            // Position of the new cell, taken before the append and counted row by row: with 8
            // columns, row 2 and column 3 give 19. The lambdas capture it by value, so each cell
            // keeps its own number.
            const int j = int(m_vThumbnails.size());
            // Created without a parent; addWidget() hands the cell to m_pGrid, which then deletes
            // it.
            auto *thumbnail = new CSePa_TextureThumbnail(nullptr);
            m_vThumbnails.append(thumbnail);
            grid->addWidget(thumbnail, r, c);
            connect(thumbnail, &QPushButton::released, this, [this, j] { OnTextureSelect(j); });
            connect(thumbnail, &CSePa_TextureThumbnail::SigLoad, this, [this, j] { OnTextureLoad(j); });
            connect(thumbnail, &CSePa_TextureThumbnail::SigSave, this, [this, j] { OnTextureSave(j); });
            connect(thumbnail, &CSePa_TextureThumbnail::SigDelete, this, [this, j] { OnTextureDelete(j); });
        }
}

void CSePa_Selector::CreateBottomControls()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Makes a new item per call, since the layout takes ownership of each one and an item can be
    // added just once.
    const auto spacer = [] { return new QSpacerItem(0, 1, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed); };
    m_pDatabaseControls = new CSePa_TextureDatabaseControls(this);
    m_pGeneralControls = new CSePa_TextureGeneralControls(this);
    row->addSpacerItem(spacer());
    row->addWidget(m_pDatabaseControls, 0, Qt::AlignBottom);
    // Two spacers in the middle against one at each side let the gap between the control groups
    // grow to twice an outer gap.
    row->addSpacerItem(spacer());
    row->addSpacerItem(spacer());
    row->addWidget(m_pGeneralControls, 0, Qt::AlignBottom);
    row->addSpacerItem(spacer());
    static_cast<QVBoxLayout *>(layout())->addLayout(row);
}

CSePa_TextureThumbnail *CSePa_Selector::Thumbnail(int position) const
{
    return Helper::MathIsIndexValid(position, int(m_vThumbnails.size())) ? m_vThumbnails[position] : nullptr;
}

// Gives -1 for a position outside the grid; the load, save and delete handlers stop on any
// negative slot.
int CSePa_Selector::SlotAt(int position) const
{
    const CSePa_TextureThumbnail *t = Thumbnail(position);
    return t ? t->GetIconParam().iTextureIndex : -1;
}

void CSePa_Selector::Init(int index)
{
    // Stored before InitGrid(), which compares each slot with it to mark the selected cell.
    m_iCurrentIdx = index;
    InitGrid();
}

void CSePa_Selector::Reset()
{
    for (CSePa_TextureThumbnail *t : m_vThumbnails)
        t->SetButtonsVisible(false);
}

void CSePa_Selector::InitGrid()
{
    const unsigned line = unsigned(MP_UI_GetLineColor(1));
    // The colour is unpacked from 0xRRGGBB: 0x336699 becomes rgb( 51, 102, 153 ). Cells with a
    // user texture get this border, the others an empty style sheet.
    const QString border = QStringLiteral("QWidget { border-color: rgb( %1, %2, %3 ); }")
                               .arg((line >> 16) & 0xFF)
                               .arg((line >> 8) & 0xFF)
                               .arg(line & 0xFF);
    // Found anew on every pass, so the flag drops back to false once the last user texture is
    // gone.
    m_bUserTextures = false;
    for (int j = 0; j < int(m_vThumbnails.size()); ++j) {
        CSePa_TextureThumbnail *t = m_vThumbnails[j];
        // Positions count from 0 and slots from kFirstSlot. Cells that would pass kLastSlot are
        // cleared and disabled in the else branch.
        const int slot = kFirstSlot + j;
        if (t->GetOpacity() != 1.0f) {
            t->SetOpacityValue(1.0f);
            t->update();
        }
        if (slot <= kLastSlot) {
            const bool user = s_pTextureOps && s_pTextureOps->IsUserTexture(slot);
            if (user) m_bUserTextures = true;
            const QString style = user ? border : QString();
            // Setting a style sheet makes Qt work out the widget's style again, so an unchanged
            // one is not set.
            if (t->styleSheet() != style) t->setStyleSheet(style);
            CSePa_Thumbnail::SIconParam param;
            param.bSelected = slot == m_iCurrentIdx;
            param.bUserTexture = user;
            param.iTextureIndex = slot;
            t->SetTexture(param);
            t->setEnabled(true);
        } else {
            t->Clear();
            t->setEnabled(false);
        }
    }
    // Runs after the loop, when it is settled whether any user texture exists; the save and reset
    // buttons are enabled by that answer.
    m_pDatabaseControls->Update();
}

void CSePa_Selector::ResizeGrid()
{
    const QRect r = contentsRect();
    const int w = r.width() - kSideMargin, h = r.height();
    if (w <= 0 || h <= 0 || m_iRows < 1 || m_iColumns < 1) return;
    // The tighter direction decides, as the cells are square: 800 x 640 usable pixels in the 8 x 8
    // grid give min(100, 80) = 80, less kGridSpacing. If nothing is left, the cells keep their
    // former size.
    const int side = std::min(w / m_iRows, h / m_iColumns) - kGridSpacing;
    if (side <= 0 || m_vThumbnails.isEmpty()) return;
    for (CSePa_TextureThumbnail *t : m_vThumbnails)
        t->SetFixedSize(Helper::CSize(side, side));
}

bool CSePa_Selector::IsCornerTexture(int j) const
{
    return j == 0 || j == m_iColumns - 1 || j == (m_iColumns - 1) * m_iRows || j == m_iRows * m_iColumns - 1;
}

void CSePa_Selector::SetGridOpacity()
{
    for (int j = 0; j < int(m_vThumbnails.size()); ++j) {
        const int slot = kFirstSlot + j;
        if (slot > kLastSlot) continue;
        CSePa_TextureThumbnail *t = m_vThumbnails[j];
        const bool user = t->GetIconParam().bUserTexture;
        // User textures and the corner cells stay opaque while the other cells follow the fading
        // value. In the 8 x 8 grid the corners are positions 0, 7, 56 and 63.
        const float opacity = (user || IsCornerTexture(j)) ? 1.0f : m_fGridOpacity;
        if (t->GetOpacity() != opacity) {
            t->SetOpacityValue(opacity);
            t->update();
        }
    }
}

void CSePa_Selector::OnDimTimeot()
{
    // Exact comparison is enough, because min and max below return the target itself at the last
    // step. From 1.0 to a target of 0.3 the values run 0.8, 0.6, 0.4, 0.3; the next timeout then
    // ends here without a restart.
    if (m_fGridOpacity == m_fGridOpacityTarget) return;
    if (m_fGridOpacity < m_fGridOpacityTarget)
        m_fGridOpacity = std::min(m_fGridOpacity + 0.2f, m_fGridOpacityTarget);
    else
        m_fGridOpacity = std::max(m_fGridOpacity - 0.2f, m_fGridOpacityTarget);
    SetGridOpacity();
    update();
    // The timer is single shot, so each step has to start the next one.
    m_pDimTimer->start();
}

void CSePa_Selector::OnTextureSelect(int position)
{
    logLine(QStringLiteral("CSePa_Selector::OnTextureSelect() -> Position: %1").arg(position));
    // A click always closes the page; only a cell of the grid picks a slot.
    if (Helper::MathIsIndexValid(position, int(m_vThumbnails.size()))) emit SigTextureSelect(SlotAt(position));
    // Sent after the selection, so a listener knows the chosen slot before it closes the page.
    emit SigClose();
}

void CSePa_Selector::OnTextureLoad(int position)
{
    logLine(QStringLiteral("CSePa_Selector::OnTextureLoad() -> Position: %1").arg(position));
    const int slot = SlotAt(position);
    // Checked before the file dialog opens, so the user is not asked for a file that could not be
    // used.
    if (slot < 0 || !s_pTextureOps) return;
    const QString path = s_pTextureOps->ImageFileDialog();
    if (path.isEmpty()) return;
    logLine(QStringLiteral("CSePa_Selector::OnTextureLoad() -> Index: %1 / %2").arg(slot).arg(path));
    // A result of 0 means success; after any other value the grid stays as it was.
    if (s_pTextureOps->LoadAndCreateUserTexture(path, slot) == 0) InitGrid();
}

void CSePa_Selector::OnTextureSave(int position)
{
    logLine(QStringLiteral("CSePa_Selector::OnTextureSave() -> Position: %1").arg(position));
    const int slot = SlotAt(position);
    if (slot < 0 || !s_pTextureOps) return;
    logLine(QStringLiteral("CSePa_Selector::OnTextureSave() -> Index: %1").arg(slot));
    s_pTextureOps->SaveUserTextureAsImage(QString(), slot);
}

void CSePa_Selector::OnTextureDelete(int position)
{
    logLine(QStringLiteral("CSePa_Selector::OnTextureDelete() -> Position: %1").arg(position));
    const int slot = SlotAt(position);
    if (slot < 0 || !s_pTextureOps) return;
    logLine(QStringLiteral("CSePa_Selector::OnTextureDelete() -> Index: %1").arg(slot));
    // The texture file is gone for good once deleted: ask first, as every
    // other removal in the editor does.
    if (!GUI::SecurityQuery(this, tr("Textur löschen"), tr("Soll diese Textur wirklich gelöscht werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    // On failure the textures are not updated and the cell keeps its present look.
    if (s_pTextureOps->RemoveUserTexture(slot) != 0) return;
    // Comes before InitGrid(), so the cells are set up after the texture update and not ahead of
    // it.
    s_pTextureOps->UpdateTextures();
    InitGrid();
}

void CSePa_Selector::OnLoadSet()
{
    logLine(QStringLiteral("CSePa_Selector::OnLoadSet()"));
    if (!s_pTextureOps) return;
    // Without a user texture nothing is replaced: no question.
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank laden"),
                            tr("Soll die aktuelle Texturdatenbank wirklich ersetzt werden?"), tr("Ja"), tr("Nein"),
                            m_bUserTextures, true))
        return;
    const QString path = s_pTextureOps->TextureDatabaseLoadFileDialog();
    if (path.isEmpty()) return;
    // The cells are rebuilt just after a successful load; Reset() then hides the buttons on the
    // thumbnails.
    if (s_pTextureOps->LoadTextureDatabase(path) == 0) {
        InitGrid();
        Reset();
    }
}

void CSePa_Selector::OnSaveSet()
{
    logLine(QStringLiteral("CSePa_Selector::OnSaveSet()"));
    if (!s_pTextureOps) return;
    const QString path = s_pTextureOps->TextureDatabaseSaveFileDialog();
    // An empty path means that the dialog gave no file, and nothing is written.
    if (path.isEmpty()) return;
    s_pTextureOps->SaveTextureDatabase(path);
}

void CSePa_Selector::OnResetSet()
{
    logLine(QStringLiteral("CSePa_Selector::OnResetSet()"));
    if (!s_pTextureOps) return;
    // Unlike the query in OnLoadSet(), this one passes true instead of m_bUserTextures, so it does
    // not depend on whether user textures exist.
    if (!GUI::SecurityQuery(this, tr("Texturdatenbank zurücksetzen"),
                            tr("Soll die aktuelle Texturdatenbank wirklich zurückgesetzt werden?"), tr("Ja"),
                            tr("Nein"), true, true))
        return;
    s_pTextureOps->RemoveAllUserTextures();
    s_pTextureOps->UpdateTextures();
    InitGrid();
    Reset();
}

void CSePa_Selector::OnClose()
{
    logLine(QStringLiteral("CSePa_Selector::OnClose()"));
    // Reports the slot given to Init() once more, so leaving by the button confirms the existing
    // choice; a negative index means no slot was current and just the close signal goes out.
    if (m_iCurrentIdx >= 0) emit SigTextureSelect(m_iCurrentIdx);
    emit SigClose();
}

void CSePa_Selector::resizeEvent(QResizeEvent *event)
{
    logLine(QStringLiteral("CSePa_Selector::resizeEvent()"));
    // The cell size is fixed and does not follow the layout, so each change of the page size has
    // to compute it again.
    ResizeGrid();
    QWidget::resizeEvent(event);
}

void CSePa_Selector::showEvent(QShowEvent *event)
{
    logLine(QStringLiteral("CSePa_Selector::showEvent()"));
    ResizeGrid();
    // Value and target are set to the same number, so a fade cut off by hiding the page does not
    // carry on and the grid appears fully opaque.
    m_fGridOpacity = 1.0f;
    m_fGridOpacityTarget = 1.0f;
    SetGridOpacity();
    QWidget::showEvent(event);
}

void CSePa_Selector::hideEvent(QHideEvent *event)
{
    logLine(QStringLiteral("CSePa_Selector::hideEvent()"));
    // Stops a fade that is still running, as its steps would repaint a page nobody sees.
    m_pDimTimer->stop();
    QWidget::hideEvent(event);
}
