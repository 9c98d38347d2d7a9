/*
 * Holds a picture as raw bytes in one pixel format, with optional smaller levels, and reads,
 * fills, converts, copies and scales it. The constructors have setLayout check format and size and
 * derive Pitch and DataSize, then adoptOrCopy provides the bytes; a refused image ends up empty
 * with null Data. Code that touches pixels tests Data first, and the copying paths compare the
 * bytes they will read with DataSize, since data handed in may be shorter than the size implies.
 * OwnsData and SeparateLevels decide what release frees.
 */
#include "lumora/video/CImage.h"

#include <cmath>
#include <cstring>

#include "memory/TrackedAllocator.h"
#include "lumora/os/Printer.h"
#include "lumora/video/PVRTCDecompress.h"
#include "lumora/video/PixelConversion.h"

namespace lumora
{
namespace video
{

namespace
{

const char* const IMAGE_TAG = "lib/Lumora/source/lumora/video/CImage";

// Blocks from here are freed with MemFree and the same EMK_ARRAY kind. Zero bytes give null
// without an allocation.
void* allocBytes(std::uint32_t bytes) { return bytes ? MemAlloc(bytes, IMAGE_TAG, __LINE__, EMK_ARRAY) : nullptr; }

// A level's size: shifted right by the level, at least 1; a size of 0 or less stays as it is.
std::int32_t levelSide(std::int32_t size, std::uint32_t level)
{
	if (size <= 0)
		return size;
	// Shifting a 32-bit value by 32 or more is undefined, so large levels are cut off first. A
	// side of 10 gives 2 at level 2 and 1 at level 4, where the shift alone would give 0.
	const std::int32_t shifted = level >= 31 ? 0 : size >> level;
	return shifted ? shifted : 1;
}

// Repeating the top bits in the low ones stretches the range fully: 31 becomes 248 | 7 = 255 and
// 16 becomes 128 | 4 = 132, while a bare shift would stop at 248.
int widen5(std::uint32_t c) { return (int)((c << 3) | (c >> 2)); }
int widen6(std::uint32_t c) { return (int)((c << 2) | (c >> 4)); }

// Covered part of source cells [first, last] by the span [from, to); the 0.0001 keeps float noise
// at exact cell borders from adding a sliver of the next cell.
struct SSpan
{
	int First;
	int Last;
};

// Last is inclusive, and at least one cell is always returned for cells >= 1. The span 2.5 to 5
// over 5 cells gives cells 2 to 4.
SSpan coveredCells(float from, float to, int cells)
{
	SSpan s{(int)std::floor(from + 0.0001f), (int)std::ceil(to - 0.0001f) - 1};
	if (s.First < 0)
		s.First = 0;
	if (s.Last > cells - 1)
		s.Last = cells - 1;
	if (s.Last < s.First)
		s.Last = s.First;
	return s;
}

// Length of the overlap between the span and the cell, from 0 to 1. For the span 2.5 to 5, cell 2
// weighs 0.5 and cells 3 and 4 weigh 1 each.
float cellWeight(float from, float to, int cell)
{
	const float lo = from > (float)cell ? from : (float)cell;
	const float hi = to < (float)(cell + 1) ? to : (float)(cell + 1);
	return hi > lo ? hi - lo : 0.0f;
}

// Bytes a conversion touches for rows x width pixels at a pitch: the last row need not be whole
// pitch; the PVRTC decoder always reads its full block grid.
std::uint64_t bytesTouched(E_PIXEL_FORMAT format, std::uint32_t pitch, std::uint32_t width, std::uint32_t height)
{
	if (width == 0 || height == 0)
		return 0;
	const std::uint64_t rows = pixel_format::computeRowCount(format, height);
	// With a pitch of 16 and rows that pack to 12 bytes, three rows touch 2 * 16 + 12 = 44 bytes,
	// not 48. Rows are those of computeRowCount, which need not equal the height for block
	// formats.
	std::uint64_t bytes = (rows - 1) * pitch + pixel_format::computePitch(format, width);
	if (pixel_format::isPVRTCFormat(format))
	{
		const bool twoBits = format == COMPRESSED_RGB_PVRTC_2BPP || format == COMPRESSED_RGBA_PVRTC_2BPP;
		const std::uint64_t decoder = getPVRTCCompressedSize(twoBits, width, height);
		bytes = bytes > decoder ? bytes : decoder;
	}
	return bytes;
}

// Formats the scaler can average directly, as four separate bytes per pixel. Others go through a
// temporary R8G8B8A8 copy.
bool isWorkingFormat(E_PIXEL_FORMAT format)
{
	return !pixel_format::hasFlag(format, EPFF_PACKED) && pixel_format::getDesc(format).BitsPerPixel == 32;
}

} // namespace

CImage::CImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size)
{
	// The count starts at 0 because the first intrusive_ptr to take the image adds the first
	// reference.
	ReferenceCounter = 0;
	if (!setLayout(format, size))
		return;
	adoptOrCopy(nullptr, DataSize, false, true);
}

CImage::CImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size, void* data, bool useInPlace, bool ownsData)
{
	ReferenceCounter = 0;
	if (!setLayout(format, size))
		return;
	// When ownsData hands over a buffer used in place, release will free it with MemFree as an
	// array, so it must come from the matching allocator.
	adoptOrCopy(data, DataSize, useInPlace, ownsData);
}

