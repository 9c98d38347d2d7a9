/*
 * Checks the values a skin holds rather than the panes it paints: colours, sizes, texts, icons,
 * fonts and the sprite bank. The tests compare a new skin with the tables of each look, try
 * indices outside those tables, and send all settings through an attribute bag into a second skin.
 * The font and icon tests also follow reference counts and ownership. Most skins here get a null
 * driver, because settings can be read and written without one; only the icon test draws.
 */
#include <string>

#include <gtest/gtest.h>

#include "fixtures/GUIDrawingRecorder.h"
#include "fixtures/GUITestEnvironment.h"
#include "lumora/gui/CGUIFont.h"
#include "lumora/gui/CGUISkin.h"
#include "lumora/gui/CGUISpriteBank.h"
#include "lumora/io/CAttributes.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_gui/skin/SkinLooks.h"

using namespace lumora;
using namespace lumora::gui;
using namespace skin_looks;
using Rect = core::rect<std::int32_t>;

TEST(SkinSettings, EachLookStartsWithItsPaletteSizesTextsAndIcons)
{
	const wchar_t* const texts[EGDT_COUNT] = {L"OK", L"Cancel", L"Yes", L"No", L"Close", L"Maximize", L"Minimize",
											  L"Restore"};
	// The position in this table is the icon's enum value. The numbers are not a plain run: 242
	// stands fifth, between 228 and 229, and 232 serves two neighbouring icons.
	const std::uint32_t icons[EGDI_COUNT] = {225, 226, 227, 228, 242, 229, 230, 231, 232, 232, 233, 234,
											 235, 236, 237, 238, 239, 240, 241, 243, 244, 245, 246};
	for (const SLook& look : Looks)
	{
		CGUISkin* skin = new CGUISkin(look.Type, nullptr);
		EXPECT_EQ(skin->getType(), look.Type);
		for (std::int32_t i = 0; i < EGDC_COUNT; ++i)
			EXPECT_EQ(skin->getColor(EGUI_DEFAULT_COLOR(i)), video::colorFromARGB(look.Palette[i]))
				<< "type " << look.Type << " colour " << GUISkinColorNames[i];
		for (std::int32_t i = 0; i < EGDS_COUNT; ++i)
			EXPECT_EQ(skin->getSize(EGUI_DEFAULT_SIZE(i)), look.Sizes[i])
				<< "type " << look.Type << " size " << GUISkinSizeNames[i];
		for (std::int32_t i = 0; i < EGDT_COUNT; ++i)
			EXPECT_EQ(std::wstring(skin->getDefaultText(EGUI_DEFAULT_TEXT(i))), texts[i]);
		for (std::int32_t i = 0; i < EGDI_COUNT; ++i)
			EXPECT_EQ(skin->getIcon(EGUI_DEFAULT_ICON(i)), icons[i]) << GUISkinIconNames[i];
		EXPECT_EQ(skin->getFont(), nullptr);
		EXPECT_EQ(skin->getSpriteBank(), nullptr);
		skin->drop();
	}
}

