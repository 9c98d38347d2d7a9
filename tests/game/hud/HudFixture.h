#ifndef TESTS_GAME_HUD_HUDFIXTURE_H
#define TESTS_GAME_HUD_HUDFIXTURE_H

#include <gtest/gtest.h>

#include <brix/IPhoneController.h>
#include <brix/InputManager.h>
#include <brix/TouchPad.h>

#include "fixtures/RecordingDriver.h"
#include "game/hud/HudTestSheet.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "game/support/HudEventLog.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"

//! Sheets load through the device while it lives.
struct HudSheetDevice
{
	explicit HudSheetDevice(lumora::IDevice* device) { ASprite::setDevice(device); }
	~HudSheetDevice() { ASprite::setDevice(nullptr); }
	HudSheetDevice(const HudSheetDevice&) = delete;
	HudSheetDevice& operator=(const HudSheetDevice&) = delete;
};

//! A HUD with its widgets built over the test sheet, over real framework pads, on a 480 x 320
//! upright screen, with the HUD's input events written down. A frame is the touch handler's
//! update, then the HUD's.
class HudFixture : public ::testing::Test
{
protected:
	HudFixture()
	{
		EXPECT_TRUE(dir.write("huds.bsprite", hud_test_sheet::build()));
		EXPECT_TRUE(dir.write("huds.png", spritesheettest::sheetPng()));
		handler.SetVideoDriver(&driver);
		hud.SetVideoDriver(&driver);
		hud.setInputManager(&input);
		hud.init();
	}

	brix::TouchPad& Pad(unsigned index) { return *input.GetGamepad(0)->GetPad(index); }
	void Began(unsigned pad, short x, short y) { Pad(pad).Start(100 + pad, x, y); }
	void Moved(unsigned pad, short x, short y) { Pad(pad).UpdateFrame(brix::TouchPad::EVT_MOVED, x, y); }
	void Ended(unsigned pad, short x, short y) { Pad(pad).UpdateFrame(brix::TouchPad::EVT_ENDED, x, y); }
	void Frame()
	{
		handler.Update(16.0);
		hud.Update(16.0);
	}

	TempDir dir;
	spritesheettest::SpriteDevice sheetDevice{dir, 480, 320};
	HudSheetDevice sheetDeviceUse{&sheetDevice};
	brix::InputManager input;
	RecordingDriver driver;
	MultiTouchHandler handler{input};
	CHudManager hud;
	HudEventLog log;
};

#endif
