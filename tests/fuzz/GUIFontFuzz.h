#ifndef KESTRANE_FUZZ_GUIFONTFUZZ_H
#define KESTRANE_FUZZ_GUIFONTFUZZ_H

#include <cstdint>

#include "../fixtures/GUITestEnvironment.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/video/CTextureManager.h"

//! One texture-capable null driver for the process, and after each input the font's textures
//! leave its texture manager again, so runs do not pile up.
struct GUIFontFuzzRig
{
	GUITextureDriver* Driver = new GUITextureDriver();

	//! Measures and draws a text over the loaded font, then forgets its textures.
	void exercise(lumora::gui::CGUIFont& font)
	{
		static const wchar_t kText[] = L" !\"#AZaz09\r\n\x7F\x100 ~";
		font.getDimension(kText);
		font.getCharacterFromPos(kText, 17);
		font.getKerningWidth(kText, kText + 1);
		font.draw(kText, lumora::core::rect<std::int32_t>(0, 0, 64, 64), lumora::video::SColor(0xFFFFFFFFu), true, true);
	}

	void forgetTextures() { Driver->getTextureManager()->removeAll(true); }
};

#endif
