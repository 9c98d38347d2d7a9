/*
 * Drives four main buttons and two extra ones: setButton() stores a record and sets the clip,
 * refresh() writes the texts and onEvent() turns releases into report codes. Every enabled main
 * button reports the same code 1, so its index in chosenButton is what tells the four apart. The
 * extra buttons report 3 and 4.
 */
#include "Game/Menus/WidgetMainMenu.h"

#include <cstdio>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "vecta/log.h"

namespace
{
constexpr int kMoreText = 4118;
} // namespace

WidgetMainMenu::WidgetMainMenu(RenderFX* movie_) : MenuWidget(movie_, "widgetMainMenu")
{
	if (clip != nullptr)
		movie->SetVisible("widgetMainMenu.btnTwitter", false);
}

void WidgetMainMenu::setButton(int n, int textId, bool enabled, bool visible)
{
	if (n < 0 || n >= kButtonCount)
	{
		vecta::log_error("WidgetMainMenu: no main button %d\n", n);
		return;
	}
	// The text id and the enabled flag are kept even without a clip; visibility is not stored and
	// goes to the clip alone.
	buttons[n].textId = textId;
	buttons[n].enabled = enabled;
	if (clip == nullptr)
		return;
	char path[64];
	std::snprintf(path, sizeof(path), "widgetMainMenu.btnMain%d", n);
	movie->SetEnabled(path, enabled);
	movie->SetVisible(path, visible);
}

void WidgetMainMenu::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	for (int n = 0; n < kButtonCount; ++n)
	{
		// A button without a text id keeps whatever its field already shows.
		if (buttons[n].textId == -1)
			continue;
		char path[64];
		std::snprintf(path, sizeof(path), "widgetMainMenu.btnMain%d.text", n);
		manager.setFieldText(path, manager.getString(buttons[n].textId), true, false);
	}
	manager.setFieldText("widgetMainMenu.btnMore.text", manager.getString(kMoreText), true, false);
}

void WidgetMainMenu::onEvent(RenderFX::Event& event)
{
	if (event.targetName == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	const bool main = std::strstr(event.targetName, "btnMain") != nullptr;
	const bool online = std::strcmp(event.targetName, "btnTandry") == 0;
	const bool more = std::strcmp(event.targetName, "btnMore") == 0;
	if (event.type == RenderFX::EVENT_RELEASE)
	{
		if (main)
		{
			manager.setCaptureRelease();
			// Set before the report so that getChosenButton() already answers with this press. It
			// changes for a refused button too.
			chosenButton = buttonDigit(event.targetName);
			// An index outside 0 to 3 counts as disabled. The refused press still ends as handled,
			// with only a sound and no report.
			if (isButtonEnabled(chosenButton))
				report(1);
			else
				manager.playUISound(kSoundRefused);
			event.handled = true;
		}
		else if (online || more)
		{
			manager.setCaptureRelease();
			report(online ? 3 : 4);
			event.handled = true;
		}
	}
	else if (event.type == RenderFX::EVENT_ROLL_OVER)
	{
		if (main || online || more)
			manager.setCursorCapture();
		if (main)
			manager.playUISound(kSoundRollOver);
	}
}
