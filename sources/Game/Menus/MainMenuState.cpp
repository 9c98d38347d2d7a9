/*
 * Turns events of the main menu widget into the start of play, another menu or an outside view.
 * onActivate claims widget 0 and fills its four buttons, onWidgetEvent sorts the codes, and
 * chooseButton acts on the pressed button. A new game over an existing save takes two stages:
 * chooseButton asks, and a later update reads the answer and starts the story. continueChosen
 * links the two ways into play and decides what a new game without a save passes on.
 */
#include "Game/Menus/MainMenuState.h"

#include "Core/AppGlobals.h"
#include "Core/PlatformBridge.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetMainMenu.h"
#include "Game/Persistence/Persistence.h"
#include "Game/States/GS3DStuff.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"

namespace mainmenustate
{
constexpr int kMainWidget = 0;
constexpr int kContinueText = 4138;
constexpr int kNewGameText = 4134;
constexpr int kOptionsText = 4147;
constexpr int kInfoText = 4148;
constexpr int kNewGameQuestion = 4135;
constexpr int kSoundOk = 96;
constexpr int kSoundNo = 93;

// Play starts: the story, no more menu music, and the front end's game-flow state goes.
void startStory(bool newGame)
{
	if (StoryManager* story = StoryManager::getInstance())
		story->startGame(newGame);
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->stopMusicStream();
	StateMachine& machine = StateMachine::GetInstance();
	// The state stack is left alone unless the main menu flag is set, so the story can start
	// without a front-end state to pop.
	if (gMainMenuActive && machine.GetTopState() != nullptr)
		machine.PopState();
}

// The online and promotion views take the screen: the menus stay, the sound stops.
void leaveForView()
{
	MenuManager& manager = MenuManager::getInstance();
	manager.playUISound(kSoundOk);
	manager.clearFocus();
	if (SoundManager* sounds = SoundManager::peekInstance())
	{
		sounds->pauseAll();
		sounds->stopMusicStream();
	}
}
} // namespace mainmenustate

void MainMenuState::onActivate()
{
	MenuState::onActivate();
	if (auto* buttons = dynamic_cast<WidgetMainMenu*>(MenuManager::getInstance().getWidget(mainmenustate::kMainWidget)))
	{
		buttons->setOwner(this);
		buttons->setButton(0, mainmenustate::kContinueText, Persistence::saveFileExists(), true);
		buttons->setButton(1, mainmenustate::kNewGameText, true, true);
		buttons->setButton(2, mainmenustate::kOptionsText, true, true);
		buttons->setButton(3, mainmenustate::kInfoText, true, true);
		buttons->refresh();
	}
	RenderFX::ClearFonts(nullptr);
}

void MainMenuState::onDeactivate()
{
	MenuWidget* buttons = MenuManager::getInstance().getWidget(mainmenustate::kMainWidget);
	// The owner is cleared only while it is still this state, so a claim made by another menu in
	// the meantime survives.
	if (buttons != nullptr && buttons->getOwner() == this)
		buttons->setOwner(nullptr);
}

bool MainMenuState::onWidgetEvent(MenuWidget* widget, int code)
{
	MenuManager& manager = MenuManager::getInstance();
	auto* buttons = dynamic_cast<WidgetMainMenu*>(widget);
	if (buttons == nullptr || widget != manager.getWidget(mainmenustate::kMainWidget))
		return false;
	switch (code)
	{
	case 1: chooseButton(buttons->getChosenButton()); return true;
	case 3:
		mainmenustate::leaveForView();
		StartTandryOnMainThread(manager.getPlatformLanguage());
		return true;
	case 4:
		// While the promotion is not ready the press still counts as handled, but the sound and
		// focus stay as they are.
		if (!gPromotionReady)
			return true;
		mainmenustate::leaveForView();
		gPromotionWaiting = true;
		StartZeboOnMainThread(manager.getPlatformLanguage());
		return true;
	default: return false;
	}
}

void MainMenuState::chooseButton(int button)
{
	MenuManager& manager = MenuManager::getInstance();
	switch (button)
	{
	case 0:
		manager.playUISound(mainmenustate::kSoundOk);
		continueChosen = true;
		mainmenustate::startStory(false);
		GS3DStuff::StartBlackout();
		break;
	case 1:
		if (Persistence::saveFileExists())
		{
			// With a save file nothing starts here; update starts the story if the answer is yes.
			newGameQuestion.ask(mainmenustate::kNewGameQuestion);
			break;
		}
		manager.playUISound(mainmenustate::kSoundOk);
		// Passes false when continue was chosen earlier on this object, otherwise true.
		mainmenustate::startStory(!continueChosen);
		break;
	case 2: manager.pushMenu("OptionVolumes", false); break;
	case 3: manager.pushMenu("InfoAchievements", false); break;
	default: break;
	}
}

void MainMenuState::update(int milliseconds)
{
	MenuState::update(milliseconds);
	bool yes = false;
	// On frames without an answer update ends here, and yes is read only after takeAnswer has
	// returned true.
	if (!newGameQuestion.takeAnswer(yes))
		return;
	MenuManager& manager = MenuManager::getInstance();
	if (!yes)
	{
		manager.playUISound(mainmenustate::kSoundNo);
		return;
	}
	// Forgets an earlier continue, so that a later new game without a save file passes true again.
	continueChosen = false;
	manager.playUISound(mainmenustate::kSoundOk);
	mainmenustate::startStory(true);
}
