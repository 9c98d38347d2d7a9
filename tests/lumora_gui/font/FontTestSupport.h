#ifndef KESTRANE_TESTS_LUMORA_GUI_FONTTESTSUPPORT_H
#define KESTRANE_TESTS_LUMORA_GUI_FONTTESTSUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/FontImageFixture.h"
#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/GUITestEnvironment.h"
#include "fixtures/LogCapture.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/IGUISpriteBank.h"
#include "lumora/io/IReadFile.h"
#include "lumora/video/CTextureManager.h"

//! A recording driver, a test environment and the drawing recorder; fonts made here are dropped
//! with the fixture.
class FontTest : public ::testing::Test
{
protected:
	~FontTest() override
	{
		for (lumora::gui::CGUIFont* font : Fonts)
			font->drop();
		Driver->drop();
	}

	lumora::gui::CGUIFont* makeFont(const char* name)
	{
		Fonts.push_back(new lumora::gui::CGUIFont(&Environment, name));
		return Fonts.back();
	}

	//! A font loaded from the file bytes under the name.
	lumora::gui::CGUIFont* loadFile(const char* name, image_fixtures::Bytes bytes, bool* loaded = nullptr)
	{
		lumora::gui::CGUIFont* font = makeFont(name);
		lumora::io::IReadFile* file =
			lumora::io::createMemoryReadFile(bytes.data(), static_cast<int>(bytes.size()), name, false);
		const bool ok = font->load(file);
		file->drop();
		if (loaded != nullptr)
			*loaded = ok;
		return font;
	}

	//! The three-glyph font of widths 4, 5 and 6, 7 pixels high, as a PNG named "glyphs.png".
	lumora::gui::CGUIFont* loadThreeGlyphs()
	{
		bool loaded = false;
		lumora::gui::CGUIFont* font = loadFile("glyphs.png", font_fixtures::toPng(ThreeGlyphs, true), &loaded);
		EXPECT_TRUE(loaded);
		return font;
	}

	const font_fixtures::SFontImage ThreeGlyphs = font_fixtures::framedGlyphs({4, 5, 6}, 7);
	GUIRecordingDriver* Driver = new GUIRecordingDriver();
	GUITestEnvironment Environment{Driver};
	GUIDrawingRecorder Recorder{*Driver};
	std::vector<lumora::gui::CGUIFont*> Fonts;
};

#endif
