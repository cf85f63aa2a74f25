#pragma once
// What a series asks of the window that shows it: the main window's save
// action, title, undo timeline and compare view after a recalculation, the
// exposure dock's weight preset, the alignment entry after an import, the
// critical out-of-memory message and the usage counters.
//
// The main window implements it and hands it to its own series only
// (CExposureSeries::SetHost). A series without a host (the batch window's
// series, temporary series, tests) touches no window at all, so a series
// that works on another thread never reaches into the interface.

#include <QString>

class CExposure;
class CExposureSeries;

class IExposureSeriesHost
{
public:
    virtual ~IExposureSeriesHost() = default;

    // ---- Recalculation (CExposureSeries::HDR) ---------------------------
    // Enables the "Projekt speichern" action.
    virtual void EnableSaveProjectAction() = 0;
    // Counts one recalculation; returns the new count.
    virtual int IncrementRecalculationCounter() = 0;
    // Removes the selection from every entry of the undo timeline.
    virtual void TimelineSetAllUnselected() = 0;
    virtual void UpdateWindowTitle() = 0;
    virtual void FitToScreenOnFirstCalculation() = 0;
    virtual bool IsPostProcessingDockVisible() const = 0;
    virtual void UpdateCompareWindow() = 0;
    // The normalised value of the HDR operator dock's "Kompression" slider.
    virtual float HDRCompression() const = 0;
    // Shows the critical "Kritischer Fehler" box with the out-of-memory text.
    virtual void ShowCriticalOutOfMemory() = 0;

    // ---- Exposure dock ---------------------------------------------------
    // The current index of the dock's weight-preset chooser, -1 while the
    // main window has no exposure dock.
    virtual int WeightPresetIndex() const = 0;

    // ---- Import ------------------------------------------------------------
    // The RAW development window's alignment and optimisation entry, run
    // after images were added to the series.
    virtual void AlignAndOptimizeFromDialog(CExposureSeries &series, CExposure *exposure, bool recalculate) = 0;
    virtual void OnlineStatisticCallCounter(const QString &counter) = 0;
    // Hands a value to a usage counter (nothing when there is no statistic).
    virtual void HandleStatisticValue(const QString &counter, int value) = 0;
};
