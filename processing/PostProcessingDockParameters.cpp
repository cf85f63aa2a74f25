// The values of an applied operator on its page: loading a row's parameters
// into the page's controls, writing a changed control back into the row's
// parameter, resetting a row to the page's defaults, and the blend modes of
// the layer-effect combo boxes.
#include "processing/HDRPostProcessingDockWidget.h"

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/HDRSlider.h"
#include "processing/HDRPositionPicker.h"
#include "processing/OperatorListWidgets.h"

#include <QDoubleSpinBox>
#include <QListWidgetItem>

#include <cmath>
#include <iterator>

namespace {

// The blend modes in the order the combo boxes list them, with the label
// the core gives each mode; a group ends at `last`, and a separator stands
// between two groups.
struct LayerEntry {
    // This number, not the position in the list, is what a layer parameter stores in its first
    // value. Renumbering an entry would make stored parameters select another mode.
    int id;
    // Only marked for translation here and translated when a box is filled. The context string in
    // the table must stay the class name, because tr() looks the text up under it.
    const char *label;
    // The final entry of the table carries the flag too, but gets no separator after it.
    bool last;
};
// Order here sets only the order in the box. Separators take up box indices as well, so in a
// freshly filled box id 45 is array element 4 but box index 5. Id 0 has to stay first, because
// resetOperator selects index 0 as the default.
const LayerEntry kLayerEntries[] = {
    {0, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Normal"), false},
    {1, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Aufhellen"), false},
    {2, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Abdunkeln"), false},
    {4, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Durchschnitt"), true},
    {45, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Addieren"), false},
    {46, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode begrenzt Addieren"), false},
    {47, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Differenz Addieren"), true},
    {3, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Multiplizieren"), false},
    {5, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Länge"), false},
    {6, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Doppelte Stärke"), false},
    {26, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Kubisch"), false},
    {27, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Euklidisch"), false},
    {30, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Überblenden"), true},
    {7, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Differenz"), false},
    {8, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negation"), false},
    {10, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Ausschluss"), false},
    {31, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Invers Addieren"), true},
    {9, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Negativ Multiplizieren"), false},
    {12, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Weiches Licht"), false},
    {13, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Hartes Licht"), false},
    {18, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lineares Licht"), false},
    {19, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Strahlendes Licht"), false},
    {20, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lichtpunkt"), true},
    {14, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbig abwedeln"), false},
    {15, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbig nachbelichten"), false},
    {16, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear abwedeln"), false},
    {17, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Linear nachbelichten"), true},
    {22, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Reflektieren"), false},
    {23, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Leuchten"), false},
    {28, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbe expandieren"), false},
    {29, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farbe komprimieren"), false},
    {21, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Harte Mischung"), true},
    {11, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Quadratische Division"), false},
    {24, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Phoenix"), false},
    {25, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Division"), true},
    {43, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode tiefe Schatten"), false},
    {32, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Schatten dominieren"), false},
    {33, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Mitteltöne dominieren"), false},
    {34, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Lichter dominieren"), false},
    {44, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode helle Lichter"), true},
    {35, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Graustufen dominieren"), false},
    {36, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Farben dominieren"), true},
    {37, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Rotkanal"), false},
    {38, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Grünkanal"), false},
    {39, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode Blaukanal"), true},
    {40, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode kein Rotkanal"), false},
    {41, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode kein Grünkanal"), false},
    {42, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode kein Blaukanal"), true},
    {50, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Farbton"), false},
    {51, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Sättigung"), false},
    {52, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Farbe"), false},
    {53, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Luminanz"), true},
    {54, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Geometrisch"), false},
    {55, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Minimum Luminanz"), false},
    {56, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Maximum Luminanz"), false},
    {57, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Minimum Farbe"), false},
    {58, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSV Maximum Farbe"), true},
    {60, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Farbton"), false},
    {61, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Sättigung"), false},
    {62, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Farbe"), false},
    {63, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Luminanz"), true},
    {64, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Geometrisch"), false},
    {65, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Minimum Luminanz"), false},
    {66, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Maximum Luminanz"), false},
    {67, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Minimum Farbe"), false},
    {68, QT_TRANSLATE_NOOP("HDRPostProcessingDockWidget", "Blendmode HSL Maximum Farbe"), true},
};

// A parameter row's values as a picker holds them: the points of the kind.
int pickerValueCount(int type)
{
    // The result limits how many leading values parameterValueChanged compares. Pairs make up the
    // point kinds: one point gives 2, two give 4, six give 12. A colour compares 5, of which the
    // last three are the ones passed to SetColor.
    switch (type) {
    case PP_PARAM_POSITION:
        return 2;
    case PP_PARAM_LINE:
        return 4;
    case PP_PARAM_SPLINE:
        return 12;
    case PP_PARAM_COLOR:
        return 5;
    default:
        // Geometry ends up here: 128 points of two values each, which is the whole array.
        return 256;
    }
}

// Point k is read from v[2k] and v[2k + 1], so v must hold at least twice as many floats as there
// are points; six points read v[0] to v[11]. The picker is not redrawn here, callers follow up
// with UpdateDisplay.
void setPoints(HDRPositionPicker *picker, const float *v, unsigned points)
{
    for (unsigned k = 0; k < points; ++k)
        picker->SetPos(v[2 * k], v[2 * k + 1], k);
}

// The selection itself moves during the search: for id 4 in a freshly filled box it passes indices
// 0, 1 and 2 and stops at 3. Callers therefore block the box's signals first, or each step would
// look like a change of mode.
void selectLayerEntry(GUI::CComboBox *box, int id)
{
    // Entries are tried from the first; with no match the last one stays.
    for (int i = 0; i < box->count(); ++i) {
        // A separator has no user data and so reads as 0. Searching for id 0 still works because
        // the entry with that id comes before the first separator.
        box->setCurrentIndex(i);
        if (box->itemData(i, Qt::UserRole).toInt() == id)
            break;
    }
}

} // namespace

// Entries are appended and the box is not cleared first, so a second call on the same box would
// list every mode twice.
void HDRPostProcessingDockWidget::FillLayerEffectComboBox(GUI::CComboBox *box)
{
    if (!box)
        return;
    for (const LayerEntry &e : kLayerEntries) {
        // The id travels as the item's user data, which is where selectLayerEntry,
        // parameterValueChanged and resetOperator read it back.
        box->addItem(tr(e.label), e.id);
        // Comparing addresses recognises the table's final element, so the list does not end in a
        // separator. Inserting at count() puts the separator behind the entry just added.
        if (e.last && &e != &kLayerEntries[std::size(kLayerEntries) - 1])
            box->insertSeparator(box->count());
    }
}

// Row and page are separate indices, one into the operators and one into the parameter sets. The
// k-th parameter of a kind goes to the page's k-th control of that kind. Parameters beyond the
// page's controls are skipped, and controls beyond the row's parameters keep what they show.
void HDRPostProcessingDockWidget::LoadOperatorPage(int row, int page)
{
    if (!m_pCurrentPostProcessing || row < 0 || row >= m_pCurrentPostProcessing->Operators().size() || page < 0 ||
        page >= int(m_aParameterSets.size()))
        return;
    // Has to come before the set's control lists are read, so that the loop below sees the page as
    // this call leaves it.
    EnsurePage(page);
    const SOperator &op = m_pCurrentPostProcessing->Operators()[row];
    const SParameterSet &set = m_aParameterSets[page];
    // One counter per parameter type, 0 to 6. For a row of slider, layer, slider the indices come
    // out as 0, 0 and 1.
    int next[7] = {};
    for (const SParameter &par : op.lParameters) {
        const float *v = par.pfValues;
        // The type is used as an index into the counters, so anything outside 0 to 6 must be
        // skipped before that.
        if (par.eType < 0 || par.eType > 6)
            continue;
        const int k = next[par.eType]++;
        switch (par.eType) {
        case PP_PARAM_SLIDER:
            if (k < set.m_pSliders.size())
                set.m_pSliders[k]->SetResetToValueF(v[0]);
            break;
        case PP_PARAM_POSITION:
            if (k < set.m_pPositionPickers.size()) {
                setPoints(set.m_pPositionPickers[k], v, 1);
                set.m_pPositionPickers[k]->UpdateDisplay();
            }
            break;
        case PP_PARAM_LINE:
            if (k < set.m_pLinePickers.size()) {
                setPoints(set.m_pLinePickers[k], v, 2);
                set.m_pLinePickers[k]->UpdateDisplay();
            }
            break;
        case PP_PARAM_SPLINE:
            if (k < set.m_pSplinePickers.size()) {
                setPoints(set.m_pSplinePickers[k], v, 6);
                set.m_pSplinePickers[k]->UpdateDisplay();
                set.m_pSplinePickers[k]->RefreshComboBox();
            }
            break;
        case PP_PARAM_COLOR:
            if (k < set.m_pColorPickers.size()) {
                // The colour sits in values 2 to 4; the first two values are not handed to the
                // picker here.
                set.m_pColorPickers[k]->SetColor(v[2], v[3], v[4]);
                set.m_pColorPickers[k]->UpdateDisplay();
            }
            break;
        case PP_PARAM_LAYERCOMBO:
            if (k < set.m_pComboBoxes.size()) {
                GUI::CComboBox *box = set.m_pComboBoxes[k];
                // Loading must not be mistaken for an edit: a slot reacting to the box would write
                // passing ids back into the parameter. The earlier blocking state is put back
                // afterwards, so a caller that had already blocked the box keeps it blocked.
                const bool blocked = box->blockSignals(true);
                // Converting NaN or infinity to int is undefined, so such a value falls back to id
                // 0, the first entry.
                selectLayerEntry(box, std::isfinite(v[0]) ? int(v[0]) : 0);
                box->blockSignals(blocked);
                box->update();
                // Combo boxes and opacity spin boxes form pairs by index. Only the combo list is
                // checked against k, so the two lists must be kept equally long.
                QDoubleSpinBox *spin = set.m_pOpacitySpinBoxes[k];
                const bool spinBlocked = spin->blockSignals(true);
                // QDoubleSpinBox rounds to its decimals and clamps to its range, so the display
                // can differ from the stored opacity; the parameter itself is not altered by
                // loading.
                spin->setValue(v[1]);
                spin->blockSignals(spinBlocked);
                spin->update();
            }
            break;
        case PP_PARAM_GEOMETRY:
            if (k < set.m_pGeometryPickers.size()) {
                setPoints(set.m_pGeometryPickers[k], v, 128);
                set.m_pGeometryPickers[k]->UpdateDisplay();
            }
            break;
        }
    }
}

// Works from sender(), so it has to run inside a slot call made by one of the page's controls. The
// control is identified first, then matched to its parameter in the current row, and the value is
// stored even when the row is unchecked; only checked rows trigger an update.
void HDRPostProcessingDockWidget::parameterValueChanged()
{
    if (!m_pOperatorListWidget || m_pOperatorListWidget->count() == 0 || !m_pCurrentPostProcessing)
        return;
    // Gives -1 when no row is current, which the range check below turns away.
    const int r = m_pOperatorListWidget->currentRow();
    QVector<SOperator> &ops = m_pCurrentPostProcessing->Operators();
    // A row the catalogue does not know has no page of its own: no control
    // may write into its parameters.
    if (r < 0 || r >= ops.size() || IsRowUnavailable(r))
        return;
    const int c = FindOperatorListItemIdxByRow(unsigned(r));
    if (c < 0 || c >= int(m_aParameterSets.size()))
        return;
    const SParameterSet &set = m_aParameterSets[c];
    const QObject *from = sender();

    // The control's kind and its index among the page's controls of that
    // kind; the first match decides.
    int kind = -1, k = -1;
    HDRSlider *slider = nullptr;
    HDRPositionPicker *picker = nullptr;
    // Sets kind and k as a side effect. Once a match is recorded, the loop condition keeps later
    // calls from searching, so their lists cannot overwrite it.
    auto find = [&](const auto &list, int type) {
        for (int i = 0; kind < 0 && i < int(list.size()); ++i)
            if (list[i] == from) {
                kind = type;
                k = i;
            }
        return kind == type;
    };
    // A combo box or opacity spin box leaves both slider and picker null while kind is set; the
    // last branch of the value transfer relies on that.
    if (find(set.m_pSliders, PP_PARAM_SLIDER)) {
        slider = set.m_pSliders[k];
    } else if (find(set.m_pPositionPickers, PP_PARAM_POSITION)) {
        picker = set.m_pPositionPickers[k];
    } else if (find(set.m_pLinePickers, PP_PARAM_LINE)) {
        picker = set.m_pLinePickers[k];
    } else if (find(set.m_pSplinePickers, PP_PARAM_SPLINE)) {
        picker = set.m_pSplinePickers[k];
    } else if (find(set.m_pColorPickers, PP_PARAM_COLOR)) {
        picker = set.m_pColorPickers[k];
    } else if (!find(set.m_pComboBoxes, PP_PARAM_LAYERCOMBO) &&
               !find(set.m_pOpacitySpinBoxes, PP_PARAM_LAYERCOMBO) &&
               find(set.m_pGeometryPickers, PP_PARAM_GEOMETRY)) {
        picker = set.m_pGeometryPickers[k];
    }
    // The sender is not a control of the current row's page, so nothing is written.
    if (kind < 0)
        return;
    // Either control of a pair yields the same index: a change in spin box 1 gives layer 1, and
    // both controls of that layer are read.
    const int layer = kind == PP_PARAM_LAYERCOMBO ? k : -1;
    // Its parameter is the k-th of that kind in the row, the one loading
    // handed to the control. In a row grouped as the page (sliders,
    // positions, lines, splines, colours, layers, geometries) that is the
    // groups before it plus k; counted this way it stays right when the row
    // holds fewer parameters of an earlier kind than the page has controls.
    int p = -1;
    // The counter advances only on parameters of the right type, since && stops earlier otherwise.
    // For slider, position, slider and k = 1, the first slider raises seen to 1, the position is
    // passed over, and the second slider gives p = 2.
    for (int i = 0, seen = 0; p < 0 && i < int(ops[r].lParameters.size()); ++i)
        if (ops[r].lParameters[i].eType == kind && seen++ == k)
            p = i;
    // The page has more controls of this kind than the row has parameters, so this control has
    // nothing to write to.
    if (p < 0)
        return;
    SParameter &par = ops[r].lParameters[p];
    const bool checked = m_pOperatorListWidget->item(r)->checkState() == Qt::Checked;

    bool changed = false;
    if (slider) {
        // The comparison must precede the assignment. A move smaller than 0.0002 is still stored
        // but does not count as a change.
        changed = std::fabs(par.pfValues[0] - slider->GetValueF()) >= 0.0002f;
        par.pfValues[0] = slider->GetValueF();
    } else if (picker) {
        float values[256];
        picker->GetValues(values);
        const int n = pickerValueCount(par.eType);
        // Only the values belonging to the kind are compared, exactly and up to the first
        // difference. This has to happen before the copy overwrites the old values.
        for (int i = 0; i < n && !changed; ++i)
            changed = par.pfValues[i] != values[i];
        std::copy(values, values + 256, par.pfValues);
    } else {
        const GUI::CComboBox *box = set.m_pComboBoxes[layer];
        const float id = box->currentData(Qt::UserRole).toFloat();
        const float opacity = float(set.m_pOpacitySpinBoxes[layer]->value());
        // Ids are whole numbers, so any switch of mode exceeds the tolerance. Both values are
        // checked because either control may have sent the signal.
        changed = std::fabs(par.pfValues[0] - id) >= 0.002f || std::fabs(par.pfValues[1] - opacity) >= 0.001f;
        par.pfValues[0] = id;
        par.pfValues[1] = opacity;
        updateAllLayerIcons();
    }
    // Set before the update below, so the flag is already in place when that call runs. Edits to
    // an unchecked row do not set it.
    if (changed && checked)
        m_pCurrentPostProcessing->m_bValuesChanged = true;
    // Runs for a checked row even if the values came out equal; only the flag depends on a real
    // difference.
    if (checked)
        UpdatePostProcessing(false, false);
}

void HDRPostProcessingDockWidget::opactiySpinBoxValueChanged()
{
    // A change that arrives while a calculation runs is dropped.
    if (MP_UI_GetIsCalculatingMode() == 1)
        return;
    // A plain call keeps sender() intact, so the spin box that emitted the signal is still the one
    // found there.
    parameterValueChanged();
}

// Defaults come from the page's controls: each one supplies the values for its parameter and is
// then set to match. Parameters without a matching control keep their values.
void HDRPostProcessingDockWidget::resetOperator(QListWidgetItem *item)
{
    if (!item || !m_pCurrentPostProcessing)
        return;
    // An item that is not in the list gives -1 and is rejected below.
    const int r = m_pOperatorListWidget->row(item);
    QVector<SOperator> &ops = m_pCurrentPostProcessing->Operators();
    if (r < 0 || r >= ops.size() || IsRowUnavailable(r))
        return;
    // The page is found through the id stored in the item, so the row being reset need not be the
    // current one.
    const int c = FindOperatorListItemIdx(item->data(Qt::UserRole).toUInt());
    if (c < 0 || c >= int(m_aParameterSets.size()))
        return;
    EnsurePage(c);
    const SParameterSet &set = m_aParameterSets[c];
    // Same pairing by kind and order as in LoadOperatorPage; the two must stay in step, or a
    // parameter would take the default of another control.
    int next[7] = {};
    for (SParameter &par : ops[r].lParameters) {
        float *v = par.pfValues;
        if (par.eType < 0 || par.eType > 6)
            continue;
        const int k = next[par.eType]++;
        // Shared by the five picker kinds. The point count is ignored for colours, which is why
        // they pass 0.
        auto reset = [&](const QVarLengthArray<HDRPositionPicker *, 256> &list, unsigned points) {
            if (k >= list.size())
                return;
            // The row's own array serves as the buffer, so the parameter holds the defaults at
            // once and the picker is then set from it.
            list[k]->GetDefaultValues(v);
            if (par.eType == PP_PARAM_COLOR) {
                list[k]->SetColor(v[2], v[3], v[4]);
            } else {
                setPoints(list[k], v, points);
                if (par.eType == PP_PARAM_SPLINE)
                    list[k]->RefreshComboBox();
            }
            list[k]->UpdateDisplay();
        };
        switch (par.eType) {
        case PP_PARAM_SLIDER:
            if (k < set.m_pSliders.size()) {
                // A slider's default is its centre value.
                v[0] = set.m_pSliders[k]->GetCenterValueF();
                set.m_pSliders[k]->SetResetToValueF(v[0]);
            }
            break;
        case PP_PARAM_POSITION:
            reset(set.m_pPositionPickers, 1);
            break;
        case PP_PARAM_LINE:
            reset(set.m_pLinePickers, 2);
            break;
        case PP_PARAM_SPLINE:
            reset(set.m_pSplinePickers, 6);
            break;
        case PP_PARAM_COLOR:
            reset(set.m_pColorPickers, 0);
            break;
        case PP_PARAM_GEOMETRY:
            reset(set.m_pGeometryPickers, 128);
            break;
        case PP_PARAM_LAYERCOMBO:
            if (k < set.m_pComboBoxes.size()) {
                GUI::CComboBox *box = set.m_pComboBoxes[k];
                QDoubleSpinBox *spin = set.m_pOpacitySpinBoxes[k];
                // Both stay silent until the pair is complete; otherwise parameterValueChanged
                // could react to a half-reset layer.
                const bool b1 = box->blockSignals(true), b2 = spin->blockSignals(true);
                box->setCurrentIndex(0);
                spin->setValue(100);
                box->blockSignals(b1);
                spin->blockSignals(b2);
                // Read back from the controls, so the parameter holds what they show. A layer at
                // (45, 30) becomes (0, 100), provided the spin box's range allows 100.
                v[0] = box->itemData(0, Qt::UserRole).toFloat();
                v[1] = float(spin->value());
            }
            break;
        }
    }
    // One call after the loop, so a row with many parameters causes a single update and not one
    // for each.
    if (item->checkState() == Qt::Checked)
        UpdatePostProcessing(true, false);
    // Done for unchecked rows too, and only after all layer values have been reset.
    updateAllLayerIcons();
    updateListHeader();
}
