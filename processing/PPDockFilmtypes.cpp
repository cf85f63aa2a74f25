// The post-processing dock's film types panel "Filmtyp": the film types of
// the film-type file in a combobox, the reset to the neutral film type, the
// placement before or after the operators, intensity and graining, and the
// browser that shows the image under every film type. The panel is built
// hidden and stays hidden in both editing modes; its hidden controls keep
// their behaviour.
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRAlgorithmBrowser.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <vector>

namespace {

// A name the theme does not know gives an empty icon, and the button is shown without one.
QIcon FilmThemeIcon(const char *name) { return QIcon::fromTheme(QLatin1String(name), QIcon()); }

const char *const kFilmIntensityGroove = "stop:0 #1f1f1f, stop:1 #dfdfdf";
// Light and dark stops alternate with growing contrast, from a step of 0x20 at the left to 0xa0 at
// the right, so the groove itself pictures stronger grain.
const char *const kFilmGrainingGroove =
    "stop:0 #6f6f6f, stop:0.1 #8f8f8f, stop:0.2 #5f5f5f, stop:0.3 #9f9f9f, stop:0.4 #5f5f5f, stop:0.5 #afafaf, "
    "stop:0.6 #4f4f4f, stop:0.7 #bfbfbf, stop:0.8 #3f3f3f, stop:0.9 #cfcfcf, stop:1 #2f2f2f";

} // namespace

