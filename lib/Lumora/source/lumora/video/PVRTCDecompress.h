#ifndef LUMORA_VIDEO_PVRTCDECOMPRESS_H
#define LUMORA_VIDEO_PVRTCDECOMPRESS_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Decodes one PVRTC image (one level, one face) into 8-bit RGBA: pixel (x, y) at byte
//! (y * xDim + x) * 4 in the order red, green, blue, alpha, every byte written. The data are
//! 64-bit blocks of 8 x 4 pixels (do2bitMode non-zero) or 4 x 4 pixels, in twiddled order (the
//! bits of the block column and row interleaved, row bit lowest; the longer side's extra bits on
//! top). It reads max(2, xDim / block width) x max(2, yDim / 4) blocks, so an image smaller than
//! two blocks in a direction still reads two blocks there. Allocates nothing, keeps no state.
//! Answers the compressed bytes read; sizes that are not powers of two (see
//! isPVRTCDecodableSize) read nothing, answer 0 and leave transparent black.
int PVRTCDecompress(const void* compressedData, int do2bitMode, int xDim, int yDim, unsigned char* resultImage);

//! True when both sides are powers of two of at most 65536 pixels.
bool isPVRTCDecodableSize(std::uint32_t width, std::uint32_t height);

//! Compressed bytes the decoder reads for an image of this size (0 when it cannot decode it).
std::uint32_t getPVRTCCompressedSize(bool twoBitsPerPixel, std::uint32_t width, std::uint32_t height);

} // namespace video
} // namespace lumora

#endif
