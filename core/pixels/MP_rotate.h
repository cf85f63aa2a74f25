#pragma once
// Geometric operations on the core's buffers: vertical flip and horizontal
// mirror in place (RGB48 and single-channel 8-bit), and the rotation of an
// RGB48 buffer about a centre with zoom and twist, sampled bilinearly with
// black outside the source or with the source repeated (seamless textures).
//
// Flip and mirror are all or nothing: when a cancel request stops some bands,
// the bands that did run are swapped back, so the buffer is left as it was.

#include <cstdint>

#include "core/runtime/kernelthreads.h"

// Flip upside down / mirror left to right, in place. Null buffers and empty
// sizes do nothing.
void MP_MT_FlipImageBuffer_ushort3(std::uint16_t *buffer, int W, int H);
void MP_MT_FlipImageBuffer_uchar(std::uint8_t *buffer, int W, int H);
void MP_MT_MirrorImageBuffer_ushort3(std::uint16_t *buffer, int W, int H);
void MP_MT_MirrorImageBuffer_uchar(std::uint8_t *buffer, int W, int H);

// Band tasks of the drivers above (rows y_start .. y_end of the top half for
// the flips, of the whole buffer for the mirrors).
void MP_MT_task_FlipImageBuffer_ushort3(TaskFuncParams p);
void MP_MT_task_FlipImageBuffer_uchar(TaskFuncParams p);
void MP_MT_task_MirrorImageBuffer_ushort3(TaskFuncParams p);
void MP_MT_task_MirrorImageBuffer_uchar(TaskFuncParams p);

// Rotates the W x H RGB48 source into the destination (they may be the same
// buffer). angle 0.5 keeps the orientation and 0.75 turns a quarter turn
// counter-clockwise on screen; twist 0.5 means no twist, other values turn by
// (0.5 - twist) * 0.01 radians per pixel of radius; zoom 0 keeps the scale;
// the centre is given in fractions of W and H. Returns 0, -3
// (MP_ERR_CANCELLED) when a cancel request stopped it (the destination is
// then unchanged), -1 when the temporary cannot be allocated, -2 for a
// missing buffer or an empty size.
int MP_UI_RotateBuffer(int W, int H, const std::uint16_t *source, std::uint16_t *destination, int seamless, float angle,
                       float twist, float zoom, float centreX, float centreY);

// Band tasks of the rotation: the sine table over index range y_start ..
// y_end, and the rows y_start .. y_end with black outside or wrap-around.
void MP_TaskPre1_RotateBuffer(TaskFuncParams p);
void MP_Task_RotateBuffer(TaskFuncParams p);
void MP_Task_RotateBufferSeemless(TaskFuncParams p);