// Needs m_pMainLayout to exist. Besides the widgets it loads the film type table into
// m_pFilmTypValues, on which the handlers and the settings for the engine depend.
void HDRPostProcessingDockWidget::InitializeFilmtypes()
{
    // 1. The group box.
    m_pFilmTypGroupBox = new QGroupBox(tr("Filmtyp"), this);
    m_pFilmTypGroupBox->setObjectName(QStringLiteral("InitializeFilmtypes"));
    m_pFilmTypGroupBox->setMinimumWidth(285);
    m_pFilmTypGroupBox->setMaximumWidth(285);
    m_pMainLayout->addWidget(m_pFilmTypGroupBox);
    m_mPanels.insert(QStringLiteral("InitializeFilmtypes"), m_pFilmTypGroupBox);
    auto *panel = new QVBoxLayout;
    panel->setContentsMargins(11, 5, 11, 11);
    m_pFilmTypGroupBox->setLayout(panel);

    // 2. Reset.
    m_pFilmTypResetButton = new QPushButton;
    m_pFilmTypResetButton->setFixedSize(17, 20);
    m_pFilmTypResetButton->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Filmtyp ResetButton")));
    m_pFilmTypResetButton->setIcon(FilmThemeIcon("FilmTypeToDefault"));
    // The reset starts disabled; handleFilmTypIndexChanged enables it for a film type other than
    // 0.
    m_pFilmTypResetButton->setEnabled(false);
    m_pFilmTypResetButton->setCheckable(false);
    connect(m_pFilmTypResetButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypResetButtonClicked);

    // 3. Browser (hidden).
    m_pFilmTypBrowserButton = new QPushButton(this);
    m_pFilmTypBrowserButton->setIcon(FilmThemeIcon("HDRBrowser"));
    m_pFilmTypBrowserButton->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip FilmType Browser Button")));
    m_pFilmTypBrowserButton->setFixedSize(32, 26);
    m_pFilmTypBrowserButton->setCheckable(false);
    m_pFilmTypBrowserButton->setFlat(false);
    connect(m_pFilmTypBrowserButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked);
    m_pFilmTypBrowserButton->hide();

    // 4. The film types; connected after filling, so filling runs no handler.
    m_pFilmTypComboBox = new GUI::CComboBox(this, false);
    m_pFilmTypComboBox->setToolTip(SharpenTooltip(QT_TR_NOOP("Tooltip Filmtyp")));
    {
        // A path given by the host takes precedence over the default location.
        const QString path = Host().filmTypeFile.isEmpty() ? FilmTypeFilePath() : Host().filmTypeFile;
        const SFilmTypeFile file = ReadFilmTypeFile(path);
        // A separator takes up a combobox row but is no film type, so rows and film type numbers
        // drift apart. With type 0, a separator and type 1, the last sits in row 2; the number is
        // therefore kept as the row's data.
        for (const SFilmTypeRow &row : file.rows) {
            if (row.separator())
                m_pFilmTypComboBox->insertSeparator(m_pFilmTypComboBox->count());
            else
                m_pFilmTypComboBox->addItem(
                    QCoreApplication::translate("FilmTypes", row.name.toUtf8().constData()), row.index);
        }
        // Looked up by film type number, the data stored above, and not by combobox row.
        m_pFilmTypValues = file.values;
    }
    m_pFilmTypComboBox->setMaxVisibleItems(70);
    m_pFilmTypComboBox->setFixedHeight(26);
    m_pFilmTypComboBox->setStyleSheet(QStringLiteral("font: 10px;"));
    connect(m_pFilmTypComboBox, &QComboBox::currentIndexChanged, this,
            &HDRPostProcessingDockWidget::filmTypIndexChanged);

    // 5.-7. The row: browser, reset, combobox, before, after.
    auto *row = new QHBoxLayout;
    panel->addLayout(row);
    // 0 places the film type before the operators, 1 after them; this matches what
    // SetFilmTypPrePost stores.
    const int mode = MP_UI_GetFilmTypeAfterPPMode();
    m_pFilmTypPreButton = new QPushButton(this);
    m_pFilmTypPostButton = new QPushButton(this);
    struct {
        QPushButton *button;
        const char *tip;
        const char *icon;
        bool checked;
        void (HDRPostProcessingDockWidget::*slot)();
    } const placements[2] = {
        {m_pFilmTypPreButton, QT_TR_NOOP("Tooltip Filmtyp PreButton"), "FilmTypPre", mode == 0,
         &HDRPostProcessingDockWidget::filmTypPreButtonClicked},
        {m_pFilmTypPostButton, QT_TR_NOOP("Tooltip Filmtyp PostButton"), "FilmTypPost", mode == 1,
         &HDRPostProcessingDockWidget::filmTypPostButtonClicked},
    };
    for (const auto &p : placements) {
        p.button->setFixedSize(17, 20);
        p.button->setToolTip(SharpenTooltip(p.tip));
        p.button->setIcon(FilmThemeIcon(p.icon));
        p.button->setCheckable(true);
        p.button->setChecked(p.checked);
        // The slots hang on clicked, which a setChecked from code does not emit, so the two slots
        // can switch each other's button without a loop.
        connect(p.button, &QPushButton::clicked, this, p.slot);
    }
    m_pFilmTypPostButton->hide();
    row->addWidget(m_pFilmTypBrowserButton);
    row->addWidget(m_pFilmTypResetButton);
    row->addWidget(m_pFilmTypComboBox);
    row->addWidget(m_pFilmTypPreButton);
    row->addWidget(m_pFilmTypPostButton);

    // 8.-9. Intensity and graining (hidden).
    auto slider = [&](const char *name, const char *left, const char *right, float centre, const char *groove,
                      const char *tip, void (HDRPostProcessingDockWidget::*slot)()) {
        auto *s = new HDRSlider(this, tr(name), tr(left), tr(right), QStringLiteral("%"), 0, 100, 10, 1, false,
                                QLatin1String(groove), false);
        s->setToolTip(SharpenTooltip(tip));
        panel->addWidget(s);
        // The centre has to be set before the jump to it. Both come before the connect, so the
        // starting value triggers no recalculation.
        s->SetCenterValueF(centre);
        s->SetToCenterValue();
        s->GetInnerSlider()->m_dKeyInterval = 400.0;
        s->hide();
        connect(s, &HDRSlider::valueUpdated, this, slot);
        return s;
    };
    m_pFilmTypIntensitySlider =
        slider(QT_TR_NOOP("Intensität"), QT_TR_NOOP("schwach"), QT_TR_NOOP("stark"), 1.0f, kFilmIntensityGroove,
               QT_TR_NOOP("tooltip Filmtype Intensity Slider"),
               &HDRPostProcessingDockWidget::filmTypIntensitySliderChanged);
    // The centre of 0.2 holds until a film type is chosen; handleFilmTypIndexChanged then replaces
    // it with that type's own grain strength.
    m_pFilmTypGrainingSlider =
        slider(QT_TR_NOOP("Körnung"), QT_TR_NOOP("gering"), QT_TR_NOOP("hoch"), 0.2f, kFilmGrainingGroove,
               QT_TR_NOOP("tooltip Filmtype Graining Slider"),
               &HDRPostProcessingDockWidget::filmTypGrainingSliderChanged);

    // 10. The panel is not offered in either editing mode.
    m_pFilmTypGroupBox->hide();
}

// Returns the film type number from the row's data, not the row. Without a current row the data is
// empty and converts to 0.
int HDRPostProcessingDockWidget::GetFilmTypIndex() const
{
    if (!m_pFilmTypComboBox)
        return 0;
    return m_pFilmTypComboBox->currentData().toInt();
}

