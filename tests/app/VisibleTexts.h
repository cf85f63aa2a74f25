#pragma once
// What a user reads on the screen, and whether it is in the interface
// language: the texts of visible widgets, menus and tool tips are gathered
// from a window, and a text fails when it is a translation key, a source
// text shown untranslated, a text that went through the translator without
// an entry, a translation of the other language, or German in English and
// English in German. The language is chosen as the program
// chooses it, from the system locale, with the built translation files.

#include "app/COptions.h"
#include "gui/base/HDRProgressThread.h"
#include "images/ImageFileAccess.h"
#include "platform/Paths.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolBar>
#include <QTranslator>

#include <utility>

namespace texttest {

// One text as the user meets it, and where.
struct SText {
    QString text;
    QString where;
};

// Sits below the real translators and notes every lookup none of them
// answered: such a text has no entry in the interface language. Lookups
// come from worker threads too (progress lines).
class MissRecorder : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // The toolkit's own texts (contexts named after its classes) come
        // with the toolkit's translations, not with ours.
        static const QRegularExpression toolkit(QStringLiteral("^Q[A-Z]"));
        if (source && *source && !toolkit.match(QString::fromUtf8(context ? context : "")).hasMatch()) {
            QMutexLocker lock(&m_Mutex);
            m_Misses.insert(QString::fromUtf8(source), QString::fromUtf8(context ? context : ""));
        }
        return QString();
    }
    bool isEmpty() const override { return false; }
    // Missed source text -> its context.
    QHash<QString, QString> misses() const
    {
        QMutexLocker lock(&m_Mutex);
        return m_Misses;
    }
    void clear()
    {
        QMutexLocker lock(&m_Mutex);
        m_Misses.clear();
    }

private:
    mutable QMutex m_Mutex;
    mutable QHash<QString, QString> m_Misses;
};

inline QString plain(const QString &text)
{
    const QString t = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    return t.trimmed();
}

// The interface language as the program picks it: the system locale names
// it, COptions loads the translation file from the program data folder
// (`dataFolder`, which gets the built files) and the toolkit's own, and
// both translators are installed. Undone in reverse order.
class ScopedLanguage
{
public:
    ScopedLanguage(const QString &systemLocale, const QString &dataFolder, const QString &buildFolder)
    {
        QDir(dataFolder).mkpath(QStringLiteral("translations"));
        for (const char *locale : {"de_DE", "en_GB", "en_US"}) {
            const QString name = QStringLiteral("translations/hdrostello_") + QLatin1String(locale) + ".qm";
            QFile::remove(dataFolder + "/" + name);
            QFile::copy(buildFolder + "/" + name, dataFolder + "/" + name);
        }
        QFile::remove(platform::userFolder() + QStringLiteral("language.ini"));
        COptions::SetSystemLocaleOverride(systemLocale);
        COptions::getInstance()->init();
        QCoreApplication::installTranslator(&m_Recorder);
        QCoreApplication::installTranslator(&COptions::getInstance()->m_Translator);
        QCoreApplication::installTranslator(&COptions::getInstance()->m_QtTranslator);
    }
    ~ScopedLanguage()
    {
        QCoreApplication::removeTranslator(&COptions::getInstance()->m_QtTranslator);
        QCoreApplication::removeTranslator(&COptions::getInstance()->m_Translator);
        QCoreApplication::removeTranslator(&m_Recorder);
        (void)COptions::getInstance()->m_Translator.load(QString());
        (void)COptions::getInstance()->m_QtTranslator.load(QString());
        COptions::SetSystemLocaleOverride(QString());
        COptions::getInstance()->m_sLocale.clear();
    }
    QString locale() const { return COptions::getInstance()->m_sLocale; }
    MissRecorder &recorder() { return m_Recorder; }

private:
    MissRecorder m_Recorder;
};

// The source texts of a translation file whose translation differs from
// them (shown as they stand, they are keys or the other language), and
// every translation of the file.
struct STranslationTable {
    QSet<QString> changedSources;
    QSet<QString> translations;
};

