// The least behaviour of the front end's states until the main menu, the pop-up and the tutorial
// boxes are built: the main menu starts or continues the story, the pop-up times out, the boxes
// close on their button.
#include <cstring>

#include "Game/Menus/AchievementState.h"
#include "Game/Menus/MainMenuState.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/TutorialState.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Persistence/Persistence.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/GSMainMenu.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"

namespace frontendstates
{
constexpr int kMainWidget = 0;
constexpr int kContinueText = 4138;
constexpr int kNewGameText = 4134;
constexpr int kOptionsText = 4147;
constexpr int kInfoText = 4148;
constexpr int kSoundOk = 96;
constexpr int kSoundAchievement = 105;
constexpr int kPopupMs = 5000;

// Play starts: the story, no more menu music, and the front end's game-flow state goes.
void startStory(bool newGame)
{
	MenuManager::getInstance().playUISound(kSoundOk);
	if (StoryManager* story = StoryManager::getInstance())
		story->startGame(newGame);
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopMusicStream();
	StateMachine& machine = StateMachine::GetInstance();
	// The top state is popped only if it is a GSMainMenu; any other state on top stays.
	if (dynamic_cast<GSMainMenu*>(machine.GetTopState()) != nullptr)
		machine.PopState();
}
} // namespace frontendstates

void MainMenuState::onActivate()
{
	using namespace frontendstates;
	MenuState::onActivate();
	// The cast gives null for a missing widget as well as one of another type, and the buttons are
	// then left as they are.
	if (auto* buttons = dynamic_cast<WidgetMainMenu*>(MenuManager::getInstance().getWidget(kMainWidget)))
	{
		buttons->setOwner(this);
		// These indexes are the values onWidgetEvent switches on, so both places must change
		// together. Here the flag follows whether a save file exists; the other buttons pass true.
		buttons->setButton(0, kContinueText, Persistence::saveFileExists(), true);
		buttons->setButton(1, kNewGameText, true, true);
		buttons->setButton(2, kOptionsText, true, true);
		buttons->setButton(3, kInfoText, true, true);
		buttons->refresh();
	}
}

bool MainMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	using namespace frontendstates;
	auto* buttons = dynamic_cast<WidgetMainMenu*>(widget);
	// Only code 1 from a WidgetMainMenu is taken; false reports the event as not handled.
	if (buttons == nullptr || code != 1)
		return false;
	switch (buttons->getChosenButton())
	{
	case 0:
		// Remembered for button 1, which reads it below.
		continueChosen = true;
		startStory(false);
		GS3DStuff::StartBlackout();
		return true;
	// This starts a new game only if button 0 was not chosen before on this state; after that it
	// passes false and carries on with the story.
	case 1: startStory(!continueChosen); return true;
	case 2: MenuManager::getInstance().pushMenu("OptionVolumes", false); return true;
	case 3: MenuManager::getInstance().pushMenu("InfoAchievements", false); return true;
	default: return false;
	}
}

void AchievementState::onPush()
{
	MenuState::onPush();
	MenuManager::getInstance().playUISound(frontendstates::kSoundAchievement);
	displayTimeLeft = frontendstates::kPopupMs;
}

void AchievementState::update(int milliseconds)
{
	MenuState::update(milliseconds);
	displayTimeLeft -= milliseconds;
	// The time must drop below zero, so updates adding up to exactly 5000 ms leave the pop-up
	// open. If another menu is current when time runs out, nothing is popped, and the test is
	// repeated on each later update.
	if (displayTimeLeft < 0 && MenuManager::getInstance().isCurrentState(GetName()))
		MenuManager::getInstance().popMenu(true);
}

void TutorialState::OnEvent(RenderFX::Event& event)
{
	MenuState::OnEvent(event);
	// A null target name must be turned away here, before strcmp reads it.
	if (event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr)
		return;
	if (std::strcmp(event.targetName, "btnClose") != 0 && std::strcmp(event.targetName, "btnOk") != 0)
		return;
	event.handled = true;
	MenuManager& manager = MenuManager::getInstance();
	// The class serves states of more than one name: "Tutorial" closes through popToTutorial, the
	// others through popMenu.
	if (std::strcmp(GetName(), "Tutorial") == 0)
		manager.popToTutorial();
	else
		manager.popMenu(true);
}