void HDRPostProcessingDockWidget::FillFilmTypeSettings(SPostProcessingSettings &s) const
{
    // The graining slider is the last control to be built, so once it exists the combobox and the
    // intensity slider do too. Before that the settings stay untouched.
    if (!m_pFilmTypGrainingSlider)
        return;
    s.iFilmType = GetFilmTypIndex();
    s.fFilmIntensity = m_pFilmTypIntensitySlider->GetValueF();
    s.fFilmGrain = m_pFilmTypGrainingSlider->GetValueF();
    s.iFilmTypeCount = GetFilmTypCount();
    // A number outside the loaded table, for instance when the file gave no types, must not index
    // it; the values are then sent as zeros.
    const bool inTable = s.iFilmType >= 0 && s.iFilmType < s.iFilmTypeCount;
    for (int k = 0; k < kFilmTypeValueCount; ++k)
        s.afFilmValues[k] = inTable ? m_pFilmTypValues[s.iFilmType][std::size_t(k)] : 0.0f;
}

// ---- Handlers ---------------------------------------------------------------------------------

void HDRPostProcessingDockWidget::handleFilmTypIndexChanged()
{
    // Adapts what depends on the film type but does not call FilmTypRecalcImage. That lets the
    // browser run it once per tile with its own update; other callers have to start the
    // recalculation themselves.
    const int d = GetFilmTypIndex();
    m_pFilmTypResetButton->setEnabled(d != 0);
    // Each change of the film type starts at full intensity and with the grain of the new type, so
    // earlier adjustments of both sliders are dropped.
    m_pFilmTypIntensitySlider->SetValueF(1.0f);
    const float grain = d >= 0 && d < GetFilmTypCount() ? m_pFilmTypValues[d][FT_GrainStrength] : 0.0f;
    // The centre comes first, because the next call moves the slider to whatever centre is set at
    // that moment.
    m_pFilmTypGrainingSlider->SetCenterValueF(grain);
    m_pFilmTypGrainingSlider->SetToCenterValue();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->SetAllFilmTypes(d);
    if (m_pCurrentPostProcessing)
        m_pCurrentPostProcessing->SetFilmTyp(d);
    // Comes last so that the published settings contain the new slider values.
    PublishSharpenSettings();
}

