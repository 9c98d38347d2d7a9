// Arbitrary pixels of each pixel format the bitmap font scans for its marker pixels: the first
// byte picks the format, the next two the width and height (1 to 64), the rest are the pixels
// (short input is padded with zero bytes). The scan, the texture and then measuring and drawing
// must stay inside the image.
#include <cstddef>
#include <cstring>

#include "GUIFontFuzz.h"
#include "lumora/video/CImage.h"
#include <algorithm>

using namespace lumora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static GUIFontFuzzRig rig;
	static const video::E_PIXEL_FORMAT kFormats[] = {video::R5G6B5,   video::A1R5G5B5, video::R5G5B5A1,
													 video::R8G8B8,   video::A8R8G8B8, video::B8G8R8A8,
													 video::R8G8B8A8, video::A8};
	if (size < 3)
		return 0;
	const video::E_PIXEL_FORMAT format = kFormats[data[0] % (sizeof(kFormats) / sizeof(kFormats[0]))];
	const int width = data[1] % 64 + 1;
	const int height = data[2] % 64 + 1;
	boost::intrusive_ptr<video::CImage> image = new video::CImage(format, core::dimension2d<int>(width, height));
	if (image->getData() == nullptr)
		return 0;
	const std::size_t bytes = std::size_t(image->getPitch()) * std::size_t(height);
	std::memset(image->getData(), 0, bytes);
	std::memcpy(image->getData(), data + 3, std::min(bytes, size - 3));

	{
		GUITestEnvironment environment(rig.Driver);
		gui::CGUIFont* font = new gui::CGUIFont(&environment, "fuzz");
		font->loadTexture(image, "fuzz");
		rig.exercise(*font);
		font->drop();
	}
	rig.forgetTextures();
	return 0;
}
