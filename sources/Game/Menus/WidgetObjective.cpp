/*
 * Keeps the objective tab's open flag and the movie in step. A release of the tab button flips the
 * flag, and showOpenState then moves three clips to the matching labels; show runs the same step,
 * so the tab comes back as it was left. Refresh writes the two texts.
 */
#include "Game/Menus/WidgetObjective.h"

#include <cstring>

#include "Game/Menus/MenuManager.h"

void WidgetObjective::showOpenState()
{
	if (clip == nullptr)
		return;
	const char* label = open ? "open" : "close";
	movie->GotoFrame(clip, label, false);
	movie->GotoFrame("widgetObjective.btnObjective", label, false);
	movie->GotoFrame("widgetObjective.arrow", open ? "up" : "down", false);
}

void WidgetObjective::show()
{
	MenuWidget::show();
	showOpenState();
}

void WidgetObjective::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr
		|| std::strcmp(event.targetName, "btnObjective") != 0)
		return;
	MenuManager::getInstance().playUISound(kSoundRollOver);
	open = !open;
	showOpenState();
	refresh();
	event.handled = true;
}

void WidgetObjective::refresh()
{
	if (clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	if (objectiveText != -1)
		manager.setFieldText("widgetObjective.text", manager.getString(objectiveText), true, false);
	manager.setFieldText("widgetObjective.btnObjective.text", manager.getString(kTabText), true, false);
}
