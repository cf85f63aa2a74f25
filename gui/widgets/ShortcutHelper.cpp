/*
 * Resolves named shortcuts from an INI file and remembers the results in memory. A caller first
 * sets the category, then asks for a name; the text found under "category/name" is turned into a
 * key sequence in one of three notations, recorded under the same category and name, and returned.
 * The const lookups, the counts and the printed list work from that record and do not read the
 * file, so they know nothing of a shortcut until it has been resolved or added by hand.
 */
#include "gui/widgets/ShortcutHelper.h"

#include "gui/base/Helper.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QSettings>
#include <QShortcut>
#include <QWidget>

#include <cstdio>

// A missing file is no error here: QSettings then simply holds no keys, and GetShortcut returns
// empty sequences.
CShortcutHelper::CShortcutHelper(const QString &path) : m_pSettings(new QSettings(path, QSettings::IniFormat)) {}

CShortcutHelper::~CShortcutHelper()
{
    DestroyShortcutList();
    delete m_pSettings;
}

QString CShortcutHelper::DefaultPath()
{
    // For an application folder "/opt/app/bin" the last part is cut off, which gives
    // "/opt/app/settings/shortcuts.ini".
    QString dir = QCoreApplication::applicationDirPath();
    dir = dir.left(dir.lastIndexOf('/'));
    return dir + "/settings/" + "shortcuts.ini";
}

// Returns an empty sequence when no category is set, the key is absent or its text is empty. The
// notation is chosen by the prefix of the text: "QKeySequence::" names a standard key, "Qt::" a
// single key from the table in TranslateKey, and anything else is read as portable text such as
// "Ctrl+S".
QKeySequence CShortcutHelper::GetShortcut(const QString &name, EModifier modifier)
{
    QKeySequence result;
    if (m_sCategory.isEmpty() || !m_pSettings) return result;
    const QString key = QString("%1/%2").arg(m_sCategory, name);
    if (!m_pSettings->contains(key)) return result;
    const QString value = m_pSettings->value(key).toString();
    if (value.isEmpty()) return result;

    if (value.startsWith("QKeySequence::")) {
        // A standard key brings its own platform binding, so the modifier is not applied to it. An
        // unknown name ends up as an empty sequence.
        result = QKeySequence(TranslateStandardKey(value.mid(14)));
    } else if (value.startsWith("Qt::")) {
        const int k = TranslateKey(value.mid(4));
        // An unknown key name gives no shortcut, rather than a shortcut made
        // of the modifier alone.
        if (k != 0) {
            if (modifier == eModifierShift)
                result = QKeySequence(QKeyCombination(Qt::ShiftModifier, Qt::Key(k)));
            else if (modifier == eModifierCtrl)
                result = QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(k)));
            else
                result = QKeySequence(k);
        }
    } else if (modifier == eModifierShift || modifier == eModifierCtrl) {
        // Portable text is independent of the user's language, so the prefix and the value from
        // the file can be joined and parsed as one string.
        const QString prefix =
            QKeySequence(modifier == eModifierShift ? Qt::SHIFT : Qt::CTRL).toString(QKeySequence::PortableText);
        result = QKeySequence(QString("%1%2").arg(prefix, value), QKeySequence::PortableText);
    } else {
        result = QKeySequence(value, QKeySequence::PortableText);
    }
    // An unresolved, empty sequence may be passed on here, because AddShortcutToList ignores it.
    AddShortcutToList(name, result);
    return result;
}

QShortcut *CShortcutHelper::CreateShortcut(QWidget *parent, const QString &name, EModifier modifier)
{
    const QKeySequence seq = GetShortcut(name, modifier);
    // No QShortcut is built without keys, so callers must be ready for null. Otherwise the parent
    // widget owns the result.
    if (seq.isEmpty()) return nullptr;
    auto *shortcut = new QShortcut(seq, parent);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}

