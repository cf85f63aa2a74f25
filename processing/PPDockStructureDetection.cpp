// The structure assistant ("Struktur-Assistent"): the picture is described
// as one of ten scene types, or none, and up to four structure classes of
// that type are weighted, plus a smoothing amount. The values go to every
// preset of the presets dock. Each type remembers the class weights last
// used with it, so leaving a type and coming back restores them.
//
// The panel is built hidden and the editing modes never show it; its state
// changes through project loading, batch processing and the operations here.
#include "processing/HDRPostProcessingDockWidget.h"

#include "gui/base/AppServices.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPresetsDockWidget.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The leading tag makes Qt render the tooltip as rich text, so it wraps by itself. The text goes
// in unescaped: a "<" or "&" in a translation is read as markup.
QString tooltip(const QString &text) { return QStringLiteral("<H3><p>") + text + QStringLiteral("</p></H3><p></p>"); }

// Indexed by structure type. Entry 0 can be null because makeTypeButton gives type 0 a "-" text
// and never looks up an icon for it.
const char *const kTypeIcons[11] = {nullptr,
                                    "StrukturTyp_01_Wiese",
                                    "StrukturTyp_02_Altstadt",
                                    "StrukturTyp_03_Strand",
                                    "StrukturTyp_04_Blume",
                                    "StrukturTyp_05_Wald",
                                    "StrukturTyp_06_Wuste",
                                    "StrukturTyp_07_Schneeberg",
                                    "StrukturTyp_08_Sharpness",
                                    "StrukturTyp_09_Luminanz",
                                    "StrukturTyp_10_Saturation"};

// What a type shows: four slider names, the right-hand groove colours and
// the class colours.
struct SStructureType {
    // Source texts only; setStructureType passes them to tr() when a type is chosen. The context
    // in QT_TRANSLATE_NOOP has to stay the dock's class name, or tr() no longer finds the
    // translation.
    const char *names[4];
    // Used as the end colour of the slider's gradient, so each has to be a colour that can follow
    // "stop:1 ".
    const char *grooves[4];
    // Copied to m_iStructureColor and handed to the presets dock. Same byte order as the groove
    // strings, often more saturated: the second class of type 1 has groove #7f7fdf and colour
    // 0x1F1FDF, blue in the low byte of both.
    int colors[4];
};

// The class names are translated in the dock's context.
const SStructureType kTypes[11] = {
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer")},
     {"", "", "", ""},
     {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "blauer Himmel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Nebel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#7fdf7f", "#7f7fdf", "#dfdfdf", "#df7fdf"},
     {0x1FDF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Holz/Steine"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Beton/Wolken"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#7f7fdf", "#dfaf7f", "#dfdfdf", "#df7fdf"},
     {0x1F1FDF, 0xDFAF1F, 0xDFDFDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wasser/Himmel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Wolken/Gischt"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#dfbf7f", "#7f7fdf", "#dfdfdf", "#df7fdf"},
     {0xDFBF1F, 0x1F1FDF, 0xDFDFDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blüten"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#7f7fdf", "#df7f7f", "#7fdf7f", "#df7fdf"},
     {0x1F1FDF, 0xDF1F1F, 0x1FDF1F, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "grünes Laub"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Herbstlaub"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel/Wolken"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#7fdf7f", "#df9f7f", "#7f7fdf", "#df7fdf"},
     {0x1FDF1F, 0xDF5F1F, 0x1F1FDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Sand/Steine"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Himmel/Wolken"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#dfaf7f", "#7fdf7f", "#7f7fdf", "#df7fdf"},
     {0xDF8F1F, 0x1FDF1F, 0x1F1FDF, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schnee/Wolken"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "blauer Himmel"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "organisch"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "andere")},
     {"#dfdfdf", "#7f7fdf", "#7fdf7f", "#df7fdf"},
     {0xDFDFDF, 0x1F1FDF, 0x1FDF1F, 0xDF1FDF}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "hohe Schärfe"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "mittlere Schärfe"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "geringe Schärfe"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer")},
     {"#df7f7f", "#7fdf7f", "#7f7fdf", "#dfdfdf"},
     {0xDF1F1F, 0x1FDF1F, 0x1F1FDF, 0x0F0F0F}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Lichter"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Mitteltöne"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Schatten"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer")},
     {"#dfdf7f", "#bfbfbf", "#7f7fdf", "#dfdfdf"},
     {0xDFDF7F, 0xBFBFBF, 0x1F1F7F, 0x0F0F0F}},
    {{QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "kräftige Farbe"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "normale Farbe"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "gringe Farbe"), QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "leer")},
     {"#df7f7f", "#afaf5f", "#afafaf", "#dfdfdf"},
     {0xDF1F1F, 0xDFDF7F, 0xAFAFAF, 0x0F0F0F}},
};