CImage::CImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size, void* data, std::uint32_t dataSize,
               std::uint32_t levelCount, bool useInPlace, bool ownsData)
{
	ReferenceCounter = 0;
	if (!setLayout(format, size))
		return;
	// The caller's size replaces the one setLayout computed: it may be larger, to include the
	// smaller levels, or shorter than the picture needs. The level pointers and the later range
	// checks depend on it.
	DataSize = dataSize;
	adoptOrCopy(data, dataSize, useInPlace, ownsData);
	if (levelCount > 0 && Data)
		buildLevelPointers(levelCount);
}

CImage::CImage(E_PIXEL_FORMAT format, const boost::intrusive_ptr<CImage>& source)
{
	ReferenceCounter = 0;
	if (!source || !source->Data)
	{
		os::Printer::log("cannot convert an image without pixels", getPixelFormatName(format), ELL_WARNING);
		makeEmpty();
		return;
	}
	if (!setLayout(format, source->getDimension()))
		return;
	SeparateLevels = source->SeparateLevels;
	adoptOrCopy(nullptr, DataSize, false, true);
	// The source is measured before converting, because convert is given no data size and would
	// read past the end of a short buffer.
	const bool sourceComplete =
		bytesTouched(source->Format, source->Pitch, (std::uint32_t)Width, (std::uint32_t)Height) <= source->DataSize;
	if (!sourceComplete)
		os::Printer::log("image data too short for its size", getPixelFormatName(source->Format), ELL_ERROR);
	if (!Data || !sourceComplete || !pixel_format::convert(source->Format, source->Data, source->Pitch, Format, Data, Pitch,
	                                    (std::uint32_t)Width, (std::uint32_t)Height, false))
	{
		// release must come first: makeEmpty only clears the pointers and OwnsData, so the block
		// would leak in the other order.
		release();
		makeEmpty();
	}
}

CImage::~CImage() { release(); }

