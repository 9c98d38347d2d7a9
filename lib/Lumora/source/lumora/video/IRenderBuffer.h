#ifndef LUMORA_VIDEO_IRENDERBUFFER_H
#define LUMORA_VIDEO_IRENDERBUFFER_H

#include <cstdint>

#include "lumora/core/IObject.h"
#include "lumora/core/dimension2d.h"
#include "lumora/video/EPixelFormat.h"

namespace lumora
{
namespace video
{

//! Off-screen storage that only a render target reads: a pixel format and a size. The GL drivers
//! give it GL storage when a render target first uses it. Counted from 0: hold it in a
//! boost::intrusive_ptr.
class IRenderBuffer : public IObject
{
public:
	IRenderBuffer(E_PIXEL_FORMAT format, const core::dimension2d<std::int32_t>& size)
		: Format(format), Width(size.Width), Height(size.Height)
	{
		ReferenceCounter = 0;
	}

	//! Drops the driver's storage (it is made again at the next use).
	virtual void unbind() = 0;

	E_PIXEL_FORMAT getPixelFormat() const { return Format; }
	core::dimension2d<std::int32_t> getSize() const { return core::dimension2d<std::int32_t>(Width, Height); }
	std::int32_t getWidth() const { return Width; }
	std::int32_t getHeight() const { return Height; }

protected:
	E_PIXEL_FORMAT Format;
	std::int32_t Width;
	std::int32_t Height;
};

} // namespace video
} // namespace lumora

#endif
