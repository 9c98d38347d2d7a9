/*
 * Starts a libpng simplified read from memory, leaving the image open only on success.
 */
#include "hostui/HostPngHeader.h"

#include <cstdio>
#include <cstring>

namespace host
{

bool BeginHostPngRead(const std::string& name, const std::string& bytes, png_image& image)
{
	// libpng expects a zeroed struct with its version set before the read begins.
	std::memset(&image, 0, sizeof(image));
	image.version = PNG_IMAGE_VERSION;
	if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
	{
		std::fprintf(stderr, "[host] the picture \"%s\" is not a readable PNG (%zu bytes)\n", name.c_str(), bytes.size());
		png_image_free(&image);
		return false;
	}
	return true;
}

} // namespace host
