#pragma once
// The process-wide options: how calculations run (preview or full size,
// at once or on request), the user-interface locale and its translator.
// init() chooses the locale at start-up from "language.ini" in the per-user
// folder, otherwise from the system locale, and loads the translation file
// "translations/hdrostello_<locale>.qm" of the program data folder.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

class COptions
{
public:
    static COptions *getInstance();
    static COptions *getInstancePtr();
    static void destroy();

    // Chooses the locale, loads the translator and stores the choice.
    void init();
    // True for one of the eight entries of LOCALES (case counts).
    static bool CheckValidLocale(const QString &locale);
    // True when the locale's translation file is present and translates
    // the test key.
    bool IsLocaleAvailable(const QString &locale) const;
    // Stores a valid locale in language.ini and m_sLocale; ignores others.
    // The translator is reloaded by the next init().
    void SetLocale(const QString &locale);

    // The conventions (dates, times) of the interface language, which may
    // differ from the system's when the user chose another language; the
    // system's before init() chose one.
    QLocale Locale() const;

    // The supported locales in the order the fall-back tries them.
    static const QStringList LOCALES;

    // Name of the system locale as init() sees it; tests replace it (an
    // empty text restores the system's own).
    static void SetSystemLocaleOverride(const QString &name);

    bool m_bPreviewMode = true;
    bool m_bRealTime = true;
    QString m_sLocale;
    QTranslator m_Translator;
    // Qt's own texts (standard buttons, file dialog) in the chosen language;
    // empty when the system has no translation for it.
    QTranslator m_QtTranslator;

private:
    COptions() = default;
    static QString translationFile(const QString &locale);
    static bool loadTranslation(QTranslator &translator, const QString &locale);
    static bool loadQtTranslation(QTranslator &translator, const QString &locale);

    static COptions *m_pInstance;
};
