#include "Game/States/GSMainMenu.h"

#include <cstring>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Core/PlatformBridge.h"
#include "Data/Text/StringManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Camera/MenuCamera.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/Menus/MenuManager.h"
#include "menufx/MenuFX.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"

namespace gsmainmenu
{
constexpr const char* kLogos[] = {"LogoLatin", "LogoKorean", "LogoJapanese"};
constexpr int kMenuScript = 81;
constexpr int kKorean = 6;
constexpr int kJapanese = 5;
// Far outside the city, so no sound of the running world reaches the menu.
constexpr float kListenerPosition[3] = {-1000000.0f, 1000000.0f, 0.0f};
constexpr float kListenerForward[3] = {0.0f, 1.0f, 0.0f};
constexpr float kListenerUp[3] = {0.0f, 0.0f, 1.0f};

void resetAllTouches()
{
	const Application* app = Application::GetInstance();
	if (app != nullptr && app->GetTouchHandler() != nullptr)
		app->GetTouchHandler()->ResetAllTouches();
}

void setDrawScene()
{
	if (Application* app = Application::GetInstance())
		app->SetDrawScene(true);
}

void hideLogos()
{
	for (const char* logo : kLogos)
		if (MenuFX* fx = MenuManager::getInstance().getMenuFX())
			fx->SetVisible(logo, false);
}

int currentLanguage()
{
	const Application* app = Application::GetInstance();
	const StringManager* strings = app != nullptr ? app->GetStringManager() : nullptr;
	return strings != nullptr ? strings->getCurrentLanguage() : gLanguageSetting;
}
} // namespace gsmainmenu

const char* GSMainMenu::LogoForLanguage(int language)
{
	if (language == gsmainmenu::kKorean)
		return "LogoKorean";
	if (language == gsmainmenu::kJapanese)
		return "LogoJapanese";
	return "LogoLatin";
}

void GSMainMenu::Enter(StateMachine&)
{
	using namespace gsmainmenu;
	resetAllTouches();
	MenuManager& menus = MenuManager::getInstance();
	menus.pushMenu("MainMenu", true);
	HideStatusBar();
	setDrawScene();
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->stopScriptsOfOwner(nullptr, -1, -1);
	gMenuScript = scripts->getScript(kMenuScript, 0);
	if (gMenuScript != nullptr)
		gMenuScript->start();
	gMainMenuOpen = true;
	if (CHudManager* hud = CHudManager::getInstance())
	{
		hud->hideAll();
		hud->blockInput();
	}
	gMainMenuActive = true;
	hideLogos();
	CameraManager::getInstance()->setFollowing(false);
	MenuCamera::show();
	SoundManager::getInstance()->setListener(kListenerPosition, kListenerForward, kListenerUp);
}

void GSMainMenu::Update(StateMachine&)
{
	using namespace gsmainmenu;
	MenuManager& menus = MenuManager::getInstance();
	if (!menus.isMainMenuSeen())
		menus.setMainMenuSeen(true);
	// The controls switch the camera as the level starts: the menu keeps its own view.
	if (!CameraManager::getInstance()->isCurrentMode(CameraManager::EM_PLACED))
		MenuCamera::show();
	const char* shown = LogoForLanguage(currentLanguage());
	for (const char* logo : kLogos)
		if (MenuFX* fx = menus.getMenuFX())
			fx->SetVisible(logo, std::strcmp(logo, shown) == 0);
}

void GSMainMenu::Exit(StateMachine&)
{
	using namespace gsmainmenu;
	MenuManager::getInstance().closeAllMenus(true);
	CameraManager::destroyInstance();
	Player* player = Player::currentPlayer;
	CameraManager::getInstance()->setCurrentCameraTarget(player != nullptr ? player->getCharacter() : nullptr);
	setDrawScene();
	resetAllTouches();
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->stopScriptsOfOwner(nullptr, -1, -1);
	gMainMenuOpen = false;
	scripts->resumeWaitingScripts();
	scripts->clearFullScreenFade();
	StoryManager::getInstance()->getMissionManager().clearLongIntro();
	const Application* app = Application::GetInstance();
	if (app != nullptr && app->GetControlManager() != nullptr)
	{
		CControlManager* control = app->GetControlManager();
		control->disable();
		// A switch begun under the menu waits on the camera just destroyed: start it again on the new one.
		if (control->isTransitionRunning())
			control->reset();
	}
	if (CHudManager* hud = CHudManager::getInstance())
	{
		hud->unblockInput();
		hud->refreshLayout();
		// Play comes back with the money and the gauges shown, as at the first start: the fade they
		// reached in the play before the menu (this level's or an unloaded one's) is not carried on.
		hud->restartReadOutFades();
	}
	gMainMenuActive = false;
	GS3DStuff::StartBlackout();
	hideLogos();
	CameraManager::getInstance()->setFollowing(true);
}
