#pragma once
// Fills the painting record from the painter's model: what the effect chain
// needs to apply the painted masks (mask pointers, switches, intensities and
// the composite and texture settings), without image pointers.

struct SSePa_Data;
class CSePa_MaskContainer;
class CSePa_ImageContainer;

// Resets the record, sets the mask resolution to the masks' created size
// (0 x 0 when none are created) and writes every enabled slot's switch,
// intensity and settings. Mask pointers are set only for switched-on masks
// with storage; a composite slot's picture is its loaded picture, or the
// checkerboard when none is loaded. The standard, composite, texture and
// colour-filter groups go into the record; 3-D and colorize masks have no
// place in it. Image pointers, image resolution and brush stay reset.
void SePa_FillRecord(SSePa_Data &data, CSePa_MaskContainer &masks, CSePa_ImageContainer &images);

// The four groups one by one: every enabled slot's switch, intensity and
// settings, and the mask (and composite picture) pointers of switched-on
// masks. Nothing else of the record is touched.
void SePa_FillStandardRecord(SSePa_Data &data, CSePa_MaskContainer &masks);
void SePa_FillCompositeRecord(SSePa_Data &data, CSePa_MaskContainer &masks, CSePa_ImageContainer &images);
void SePa_FillTextureRecord(SSePa_Data &data, CSePa_MaskContainer &masks);
void SePa_FillColorfilterRecord(SSePa_Data &data, CSePa_MaskContainer &masks);
