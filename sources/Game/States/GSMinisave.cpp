/*
 * Runs as a small phase machine driven by Update, between leavePlay in Enter and returnToPlay in
 * Exit. Enter notes the menu depth and pushes the question over it; Update does nothing until the
 * depth is back at that number, then reads the answer from the menu state. No pops the state at
 * once, while yes walks through two timer phases first.
 */
#include "Game/States/GSMinisave.h"

#include <string>

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "Game/Persistence/Persistence.h"
#include "Game/States/GS3DStuff.h"
#include "Game/States/QuestionOverPlay.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/StateMachine.h"
#include "lumora/os/Printer.h"

namespace gsminisave
{
void playSound(int id)
{
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->play(id);
}
} // namespace gsminisave

void GSMinisave::Enter(StateMachine& machine)
{
	savedMenuDepth = question_over_play::leavePlay();
	MenuManager& menus = MenuManager::getInstance();
	if (MenuState* question = menus.getState(kMenuName))
		question->setDialogText(kQuestionText);
	else
		lumora::os::Printer::logf(lumora::ELL_ERROR, "checkpoint restart: no menu state '%s'", kMenuName);
	menus.pushMenu(kMenuName, false);
}

void GSMinisave::Exit(StateMachine& machine)
{
	question_over_play::returnToPlay();
}

void GSMinisave::Update(StateMachine& machine)
{
	MenuManager& menus = MenuManager::getInstance();
	// The question is still open.
	if (savedMenuDepth < menus.getMenuDepth())
		return;
	// The timer has run out only below 0: from 0, a frame time of 16 takes it to -16, so each
	// phase after a yes ends on the next update whose frame time is not 0.
	timer = static_cast<std::int32_t>(timer - machine.GetDeltaTime());
	switch (phase)
	{
	case EP_WAITING:
	{
		const MenuState* question = menus.getState(kMenuName);
		// A missing menu state counts as no, which returns to play without touching the
		// checkpoint.
		if (question == nullptr || !question->getAnswer())
		{
			gsminisave::playSound(kNoSound);
			// Deletes this state: nothing may follow.
			machine.PopState();
			return;
		}
		gsminisave::playSound(kYesSound);
		// Without a stored checkpoint nothing moves; the black-out runs all the same.
		Persistence::restoreCheckpoint();
		GS3DStuff::StartBlackout();
		phase = EP_SETTLING;
		timer = 0;
		break;
	}
	case EP_SETTLING:
		if (timer < 0)
		{
			phase = EP_LEAVING;
			timer = 0;
		}
		break;
	case EP_LEAVING:
		if (timer < 0)
		{
			phase = EP_DONE;
			timer = 0;
			machine.PopState();
			return;
		}
		break;
	default:
		break;
	}
}
