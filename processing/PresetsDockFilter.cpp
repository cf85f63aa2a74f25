// The presets dock's filter: the category buttons, the search line and the
// search-tag list, and the rule that decides which cards are shown.

#include "core/runtime/MP_settings.h"
#include "gui/widgets/GUI_ComboBox.h"
#include "gui/widgets/GUI_LineEdit.h"
#include "processing/HDRPresetGroupBox.h"
#include "processing/HDRPresetsDockWidget.h"
#include "processing/PostProcessing.h"
#include "processing/PresetCategories.h"
#include "processing/PresetsDockFilter.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVector>

#include <cstdio>

// Works out which preset cards are shown by combining a category choice with a text search, and
// keeps the controls for both in step. Clicks, typed text and tag picks all end in
// setAllVisibleStates, which rewrites m_bShown on the cards and then asks for a new layout. A
// picked tag takes no path of its own: it is written into the search line, whose change signal
// does the rest. m_FilterButtons and m_lFilterButtonTexts share one index, with 0 standing for all
// categories, and m_lFilterTags runs parallel to the tag list's entries. CreateTitleWidget has to
// run first, as the other dock methods use its controls without null checks.
bool presetsdock::InCategory(const CPostProcessing &preset, const QString &key)
{
    return preset.GetCategory() == key;
}

// Looks the stored name up in a translation context of its own. Where that context has no entry,
// Qt hands the source text back, so the search then compares with the stored name itself.
QString presetsdock::OtherLanguageName(const CPostProcessing &preset)
{
    // A user's preset has the one name the user gave it.
    if (preset.GetCategory() == QLatin1String("user"))
        return QString();
    const QByteArray stored = preset.GetStoredDisplayName().toUtf8();
    return stored.isEmpty() ? QString() : QCoreApplication::translate("PPPresetOtherLanguage", stored.constData());
}

// The text may occur anywhere in a name or tag, in either case. Empty text is found at position 0
// of the first name, so an empty search line filters nothing out.
bool presetsdock::MatchesSearch(const CPostProcessing &preset, const QString &text)
{
    return preset.GetDisplayNameWithCategory().indexOf(text, 0, Qt::CaseInsensitive) >= 0 ||
           preset.GetTranslatedSearchTag().indexOf(text, 0, Qt::CaseInsensitive) >= 0 ||
           (!text.isEmpty() && OtherLanguageName(preset).indexOf(text, 0, Qt::CaseInsensitive) >= 0);
}

// Keeps the order of the parts, which matters to FillFilterTagComboBoxFromPresets: it gives entry
// 0 a different icon. "A, B,,A" yields "A" and "B"; the comparison is case-sensitive, so "a" would
// be a third entry.
QStringList presetsdock::TagListEntries(const QString &translatedTag)
{
    // A tag lists whole words and names separated by commas ("Künstlerisch,
    // Kunst, Ölgemälde"): each of them is an entry, never a piece of a name
    // ("Schwarz-Weiß" stays whole).
    QStringList entries;
    for (const QString &part : translatedTag.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString entry = part.trimmed();
        if (!entry.isEmpty() && !entries.contains(entry))
            entries << entry;
    }
    return entries;
}

