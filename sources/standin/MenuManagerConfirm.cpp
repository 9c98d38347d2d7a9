/*
 * Runs the confirm dialog: setDialogText resets the answer to -1, and a tap stores 1 or 0 and
 * closes the dialog.
 */
#include "Game/Menus/MenuManager.h"

#include <string>

#include "Data/ASprite/ASprite.h"
#include "standin/CallRecorder.h"

void MenuManager::setDialogText(int textId)
{
	dialogTextId = textId;
	confirmAnswer = -1;
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::setDialogText", std::to_string(textId));
}

bool MenuManager::tapConfirm(float designX, float)
{
	if (!isCurrentState("Confirm"))
		return false;
	// The left half answers 1; the exact middle already counts as 0.
	confirmAnswer = designX < static_cast<float>(ASprite::kDesignWidth) * 0.5f ? 1 : 0;
	popMenu(false);
	return true;
}
