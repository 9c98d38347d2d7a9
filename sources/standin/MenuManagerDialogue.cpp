#include <string>

#include "Game/Menus/MenuManager.h"
#include "standin/CallRecorder.h"

namespace menudialogue
{
constexpr const char* kTutorialPage = "Tutorial";
//! The dialogue field keeps 4 pixels of margin under its text.
constexpr int kDialogMargin = 4;
} // namespace menudialogue

int MenuManager::setHudTextIdMeasured(int slot, int id)
{
	setHudTextId(slot, id);
	if (slot != kDialogSlot || id < 0)
		return -1;
	return dialogTextHeight + menudialogue::kDialogMargin;
}

void MenuManager::popToTutorial()
{
	// Everything from the tutorial page up goes; without the page the menus stay.
	for (std::size_t i = 0; i < openMenus.size(); ++i)
		if (openMenus[i] == menudialogue::kTutorialPage)
		{
			openMenus.resize(i);
			break;
		}
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::popToTutorial");
}
