/*
 * Keeps a static table of participants and passes each save or load on to them in slot order.
 * While Save runs, the saving flag is set and the earlier folder can be read; failures that
 * participants report stay in static state after it returns, until the next Save.
 */
#include "gui/base/IProject.h"

IProject *IProject::s_ppPtr[IProject::kSlots] = {};
bool IProject::s_bSaving = false;
bool IProject::s_bLoading = false;
bool IProject::s_bSaveFailed = false;
QString IProject::s_sSaveFailure;
QString IProject::s_sEarlierFolder;

IProject::IProject()
{
    for (IProject *&slot : s_ppPtr) {
        // A freed slot is reused, so a later object can come before older ones; with all slots
        // taken the object is neither saved nor loaded.
        if (!slot) {
            slot = this;
            return;
        }
    }
}

IProject::~IProject()
{
    for (IProject *&slot : s_ppPtr)
        if (slot == this)
            slot = nullptr;
}

bool IProject::IsRegistered() const
{
    for (IProject *slot : s_ppPtr)
        if (slot == this)
            return true;
    return false;
}

void IProject::Save(QSettings &settings, const QString &dataFolder, const QString &earlierFolder)
{
    s_bSaveFailed = false;
    s_sSaveFailure.clear();
    s_sEarlierFolder = earlierFolder;
    s_bSaving = true;
    for (IProject *slot : s_ppPtr)
        if (slot)
            slot->SaveProject(settings, dataFolder);
    s_bSaving = false;
    s_sEarlierFolder.clear();
}

void IProject::Load(QSettings &settings, const QString &dataFolder)
{
    s_bLoading = true;
    for (IProject *slot : s_ppPtr)
        if (slot)
            slot->LoadProject(settings, dataFolder);
    s_bLoading = false;
}

void IProject::ReportSaveFailure(const QString &what)
{
    // The first failure's text is kept.
    if (!s_bSaveFailed)
        s_sSaveFailure = what;
    s_bSaveFailed = true;
}
