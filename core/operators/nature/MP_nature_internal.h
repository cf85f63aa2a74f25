#pragma once
// What the nature operators share inside their folder.

// Test hook: the operators run their plain reference loops (every pixel,
// curtain or row worked out on its own, as simply as the looks are
// described) instead of the faster paths; false lifts it. The results are
// the same bits either way.
void MP_natureReferenceForTest(bool on);
// Whether the reference loops are asked for.
bool MP_natureReference();
