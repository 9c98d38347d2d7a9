/*
 * Holds the splash screen between start-up and the world. Enter loads the picture, starts the
 * music and sets the rating widgets; Update rewrites the legal line and the blinking prompt and
 * looks for a touch, while Render draws the picture. A touch on the screen plays the start sound
 * and changes to GS3DStuff, and Exit takes back the picture, texts, menus and widgets. Touches are
 * reset on both entry and exit, so that one press does not carry over into the next state.
 */
#include "Game/States/GSSplash.h"

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Core/StartupTrace.h"
#include "Data/ASprite/ASprite.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/Menus/MenuManager.h"
#include "menufx/MenuFX.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/SplashPicture.h"
#include "IO/Audio/SoundManager.h"
#include "lumora/IDevice.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Timer.h"
#include "StateMachine/StateMachine.h"

namespace
{
constexpr int kCopyrightField = 1;
constexpr int kTouchPromptField = 14;
constexpr int kMoreGamesField = 15;
constexpr int kLegalText = 24578;
constexpr int kTouchPromptText = 24577;
// The prompt blinks with bit 9 of the real time: 512 ms on, 512 ms off.
constexpr unsigned kBlinkBit = 512;
// Frames not drawn while the world's first frames settle.
constexpr int kSettleFrames = 4;

void resetTouches()
{
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
}

std::uint32_t realTime()
{
	// Falls back to the engine's static timer while the application, its device or the device's
	// timer is absent.
	Application* app = Application::GetInstance();
	if (app != nullptr && app->GetDevice() != nullptr && app->GetDevice()->getTimer() != nullptr)
		return app->GetDevice()->getTimer()->getRealTime();
	return lumora::os::Timer::getRealTime();
}

int currentLanguage()
{
	Application* app = Application::GetInstance();
	// Answers language 0 when there is no string manager yet.
	return app != nullptr && app->GetStringManager() != nullptr ? app->GetStringManager()->getCurrentLanguage() : 0;
}
} // namespace

GSSplash::~GSSplash()
{
	delete sprite;
}

void GSSplash::Enter(StateMachine& machine)
{
	StartupTrace::Record("state GSSplash");
	resetTouches();
	MenuManager& menus = MenuManager::getInstance();
	menus.showHudTexts();
	sprite = SplashPicture::Load();
	// Sound is set up first, since the music is started on it right after.
	if (Application* app = Application::GetInstance())
		app->InitSoundManager();
	SoundManager::getInstance()->playMusicStream(kMusicStream, true);
	if (MenuFX* fx = menus.getMenuFX())
	{
		// The rating shows for Korean only, while the other widget is hidden whatever the
		// language.
		if (currentLanguage() == ELANG_KOREAN)
			fx->SetVisible("KoreanRating", true);
		fx->SetVisible("widgetSplashKorean", false);
	}
}

void GSSplash::Update(StateMachine& machine)
{
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(kCopyrightField, kLegalText);
	// At 1600 ms bit 9 is set (1600 - 1024 = 576) and the prompt shows; at 2100 ms it is clear
	// (2100 - 2048 = 52) and -1 blanks the field.
	menus.setHudTextId(kTouchPromptField, (realTime() & kBlinkBit) != 0 ? kTouchPromptText : -1);

	int w = 0, h = 0;
	// Without an application the size stays 0 by 0.
	if (Application* app = Application::GetInstance())
		app->GetScreenSize(w, h);
	MultiTouchHandler* touches = MultiTouchHandler::GetInstance();
	const lumora::core::rect<float> screen(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
	if (touches == nullptr || !touches->IsTouchInRect(screen))
		return;
	SoundManager::getInstance()->play(kStartSound);
	StartupTrace::Record("state GS3DStuff");
	machine.ChangeState(new GS3DStuff());
	gRenderSkipFrames = kSettleFrames;
}

void GSSplash::Render(StateMachine& machine)
{
	SplashPicture::Draw(sprite);
}

void GSSplash::Exit(StateMachine& machine)
{
	SplashPicture::Release(sprite);
	resetTouches();
	MenuManager& menus = MenuManager::getInstance();
	menus.setHudTextId(kMoreGamesField, -1);
	menus.setHudTextId(kTouchPromptField, -1);
	menus.setHudTextId(kCopyrightField, -1);
	menus.popMenu(true);
	menus.popMenu(true);
	if (MenuFX* fx = menus.getMenuFX())
	{
		fx->SetVisible("KoreanRating", false);
		fx->SetVisible("widgetSplashKorean", false);
	}
}
