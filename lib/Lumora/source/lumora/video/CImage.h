#ifndef LUMORA_VIDEO_CIMAGE_H
#define LUMORA_VIDEO_CIMAGE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/video/EPixelFormat.h"

namespace lumora
{
namespace video
{

//! A pixel image in CPU memory: one format, a size, a row pitch of computePitch(format, width), the
//! pixel bytes and optionally pointers to the smaller mip levels stored behind level 0.
//! Buffers it allocates, and buffers handed over with ownsData, are released with MemFree; the
//! level pointer array is always its own.
//! A size of zero or below, or one whose bytes do not fit 32 bits, makes an empty image (no data,
//! size 0 x 0, format UNKNOWN) with a log line. Held by boost::intrusive_ptr; one thread at a time.
class CImage : public IObject
{
public:
	//! Allocates Pitch x height bytes, contents undefined.
	CImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size);

	//! Keeps the caller's buffer (useInPlace) or copies Pitch x height bytes of it.
	CImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size, void* data, bool useInPlace, bool ownsData);

	//! As above for dataSize bytes holding level 0 and levelCount smaller levels packed behind it.
	//! Levels that would end past dataSize are not kept (with a log line).
	CImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size, void* data, std::uint32_t dataSize,
	       std::uint32_t levelCount, bool useInPlace, bool ownsData);

	//! Level 0 of source converted into format; empty and UNKNOWN when the conversion fails.
	CImage(E_PIXEL_FORMAT format, const boost::intrusive_ptr<CImage>& source);

	~CImage() override;

	//! The colour at (x, y) of level 0 for A8, R5G6B5, A1R5G5B5, R8G8B8, A8R8G8B8, B8G8R8A8 and
	//! R8G8B8A8; (0, 0, 0, 0) outside the image and for any other format.
	SColor getPixel(std::uint32_t x, std::uint32_t y) const;

	//! Sets every pixel of the data (levels included) for R5G6B5, A1R5G5B5, R8G8B8, A8R8G8B8,
	//! B8G8R8A8 and R8G8B8A8; other formats are left alone.
	void fill(const SColor& color);

	//! Converts sourceRect (half-open) of this image into level `level` of target at position, cut
	//! to clipRect (or the whole level) and to both images' bounds.
	void copyTo(const boost::intrusive_ptr<CImage>& target, const core::position2d<int>& position,
	            const core::rect<int>& sourceRect, const core::rect<int>* clipRect, std::uint32_t level) const;

	//! Scales this image into a width x height buffer of format with an area-weighted box filter;
	//! pitch 0 means the natural pitch, bias is added to each sum before the division.
	void copyToScaling(void* target, std::uint32_t width, std::uint32_t height, E_PIXEL_FORMAT format,
	                   std::uint32_t pitch, int bias) const;

	//! copyTo of the whole image when the sizes match, else copyToScaling into the target's data.
	void copyToScalingBoxFilter(const boost::intrusive_ptr<CImage>& target, int pitch) const;

	void* getData() const { return Data; }
	//! Start of a level: level 0 is Data; null past LevelCount.
	void* getLevelData(std::uint32_t level) const;
	core::dimension2d<int> getDimension() const { return core::dimension2d<int>(Width, Height); }
	std::int32_t getWidth() const { return Width; }
	std::int32_t getHeight() const { return Height; }
	std::uint32_t getPitch() const { return Pitch; }
	std::uint32_t getDataSize() const { return DataSize; }
	E_PIXEL_FORMAT getFormat() const { return Format; }
	std::uint32_t getLevelCount() const { return LevelCount; }
	bool ownsData() const { return OwnsData; }

private:
	//! Sets size, format and pitch; false (and an empty image) when the size is unusable.
	bool setLayout(E_PIXEL_FORMAT format, const core::dimension2d<int>& size);
	void adoptOrCopy(void* data, std::uint32_t bytes, bool useInPlace, bool ownsData);
	void buildLevelPointers(std::uint32_t levelCount);
	void makeEmpty();
	void release();

	void* Data = nullptr;
	void** LevelPointers = nullptr;
	std::int32_t Width = 0;
	std::int32_t Height = 0;
	std::uint32_t Pitch = 0;
	std::uint32_t DataSize = 0;
	E_PIXEL_FORMAT Format = UNKNOWN;
	std::uint32_t LevelCount = 0;
	bool SeparateLevels = false;
	bool OwnsData = false;
};

} // namespace video
} // namespace lumora

#endif
