/*
 * Spreads the level load over updates, one GS3DStuff::LoadStep per call, so that the splash
 * picture and percentage can be redrawn in between. Enter resets the counters, reads the save file
 * and marks the game as not in play; Update feeds each returned step into the next call until
 * kLastStep, then changes to GSSplash. Exit clears the texts and marks the game as in play.
 */
#include "Game/States/GSLoading.h"

#include <algorithm>
#include <cstdio>

#include "Core/AppGlobals.h"
#include "Core/StartupTrace.h"
#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Persistence/Persistence.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSSplash.h"
#include "Game/States/SplashPicture.h"
#include "StateMachine/StateMachine.h"

namespace
{
constexpr int kCopyrightField = 1;
constexpr int kTitleField = 7;
constexpr int kPercentField = 8;
constexpr int kTitleText = 24576;
constexpr int kLegalText = 24578;

void resetTouches()
{
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
}
} // namespace

GSLoading::~GSLoading()
{
	delete sprite;
}

int GSLoading::GetShownProgress() const
{
	// The loader's step weights add up to more than 100; the screen never shows more.
	return std::clamp(progress, 0, 100);
}

void GSLoading::Enter(StateMachine& machine)
{
	StartupTrace::Record("state GSLoading");
	resetTouches();
	MenuManager& menus = MenuManager::getInstance();
	menus.showHudTexts();
	sprite = SplashPicture::Load();
	step = 0;
	progress = 0;
	menus.setHudTextId(kTitleField, kTitleText);
	// Stays false for the whole load; Exit sets it back to true.
	setInGame(false);
	{
		// Before the world exists only the statistics, achievements, masks and collectibles take effect.
		Persistence persistence;
		persistence.load(Persistence::getSaveFileName());
	}
	menus.SetVisible("widgetSplashKorean", false);
}

void GSLoading::Update(StateMachine& machine)
{
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(kCopyrightField, kLegalText);
	if (step < kLastStep)
	{
		char text[16];
		// The text is written before the step runs, so it shows what earlier steps reached. The
		// clamp keeps it at "100%" or shorter, well within 16 characters.
		std::snprintf(text, sizeof(text), "%i%%", GetShownProgress());
		menus.setHudText(kPercentField, text);
		step = GS3DStuff::LoadStep(step, progress);
		resetTouches();
	}
	// Tested apart from the block above, so the update that runs the last step also changes the
	// state.
	if (step >= kLastStep)
	{
		gStopAtOnce = false;
		machine.ChangeState(new GSSplash());
	}
}

void GSLoading::Render(StateMachine& machine)
{
	SplashPicture::Draw(sprite);
}

void GSLoading::Exit(StateMachine& machine)
{
	SplashPicture::Release(sprite);
	MenuManager& menus = MenuManager::getInstance();
	menus.releaseMenuTextures("splash.bmp");
	menus.setHudTextId(kTitleField, -1);
	menus.setHudText(kPercentField, "");
	menus.setHudTextId(kCopyrightField, -1);
	setInGame(true);
	resetTouches();
	menus.SetVisible("widgetSplashKorean", false);
}
