#pragma once
// The buffer compression transform: rearranges an RGB48 buffer (W x H
// pixels of red, green, blue 16-bit words) into the layout stored in a
// project's data folder, so that the general-purpose compressor applied to
// the file afterwards works better, and restores it after reading.
//
// Mode bits, applied in the order 2, 1, 4, 8 and undone in the order
// 8, 4, 1, 2:
//   2  row differences (lossless except the lowest bit of every sample but
//      the first of each row, which takes the first sample's lowest bit)
//   1  six byte planes (lossless)
//   4  three colour planes, each 8 x 8 block replaced by its DCT (lossy)
//   8  as 4, coefficients regrouped by zig-zag frequency (lossy; the mode
//      this system writes)
// Other bits are ignored.
//
// The transform runs on the calling thread. Results: 0 on success, -1 when
// the temporary (W x H x 6 bytes) cannot be had, -2 for a missing buffer,
// a negative size or a destination that overlaps the image. On an error no
// output is written.

#include <cstdint>

enum {
    MP_COMPRESS_BYTEPLANES = 1,
    MP_COMPRESS_ROWDIFF = 2,
    MP_COMPRESS_DCT = 4,
    MP_COMPRESS_DCT_ZIGZAG = 8,
};

// Writes the stored layout of `image` into `stored` (W x H x 3 words, a
// separate buffer). The image itself is only read, so the picture kept in
// memory never carries the loss of the stored form.
int MP_UI_ConvertToCompress(const std::uint16_t *image, std::uint16_t *stored, int width, int height,
                            int mode);

// Restores, in place, an RGB48 buffer from the stored layout written with
// the same mode. On an error the buffer is left as it was.
int MP_UI_ConvertFromCompress(std::uint16_t *buffer, int width, int height, int mode);

// Mode 1 a slice at a time, for writers and readers that split the work
// over threads and never hold the whole stored layout beside the image.
// The layout of `pixels` pixels is six planes of `pixels` bytes: the low
// bytes of red, green and blue, then their high bytes.
//
// Writes the bytes [offset, offset + length) of the layout of `image` to
// out: the bytes MP_UI_ConvertToCompress(..., MP_COMPRESS_BYTEPLANES)
// writes there. False, with nothing written, for a range beyond the layout.
bool MP_BytePlanesSlice(const std::uint16_t *image, std::uint64_t pixels, std::uint64_t offset,
                        std::uint64_t length, std::uint8_t *out);
// Rebuilds the pixels [first, first + count) of `image` from the layout in
// `planes` (a separate buffer of pixels x 6 bytes). False, with nothing
// written, for a range beyond the image.
bool MP_PixelsFromBytePlanes(const std::uint8_t *planes, std::uint64_t pixels, std::uint64_t first,
                             std::uint64_t count, std::uint16_t *image);

// Forward and inverse 8 x 8 DCT of every full block of one plane of
// width x height words, from source to destination; samples outside the
// blocks are not written. Nothing happens below 8 x 8.
void Dct(const std::uint16_t *source, std::uint16_t *destination, int width, int height);
void IDct(const std::uint16_t *source, std::uint16_t *destination, int width, int height);
