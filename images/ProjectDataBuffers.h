#pragma once
// The parallel writer and reader of the large buffers in a project's data
// folder (the selective painter's masks and images and any other list of
// raw buffers). Each listed buffer becomes one data buffer file set (see
// platform/DataBufferFiles.h) written or read by its own job on an alignment
// scheduler; the caller waits until all jobs have ended.
//
// Buffer i has the file name names[i], the bytes pixels[i] and the size
// widths[i] x heights[i] x bytesPerPixel[i] bytes (computed in 64 bits);
// entries with a null pixel pointer are skipped. For loading, the caller
// has allocated every buffer with that size.
//
// Results: 0 on success; -2 when one of the five arrays is null; -3 when a
// size is negative (nothing is written or read then); otherwise the number
// of buffers that could not be written or read completely. Both write one
// line to standard output:
//   MT_SaveDataBuffer - Error:0 - Time: 812.5 ms

#include <QString>

namespace ProjectData {

int MT_SaveDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel);
int MT_LoadDataBuffer(int count, const QString *names, unsigned char **pixels, const int *widths,
                      const int *heights, const int *bytesPerPixel);

} // namespace ProjectData
