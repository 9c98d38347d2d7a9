#include "Game/States/GSMap.h"

#include <algorithm>
#include <cstdint>

#include "Core/BlackOverlay.h"
#include "Core/Application.h"
#include "Core/PlatformBridge.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/IDevice.h"
#include "lumora/video/C2DDriver.h"

bool GSMap::skipFade = false;
bool GSMap::skipNextFade = false;
GSMap::SSavedText GSMap::savedTexts[2];

namespace gsmap
{
void resetAllTouches()
{
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
}

void setDrawScene(bool draw)
{
	if (Application* app = Application::GetInstance())
		app->SetDrawScene(draw);
}
} // namespace gsmap

GSMap::GSMap() = default;

void GSMap::ForgetSavedTexts()
{
	for (SSavedText& saved : savedTexts)
		saved = SSavedText();
}

void GSMap::Enter(StateMachine& machine)
{
	(void)machine;
	phase = EP_FADE_OUT;
	timeLeft = fadeLength = kFadeOutMs;
	MenuManager& menus = MenuManager::getInstance();
	menuDepth = menus.getMenuDepth();
	// An action of an earlier map is not this one's.
	menus.mapAction = 0;
	ScriptManager::getInstance()->pauseScripts();
	menus.hideHudTexts();
	if (SoundManager* sounds = SoundManager::peekInstance())
	{
		// The pusher has paused the game's sound: the pause loop alone must still start.
		sounds->setPlayWhilePaused(true);
		sounds->playSound(kPauseLoopSound, nullptr, true, 1.0f, 0, false, 1.0f, nullptr);
		sounds->setPlayWhilePaused(false);
	}
	// The panel's buttons lie over the minimap and the pedals: a press meant for the menus must not
	// reach the play controls beneath (a second map would open over the first).
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr)
		hud->blockInput();
	gsmap::resetAllTouches();
	if (hud != nullptr)
		hud->disableTouchZone();
	menus.setHudTextId(0, -1);
	for (int i = 0; i < 2; ++i)
	{
		const int id = menus.getHudTextId(kSavedSlots[i]);
		if (id < 0)
			continue;
		savedTexts[i].id = id;
		savedTexts[i].saved = true;
		menus.setHudTextId(kSavedSlots[i], -1);
	}
}

void GSMap::endFadeOut()
{
	phase = EP_MENU;
	MenuManager& menus = MenuManager::getInstance();
	menus.setCurrentStateVisible(false);
	menus.pushMenu("Map", false);
	gsmap::setDrawScene(false);
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideAll();
	gsmap::resetAllTouches();
}

void GSMap::endMenu()
{
	phase = EP_FADE_IN;
	MenuManager& menus = MenuManager::getInstance();
	// An action that closed the map has set the scene and the HUD itself; the byte is read once.
	if (menus.mapAction == 0)
	{
		gsmap::setDrawScene(true);
		if (CHudManager* hud = CHudManager::getInstance())
			hud->refreshLayout();
	}
	menus.mapAction = 0;
	timeLeft = fadeLength = kFadeInMs;
	if (skipNextFade)
	{
		timeLeft = 0;
		skipNextFade = false;
	}
	if (skipFade)
		timeLeft = 0;
	menus.setCurrentStateVisible(true);
}

void GSMap::Update(StateMachine& machine)
{
	const int dt = static_cast<int>(machine.GetDeltaTime());
	switch (phase)
	{
	case EP_FADE_OUT:
		timeLeft -= dt;
		if (timeLeft <= 0)
			endFadeOut();
		break;
	case EP_MENU:
		if (MenuManager::getInstance().getMenuDepth() > menuDepth)
			break;
		endMenu();
		break;
	case EP_FADE_IN:
		HideStatusBar();
		timeLeft -= dt;
		if (timeLeft > 0)
			break;
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->resumeAll();
		gsmap::resetAllTouches();
		// The pop deletes this state, so nothing may follow it.
		machine.PopState();
		return;
	default:
		break;
	}
}

int GSMap::getFadeAlpha() const
{
	if (fadeLength <= 0 || phase == EP_MENU)
		return 0;
	const int alpha = phase == EP_FADE_OUT ? 255 - timeLeft * 255 / fadeLength : timeLeft * 255 / fadeLength;
	// A frame longer than the phase must not wrap to a bright alpha.
	return std::clamp(alpha, 0, 255);
}

void GSMap::RenderOverlay(StateMachine& machine)
{
	(void)machine;
	DrawBlackOverlay(getFadeAlpha());
}

void GSMap::Exit(StateMachine& machine)
{
	(void)machine;
	if (Player* player = Player::currentPlayer)
		if (!player->isSeated())
			player->stop();
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopSound(kPauseLoopSound, -1, 0.0f);
	MenuManager& menus = MenuManager::getInstance();
	menus.showHudTexts();
	ScriptManager::getInstance()->resumeScripts();
	CHudManager* hud = CHudManager::getInstance();
	if (hud != nullptr && !menus.isCurrentState("BlockingTutorial"))
		hud->unblockInput();
	gsmap::resetAllTouches();
	if (hud != nullptr)
		hud->enableTouchZone();
	for (int i = 0; i < 2; ++i)
	{
		if (savedTexts[i].saved)
			menus.setHudTextId(kSavedSlots[i], savedTexts[i].id);
		savedTexts[i] = SSavedText();
	}
}