// The order matters: the settings are published before the image is calculated, running thumbnails
// are stopped first, and new ones are requested once the recalculation has been called.
void HDRPostProcessingDockWidget::FilmTypRecalcImage()
{
    PublishSharpenSettings();
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    UpdatePostProcessing(true, true);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

// Reached through the combobox's signal, thus for a change by the user and for the reset button.
// Code that changes the row under a QSignalBlocker bypasses it.
void HDRPostProcessingDockWidget::filmTypIndexChanged()
{
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0411_FotofilmChanged"));
    handleFilmTypIndexChanged();
    FilmTypRecalcImage();
}

// If row 0 is already current, Qt emits no change and nothing is recalculated.
void HDRPostProcessingDockWidget::filmTypResetButtonClicked()
{
    // A changed row reaches filmTypIndexChanged through the signal.
    m_pFilmTypComboBox->setCurrentIndex(0);
}

void HDRPostProcessingDockWidget::filmTypPreButtonClicked()
{
    // The clicked button has already toggled at this point and the other one takes the opposite
    // state. Clicking a checked button therefore switches to the other placement, and one of the
    // two stays checked.
    m_pFilmTypPostButton->setChecked(!m_pFilmTypPreButton->isChecked());
    SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::filmTypPostButtonClicked()
{
    m_pFilmTypPreButton->setChecked(!m_pFilmTypPostButton->isChecked());
    SetFilmTypPrePost();
}

void HDRPostProcessingDockWidget::SetFilmTypPrePost()
{
    // Stored before the recalculation below, so that the new image is calculated with the new
    // placement.
    MP_UI_SetFilmTypeAfterPPMode(m_pFilmTypPreButton->isChecked() ? 0 : 1);
    // The neutral film type looks the same in either place.
    if (GetFilmTypIndex() >= 1)
        FilmTypRecalcImage();
}

void HDRPostProcessingDockWidget::filmTypIntensitySliderChanged() { FilmTypRecalcImage(); }

void HDRPostProcessingDockWidget::filmTypGrainingSliderChanged() { FilmTypRecalcImage(); }

// ---- Project keys ------------------------------------------------------------------------------

int HDRPostProcessingDockWidget::FilmTypeIndex() const
{
    // The combobox row, which counts separators, unlike GetFilmTypIndex. It is -1 when the
    // combobox exists but has no current row.
    return m_pFilmTypComboBox ? m_pFilmTypComboBox->currentIndex() : 0;
}

float HDRPostProcessingDockWidget::FilmIntensity() const
{
    // Without the slider the result is full intensity, the same value the slider is built with.
    return m_pFilmTypIntensitySlider ? m_pFilmTypIntensitySlider->GetValueF() : 1.0f;
}

float HDRPostProcessingDockWidget::FilmGraining() const
{
    return m_pFilmTypGrainingSlider ? m_pFilmTypGrainingSlider->GetValueF() : 0.0f;
}

// Returns the film type now current so that the caller can finish the reset: graining and the
// reset button are not touched here and have their own methods below.
int HDRPostProcessingDockWidget::FilmTypeToFirstEntry()
{
    if (!m_pFilmTypComboBox)
        return 0;
    {
        // No handler runs: the caller sets the rest of the reset state and
        // the image is recalculated with the whole project.
        const QSignalBlocker block(m_pFilmTypComboBox);
        // An empty combobox has no row 0, so the selection is cleared and the returned type is 0.
        m_pFilmTypComboBox->setCurrentIndex(m_pFilmTypComboBox->count() > 0 ? 0 : -1);
    }
    m_pFilmTypIntensitySlider->SetValueF(1.0f);
    const int type = GetFilmTypIndex();
    if (m_pCurrentPostProcessing)
        m_pCurrentPostProcessing->SetFilmTyp(type);
    return type;
}

void HDRPostProcessingDockWidget::SetFilmTypeResetEnabled(bool enabled)
{
    if (m_pFilmTypResetButton)
        m_pFilmTypResetButton->setEnabled(enabled);
}

float HDRPostProcessingDockWidget::FilmGrainStrength(int type) const
{
    // Expects a film type number, not a combobox row; a number outside the table gives no grain.
    return type >= 0 && type < GetFilmTypCount() ? m_pFilmTypValues[type][FT_GrainStrength] : 0.0f;
}

void HDRPostProcessingDockWidget::CentreFilmGraining(float centre)
{
    if (!m_pFilmTypGrainingSlider)
        return;
    // Moves the slider as well as its centre, so a graining set by hand before is lost.
    m_pFilmTypGrainingSlider->SetCenterValueF(centre);
    m_pFilmTypGrainingSlider->SetToCenterValue();
}

void HDRPostProcessingDockWidget::SetFilmPrePostButtons(bool after)
{
    if (!m_pFilmTypPreButton)
        return;
    // Changes just the look of the two buttons. The stored placement is not written here and no
    // recalculation is started.
    const QSignalBlocker blockPre(m_pFilmTypPreButton), blockPost(m_pFilmTypPostButton);
    m_pFilmTypPreButton->setChecked(!after);
    m_pFilmTypPostButton->setChecked(after);
}

// ---- Browser -----------------------------------------------------------------------------------

QSize HDRPostProcessingDockWidget::FilmBrowserTileSize(int n, QSize image)
{
    // Without an image there is no size to scale, and the division further down would fail for a
    // size of 0.
    if (image.width() <= 0 || image.height() <= 0)
        return QSize();
    // The browser's view: 90 % of the screen's width, half as high.
    QRect screen;
    // A screen supplied through the browser's hook takes precedence over the real one. With
    // neither, the width is 0 and the minimum of 320 below applies.
    if (HDRAlgorithmBrowser::ScreenGeometry())
        screen = HDRAlgorithmBrowser::ScreenGeometry()();
    else if (QScreen *s = QGuiApplication::primaryScreen())
        screen = s->geometry();
    // A screen 1920 pixels wide gives a view of 1728 by 864.
    const int viewW = std::max(320, int(0.9 * screen.width()));
    const int viewH = viewW / 2;
    int columns = 1, rows = 1;
    // Portrait and landscape images are told apart here because the arrangement of the grid may
    // depend on it. At least one image is assumed, so the grid is never asked for zero tiles.
    HDRAlgorithmBrowser::GridSize(std::max(1, n), image.width() < image.height(), columns, rows);
    // Two cells leave room to zoom in before the tile runs out of pixels.
    const double box = std::max(160.0, std::min(2.0 * viewW / columns, 2.0 * viewH / rows));
    // In a view of 1728 by 864 with 4 columns and 3 rows the box is the smaller of 864 and 576. An
    // image of 6000 by 4000 is then scaled by 0.096 to 576 by 384. The limit of 1 keeps small
    // images from being enlarged.
    const double scale = std::min(1.0, box / double(std::max(image.width(), image.height())));
    // A very long and narrow image could round to 0 on its short side; one pixel is the least.
    return QSize(std::max(1, int(std::lround(image.width() * scale))),
                 std::max(1, int(std::lround(image.height() * scale))));
}

// Expects tightly packed rows of three 16-bit channels and writes three 8-bit channels the same
// way. The tile must have room for tileWidth * tileHeight * 3 bytes.
void HDRPostProcessingDockWidget::FilmBrowserDownscale(const std::uint16_t *source, int width, int height,
                                                       unsigned char *tile, int tileWidth, int tileHeight)
{
    // Each tile pixel is the mean of the source pixels its area covers.
    for (int ty = 0; ty < tileHeight; ++ty) {
        // The start of one tile row is the end of the one before, so no source row is skipped: 10
        // rows on 4 tile rows give 0-2, 2-5, 5-7 and 7-10, the end excluded. The product is formed
        // in 64 bits because it can exceed an int.
        const int y0 = int(std::int64_t(ty) * height / tileHeight);
        // Takes at least one source row even if the tile is higher than the source. Otherwise the
        // range could be empty and the mean would divide by 0.
        const int y1 = std::max(y0 + 1, int(std::int64_t(ty + 1) * height / tileHeight));
        for (int tx = 0; tx < tileWidth; ++tx) {
            const int x0 = int(std::int64_t(tx) * width / tileWidth);
            const int x1 = std::max(x0 + 1, int(std::int64_t(tx + 1) * width / tileWidth));
            // In 32 bits the sum could overflow once an area covers more than 65537 pixels at full
            // value.
            std::uint64_t sum[3] = {0, 0, 0};
            for (int y = y0; y < y1; ++y) {
                const std::uint16_t *p = source + (std::size_t(y) * std::size_t(width) + std::size_t(x0)) * 3;
                for (int x = x0; x < x1; ++x, p += 3) {
                    sum[0] += p[0];
                    sum[1] += p[1];
                    sum[2] += p[2];
                }
            }
            const std::uint64_t count = std::uint64_t(x1 - x0) * std::uint64_t(y1 - y0);
            unsigned char *out = tile + (std::size_t(ty) * std::size_t(tileWidth) + std::size_t(tx)) * 3;
            // The mean keeps its upper byte: 65535 becomes 255 and 32768 becomes 128.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<unsigned char>((sum[c] / count) >> 8);
        }
    }
}

// Selects each film type in turn, lets the host calculate the image and keeps a reduced copy, then
// shows the copies in the browser. The chosen row, or the former one, is selected at the end and
// calculated once more.
void HDRPostProcessingDockWidget::filmTypeTypBrowserButtonClicked()
{
    HDRAlgorithmBrowser *browser = Host().algorithmBrowser ? Host().algorithmBrowser() : nullptr;
    // Checked before anything is changed, so without a browser the dock and the view stay as they
    // are.
    if (!browser)
        return;
    // 1.-3. Remember the view and calculate at preview size from now on.
    const bool remembered = HostPreviewMode();
    if (Host().rememberImagePosition)
        Host().rememberImagePosition();
    if (Host().usageKey)
        Host().usageKey(QStringLiteral("0410_FotofilmBrowser"));
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    // Toggled just when the preview mode is off, since a toggle would otherwise turn it off.
    // EndBrowserView gets the former state at the end.
    if (!remembered)
        HostTogglePreview();

    // 4.-5. One tile per film type: the result under that film type,
    // reduced to the size a tile of the browser's grid can show. Only the
    // tiles are kept, never a full picture per film type.
    const int n = m_pFilmTypComboBox->count();
    // The row to return to if the browser closes without a choice; the loop below overwrites the
    // selection.
    const int current = m_pFilmTypComboBox->currentIndex();
    int types = 0;
    // Separators have no text and get no tile, so they are left out of the count that determines
    // the tile size.
    for (int r = 0; r < n; ++r)
        types += m_pFilmTypComboBox->itemText(r).isEmpty() ? 0 : 1;
    MP_UI_SetShowPreviewGenerationMode(1);
    MP_UI_SetPreviewGenerationProgressTime(0.0f);
    const double start = Now();
    std::vector<std::unique_ptr<unsigned char[]>> tiles;
    std::vector<int> tileRows;
    QStringList captions;
    for (int r = 0; r < n && int(tiles.size()) < HDRAlgorithmBrowser::kMaxImages; ++r) {
        MP_UI_SetPreviewGenerationProgress(float(r + 1) / float(n));
        const QString text = m_pFilmTypComboBox->itemText(r);
        if (text.isEmpty())
            continue; // a separator
        {
            // Without the block each row would run filmTypIndexChanged, with a full recalculation
            // and new thumbnails for every tile.
            const QSignalBlocker block(m_pFilmTypComboBox);
            m_pFilmTypComboBox->setCurrentIndex(r);
        }
        handleFilmTypIndexChanged();
        if (m_pCurrentPostProcessing) {
            // Both flags are raised before the update, so that it finds the operator marked as
            // changed for this film type.
            m_pCurrentPostProcessing->m_bValuesChanged = true;
            m_pCurrentPostProcessing->m_bPanelChanged = true;
        }
        if (Host().updateCurrentPostProcessing)
            Host().updateCurrentPostProcessing();
        MP_UI_SetPreviewGenerationProgressTime(float(Now() - start));
        int w = 0, h = 0;
        // The buffer belongs to the host and is read within this pass only; the pointer is not
        // kept beyond it.
        const std::uint16_t *result = Host().actualResultBuffer ? Host().actualResultBuffer(w, h) : nullptr;
        std::unique_ptr<unsigned char[]> tile;
        QSize size;
        if (result && w > 0 && h > 0) {
            size = FilmBrowserTileSize(types, QSize(w, h));
            // A tile that cannot be had stays empty; the browser shows its
            // caption over a placeholder.
            tile.reset(new (std::nothrow) unsigned char[std::size_t(size.width()) * std::size_t(size.height()) * 3]);
            if (tile)
                FilmBrowserDownscale(result, w, h, tile.get(), size.width(), size.height());
        }
        const int m = int(tiles.size());
        // The browser gets a bare pointer while the array stays with tiles. Moving the unique_ptr
        // into the vector below keeps its address, so the pointer holds until tiles is cleared. A
        // failed tile is passed as null with size 0.
        browser->SetImageBufferPointer(tile.get(), m, tile ? size.width() : 0, tile ? size.height() : 0);
        captions << text;
        // Translates a tile number back to its combobox row: with a type, a separator and a type,
        // the tiles 0 and 1 stand for the rows 0 and 2.
        tileRows.push_back(r);
        tiles.push_back(std::move(tile));
    }
    MP_UI_SetShowPreviewGenerationMode(0);
    std::printf("Create Images: %d ms\n", int(Now() - start));
    std::fflush(stdout);
    if (g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();

    // 7. The browser, modal; the tiles go afterwards whatever the outcome.
    browser->SetImageAmount(int(tiles.size()));
    browser->SetOperatorNames(captions);
    // Tile 0 stays the reference if the former row has no tile, for instance because the limit of
    // images was reached before it.
    browser->m_iReferenceIndex = 0;
    for (int m = 0; m < int(tileRows.size()); ++m)
        if (tileRows[std::size_t(m)] == current)
            browser->m_iReferenceIndex = m;
    browser->exec();
    const int result = browser->m_iResultIndex;
    // Takes the pointers back before the tiles are freed, as the browser object outlives this call
    // and would otherwise keep pointers to released memory.
    for (int m = 0; m < int(tiles.size()); ++m)
        browser->SetImageBufferPointer(nullptr, m, 0, 0);
    tiles.clear();

    // 8. Closed by a project reset: nothing is restored.
    if (result == -2)
        return;
    {
        const QSignalBlocker block(m_pFilmTypComboBox);
        // The result is a tile number and has to be turned into a row. A number outside the tiles
        // means no choice, and the former row is selected again.
        m_pFilmTypComboBox->setCurrentIndex(result >= 0 && result < int(tileRows.size())
                                                ? tileRows[std::size_t(result)]
                                                : current);
    }
    // Needed even if the row is the former one, because the loop left the sliders, the presets and
    // the operator at the last film type shown. Intensity and graining start from the type's
    // defaults.
    handleFilmTypIndexChanged();
    // 9.-10. One recalculation with the chosen (or former) film type, the
    // view as it was, and the thumbnails.
    EndBrowserView(remembered);
    // New thumbnails are requested only while the presets dock is visible.
    if (g_pHDRPresetsDockWidget && g_pHDRPresetsDockWidget->isVisible())
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}
