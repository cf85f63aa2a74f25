#pragma once
// The alignment-search, latitude and map job kinds of the program's job
// runner, and the threshold-bitmap measures the series asks for: the
// searches of the core's alignment family run inside the scheduler's
// worker threads, each on the task list the scheduler gave its job.

class CAlignmentJobRunner;

// Puts the bodies of kinds 1, 2, 3 (shift, mesh and micro-detail
// searches), 6 (map blur), 11, 12 (latitude optimisation), 15 (preview
// weight-map zoom), 25, 26 (rotation, zoom), 30, 31 (the combined
// searches) and 34 (plain JPEG save) and the four measures into the runner.
void RegisterAlignmentSearchJobs(CAlignmentJobRunner &runner);