TEST(SkinSettings, ValuesOutsideTheTablesReadAsDefaultsAndAreIgnoredWhenSet)
{
	CGUISkin* skin = new CGUISkin(EGST_WINDOWS_METALLIC, nullptr);
	// A text outside the table reads as text 0, whereas sizes and icons outside theirs read as 0.
	EXPECT_EQ(std::wstring(skin->getDefaultText(EGUI_DEFAULT_TEXT(8))), L"OK");
	EXPECT_EQ(skin->getSize(EGUI_DEFAULT_SIZE(10)), 0);
	EXPECT_EQ(skin->getIcon(EGUI_DEFAULT_ICON(23)), 0u);
	EXPECT_EQ(skin->getIcon(EGUI_DEFAULT_ICON(-1)), 0u);

	skin->setColor(EGUI_DEFAULT_COLOR(21), video::SColor(0x12345678u));
	skin->setColor(EGUI_DEFAULT_COLOR(-1), video::SColor(0x12345678u));
	skin->setSize(EGUI_DEFAULT_SIZE(10), 99);
	skin->setIcon(EGUI_DEFAULT_ICON(23), 99);
	skin->setDefaultText(EGUI_DEFAULT_TEXT(8), L"changed");
	// The whole palette is compared, so a rejected index that wrote to a neighbouring entry would
	// show up.
	for (std::int32_t i = 0; i < EGDC_COUNT; ++i)
		EXPECT_EQ(skin->getColor(EGUI_DEFAULT_COLOR(i)), video::colorFromARGB(PaletteB[i])) << GUISkinColorNames[i];
	// Reading text 8 yields text 0, but setting text 8 must not be redirected to it in the same
	// way.
	EXPECT_EQ(std::wstring(skin->getDefaultText(EGDT_MSG_BOX_OK)), L"OK");

	skin->setDefaultText(EGDT_WINDOW_CLOSE, L"Shut");
	EXPECT_EQ(std::wstring(skin->getDefaultText(EGDT_WINDOW_CLOSE)), L"Shut");
	skin->setSize(EGDS_MENU_HEIGHT, 44);
	EXPECT_EQ(skin->getSize(EGDS_MENU_HEIGHT), 44);
	skin->drop();
}

TEST(SkinSettings, FontSlotsFallBackToTheDefaultFont)
{
	GUITestEnvironment environment;
	CGUISkin* skin = new CGUISkin(EGST_WINDOWS_CLASSIC, nullptr);
	EXPECT_EQ(skin->getFont(TooltipFont), nullptr) << "null while font 0 is empty too";

	// Each new object starts with a reference owned by the test, which the drops at the end give
	// back.
	CGUIFont* normal = new CGUIFont(&environment, "normal");
	CGUIFont* tips = new CGUIFont(&environment, "tips");
	skin->setFont(normal);
	EXPECT_EQ(skin->getFont(TooltipFont), normal);
	EXPECT_EQ(skin->getFont(EGUI_DEFAULT_FONT(5)), normal);
	skin->setFont(tips, TooltipFont);
	skin->setFont(tips, EGUI_DEFAULT_FONT(5)); // ignored
	EXPECT_EQ(skin->getFont(TooltipFont), tips);
	EXPECT_EQ(skin->getFont(MenuFont), normal);
	// One reference belongs to the test and one to the tooltip slot. Had the skin kept the font
	// for slot 5 as well, the count would be 3.
	EXPECT_EQ(tips->getReferenceCount(), 2);
	skin->drop();
	EXPECT_EQ(tips->getReferenceCount(), 1) << "the skin drops its fonts";
	normal->drop();
	tips->drop();
}

TEST(SkinSettings, IconsDrawTheirSpriteCentredInOpaqueBlack)
{
	GUIRecordingDriver* driver = new GUIRecordingDriver();
	{
		// The inner block ends the environment and the recorder, both built on the driver, before
		// the test drops its own reference to that driver.
		GUITestEnvironment environment(driver);
		GUIDrawingRecorder recorder(*driver);
		CGUISkin* skin = new CGUISkin(EGST_WINDOWS_METALLIC, driver);
		skin->drawIcon(nullptr, EGDI_WINDOW_CLOSE, core::position2d<std::int32_t>(50, 50));
		EXPECT_TRUE(recorder.Records.empty()) << "no sprite bank yet";

		CGUISpriteBank* bank = new CGUISpriteBank(&environment);
		bank->addTexture(driver->getTextureManager()->addTexture(core::dimension2d<int>(4, 4), "icons", video::A8R8G8B8));
		bank->getPositions().push_back(Rect(0, 0, 10, 6));
		// Icon 227, the window close icon, gets the only frame with an existing rectangle. The
		// other 227 sprites name rectangle 9, which is not in the bank, so a wrong icon number
		// draws nothing and the comparison fails.
		for (std::uint32_t i = 0; i <= 227; ++i)
		{
			bank->getSprites().push_back(SGUISprite());
			bank->getSprites().back().Frames.push_back(SGUISpriteFrame{i == 227 ? 0u : 9u, 0});
		}
		skin->setSpriteBank(bank);
		// The skin has its own reference by now, so the bank lives on until the skin goes.
		bank->drop();
		const Rect clip(0, 0, 60, 60);
		skin->drawIcon(nullptr, EGDI_WINDOW_CLOSE, core::position2d<std::int32_t>(50, 50), 0, 0, false, &clip);
		// Must add no line. Even if the icon read as 0, sprite 0 has no rectangle to draw.
		skin->drawIcon(nullptr, EGUI_DEFAULT_ICON(23), core::position2d<std::int32_t>(50, 50));
		// The 10 x 6 sprite is centred on (50, 50): 50 - 5 = 45 and 50 - 3 = 47.
		EXPECT_EQ(recorder.lines(),
				  (std::vector<std::string>{"image icons at 45 47 from 0 0 10 6 FF000000 alpha clip 0 0 60 60"}));
		skin->drop();
	}
	driver->drop();
}