// Finds or creates the category and the name, then appends the sequence unless it is already
// there. Resolving the same shortcut twice therefore leaves one entry, while the same name with
// another modifier adds a second one.
void CShortcutHelper::AddShortcutToList(const QString &name, const QKeySequence &sequence)
{
    if (m_sCategory.isEmpty() || name.isEmpty() || sequence.isEmpty()) return;
    SCategoryEntry *cat = FindCategory(m_sCategory);
    if (!cat) {
        cat = new SCategoryEntry{m_sCategory, {}};
        m_vCategoryList.append(cat);
    }
    SKeyEntry *key = FindKey(cat, name);
    if (!key) {
        key = new SKeyEntry{name, {}};
        cat->keys.append(key);
    }
    if (!key->sequences.contains(sequence)) key->sequences.append(sequence);
}

QKeySequence CShortcutHelper::GetShortcut(const QString &category, const QString &name, int index) const
{
    // FindKey accepts a null category, so an unknown category and an unknown name both end in the
    // empty result.
    const SKeyEntry *key = FindKey(FindCategory(category), name);
    if (!key || !Helper::MathIsIndexValid(index, int(key->sequences.size()))) return QKeySequence();
    return key->sequences[index];
}

int CShortcutHelper::GetNumberOfShortcuts(const QString &category, const QString &name) const
{
    const SKeyEntry *key = FindKey(FindCategory(category), name);
    return key ? int(key->sequences.size()) : 0;
}

CShortcutHelper::SCategoryEntry *CShortcutHelper::FindCategory(const QString &category) const
{
    for (SCategoryEntry *c : m_vCategoryList)
        if (c->name == category) return c;
    return nullptr;
}

CShortcutHelper::SKeyEntry *CShortcutHelper::FindKey(const SCategoryEntry *entry, const QString &name) const
{
    if (!entry) return nullptr;
    for (SKeyEntry *k : entry->keys)
        if (k->name == name) return k;
    return nullptr;
}

int CShortcutHelper::TranslateKey(const QString &keyName) const
{
    static const struct
    {
        const char *name;
        int key;
    } table[] = {{"Key_Left", Qt::Key_Left}, {"Key_Right", Qt::Key_Right}, {"Key_Up", Qt::Key_Up},
                 {"Key_Down", Qt::Key_Down}, {"Key_Plus", Qt::Key_Plus},   {"Key_Minus", Qt::Key_Minus},
                 {"Key_Space", Qt::Key_Space}, {"Key_Enter", Qt::Key_Enter}};
    for (const auto &e : table)
        if (keyName == QLatin1String(e.name)) return e.key;
    // Zero marks an unknown name; GetShortcut tests for it before it builds a sequence.
    return 0;
}

QKeySequence::StandardKey CShortcutHelper::TranslateStandardKey(const QString &keyName) const
{
    const QMetaEnum e = QMetaEnum::fromType<QKeySequence::StandardKey>();
    bool ok = false;
    const int v = e.keyToValue(keyName.toLatin1().constData(), &ok);
    // The range check admits the enum values from HelpContents to Quit; a valid Qt name outside it
    // is treated as unknown too.
    if (!ok || v < QKeySequence::HelpContents || v > QKeySequence::Quit) return QKeySequence::UnknownKey;
    return QKeySequence::StandardKey(v);
}

void CShortcutHelper::PrintShortcutList() const
{
    std::printf("\nList of registered shortcuts\n");
    for (const SCategoryEntry *c : m_vCategoryList) {
        std::printf("\n%s\n", qPrintable(c->name));
        for (const SKeyEntry *k : c->keys) {
            std::printf("  %s\n", qPrintable(k->name));
            for (const QKeySequence &s : k->sequences)
                std::printf("    %s\n", qPrintable(s.toString(QKeySequence::PortableText)));
        }
    }
    std::printf("\n");
}

void CShortcutHelper::DestroyShortcutList()
{
    for (SCategoryEntry *c : m_vCategoryList) {
        // The lists hold plain pointers, so the key entries must be deleted before the category
        // that lists them. Pointers obtained from FindCategory or FindKey are invalid afterwards.
        qDeleteAll(c->keys);
        delete c;
    }
    m_vCategoryList.clear();
}