// On refusal the image is made empty and false returned. Constructors call this before allocating
// anything, so there is nothing to free at that point.
bool CImage::setLayout(E_PIXEL_FORMAT format, const core::dimension2d<int>& size)
{
	if (!pixel_format::isValid(format) || size.Width <= 0 || size.Height <= 0)
	{
		os::Printer::logf(ELL_WARNING, "image of %d x %d pixels in format %s refused", size.Width, size.Height,
		                  getPixelFormatName(format));
		makeEmpty();
		return false;
	}
	const std::uint32_t pitch = pixel_format::computePitch(format, (std::uint32_t)size.Width);
	// The 64-bit product keeps large sizes from wrapping before they are compared with the 32-bit
	// limit.
	const std::uint64_t bytes = (std::uint64_t)pitch * (std::uint32_t)size.Height;
	if (bytes >= 0xFFFFFFFFu)
	{
		os::Printer::logf(ELL_WARNING, "image of %d x %d pixels in format %s is too large", size.Width, size.Height,
		                  getPixelFormatName(format));
		makeEmpty();
		return false;
	}
	Format = format;
	Width = size.Width;
	Height = size.Height;
	Pitch = pitch;
	DataSize = (std::uint32_t)bytes;
	return true;
}

// In place, the pointer is taken as it is and bytes is not used. Otherwise a new block is
// allocated and filled from data, or left for the caller to fill when data is null.
void CImage::adoptOrCopy(void* data, std::uint32_t bytes, bool useInPlace, bool ownsData)
{
	if (useInPlace)
	{
		Data = data;
		OwnsData = ownsData && data;
		return;
	}
	Data = allocBytes(bytes);
	OwnsData = Data != nullptr;
	if (!Data)
	{
		if (bytes)
			os::Printer::logf(ELL_ERROR, "out of memory for an image of %u bytes", bytes);
		// Width and Height keep their values here, so a null Data, not a zero size, is the sign of
		// an image without pixels.
		DataSize = 0;
		return;
	}
	// The copy is always ours to release, whatever ownsData says; the caller's buffer stays theirs.
	if (data)
		std::memcpy(Data, data, bytes);
}

// levelCount counts the levels below the full-size picture, and LevelPointers[k] belongs to level
// k + 1. The levels must follow each other in Data without gaps. A 4 x 4 picture at 4 bytes per
// pixel has level 1 at byte 64 and level 2 at byte 80.
void CImage::buildLevelPointers(std::uint32_t levelCount)
{
	std::uint64_t offsets[33];
	std::uint64_t offset = 0;
	std::uint32_t kept = 0;
	// Beyond level 32 every level is 1 x 1, so a huge count is cut at the data's end anyway.
	for (std::uint32_t level = 0; level < levelCount && level < 32; ++level)
	{
		offset += pixel_format::computeMipmapSizeInBytes(Format, (std::uint32_t)Width, (std::uint32_t)Height,
		                                                 (std::uint8_t)level, false);
		const std::uint64_t next =
			offset + pixel_format::computeMipmapSizeInBytes(Format, (std::uint32_t)Width, (std::uint32_t)Height,
			                                                (std::uint8_t)(level + 1), false);
		// A level counts only if it fits completely. In the 4 x 4 case, level 2 ends at byte 84,
		// so 80 bytes of data keep level 1 alone.
		if (next > DataSize)
			break;
		offsets[kept++] = offset;
	}
	if (kept < levelCount)
		os::Printer::logf(ELL_WARNING, "image data of %u bytes holds %u of %u levels", DataSize, kept, levelCount);
	if (kept == 0)
		return;
	// One extra slot holds the closing null pointer.
	LevelPointers = static_cast<void**>(allocBytes((kept + 1) * (std::uint32_t)sizeof(void*)));
	if (!LevelPointers)
		return;
	for (std::uint32_t k = 0; k < kept; ++k)
		LevelPointers[k] = static_cast<std::uint8_t*>(Data) + offsets[k];
	LevelPointers[kept] = nullptr;
	// Set only after the array exists, so a failed allocation leaves the image with its full-size
	// level alone.
	LevelCount = kept;
}

// Clears the fields without freeing anything; whatever the image owns has to be released
// beforehand.
void CImage::makeEmpty()
{
	Data = nullptr;
	LevelPointers = nullptr;
	Width = Height = 0;
	Pitch = DataSize = 0;
	Format = UNKNOWN;
	LevelCount = 0;
	OwnsData = false;
}

