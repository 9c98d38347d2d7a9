/*
 * Folds the map legend open and shut and writes its line texts. A release flips the open flag and
 * moves the clip, the tab button and the arrow to matching frames; show() puts the first two back
 * from the same flag. setLineText() only stores an id, which the next refresh() writes.
 */
#include "Game/Menus/WidgetMapLegend.h"

#include <cstdio>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "lumora/os/Printer.h"

void WidgetMapLegend::show()
{
	MenuWidget::show();
	if (clip == nullptr)
		return;
	const char* label = open ? "open" : "close";
	movie->GotoFrame(clip, label, false);
	movie->GotoFrame("widgetMapLegend.btnLegend", label, false);
}

void WidgetMapLegend::onEvent(RenderFX::Event& event)
{
	if (event.type != RenderFX::EVENT_RELEASE || event.targetName == nullptr
		|| std::strcmp(event.targetName, "btnLegend") != 0)
		return;
	MenuManager::getInstance().playUISound(kSoundRollOver);
	// The flag flips even without a clip; only the frame changes depend on one.
	open = !open;
	if (clip != nullptr)
	{
		const char* label = open ? "open" : "close";
		movie->GotoFrame(clip, label, false);
		movie->GotoFrame("widgetMapLegend.btnLegend", label, false);
		// The legend folds the other way from the objective: its arrow points down when open.
		movie->GotoFrame("widgetMapLegend.arrow", open ? "down" : "up", false);
	}
	event.handled = true;
}

void WidgetMapLegend::setLineText(int line, int textId)
{
	if (line < 0 || line >= kLineCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "WidgetMapLegend: no legend line %d", line);
		return;
	}
	lines[line] = textId;
}

void WidgetMapLegend::refresh()
{
	if (clip == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	// The longest path built here, "widgetMapLegend.group.txt7", has 26 characters, so it fits
	// with its terminator. A longer clip name or more lines must stay below 48.
	char path[48];
	for (int i = 0; i < kLineCount; ++i)
	{
		if (lines[i] == -1)
			continue;
		std::snprintf(path, sizeof(path), "widgetMapLegend.group.txt%d", i);
		manager.setFieldText(path, manager.getString(lines[i]), true, false);
	}
	manager.setFieldText("widgetMapLegend.btnLegend.text", manager.getString(kTabText), true, false);
}