QWidget *HDRPresetsDockWidget::CreateTitleWidget()
{
    // Built in the dock's content widget, where the main layout puts it:
    // a filled header moved there would have its style worked out again
    // for every control in it.
    auto *header = new QWidget(m_pMainWidget);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    struct SCategory {
        QString text;
        const char *key;
        // A positive value fixes the button's height; -1 leaves the height unset.
        int height;
    };
    // The order here becomes the button index. The "all" entry must stay first, because the filter
    // methods treat button 0 specially.
    QVector<SCategory> categories = {{tr("Alle"), "", 20}, {tr("Benutzer"), "user", 20}};
    for (const presetcategories::SCategory &c : presetcategories::kCategories)
        categories.append({tr(c.word), c.key, -1});
    // The buttons carry the category state; their rows are not shown.
    for (int pair = 0; pair < 4; ++pair) {
        auto *row = new QHBoxLayout();
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(16);
        for (int k = 0; k < 2; ++k) {
            // The last round reads index 2 * 3 + 1 = 7, so kCategories has to supply at least six
            // entries after the two above; further ones would get no button.
            const SCategory &c = categories[2 * pair + k];
            row->addWidget(CreateCategoryButton(header, c.text, QString::fromLatin1(c.key), c.height));
        }
        // Owned by the header so that it is released with it.
        auto *holder = new QWidget(header);
        holder->setLayout(row);
        holder->hide();
    }
    auto *empty = new QHBoxLayout();
    empty->setContentsMargins(0, 0, 0, 0);
    empty->setSpacing(16);
    empty->setAlignment(Qt::AlignLeft);
    layout->addLayout(empty);

    auto *searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(0, 0, 0, 0);
    m_pSearchLineEdit = new GUI::CLineEdit(GUI::CLineEdit::eFLAGS_CLEARBUTTON, QString(), this);
    m_pSearchLineEdit->setObjectName(QStringLiteral("LineeditSearch"));
    m_pSearchLineEdit->setToolTip(QStringLiteral("<H3><p>") + tr("Tooltip PP Preset Suchfilter") +
                                  QStringLiteral("</p></H3><p></p>"));
    m_pSearchLineEdit->setMaxLength(100);
    m_pSearchLineEdit->setFixedSize(142, 24);
    m_pSearchLineEdit->setContextMenuPolicy(Qt::NoContextMenu);
    // textChanged also fires for setText from code, and the tag list depends on that to start a
    // search.
    connect(m_pSearchLineEdit, &QLineEdit::textChanged, this, &HDRPresetsDockWidget::updateSearchFilterList);
    searchRow->addWidget(m_pSearchLineEdit);
    searchRow->addSpacing(2);
    m_pFilterTagComboBox = new GUI::CComboBox(this, false);
    m_pFilterTagComboBox->setToolTip(QStringLiteral("<H3><p>") + tr("Tooltip PP Preset SearchTag Combobox") +
                                     QStringLiteral("</p></H3><p></p>"));
    m_pFilterTagComboBox->setMaxVisibleItems(20);
    m_pFilterTagComboBox->setCurrentIndex(1);
    m_pFilterTagComboBox->setFixedSize(142, 23);
    m_pFilterTagComboBox->setStyleSheet(QStringLiteral("font: 10px;"));
    connect(m_pFilterTagComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &HDRPresetsDockWidget::filterTagComboBoxIndexChanged);
    searchRow->addWidget(m_pFilterTagComboBox);
    // Joining the header's layout makes the header the parent of the search line and the tag list,
    // which were created as children of the dock.
    layout->addLayout(searchRow);
    return header;
}

// Appends the label and the button together, so the order of the calls fixes the index that both
// lists share.
_QPushButton *HDRPresetsDockWidget::CreateCategoryButton(QWidget *parent, const QString &text, const QString &key,
                                                         int height)
{
    auto *button = new _QPushButton(text, parent);
    button->m_sCategory = key;
    button->m_sText = text;
    button->setFixedWidth(140);
    button->setCheckable(true);
    // Only the first button created finds the list empty, so the filter starts with button 0
    // checked.
    button->setChecked(m_FilterButtons.isEmpty());
    if (MP_UI_GetShowExecuteKernelOutput() != 0) {
        std::printf(" Create Preset Category: %s\n", text.toLatin1().constData());
        std::fflush(stdout);
    }
    if (height > 0)
        button->setFixedHeight(height);
    connect(button, &QPushButton::clicked, this, &HDRPresetsDockWidget::filterButtonClicked);
    m_lFilterButtonTexts.append(text);
    m_FilterButtons.append(button);
    button->hide();
    return button;
}