void CImage::release()
{
	if (OwnsData)
	{
		// Levels are freed one by one only if each has its own block. Otherwise they point into
		// the block of Data, which the next free covers as a whole.
		if (SeparateLevels && LevelPointers)
			for (std::uint32_t k = 0; k < LevelCount; ++k)
				MemFree(LevelPointers[k], EMK_ARRAY);
		MemFree(Data, EMK_ARRAY);
	}
	// The pointer array is always the image's own, borrowed pixels or not.
	MemFree(LevelPointers, EMK_ARRAY);
	Data = nullptr;
	LevelPointers = nullptr;
}

// Level 0 is Data itself and level n is stored at index n - 1. Null means that the image has no
// such level.
void* CImage::getLevelData(std::uint32_t level) const
{
	if (level == 0)
		return Data;
	if (level > LevelCount || !LevelPointers)
		return nullptr;
	return LevelPointers[level - 1];
}

// Coordinates outside the picture, pixels beyond DataSize and formats not listed below give
// SColor(0).
SColor CImage::getPixel(std::uint32_t x, std::uint32_t y) const
{
	if (!Data || x >= (std::uint32_t)Width || y >= (std::uint32_t)Height)
		return SColor(0);
	const std::uint32_t bytes = pixel_format::getDesc(Format).BytesPerUnit;
	const std::uint64_t offset = ((std::uint64_t)y * (std::uint32_t)Width + x) * bytes;
	if (offset + bytes > DataSize)
		return SColor(0);
	const std::uint8_t* p = static_cast<const std::uint8_t*>(Data) + offset;
	switch (Format)
	{
	case A8: return SColor(0, 0, 0, p[0]);
	case R5G6B5:
	{
		// The 16-bit pixel is put together low byte first. Bytes 0x00 and 0xF8 give v = 0xF800,
		// whose top five bits are 31, so red becomes 255.
		const std::uint32_t v = p[0] | (p[1] << 8);
		return SColor(widen5(v >> 11), widen6((v >> 5) & 63), widen5(v & 31), 255);
	}
	case A1R5G5B5:
	{
		const std::uint32_t v = p[0] | (p[1] << 8);
		return SColor(widen5((v >> 10) & 31), widen5((v >> 5) & 31), widen5(v & 31), (v & 0x8000) ? 255 : 0);
	}
	case R8G8B8: return SColor(p[0], p[1], p[2], 255);
	case A8R8G8B8: return SColor(p[1], p[2], p[3], p[0]);
	case B8G8R8A8: return SColor(p[2], p[1], p[0], p[3]);
	case R8G8B8A8: return SColor(p[0], p[1], p[2], p[3]);
	default: return SColor(0);
	}
}

// Writes a repeated byte pattern over DataSize bytes, so levels stored in the same block are
// filled as well. Formats not listed in the switch leave the image unchanged.
void CImage::fill(const SColor& color)
{
	if (!Data)
		return;
	const std::uint32_t r = color.getRed(), g = color.getGreen(), b = color.getBlue(), a = color.getAlpha();
	std::uint8_t pattern[12];
	std::uint32_t patternBytes = 4;
	std::uint32_t half = 0;
	switch (Format)
	{
	// The low bits of each channel are dropped to fit. Pure red gives 31 << 11 = 0xF800, stored
	// below as the bytes 00 F8 and repeated once to fill the 4-byte pattern.
	case R5G6B5: half = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3); break;
	case A1R5G5B5: half = ((a >> 7) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3); break;
	case A8R8G8B8: pattern[0] = (std::uint8_t)a, pattern[1] = (std::uint8_t)r, pattern[2] = (std::uint8_t)g, pattern[3] = (std::uint8_t)b; break;
	case B8G8R8A8: pattern[0] = (std::uint8_t)b, pattern[1] = (std::uint8_t)g, pattern[2] = (std::uint8_t)r, pattern[3] = (std::uint8_t)a; break;
	case R8G8B8A8: pattern[0] = (std::uint8_t)r, pattern[1] = (std::uint8_t)g, pattern[2] = (std::uint8_t)b, pattern[3] = (std::uint8_t)a; break;
	case R8G8B8:
		// Four pixels make a whole number of words.
		patternBytes = 12;
		for (int i = 0; i < 12; i += 3)
			pattern[i] = (std::uint8_t)r, pattern[i + 1] = (std::uint8_t)g, pattern[i + 2] = (std::uint8_t)b;
		break;
	default: return;
	}
	if (Format == R5G6B5 || Format == A1R5G5B5)
	{
		pattern[0] = pattern[2] = (std::uint8_t)half;
		pattern[1] = pattern[3] = (std::uint8_t)(half >> 8);
	}
	// Whole patterns, then the bytes that remain (so a single 16-bit pixel is filled too).
	std::uint8_t* out = static_cast<std::uint8_t*>(Data);
	std::uint32_t done = 0;
	for (; done + patternBytes <= DataSize; done += patternBytes)
		std::memcpy(out + done, pattern, patternBytes);
	std::memcpy(out + done, pattern, DataSize - done);
}

