// Arbitrary font XML files for the bitmap font: every "Texture" and "c" element is read, with a
// texture page "page.png" registered so that good elements get that far; then the font is
// measured and drawn. No read may leave the text, and no index may grow the bank without bound.
#include <cstddef>
#include <vector>

#include "GUIFontFuzz.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/video/CImage.h"

using namespace lumora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static GUIFontFuzzRig rig;
	// A copy of exactly size bytes, so reading one past the end is caught.
	std::vector<std::uint8_t> bytes(data, data + size);
	static std::uint8_t none = 0;
	io::IReadFile* file = io::createMemoryReadFile(size ? static_cast<void*>(bytes.data()) : &none, int(size),
												   "font.xml", false);
	io::IZidXMLReader<wchar_t, IReferenceCounted>* reader = io::createIXMLReader(file);
	{
		boost::intrusive_ptr<video::CImage> page =
			new video::CImage(video::A8R8G8B8, core::dimension2d<int>(16, 16));
		page->fill(video::SColor(0xFF808080u));
		rig.Driver->getTextureManager()->addTexture("page.png", page);

		GUITestEnvironment environment(rig.Driver);
		gui::CGUIFont* font = new gui::CGUIFont(&environment, "font.xml");
		font->load(reader);
		rig.exercise(*font);
		font->drop();
	}
	reader->drop();
	file->drop();
	rig.forgetTextures();
	return 0;
}