TEST(SkinSettings, TheSixtyTwoAttributeKeysRoundTripAndMissingColoursReadAsZero)
{
	CGUISkin* source = new CGUISkin(EGST_BURNING_SKIN, nullptr);
	source->setColor(EGDC_TOOLTIP, video::colorFromARGB(0x01020304));
	// A negative size and an icon number above the signed 32 bit maximum of 2147483647 must both
	// survive the trip through the attributes.
	source->setSize(EGDS_TEXT_DISTANCE_Y, -7);
	source->setDefaultText(EGDT_MSG_BOX_NO, L"Nein");
	source->setIcon(EGDI_DIRECTORY, 4000000000u);
	io::CAttributes bag;
	source->serializeAttributes(&bag);
	// 21 colours, 10 sizes, 8 texts and 23 icons make 62.
	EXPECT_EQ(bag.getAttributeCount(), 62);

	// The copy starts with another look, so its values have to come from the bag to match the
	// source.
	CGUISkin* copy = new CGUISkin(EGST_WINDOWS_CLASSIC, nullptr);
	copy->deserializeAttributes(&bag);
	for (std::int32_t i = 0; i < EGDC_COUNT; ++i)
		EXPECT_EQ(copy->getColor(EGUI_DEFAULT_COLOR(i)), source->getColor(EGUI_DEFAULT_COLOR(i))) << GUISkinColorNames[i];
	for (std::int32_t i = 0; i < EGDS_COUNT; ++i)
		EXPECT_EQ(copy->getSize(EGUI_DEFAULT_SIZE(i)), source->getSize(EGUI_DEFAULT_SIZE(i)));
	for (std::int32_t i = 0; i < EGDT_COUNT; ++i)
		EXPECT_EQ(std::wstring(copy->getDefaultText(EGUI_DEFAULT_TEXT(i))),
				  std::wstring(source->getDefaultText(EGUI_DEFAULT_TEXT(i))));
	for (std::int32_t i = 0; i < EGDI_COUNT; ++i)
		EXPECT_EQ(copy->getIcon(EGUI_DEFAULT_ICON(i)), source->getIcon(EGUI_DEFAULT_ICON(i)));
	EXPECT_EQ(copy->getType(), EGST_WINDOWS_CLASSIC) << "the type is the environment's attribute";

	io::CAttributes partial;
	partial.addColor("3DFace", video::colorFromARGB(0xFF00FF00));
	// The copy still holds the full set from the first bag, so the zeros and the empty text below
	// show that a missing key overwrites a setting and does not leave it alone.
	copy->deserializeAttributes(&partial);
	EXPECT_EQ(copy->getColor(EGDC_3D_FACE), video::colorFromARGB(0xFF00FF00));
	EXPECT_EQ(copy->getColor(EGDC_WINDOW), video::SColor(0)) << "fully transparent black";
	EXPECT_EQ(copy->getSize(EGDS_BUTTON_HEIGHT), 0);
	EXPECT_EQ(std::wstring(copy->getDefaultText(EGDT_MSG_BOX_OK)), L"");
	source->drop();
	copy->drop();
}