// Without a sending button the index stays -1: the visible states are worked out again, but the
// checks and the selection are left alone.
void HDRPresetsDockWidget::filterButtonClicked()
{
    auto *from = qobject_cast<QPushButton *>(sender());
    int index = -1;
    for (int i = 0; from && i < m_FilterButtons.size(); ++i)
        if (m_FilterButtons[i] == from)
            index = i;
    // Button 0 must not clear the search, since updateSearchFilterList clicks it while the user's
    // text is in the line, and that text would be lost.
    if (index > 0)
        ClearSearchFilter();
    // A click on a checkable button toggles it, so clicking the active one would leave none
    // checked; the loop checks it again. setChecked does not emit clicked, so this method is not
    // entered again.
    if (index >= 0)
        for (int i = 0; i < m_FilterButtons.size(); ++i)
            m_FilterButtons[i]->setChecked(i == index);
    setAllVisibleStates();
    if (index < 0)
        return;
    HDRPresetGroupBox *selected = GetSelectedPresetGroupBox();
    if (selected && selected->m_bShown)
        ScrollToActivePreset();
    else
        SelectFirstVisiblePreset();
}

// Starts from nothing shown, lets the checked category switch cards on, then lets the search text
// switch cards off. A card that failed to load is skipped in the second step and so stays out
// whatever the text is.
void HDRPresetsDockWidget::setAllVisibleStates()
{
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        card->hide();
        card->m_bShown = false;
    }
    const bool all = m_FilterButtons[0]->isChecked();
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        if (card->m_bLoadFailed)
            continue;
        if (all) {
            card->m_bShown = true;
            continue;
        }
        for (int i = 1; i < m_FilterButtons.size(); ++i)
            if (m_FilterButtons[i]->isChecked() &&
                presetsdock::InCategory(*card->GetPostProcessing(), m_FilterButtons[i]->m_sCategory))
                card->m_bShown = true;
    }
    // This pass only ever clears m_bShown, so a card needs both its category and the text to
    // match.
    const QString text = m_pSearchLineEdit->text();
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
        if (!presetsdock::MatchesSearch(*card->GetPostProcessing(), text))
            card->m_bShown = false;
    // The first call just records the states; later calls also lay the cards out.
    if (!m_bFirstSetAllVisibleStates)
        ReLayout();
    m_bFirstSetAllVisibleStates = false;
}

void HDRPresetsDockWidget::EnableFilterButtons()
{
    // Starts at 1 so that button 0 is never disabled here: updateSearchFilterList relies on its
    // click(), which does nothing on a disabled button.
    for (int i = 1; i < m_FilterButtons.size(); ++i) {
        bool any = false;
        for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
            if (!card->m_bLoadFailed && card->GetPostProcessing()->GetCategory() == m_FilterButtons[i]->m_sCategory)
                any = true;
        m_FilterButtons[i]->setEnabled(any);
    }
    UpdateFilterButtonsTexts();
}

// Builds on the label kept in m_lFilterButtonTexts, not on the button's current text, so repeated
// calls do not pile up counts. Three cards give "label: 3", none gives the bare label. The search
// text has no influence on the count.
void HDRPresetsDockWidget::UpdateFilterButtonsTexts()
{
    for (int i = 0; i < m_FilterButtons.size(); ++i) {
        int count = 0;
        for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes)
            if (!card->m_bLoadFailed &&
                (i == 0 || card->GetPostProcessing()->GetCategory() == m_FilterButtons[i]->m_sCategory))
                ++count;
        m_FilterButtons[i]->setText(count > 0 ? m_lFilterButtonTexts[i] + QStringLiteral(": %1").arg(count)
                                              : m_lFilterButtonTexts[i]);
    }
}

