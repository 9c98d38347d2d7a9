#include "Game/SideMissions/SideMissionConfirmState.h"

#include "Core/ScreenSize.h"
#include "Data/ASprite/ASprite.h"
#include "Game/ControlHandlers/MultiTouchHandler.h"
#include "Game/HUD/CHudManager.h"
#include "Game/Kestrane/Vehicle/Vehicle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/SideMissions/SideMissionWorld.h"
#include "StateMachine/StateMachine.h"
#include "lumora/core/rect.h"

SideMissionConfirmState::SideMissionConfirmState(int questionTextIdValue) : questionTextId(questionTextIdValue)
{
}

void SideMissionConfirmState::Enter(StateMachine&)
{
	if (MultiTouchHandler* touches = MultiTouchHandler::GetInstance())
		touches->ResetAllTouches();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->pauseScripts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->hideAll();
	MenuManager& menus = MenuManager::getInstance();
	menuDepth = menus.getMenuDepth();
	menus.hideHudTexts();
	menus.setDialogText(questionTextId);
	menus.pushMenu(kMenuName, false);
	if (Vehicle* vehicle = sidemissionworld::playerVehicleBody())
		vehicle->stopDriving();
}

void SideMissionConfirmState::routeTouch(MenuManager& menus)
{
	MultiTouchHandler* touches = MultiTouchHandler::GetInstance();
	if (touches == nullptr || !menus.isCurrentState(kMenuName))
	{
		fingerSlot = -1;
		return;
	}
	int w = 0;
	int h = 0;
	screenSizeOrDesign(w, h);
	const int slot =
		touches->FindTouchInRect(lumora::core::rect<float>(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
	if (slot >= 0)
	{
		fingerSlot = slot;
		return;
	}
	if (fingerSlot < 0)
		return;
	// The freed slot keeps where the finger was lifted.
	const TouchPoint at = touches->GetSlot(fingerSlot).current;
	fingerSlot = -1;
	menus.tapConfirm(static_cast<float>(at.x) * static_cast<float>(ASprite::kDesignWidth) / static_cast<float>(w),
					 static_cast<float>(at.y) * static_cast<float>(ASprite::kDesignHeight) / static_cast<float>(h));
}

void SideMissionConfirmState::Update(StateMachine& machine)
{
	MenuManager& menus = MenuManager::getInstance();
	routeTouch(menus);
	if (menus.getMenuDepth() > menuDepth)
		return;
	SideMissionManager* manager = SideMissionManager::getInstance();
	if (menus.getConfirmAnswer() == 1)
	{
		sidemissionworld::playSound(kYesSound);
		if (manager != nullptr)
			manager->acceptOffer();
		// Deletes this state: nothing may follow.
		machine.PopState();
		return;
	}
	sidemissionworld::playSound(kNoSound);
	if (manager != nullptr)
		manager->endActiveMission(true);
	machine.PopState();
}

void SideMissionConfirmState::Exit(StateMachine&)
{
	MenuManager::getInstance().showHudTexts();
	if (CHudManager* hud = CHudManager::getInstance())
		hud->refreshLayout();
	if (ScriptManager* scripts = ScriptManager::getInstance())
		scripts->resumeScripts();
}
