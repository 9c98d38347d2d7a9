/*
 * Lets an asker put a question to a dialog state and poll for the answer. ask sets the text and
 * amount before the push; takeAnswer then reports once, after the dialog has left the menu stack.
 */
#include "Game/Menus/DialogQuestion.h"

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/MenuState.h"
#include "lumora/os/Printer.h"

MenuState* DialogQuestion::findDialog() const
{
	MenuState* state = MenuManager::getInstance().getState(dialog);
	return state != nullptr && state->getDialogWidget() != nullptr ? state : nullptr;
}

bool DialogQuestion::ask(int textId, int amount)
{
	MenuState* state = findDialog();
	if (state == nullptr)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "DialogQuestion: the menus have no dialog '%s'", dialog);
		return false;
	}
	state->setDialogText(textId);
	if (amount >= 0)
		state->setDialogAmount(amount);
	pending = true;
	MenuManager::getInstance().pushMenu(dialog, false);
	return true;
}

bool DialogQuestion::takeAnswer(bool& yesOut)
{
	if (!pending)
		return false;
	const MenuState* state = findDialog();
	// A dialog that can no longer be found counts as "no", so the asker does not wait forever.
	if (state == nullptr)
	{
		pending = false;
		yesOut = false;
		return true;
	}
	const MenuFX* menu = MenuManager::getInstance().getMenuFX();
	if (menu != nullptr)
	{
		const vecta::array<MenuFX::State*>& stack = menu->GetStack();
		// The whole stack is searched, so a dialog covered by another state still counts as open.
		for (int i = 0; i < stack.size(); ++i)
			if (stack[i] == state)
				return false;
	}
	pending = false;
	yesOut = state->getAnswer();
	return true;
}
