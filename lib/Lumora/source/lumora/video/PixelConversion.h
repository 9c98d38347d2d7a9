#ifndef LUMORA_VIDEO_PIXELCONVERSION_H
#define LUMORA_VIDEO_PIXELCONVERSION_H

#include <cstdint>

#include "lumora/video/EPixelFormat.h"

namespace lumora
{
namespace video
{
namespace pixel_format
{

//! Copies width x height pixels from src in srcFormat to dst in dstFormat, row by row; flip turns
//! the image upside down (source row i lands on destination row height - 1 - i). Pitches are
//! byte distances between row starts (block rows for block formats), 0 meaning the format's
//! natural pitch. src may equal dst when both pitches, and both formats' natural pitches, are
//! equal. PVRTC and S3TC sources are decoded; block destinations are refused. Answers
//! true when the rows were converted; a refusal logs one line (the rare silent ones are noted in
//! the source) and writes nothing. The caller owns both buffers and sizes them for the pitches.
bool convert(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat, void* dst,
             std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip);

//! Expands palette indices of 1, 2, 4 or 8 bits (most significant bits first, each row starting
//! at a byte) into copies of palette entries of 1, 2 or 4 bytes; src may not equal dst.
bool unpackPalettized(const void* src, std::uint32_t srcPitch, std::uint8_t bitsPerIndex, E_PIXEL_FORMAT paletteFormat,
                      const void* palette, void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height,
                      bool flip);

namespace detail
{

//! Shifts and masks that move each channel of one source pixel value into a destination value.
struct SChannelShifts
{
	std::uint32_t DstMasks[4];
	std::uint8_t RightShifts[4]; //!< source shift, plus the bits a narrowing channel drops
	std::uint8_t LeftShifts[4];  //!< destination shift, plus the bits of a widening of at most 2x
	std::uint32_t AlphaFill;     //!< destination alpha mask when only the destination has alpha
};

//! The shifts plus what widening needs: bit replication for at most 2x, tables beyond.
struct SChannelExpansion
{
	SChannelShifts Shifts;
	std::uint32_t SrcMasks[3];
	std::uint32_t ReplicateMasks[3];      //!< the top bD - bS bits of each source colour channel
	std::uint8_t ReplicateRightShifts[3];
	std::uint8_t ReplicateLeftShifts[3];
	std::uint8_t AlphaTableShift;         //!< 16 minus the destination's alpha bits
	const std::uint16_t* AlphaTable;      //!< expansion table of the source alpha width, or null
	std::uint32_t SrcAlphaMask;
};

//! Entry = source value repeated to 16 bits; shifted right by 16 - bD it is the value widened to bD bits.
extern const std::uint16_t ExpandTable1[2];
extern const std::uint16_t ExpandTable2[4];
extern const std::uint16_t ExpandTable4[16];

//! The table for a source width of 1, 2 or 4 bits, else null.
const std::uint16_t* getExpandTable(std::uint32_t bits);

//! Integer width of one pixel in the packed conversion.
enum E_STORAGE_WIDTH : std::uint8_t
{
	ESW_8 = 0,
	ESW_16 = 1,
	ESW_32 = 2,
	ESW_NONE = 0xFF
};

E_STORAGE_WIDTH getStorageWidth(E_PIXEL_FORMAT format);

void computeChannelShifts(SChannelShifts& out, E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst);
void computeChannelExpansion(SChannelExpansion& out, E_PIXEL_FORMAT src, E_PIXEL_FORMAT dst);

//! The bit-field conversion of convert for formats read as one little-endian integer per pixel.
//! False without a message when either format has no storage width.
bool convertPackedPixels(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch, E_PIXEL_FORMAT dstFormat,
                         void* dst, std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height, bool flip);

//! Fast loops for the common pairs whose pixels are a fixed shuffle of bytes (RGB to RGBA, RGBA to
//! BGRA, L8 to RGBA, ...). False when the pair is not one of them; otherwise result holds the
//! conversion's answer, the same bytes the general paths give.
bool tryConvertBytePermutation(E_PIXEL_FORMAT srcFormat, const void* src, std::uint32_t srcPitch,
                               E_PIXEL_FORMAT dstFormat, void* dst, std::uint32_t dstPitch, std::uint32_t width,
                               std::uint32_t height, bool flip, bool& result);

//! Decodes width x height pixels of DXT1, DXT3 or DXT5 blocks (block rows srcPitch apart) into
//! 8-bit RGBA rows dstPitch apart; blocks cut by the image's edge keep only their texels inside.
//! False for another format or pitches too small for the size.
bool decodeS3TC(E_PIXEL_FORMAT format, const void* src, std::uint32_t srcPitch, std::uint8_t* dst,
                std::uint32_t dstPitch, std::uint32_t width, std::uint32_t height);

} // namespace detail
} // namespace pixel_format
} // namespace video
} // namespace lumora

#endif
