#pragma once
// A participant of the project file: an object that writes its part of the
// work into the project's settings and data folder and reads it back. Each
// participant registers itself on construction in the first free of eight
// slots and leaves it on destruction; saving and loading call the
// registered participants in slot order, so the objects made first (the
// docks) come before those made later (the series).

#include <QString>

class QSettings;

class IProject
{
public:
    static constexpr int kSlots = 8;

    IProject();
    virtual ~IProject();
    IProject(const IProject &) = delete;
    IProject &operator=(const IProject &) = delete;

    // dataFolder is the project's data folder, without a trailing "/".
    virtual void SaveProject(QSettings &settings, const QString &dataFolder) const = 0;
    virtual void LoadProject(QSettings &settings, const QString &dataFolder) = 0;

    // Every registered participant in slot order 0..7. earlierFolder is the
    // data folder of the save this one replaces (empty: none), which stays
    // untouched while the participants write: EarlierDataFolder() names it
    // to them during Save, so that a participant may take over a file there
    // that holds exactly what it would write.
    static void Save(QSettings &settings, const QString &dataFolder, const QString &earlierFolder = QString());
    static const QString &EarlierDataFolder() { return s_sEarlierFolder; }
    static void Load(QSettings &settings, const QString &dataFolder);

    // A participant that could not write one of its files says so here; the
    // project writer then keeps the previous project and reports the
    // failure instead of success. Cleared at the start of every Save.
    static void ReportSaveFailure(const QString &what);
    static bool SaveFailed() { return s_bSaveFailed; }
    static const QString &SaveFailure() { return s_sSaveFailure; }

    // Whether this object holds a slot (a ninth participant does not).
    bool IsRegistered() const;

    static IProject *s_ppPtr[kSlots];
    static bool s_bSaving;
    static bool s_bLoading;

private:
    static bool s_bSaveFailed;
    static QString s_sSaveFailure;
    static QString s_sEarlierFolder;
};