// The rectangle is trimmed to the source, then to the clip, with position and source corner moving
// together so that each pixel keeps its place. Right and bottom edges are exclusive. The rectangle
// is not scaled, and convert handles differing formats.
void CImage::copyTo(const boost::intrusive_ptr<CImage>& target, const core::position2d<int>& position,
                    const core::rect<int>& sourceRect, const core::rect<int>* clipRect, std::uint32_t level) const
{
	if (!target || !Data || target->LevelCount < level)
		return;
	std::uint8_t* levelData = static_cast<std::uint8_t*>(target->getLevelData(level));
	if (!levelData)
		return;
	// The 64-bit values let the sums and differences of extreme int coordinates below stay free of
	// overflow.
	const std::int64_t levelW = levelSide(target->Width, level);
	const std::int64_t levelH = levelSide(target->Height, level);

	// The clip never reaches outside the target level, the source never outside this image.
	std::int64_t clipL = 0, clipT = 0, clipR = levelW, clipB = levelH;
	if (clipRect)
	{
		clipL = clipRect->UpperLeftCorner.X > 0 ? clipRect->UpperLeftCorner.X : 0;
		clipT = clipRect->UpperLeftCorner.Y > 0 ? clipRect->UpperLeftCorner.Y : 0;
		clipR = clipRect->LowerRightCorner.X < levelW ? clipRect->LowerRightCorner.X : levelW;
		clipB = clipRect->LowerRightCorner.Y < levelH ? clipRect->LowerRightCorner.Y : levelH;
	}
	std::int64_t x = position.X, y = position.Y;
	std::int64_t srcL = sourceRect.UpperLeftCorner.X, srcT = sourceRect.UpperLeftCorner.Y;
	std::int64_t srcR = sourceRect.LowerRightCorner.X, srcB = sourceRect.LowerRightCorner.Y;
	if (srcL < 0)
	{
		// Cutting columns off the left shifts the target by the same amount: a source starting at
		// -3 and placed at x = 10 becomes source 0 at x = 13.
		x -= srcL;
		srcL = 0;
	}
	if (srcT < 0)
	{
		y -= srcT;
		srcT = 0;
	}
	if (srcR > Width)
		srcR = Width;
	if (srcB > Height)
		srcB = Height;

	if (x > clipR || y > clipB)
		return;
	if (x < clipL)
	{
		// Here the target edge moves, so the source follows: x = -2 with a clip from 0 skips two
		// source columns.
		srcL += clipL - x;
		x = clipL;
	}
	if (y < clipT)
	{
		srcT += clipT - y;
		y = clipT;
	}
	std::int64_t w = srcR - srcL, h = srcB - srcT;
	if (x + w > clipR)
		w = clipR - x;
	if (y + h > clipB)
		h = clipB - y;
	// Catches all that the trimming emptied, including source or clip rectangles with swapped
	// corners, before the sizes are cast to unsigned.
	if (w < 1 || h < 1)
		return;

	const std::uint32_t srcBytes = pixel_format::getDesc(Format).BytesPerUnit;
	const std::uint32_t dstBytes = pixel_format::getDesc(target->Format).BytesPerUnit;
	// Pitch describes level 0 only; a smaller level has rows packed for its own width.
	const std::uint32_t dstPitch =
		level == 0 ? target->Pitch : pixel_format::computePitch(target->Format, (std::uint32_t)levelW);
	// Both images must hold the rows the conversion walks (data handed in may be short).
	const std::uint64_t fromOffset = (std::uint64_t)srcT * Pitch + (std::uint64_t)srcL * srcBytes;
	const std::uint64_t toOffset = (std::uint64_t)y * dstPitch + (std::uint64_t)x * dstBytes;
	const std::uint64_t levelOffset = (std::uint64_t)(levelData - static_cast<std::uint8_t*>(target->Data));
	if (fromOffset + bytesTouched(Format, Pitch, (std::uint32_t)w, (std::uint32_t)h) > DataSize ||
	    levelOffset + toOffset + bytesTouched(target->Format, dstPitch, (std::uint32_t)w, (std::uint32_t)h) >
	        target->DataSize)
	{
		os::Printer::log("image data too short for the copied rectangle", getPixelFormatName(target->Format), ELL_ERROR);
		return;
	}
	const std::uint8_t* from = static_cast<const std::uint8_t*>(Data) + fromOffset;
	std::uint8_t* to = levelData + toOffset;
	pixel_format::convert(Format, from, Pitch, target->Format, to, dstPitch, (std::uint32_t)w, (std::uint32_t)h, false);
}

