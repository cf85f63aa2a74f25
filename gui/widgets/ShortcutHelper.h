/*
 * Declares a registry with two levels, categories holding names and names holding key sequences,
 * filled as shortcuts are resolved. SetCategory selects where the non-const GetShortcut,
 * CreateShortcut and AddShortcutToList work, while the const lookups take the category as an
 * argument. The registry owns its entries and the settings object, which is why it cannot be
 * copied.
 */
#pragma once
// The shortcut registry: looks shortcuts up by category and name in the
// shortcuts file ("settings/shortcuts.ini" beside the application) and
// records every resolved sequence for the shortcut list window.

#include <QKeySequence>
#include <QString>
#include <QVector>

class QSettings;
class QShortcut;
class QWidget;

class CShortcutHelper
{
public:
    enum EModifier
    {
        eModifierNone = 0,
        eModifierShift = 1,
        eModifierCtrl = 2,
    };

    struct SKeyEntry
    {
        QString name;
        // Distinct sequences in the order they were first added; the index of the const
        // GetShortcut counts along this list.
        QVector<QKeySequence> sequences;
    };

    struct SCategoryEntry
    {
        QString name;
        QVector<SKeyEntry *> keys;
    };

    explicit CShortcutHelper(const QString &path);
    ~CShortcutHelper();
    CShortcutHelper(const CShortcutHelper &) = delete;
    CShortcutHelper &operator=(const CShortcutHelper &) = delete;

    // "<folder containing the application's folder>/settings/shortcuts.ini".
    static QString DefaultPath();

    // Stays in force until the next call. While it is empty, nothing is resolved or recorded.
    void SetCategory(const QString &category) { m_sCategory = category; }
    QKeySequence GetShortcut(const QString &name, EModifier modifier);
    QShortcut *CreateShortcut(QWidget *parent, const QString &name, EModifier modifier);
    void AddShortcutToList(const QString &name, const QKeySequence &sequence);
    // Reads the record, not the file; an index out of range gives an empty sequence.
    QKeySequence GetShortcut(const QString &category, const QString &name, int index) const;
    int GetNumberOfShortcuts(const QString &category, const QString &name) const;
    SCategoryEntry *FindCategory(const QString &category) const;
    SKeyEntry *FindKey(const SCategoryEntry *entry, const QString &name) const;
    int TranslateKey(const QString &keyName) const;
    QKeySequence::StandardKey TranslateStandardKey(const QString &keyName) const;
    void PrintShortcutList() const;
    void DestroyShortcutList();
    // The entries still belong to the registry and last until DestroyShortcutList or its
    // destruction.
    const QVector<SCategoryEntry *> &GetCategoryList() const { return m_vCategoryList; }

private:
    QSettings *m_pSettings = nullptr;
    QString m_sCategory;
    QVector<SCategoryEntry *> m_vCategoryList;
};
