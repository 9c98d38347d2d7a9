/*
 * Makes a picture without pixels from PNG bytes, taking only the size from the header.
 */
#include "hostui/HostImageDecoder.h"

#include "hostui/HostPngHeader.h"

namespace host
{

HostImageRef DecodeHostImage(const std::string& name, const std::string& bytes)
{
	png_image image;
	if (!BeginHostPngRead(name, bytes, image))
		return nullptr;
	const double width = image.width;
	const double height = image.height;
	// No finishing read follows, so the reader is released here.
	png_image_free(&image);
	return MakeHostImage(name, width, height);
}

} // namespace host