inline STranslationTable ReadTranslationTable(const QString &tsPath)
{
    STranslationTable table;
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return table;
    const QString ts = QString::fromUtf8(file.readAll());
    static const QRegularExpression message(
        QStringLiteral("<source>(.*?)</source>\\s*<translation[^>]*>(.*?)</translation>"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto unescape = [](QString s) {
        s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
        return s.replace("&amp;", "&");
    };
    for (auto it = message.globalMatch(ts); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString source = unescape(m.captured(1));
        QString translation = unescape(m.captured(2));
        if (translation.contains("<numerusform>"))
            continue;
        table.translations.insert(plain(translation));
        if (translation != source)
            table.changedSources.insert(plain(source));
    }
    return table;
}

// The titles and lines that progress reports show, kept while it lives.
// The reports get no window of their own: the recorder stands in for it
// and so never waits for a click.
class ProgressRecorder
{
public:
    ProgressRecorder()
    {
        clear();
        HDRSetProgressWindowFactory(&factory);
    }
    ~ProgressRecorder() { HDRSetProgressWindowFactory(nullptr); }
    static QStringList lines()
    {
        QMutexLocker lock(&mutex());
        return store();
    }
    static void clear()
    {
        QMutexLocker lock(&mutex());
        store().clear();
    }

private:
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &store()
    {
        static QStringList s;
        return s;
    }
    static void record(const QString &text)
    {
        QMutexLocker lock(&mutex());
        store() << text;
    }
    static IProgressWindow *factory(HDRProgressThread *scope, const QString &title)
    {
        record(title);
        // Reports come from worker threads too: recorded where they are sent.
        QObject::connect(scope, &HDRProgressThread::sendMessage, [](SMessage m, f32) { record(m.text); });
        QObject::connect(scope, &HDRProgressThread::updateWindowTitle, [](QString t) { record(t); });
        return nullptr;
    }
};

// The texts that only the other language's translation file holds: shown
// in this language, they are the other one.
inline QSet<QString> OtherLanguageTexts(const QString &sourceDir, bool german)
{
    const QString folder = sourceDir + "/resources/translations/hdrostello_";
    const STranslationTable own = ReadTranslationTable(folder + (german ? "de_DE" : "en_GB") + ".ts");
    const STranslationTable other = ReadTranslationTable(folder + (german ? "en_GB" : "de_DE") + ".ts");
    QSet<QString> texts = other.translations;
    texts.subtract(own.translations);
    return texts;
}

// Texts of translation keys and program identifiers, in any language.
inline bool LooksLikeKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral(
        "\\[[A-Za-z]+\\]\\w|\\bKEY_\\w|^(Tooltip|tooltip) |\\b(VERSION|STYLE|CODE)_[A-Z]|"
        "\\b[a-z]+[A-Z]\\w*Act\\b|\\bm_[a-z][A-Z]\\w+|^Category \\[|^Sharpen Prime \\w+$|HomepageURL"));
    return key.match(text).hasMatch();
}

// German letters, words, names of days and months in a text meant to be
// English.
inline bool LooksGerman(const QString &text)
{
    static const QRegularExpression german(QStringLiteral(
        "[äöüÄÖÜß]|\\b(und|nicht|wird|werden|Bild|Bilder|Datei|für|ist|sind|oder|mit|auf|eine?|Einstellungen|"
        "Fenster|Voreinstellung|Schärfe|laden|speichern|Montag|Dienstag|Mittwoch|Donnerstag|Freitag|Samstag|Sonntag|"
        "Januar|Februar|Mai|Juni|Juli|Oktober|Dezember)\\b"));
    return german.match(text).hasMatch();
}

// English words, names of days and months in a text meant to be German
// (words that German borrows, such as "Zoom" or "Undo", are no sign).
inline bool LooksEnglish(const QString &text)
{
    static const QRegularExpression english(QStringLiteral(
        "\\b(the|of|and|with|for|to|is|are|not|this|that|from|your|you|by|(Mon|Tues|Wednes|Thurs|Fri|Satur|Sun)(day)?|"
        "Tue|Wed|Thu|Sat|January|February|March|Mar|May|June|July|October|Oct|December|Dec|Prime|Point|Interest|Color|"
        "Contrast|Luminance|Chrominance|Mask|Preview|User)\\b"));
    return english.match(text).hasMatch();
}

// A text without the decoder's own words about a damaged file, which the
// program passes on as they stand, in brackets after its own text: they
// are no text of ours.
inline QString WithoutDecoderWords(QString text)
{
    static const QRegularExpression bracketed(QStringLiteral("\\(([^()]*)\\)"));
    for (auto it = bracketed.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (MP_FreeImage_IsDamageMessage(m.captured(1)))
            text.replace(m.captured(0), QString());
    }
    return text;
}

