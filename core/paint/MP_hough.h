#pragma once
// Circle detection for round spots of one known radius (sensor dust): Sobel
// edges, votes for circle centres, normalisation, and a painter that fills
// each detected disc with its own mean colour.
//
// Images are RGB48 and maps width x height samples, all row-major. Every
// radius is used as r = max(1, min(radius, min(width, height) / 2)). Null
// buffers or a side below 1 leave everything as it was. Single-threaded.

#include <cstdint>

// Edge map: -1 where the Sobel gradient of the grey (r + g + b) / 3
// (borders mirrored without repeating the border pixel) reaches
// `threshold`, else 0.
void MP_HoughCircle_CreateSobelEdges(const unsigned short *image, std::int16_t *edges, int width, int height,
                                     int threshold);
// Clears the vote map, then every edge pixel (non-zero) votes on the circle
// of radius r around it, in row order.
void MP_HoughCircle_Detect(const std::int16_t *edges, unsigned short *votes, int width, int height, int radius);
// One vote on every pixel of the midpoint circle of radius r around
// (centreX, centreY); points where dx = dy are voted twice, points outside
// the map skipped.
void MP_HoughCircle_AccumulateCircle(unsigned short *votes, int width, int height, int centreX, int centreY,
                                     int radius);
// One vote at (x, y), saturating at 65535; skipped outside the map.
void MP_HoughCircle_AccumulatePixel(unsigned short *votes, int width, int height, int x, int y);
// Every counter becomes the voted fraction of the circumference,
// int(counter x 65535 / (2 pi r)), saturated at 65535.
void MP_HoughCircle_NormalizeHoughMap(unsigned short *votes, int width, int height, int radius);
// The map as grey: every pixel gets the map value in all three samples.
void MP_HoughCircle_Map2RGB(unsigned short *image, const unsigned short *map, int width, int height);
// For every map position (row by row) whose value u exceeds `threshold` T:
// the disc dx^2 + dy^2 < r^2 of the destination is blended toward the
// source's mean colour over that disc with the weight
// E = int((u - T) / (65535 - T) x 16383) of 16384. Means are always taken
// from the source as it was, also when it is the destination.
void MP_HoughCircle_PaintCircles(unsigned short *destination, const unsigned short *source,
                                 const unsigned short *map, int width, int height, int radius, int threshold);