void HDRPresetsDockWidget::FillFilterTagComboBoxFromPresets()
{
    m_lFilterTags.clear();
    // Two empty texts stand for the two fixed entries below, so that real tags start at index 2 in
    // both lists.
    m_lFilterTags << QString() << QString();
    m_pFilterTagComboBox->clear();
    m_pFilterTagComboBox->addItem(QIcon(), tr("SearchTag Benutzer"));
    m_pFilterTagComboBox->addItem(QIcon(), tr("SearchTag leer"));
    // A tag's first entry (the category's word) and its other parts have
    // icons of their own.
    const QIcon first = QIcon::fromTheme(QStringLiteral("AddonItem"), QIcon());
    const QIcon part = QIcon::fromTheme(QStringLiteral("AddonItemPart"), QIcon());
    for (HDRPresetGroupBox *card : m_vecPresetGroupBoxes) {
        // A card the dock never shows offers no entry that would lead to it.
        if (card->m_bLoadFailed)
            continue;
        const QStringList entries = presetsdock::TagListEntries(card->GetPostProcessing()->GetTranslatedSearchTag());
        // Duplicates are checked across all cards, so a word keeps the icon of the place where it
        // was first met. List and combo box must grow together, as the index of one is used in the
        // other.
        for (int i = 0; i < entries.size(); ++i)
            if (!m_lFilterTags.contains(entries[i])) {
                m_lFilterTags.append(entries[i]);
                m_pFilterTagComboBox->addItem(i == 0 ? first : part, entries[i]);
            }
    }
    const QSignalBlocker block(m_pFilterTagComboBox);
    m_pFilterTagComboBox->setCurrentIndex(1);
}

void HDRPresetsDockWidget::updateSearchFilterList()
{
    const QString text = m_pSearchLineEdit->text();
    // Typed text searches all categories, so an active category is left first. click() runs
    // filterButtonClicked before it returns, hence the flag is lowered around it.
    if (!m_FilterButtons[0]->isChecked() && !text.isEmpty()) {
        m_bSelectFirstVisiblePreset = false;
        m_FilterButtons[0]->click();
        m_bSelectFirstVisiblePreset = true;
    }
    {
        // Unblocked, choosing entry 0 would send its empty text back through
        // filterTagComboBoxIndexChanged and erase what the user is typing.
        const QSignalBlocker block(m_pFilterTagComboBox);
        if (!text.isEmpty()) {
            // Entry 0 stands for text that is no listed tag, and entry 1 for an empty search. With
            // "Kunst" at index 2, typing "Kunst" selects 2, while "Kun" or "kunst" selects 0.
            int entry = 0;
            for (int i = 2; i < m_lFilterTags.size(); ++i)
                if (m_lFilterTags[i] == text) {
                    entry = i;
                    break;
                }
            m_pFilterTagComboBox->setCurrentIndex(entry);
        } else {
            m_pFilterTagComboBox->setCurrentIndex(1);
        }
    }
    setAllVisibleStates();
}

// The range check also drops the index -1 that an emptied combo box reports. setText emits nothing
// when the text is unchanged, so no new filter run follows then.
void HDRPresetsDockWidget::filterTagComboBoxIndexChanged(int index)
{
    if (index >= 0 && index < m_lFilterTags.size())
        m_pSearchLineEdit->setText(m_lFilterTags[index]);
}

// Both controls are reset silently, so the caller has to run setAllVisibleStates afterwards, as
// filterButtonClicked does once the new button is checked.
void HDRPresetsDockWidget::ClearSearchFilter()
{
    {
        const QSignalBlocker block(m_pSearchLineEdit);
        m_pSearchLineEdit->clear();
    }
    const QSignalBlocker block(m_pFilterTagComboBox);
    m_pFilterTagComboBox->setCurrentIndex(1);
}

// Returns the button's visible text, which includes the count, such as ": 3", once
// UpdateFilterButtonsTexts has added it. Empty when no button is checked.
QString HDRPresetsDockWidget::GetActiveCategoryName() const
{
    QString name;
    for (int i = 0; i < m_FilterButtons.size(); ++i)
        if (m_FilterButtons[i]->isChecked())
            name = m_FilterButtons[i]->text();
    return name;
}

QString HDRPresetsDockWidget::GetCategoryName(int i) const
{
    return i >= 0 && i < m_FilterButtons.size() ? m_FilterButtons[i]->text() : QString();
}

void HDRPresetsDockWidget::SelectFilterButton(int i)
{
    // Goes through click() so that the search reset, the visible states and the selection follow
    // as for a user's click; an index out of range is ignored.
    if (i >= 0 && i < m_FilterButtons.size())
        m_FilterButtons[i]->click();
}

bool HDRPresetsDockWidget::IsFilterButtonChecked(int i) const
{
    return i >= 0 && i < m_FilterButtons.size() && m_FilterButtons[i]->isChecked();
}