// Gathers the texts of `root` and of the widgets in it that are visible:
// labels, buttons, group boxes, tabs, combo box entries, lists, text views,
// line edits, dock and window titles, and the tool tips of all of them.
inline void CollectVisibleTexts(QWidget *root, const QString &where, QList<SText> &out)
{
    if (!root)
        return;
    const auto add = [&](const QString &text, const QObject *o, const char *what) {
        const QString t = plain(text);
        if (!t.isEmpty())
            out.append({t, QStringLiteral("%1 / %2 %3 (%4)")
                               .arg(where, QLatin1String(o->metaObject()->className()), o->objectName(),
                                    QLatin1String(what))});
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        if (w->isWindow() || qobject_cast<QDockWidget *>(w))
            add(w->windowTitle(), w, "title");
        add(w->toolTip(), w, "tool tip");
        if (auto *l = qobject_cast<QLabel *>(w))
            add(l->text(), w, "text");
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(b->text(), w, "text");
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            add(g->title(), w, "title");
        else if (auto *c = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < c->count(); ++i)
                add(c->itemText(i), w, "entry");
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                add(t->tabText(i), w, "tab");
                add(t->tabToolTip(i), w, "tab tool tip");
            }
        } else if (auto *list = qobject_cast<QListWidget *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                add(list->item(i)->text(), w, "entry");
        } else if (auto *e = qobject_cast<QTextEdit *>(w)) {
            for (const QString &line : e->toPlainText().split('\n'))
                add(line, w, "line");
        } else if (auto *le = qobject_cast<QLineEdit *>(w))
            add(le->placeholderText(), w, "placeholder");
    }
}

// The texts of a window on every page of its tabs and page stacks, each
// page shown in turn and the one shown before put back.
inline void CollectEveryPage(QWidget *window, const QString &where, QList<SText> &out)
{
    if (!window)
        return;
    CollectVisibleTexts(window, where, out);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shown)
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            CollectVisibleTexts(tabs->widget(i), where + " tab " + QString::number(i), out);
        }
        tabs->setCurrentIndex(shown);
    }
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (qobject_cast<QTabWidget *>(stack->parentWidget()) || !stack->isVisibleTo(window))
            continue;
        const int shown = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            if (i == shown)
                continue;
            stack->setCurrentIndex(i);
            QCoreApplication::processEvents();
            CollectVisibleTexts(stack->widget(i), where + " page " + QString::number(i), out);
        }
        stack->setCurrentIndex(shown);
    }
}

// The texts and tool tips of a menu's entries and of its submenus.
inline void CollectMenuTexts(QMenu *menu, const QString &where, QList<SText> &out)
{
    if (!menu)
        return;
    out.append({plain(menu->title()), where + " / menu title"});
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QString at = where + " / " + a->text();
        if (!plain(a->text()).isEmpty())
            out.append({plain(a->text()), at});
        if (a->toolTip() != a->text() && !plain(a->toolTip()).isEmpty())
            out.append({plain(a->toolTip()), at + " (tool tip)"});
        if (a->menu())
            CollectMenuTexts(a->menu(), at, out);
    }
}

// Every text that is not in the interface language, with where it stood:
// a key, a source text whose translation differs, a text that went through
// the translator without an entry, or, in English, German.
inline QStringList ForeignTexts(const QList<SText> &texts, const QString &locale, const QString &sourceDir,
                                const MissRecorder &recorder)
{
    const QString tsLocale = locale.startsWith("de") ? QStringLiteral("de_DE") : QStringLiteral("en_GB");
    const STranslationTable table =
        ReadTranslationTable(sourceDir + "/resources/translations/hdrostello_" + tsLocale + ".ts");
    const QHash<QString, QString> misses = recorder.misses();
    const bool english = tsLocale == QLatin1String("en_GB");
    const QSet<QString> other = OtherLanguageTexts(sourceDir, !english);
    QStringList failures;
    QSet<QString> seen;
    for (const SText &t : texts) {
        QStringList reasons;
        QStringList pieces = t.text.split('\n', Qt::SkipEmptyParts);
        pieces.prepend(t.text);
        for (QString piece : pieces) {
            piece = piece.trimmed();
            if (LooksLikeKey(piece))
                reasons << "a key";
            if (table.changedSources.contains(piece) && !table.translations.contains(piece))
                reasons << "untranslated";
            if (misses.contains(piece))
                reasons << "no " + tsLocale + " entry (" + misses.value(piece) + ")";
            if (other.contains(piece))
                reasons << (english ? "a German translation" : "an English translation");
        }
        for (auto it = misses.cbegin(); it != misses.cend(); ++it)
            if (it.key().size() >= 12 && t.text.contains(it.key()) && t.text != it.key())
                reasons << "holds \"" + it.key() + "\" without an entry";
        if (english && LooksGerman(t.text))
            reasons << "German";
        if (!english && LooksEnglish(WithoutDecoderWords(t.text)))
            reasons << "English";
        reasons.removeDuplicates();
        if (!reasons.isEmpty() && !seen.contains(t.text + t.where)) {
            seen.insert(t.text + t.where);
            failures << QStringLiteral("\"%1\" at %2: %3").arg(t.text.left(160), t.where, reasons.join(", "));
        }
    }
    return failures;
}

} // namespace texttest