// Indexed by structure type like kTypeIcons and kTypes; a new type needs an entry at the same
// index in all three tables. makeTypeButton translates the text when it builds the button.
const char *const kTypeTooltips[11] = {
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ keiner"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Landschaft"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Altstadt"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Strand"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Blumen"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Wald"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Wüste"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Schneeberge"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Schärfe"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Helligkeit"),
    QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "tooltip Struktur Typ Farbe")};

// Hands the values on, then recalculates with the preset previews paused.
void recalcWithPreviews(HDRPostProcessingDockWidget *dock, bool previews)
{
    // The presets dock may not exist; the recalculation below still runs then, just without
    // pausing anything.
    if (previews && g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->StopAllPreviews();
    // The structure values have to be in the presets by now, so each slot calls
    // HandOnStructureData before it comes here.
    dock->UpdatePostProcessing(true, true);
    if (previews && g_pHDRPresetsDockWidget)
        g_pHDRPresetsDockWidget->CreateAllPreviews(true);
}

} // namespace

// Builds the panel in the state of type 0: only the "-" button checked, the show, zero and full
// buttons disabled, lines and sliders hidden. setStructureType switches all of these later. Needs
// m_pMainLayout to exist, and must run before any of the slots, which use the controls without
// null checks.
void HDRPostProcessingDockWidget::InitializeStructureDetection()
{
    // Row 0 is filled too. With 1.0 everywhere, the first visit to a type starts with its four
    // classes at 100 %.
    for (auto &row : m_fStructureRecoverValues)
        for (float &v : row)
            v = 1.0f;

    auto *box = new QGroupBox(tr("Struktur-Assistent"), this);
    m_pStructureDetectionGroupBox = box;
    box->setObjectName(QStringLiteral("InitializeStructureDetection"));
    box->setMinimumWidth(285);
    box->setMaximumWidth(285);
    box->setToolTip(tooltip(tr("tooltip Struktur-Assistent")));
    m_pMainLayout->addWidget(box);
    // The key is the same string as the object name above.
    m_mPanels.insert(QStringLiteral("InitializeStructureDetection"), box);
    auto *layout = new QVBoxLayout(box);

    // Creates the button for one type and stores it in m_pStructureTypButton under the type's
    // number. The other methods rely on that index being the type.
    auto makeTypeButton = [&](int type) {
        auto *b = new QPushButton(box);
        if (type == 0) {
            b->setText(QStringLiteral("-"));
            b->setFixedSize(20, 22);
        } else {
            b->setIcon(QIcon::fromTheme(QLatin1String(kTypeIcons[type])));
            b->setFixedSize(32, 22);
        }
        b->setToolTip(tooltip(tr(kTypeTooltips[type])));
        // The buttons are in no exclusive group. After a click the old and the new type are both
        // checked until setStructureType clears the others, and structureTypButtonClicked uses
        // that moment to find the type being left.
        b->setCheckable(true);
        b->setChecked(type == 0);
        // All type buttons share one slot, which tells them apart by sender().
        connect(b, &QPushButton::clicked, this, &HDRPostProcessingDockWidget::structureTypButtonClicked);
        m_pStructureTypButton[type] = b;
        return b;
    };

    // The first row holds types 0 to 5 and the show button, the second one the zero button, types
    // 6 to 10 and the full button, so both have seven buttons.
    auto *row1 = new QHBoxLayout;
    row1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row1->setSpacing(21);
    for (int t = 0; t <= 5; ++t)
        row1->addWidget(makeTypeButton(t));
    m_pStructureShowButton = new QPushButton(box);
    m_pStructureShowButton->setIcon(QIcon::fromTheme(QStringLiteral("StructureShowDetection")));
    m_pStructureShowButton->setToolTip(tooltip(tr("tooltip Struktur anzeigen")));
    m_pStructureShowButton->setFixedSize(20, 22);
    m_pStructureShowButton->setCheckable(true);
    // Type 0 has no structure to show; setStructureType enables the button for the other types.
    m_pStructureShowButton->setEnabled(false);
    connect(m_pStructureShowButton, &QPushButton::clicked, this,
            &HDRPostProcessingDockWidget::structureTypButtonClicked);
    row1->addWidget(m_pStructureShowButton);
    layout->addLayout(row1);

    // Takes the slot as a member pointer, so the zero and full buttons differ only in tooltip and
    // target.
    auto makeValueButton = [&](const QString &tip, void (HDRPostProcessingDockWidget::*slot)()) {
        auto *b = new QPushButton(box);
        b->setIcon(QIcon::fromTheme(QStringLiteral("StrukturSetValue")));
        b->setToolTip(tooltip(tip));
        b->setFixedSize(20, 18);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    auto *row2 = new QHBoxLayout;
    row2->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    row2->setSpacing(21);
    m_pStructureToZeroButton = makeValueButton(tr("tooltip Struktur Typ Zero"),
                                               &HDRPostProcessingDockWidget::structureTypToZeroButtonClicked);
    row2->addWidget(m_pStructureToZeroButton);
    for (int t = 6; t <= 10; ++t)
        row2->addWidget(makeTypeButton(t));
    m_pStructureToFullButton = makeValueButton(tr("tooltip Struktur Typ Full"),
                                               &HDRPostProcessingDockWidget::structureTypToFullButtonClicked);
    row2->addWidget(m_pStructureToFullButton);
    layout->addLayout(row2);

    auto makeLine = [&] {
        auto *line = new QWidget(box);
        line->setFixedHeight(2);
        line->hide();
        line->setStyleSheet(GUI::ReplaceStyleSheetCodes(QStringLiteral("border: 1px solid #STYLE_BORDERCOLOR+1;")));
        layout->addWidget(line);
        return line;
    };
    m_pStructureLine1 = makeLine();
    for (int i = 0; i < 4; ++i) {
        // The blank name and grey groove are placeholders until setStructureType fills in those of
        // the chosen type. Values are fractions of the range, so 1.0 is 100 %.
        auto *s = new HDRSlider(box, QStringLiteral(" "), tr("0%"), tr("100%"), QStringLiteral("%"), 0, 100, 10, 1,
                                false, QStringLiteral("stop:0 #3f3f3f, stop:1 #bfbfbf"), false);
        s->SetMidAreaVisible(false);
        s->setToolTip(tooltip(tr("tooltip Struktur Slider")));
        s->SetValueF(1.0f);
        s->hide();
        // Connected after SetValueF on purpose: structureSliderChanged reads all four class
        // sliders and the smoothing slider, and at this point they are not all built.
        connect(s, &HDRSlider::valueUpdated, this, &HDRPostProcessingDockWidget::structureSliderChanged);
        layout->addWidget(s);
        m_pStructureValueSlider[i] = s;
    }
    m_pStructureLine2 = makeLine();
    m_pStructureSmoothSlider = new HDRSlider(
        box, tr("Glättung"), tr("0%"), tr("100%"), QStringLiteral("%"), 0, 100, 10, 1, false,
        QStringLiteral("stop:0 #3f3f3f, stop:0.05 #bfbfbf, stop:0.11 #3f3f3f, stop:0.18 #bfbfbf, stop:0.26 #3f3f3f, "
                       "stop:0.35 #bfbfbf, stop:0.45 #3f3f3f, stop:0.56 #bfbfbf, stop:0.68 #3f3f3f, "
                       "stop:0.82 #bfbfbf, stop:1 #3f3f3f"),
        false);
    m_pStructureSmoothSlider->SetMidAreaVisible(false);
    m_pStructureSmoothSlider->setToolTip(tooltip(tr("tooltip Struktur Glättung Slider")));
    // 0.25 of the range 0 to 100 is position 25, which is also set as the centre value.
    m_pStructureSmoothSlider->SetValueF(0.25f);
    m_pStructureSmoothSlider->SetCenterValueF(0.25f);
    m_pStructureSmoothSlider->hide();
    // Shares the slot of the class sliders, since a smoothing change has to be handed on and
    // recalculated in the same way.
    connect(m_pStructureSmoothSlider, &HDRSlider::valueUpdated, this,
            &HDRPostProcessingDockWidget::structureSliderChanged);
    layout->addWidget(m_pStructureSmoothSlider);

    box->hide();
}

// Derives the type from the buttons; no separate member holds it. Returns 0 if none is checked or
// the panel is not built.
int HDRPostProcessingDockWidget::getStructureType() const
{
    int type = 0;
    // Runs on without a break, so the highest checked type wins. While a click is being handled
    // this can be the old type: with 7 active and 2 just clicked it still gives 7.
    for (int t = 0; t < 11; ++t)
        if (m_pStructureTypButton[t] && m_pStructureTypButton[t]->isChecked())
            type = t;
    return type;
}

// Switches the whole panel to a type: buttons, visibility, slider names, grooves and class
// colours. The weights stay as they are, and nothing is handed on or recalculated; callers do that
// themselves. setChecked emits no clicked signal, so structureTypButtonClicked is not entered
// again.
void HDRPostProcessingDockWidget::setStructureType(int type)
{
    // Happens before the range check, so an invalid type leaves no button checked and
    // getStructureType then reports 0, while the other controls keep their state.
    for (QPushButton *b : m_pStructureTypButton)
        if (b)
            b->setChecked(false);
    // The show button stands for the whole panel here: if it is null, the panel has not been
    // built.
    if (type < 0 || type > 10 || !m_pStructureShowButton)
        return;
    const bool none = type == 0;
    // The button gets disabled below, so it could not be switched off by hand any more while type
    // 0 is active.
    if (none)
        m_pStructureShowButton->setChecked(false);
    m_pStructureShowButton->setEnabled(!none);
    m_pStructureToZeroButton->setEnabled(!none);
    m_pStructureToFullButton->setEnabled(!none);
    m_pStructureTypButton[type]->setChecked(true);
    m_pStructureLine1->setVisible(!none);
    m_pStructureLine2->setVisible(!none);
    m_pStructureSmoothSlider->setVisible(!none);
    const SStructureType &t = kTypes[type];
    for (int i = 0; i < 4; ++i) {
        HDRSlider *s = m_pStructureValueSlider[i];
        // Types 8 to 10 have only three classes, their fourth name being "leer", so the fourth
        // slider appears for types 1 to 7 only. Hidden sliders keep their value, and it is still
        // handed on.
        s->setVisible(!none && (i < 3 || type <= 7));
        s->SetName(tr(t.names[i]));
        // One character or less leaves the groove as it is (type 0).
        s->SetStyleSheet(none ? QString() : QStringLiteral("stop:0 #3f3f3f, stop:1 ") + QLatin1String(t.grooves[i]));
        // HandOnStructureData reads the colours from here, so after a type change this method has
        // to run first.
        m_iStructureColor[i] = t.colors[i];
    }
}

// Takes all values as fractions from 0 to 1, for example 0.25 for 25 %. The type is set separately
// through setStructureType.
void HDRPostProcessingDockWidget::setStructureSliderValues(float smooth, float value1, float value2, float value3,
                                                           float value4)
{
    // The smoothing slider is the last control to be created, so if it exists the four class
    // sliders do too.
    if (!m_pStructureSmoothSlider)
        return;
    m_pStructureSmoothSlider->SetValueF(smooth);
    const float v[4] = {value1, value2, value3, value4};
    for (int i = 0; i < 4; ++i)
        m_pStructureValueSlider[i]->SetValueF(v[i]);
}

// Gathers the panel's state in one call to the presets dock: type, smoothing, four weights, show
// flag and four colours. It does not recalculate.
void HDRPostProcessingDockWidget::HandOnStructureData()
{
    if (!g_pHDRPresetsDockWidget)
        return;
    g_pHDRPresetsDockWidget->SetAllStructureData(
        getStructureType(), m_pStructureSmoothSlider->GetValueF(), m_pStructureValueSlider[0]->GetValueF(),
        m_pStructureValueSlider[1]->GetValueF(), m_pStructureValueSlider[2]->GetValueF(),
        m_pStructureValueSlider[3]->GetValueF(), m_pStructureShowButton->isChecked(), m_iStructureColor[0],
        m_iStructureColor[1], m_iStructureColor[2], m_iStructureColor[3]);
}

// Serves the type buttons and the show button. For a type it saves the weights of the type being
// left, loads those of the new one and switches the panel; for the show button only the handing on
// and the recalculation run.
void HDRPostProcessingDockWidget::structureTypButtonClicked()
{
    QObject *s = sender();
    int t = getStructureType();
    int p = t;
    // Looks for the type being left: a checked button other than the sender. With 2 active and 7
    // clicked both are checked, so p becomes 2.
    for (int i = 10; i >= 0; --i)
        if (m_pStructureTypButton[i]->isChecked() && m_pStructureTypButton[i] != s) {
            p = i;
            break;
        }
    if (s != m_pStructureShowButton) {
        // Has to come before the sliders are overwritten below. Smoothing has no place in the
        // rows, so it carries over from type to type.
        for (int i = 0; i < 4; ++i)
            m_fStructureRecoverValues[p][i] = m_pStructureValueSlider[i]->GetValueF();
        // The sender decides the new type, as getStructureType may still have returned the old
        // one.
        for (int i = 0; i < 11; ++i)
            if (m_pStructureTypButton[i] == s)
                t = i;
        for (int i = 0; i < 4; ++i)
            m_pStructureValueSlider[i]->SetValueF(m_fStructureRecoverValues[t][i]);
        // Also checks the sender again if the click fell on the active type and had just unchecked
        // it.
        setStructureType(t);
    }
    HandOnStructureData();
    // While the detected structure is shown, the previews are left alone.
    recalcWithPreviews(this, !m_pStructureShowButton->isChecked());
}

// Runs for any of the four class sliders and for smoothing. Writing all four weights to the row of
// the active type keeps it current without having to know which slider moved.
void HDRPostProcessingDockWidget::structureSliderChanged()
{
    const int t = getStructureType();
    for (int i = 0; i < 4; ++i)
        m_fStructureRecoverValues[t][i] = m_pStructureValueSlider[i]->GetValueF();
    HandOnStructureData();
    recalcWithPreviews(this, true);
}

// Sets the four class weights to 0 and leaves smoothing alone. Clicking another type afterwards
// stores the zeros in this type's row, because structureTypButtonClicked saves the sliders first.
void HDRPostProcessingDockWidget::structureTypToZeroButtonClicked()
{
    bool allZero = true;
    for (HDRSlider *s : m_pStructureValueSlider)
        allZero = allZero && s->GetValueF() == 0.0f;
    // Nothing would change, so the costly recalculation is skipped. The test covers the fourth
    // slider even when it is hidden.
    if (allZero)
        return;
    for (HDRSlider *s : m_pStructureValueSlider)
        s->SetValueF(0.0f);
    HandOnStructureData();
    recalcWithPreviews(this, true);
}

// Counterpart of the zero button: sets all four class weights to 1.0, that is 100 %, and likewise
// does nothing if they are already there.
void HDRPostProcessingDockWidget::structureTypToFullButtonClicked()
{
    bool allFull = true;
    for (HDRSlider *s : m_pStructureValueSlider)
        allFull = allFull && s->GetValueF() >= 1.0f;
    if (allFull)
        return;
    for (HDRSlider *s : m_pStructureValueSlider)
        s->SetValueF(1.0f);
    HandOnStructureData();
    recalcWithPreviews(this, true);
}