// Box filter: each target pixel is the average of the source area it covers, weighted by overlap.
// The target's size is not known here, so the caller must provide room for height rows at the
// pitch. A pitch of 0 means the computed pitch for the width.
void CImage::copyToScaling(void* target, std::uint32_t width, std::uint32_t height, E_PIXEL_FORMAT format,
                           std::uint32_t pitch, int bias) const
{
	if (!target || width == 0 || height == 0 || !Data || !pixel_format::isValid(format))
		return;
	if (pitch == 0)
		pitch = pixel_format::computePitch(format, width);
	if (bytesTouched(Format, Pitch, (std::uint32_t)Width, (std::uint32_t)Height) > DataSize)
	{
		os::Printer::log("image data too short for its size", getPixelFormatName(Format), ELL_ERROR);
		return;
	}
	// An unscaled copy needs no filter, but convert cannot apply a bias, so any other bias takes
	// the long way.
	if ((std::int64_t)width == Width && (std::int64_t)height == Height && bias == 0)
	{
		pixel_format::convert(Format, Data, Pitch, format, target, pitch, width, height, false);
		return;
	}
	const std::uint32_t sw = (std::uint32_t)Width, sh = (std::uint32_t)Height;

	const std::uint8_t* src = static_cast<const std::uint8_t*>(Data);
	std::uint32_t srcPitch = Pitch;
	E_PIXEL_FORMAT srcFormat = Format;
	void* srcTemp = nullptr;
	if (!isWorkingFormat(Format))
	{
		// The 64-bit test comes first because the size passed to allocBytes is a 32-bit product
		// that could wrap. The conversion runs only if the allocation worked.
		if ((std::uint64_t)sw * sh * 4 > 0xFFFFFFFFu || !(srcTemp = allocBytes(sw * sh * 4)) ||
		    !pixel_format::convert(Format, Data, Pitch, R8G8B8A8, srcTemp, sw * 4, sw, sh, false))
		{
			MemFree(srcTemp, EMK_ARRAY);
			return;
		}
		src = static_cast<const std::uint8_t*>(srcTemp);
		srcPitch = sw * 4;
		srcFormat = R8G8B8A8;
	}

	std::uint8_t* dst = static_cast<std::uint8_t*>(target);
	std::uint32_t dstPitch = pitch;
	E_PIXEL_FORMAT dstFormat = format;
	void* dstTemp = nullptr;
	if (!isWorkingFormat(format))
	{
		if ((std::uint64_t)width * height * 4 > 0xFFFFFFFFu || !(dstTemp = allocBytes(width * height * 4)))
		{
			MemFree(srcTemp, EMK_ARRAY);
			return;
		}
		dst = static_cast<std::uint8_t*>(dstTemp);
		dstPitch = width * 4;
		dstFormat = R8G8B8A8;
	}

	std::uint8_t table[4] = {0, 1, 2, 3};
	pixel_format::computeRelativeSwizzleTable(srcFormat, dstFormat, table);
	// table[i] names the source byte that feeds output byte i. Entries above 3 name no byte and
	// would index past sum, so they fall back to their own position.
	for (int i = 0; i < 4; ++i)
		if (table[i] > 3)
			table[i] = (std::uint8_t)i;

	const float scaleX = (float)sw / (float)width;
	const float scaleY = (float)sh / (float)height;
	for (std::uint32_t y = 0; y < height; ++y)
	{
		// Both edges come from the row index instead of a running sum, so rounding errors do not
		// build up over the rows.
		const float y0 = (float)y * scaleY, y1 = (float)(y + 1) * scaleY;
		const SSpan rows = coveredCells(y0, y1, (int)sh);
		std::uint8_t* out = dst + (std::size_t)y * dstPitch;
		for (std::uint32_t x = 0; x < width; ++x, out += 4)
		{
			const float x0 = (float)x * scaleX, x1 = (float)(x + 1) * scaleX;
			const SSpan cols = coveredCells(x0, x1, (int)sw);
			float sum[4] = {0, 0, 0, 0};
			float total = 0;
			for (int r = rows.First; r <= rows.Last; ++r)
			{
				const float wy = cellWeight(y0, y1, r);
				const std::uint8_t* row = src + (std::size_t)r * srcPitch;
				for (int c = cols.First; c <= cols.Last; ++c)
				{
					const float weight = wy * cellWeight(x0, x1, c);
					const std::uint8_t* p = row + (std::size_t)c * 4;
					for (int i = 0; i < 4; ++i)
						sum[i] += weight * p[i];
					total += weight;
				}
			}
			// Going from 5 to 2 columns, the second pixel covers 2.5 to 5; source values 10, 20
			// and 30 sum to 5 + 20 + 30 = 55, and 55 / 2.5 = 22. The cast truncates, and bias is
			// added before the division: for a 2 x 2 area summing to 43, bias 0 gives 10 and bias
			// 2 gives 11.
			for (int i = 0; i < 4; ++i)
				out[i] = total > 0 ? (std::uint8_t)(int)((sum[table[i]] + (float)bias) / total) : 0;
		}
	}

	// With a temporary target, the caller's memory is written only here, once all rows are done.
	if (dstTemp)
		pixel_format::convert(R8G8B8A8, dstTemp, width * 4, format, target, pitch, width, height, false);
	MemFree(dstTemp, EMK_ARRAY);
	MemFree(srcTemp, EMK_ARRAY);
}

// For equal sizes copyTo does the work with the target's own Pitch, and the pitch argument is not
// used. Otherwise a pitch of 0 or less lets copyToScaling compute it from the target's width.
void CImage::copyToScalingBoxFilter(const boost::intrusive_ptr<CImage>& target, int pitch) const
{
	if (!target || !target->Data)
		return;
	if (target->Width == Width && target->Height == Height)
	{
		copyTo(target, core::position2d<int>(0, 0), core::rect<int>(0, 0, Width, Height), nullptr, 0);
		return;
	}
	copyToScaling(target->Data, (std::uint32_t)target->Width, (std::uint32_t)target->Height, target->Format,
	              pitch > 0 ? (std::uint32_t)pitch : 0, 0);
}

} // namespace video
} // namespace lumora
