/*
 * Loads bitmap fonts by file name from a temporary folder, once as a single glyph image and once
 * as an XML description naming its texture page. Each test first writes its files into the folder,
 * then loads them through a device whose file system reads there. The fixture builds folder,
 * device, driver and environment in that order, each from the one before.
 */
#include <string>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/FontImageFixture.h"
#include "fixtures/GUITestEnvironment.h"
#include "fixtures/LogCapture.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/IZidXMLReader.h"

namespace font_files_test
{

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// A device whose file system reads a temporary data folder, and a driver on it, so fonts and
// their textures load by file name as they do in the running system.
class FileDevice : public StubDevice
{
public:
	explicit FileDevice(const TempDir& dir)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new io::CBrixFileSystem(&Roots);
	}
	brix::Fs Roots;
};

std::string bytes(const image_fixtures::Bytes& b) { return std::string(b.begin(), b.end()); }

struct FontFiles : ::testing::Test
{
	TempDir Dir;
	FileDevice Device{Dir};
	GUITextureDriver* Driver = new GUITextureDriver(&Device);
	GUITestEnvironment* Environment = new GUITestEnvironment(Driver);

	~FontFiles() override
	{
		// The environment was built on the driver, so it goes first; the device and folder are
		// members and outlive both.
		delete Environment;
		Driver->drop();
	}
};
} // namespace

TEST_F(FontFiles, AFontImageLoadsByFileName)
{
	ASSERT_TRUE(Dir.write("glyphs.bmp", bytes(font_fixtures::toBmp24(font_fixtures::framedGlyphs({4, 5, 6}, 7)))));
	CGUIFont* font = new CGUIFont(Environment, "glyphs.bmp");
	EXPECT_TRUE(font->load("glyphs.bmp"));
	// Codes 32 to 34 take the glyphs in order, so the width is 4 + 5 + 6 = 15.
	EXPECT_EQ(font->getDimension(L" !\""), (core::dimension2d<std::int32_t>(15, 7)));
	EXPECT_EQ(font->getSpriteBank()->getTexture(0)->getName(), "glyphs.bmp");

	LogCapture log;
	CGUIFont* missing = new CGUIFont(Environment, "missing.bmp");
	EXPECT_FALSE(missing->load("missing.bmp"));
	EXPECT_TRUE(log.contains("Could not load the font image", ELL_ERROR)) << log.text();
	font->drop();
	missing->drop();
}

TEST_F(FontFiles, AFontXmlFileLoadsItsTexturesThroughTheFileSystem)
{
	ASSERT_TRUE(Dir.write("page0.png", bytes(font_fixtures::toPng(font_fixtures::framedGlyphs(2, 8, 10), true))));
	ASSERT_TRUE(Dir.write("font.xml", "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n"
									  "<Texture index=\"0\" filename=\"page0.png\" hasAlpha=\"true\" />\n"
									  "<c c=\"x\" r=\"0, 0, 8, 10\" u=\"-1\" o=\"1\" i=\"0\" />\n"
									  "</font>\n"));
	io::IZidXMLReader<wchar_t, IReferenceCounted>* reader = Device.getFileSystem()->createXMLReader("font.xml");
	ASSERT_NE(reader, nullptr);
	CGUIFont* font = new CGUIFont(Environment, "font.xml");
	EXPECT_TRUE(font->load(reader));
	reader->drop();
	ASSERT_TRUE(font->getSpriteBank()->getTexture(0));
	// Two framed glyphs of 8 pixels, each with one separator column: 2 * (8 + 1) = 18.
	EXPECT_EQ(font->getSpriteBank()->getTexture(0)->getWidth(), 18u);
	// Each x advances by its width plus both adjustments, 8 - 1 + 1 = 8, so two give 16.
	EXPECT_EQ(font->getDimension(L"xx"), (core::dimension2d<std::int32_t>(16, 10)));
	font->drop();
}

} // namespace font_files_test
