/*
 * Runs a row of five tabs with a title and a back button, keeping the highlighted tab apart from
 * the one last pressed. A release on another tab only stores it in chosenButton and reports 2; the
 * highlight moves when select() is called. Texts are stored as ids and written by refresh(), while
 * enabling and highlighting reach the clip at once.
 */
#include "Game/Menus/WidgetIGMenu.h"

#include <cstdio>
#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "vecta/log.h"

namespace
{

// Tab 2 with the suffix ".text" gives "widgetIGMenu.groupBoutons.btnMenu2.text". Taking the array
// by reference keeps its size known, so sizeof yields 64 and not the size of a pointer.
void tabPath(char (&path)[64], int n, const char* suffix = "")
{
	std::snprintf(path, sizeof(path), "widgetIGMenu.groupBoutons.btnMenu%d%s", n, suffix);
}
} // namespace

void WidgetIGMenu::show()
{
	MenuWidget::show();
	if (clip == nullptr)
		return;
	for (int n = 0; n < kButtonCount; ++n)
	{
		char path[64];
		tabPath(path, n);
		movie->SetVisible(path, true);
	}
}

void WidgetIGMenu::disableButtons()
{
	MenuWidget::disableButtons();
	setBackText();
}

void WidgetIGMenu::setBackText()
{
	MenuManager& manager = MenuManager::getInstance();
	if (backId != -1)
		manager.setFieldText("widgetIGMenu.btnBack.text", manager.getString(backId), true, false);
}

void WidgetIGMenu::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	manager.setFieldText("widgetIGMenu.txtTitle.text", titleId != -1 ? manager.getString(titleId) : "", true, false);
	for (int n = 0; n < kButtonCount; ++n)
	{
		if (buttons[n].textId == -1)
			continue;
		char path[64];
		tabPath(path, n, ".text");
		manager.setFieldText(path, manager.getString(buttons[n].textId), true, false);
	}
	setBackText();
	manager.clearFocus();
}

void WidgetIGMenu::setButton(int n, int textId, bool enabled)
{
	if (n < 0 || n >= kButtonCount)
	{
		vecta::log_error("WidgetIGMenu: no tab button %d\n", n);
		return;
	}
	buttons[n].textId = textId;
	buttons[n].enabled = enabled;
	if (clip == nullptr)
		return;
	char path[64];
	tabPath(path, n);
	movie->SetEnabled(path, enabled);
}

void WidgetIGMenu::hideButtons()
{
	if (clip == nullptr)
		return;
	for (int n = 0; n < kButtonCount; ++n)
	{
		char path[64];
		tabPath(path, n);
		movie->SetVisible(path, false);
	}
}

void WidgetIGMenu::setGroupFrame(const char* label)
{
	if (clip != nullptr && label != nullptr)
		movie->GotoFrame("widgetIGMenu.groupBoutons", label, false);
}

// An index outside the tabs, such as kNoButton (5), only takes the highlight off the old one. A
// forced call on the selected tab sends it through its "activated" or "disabled" frame and ends on
// "selected".
void WidgetIGMenu::select(int n, bool force)
{
	if (!force && n == selectedButton)
		return;
	const int old = selectedButton;
	// Stored before the clip is touched: a focus-out of the old tab then no longer matches
	// selectedButton, so onEvent() does not highlight that tab again.
	selectedButton = n;
	if (clip == nullptr)
		return;
	char path[64];
	if (old >= 0 && old < kButtonCount)
	{
		tabPath(path, old);
		movie->GotoFrame(path, buttons[old].enabled ? "activated" : "disabled", false);
	}
	if (n >= 0 && n < kButtonCount)
	{
		tabPath(path, n);
		// The focus-in this raises selects the same tab again, which changes nothing more.
		movie->SetFocus(path, 0);
		movie->GotoFrame(path, "selected", false);
	}
}

void WidgetIGMenu::onEvent(RenderFX::Event& event)
{
	if (event.targetName == nullptr)
		return;
	MenuManager& manager = MenuManager::getInstance();
	const bool tab = std::strstr(event.targetName, "btnMenu") != nullptr;
	const bool back = std::strcmp(event.targetName, "btnBack") == 0;
	const int digit = tab ? buttonDigit(event.targetName) : -1;
	switch (event.type)
	{
	case RenderFX::EVENT_ROLL_OVER:
		if (tab)
		{
			manager.setCursorCapture();
			if (digit != selectedButton)
				manager.playUISound(kSoundRollOver);
		}
		break;
	case RenderFX::EVENT_RELEASE:
		if (back)
		{
			event.handled = true;
			report(1);
		}
		else if (tab)
		{
			manager.setCaptureRelease();
			event.handled = true;
			// Pressing the tab that is already selected renews its highlight and reports nothing.
			if (digit == selectedButton)
				select(digit, true);
			else
			{
				chosenButton = digit;
				report(2);
			}
		}
		break;
	case RenderFX::EVENT_FOCUS_IN:
	case RenderFX::EVENT_FOCUS_OUT:
		if (tab)
		{
			// While the manager clears the focus, the selected tab must not be selected again,
			// because select() would set the focus right back.
			if (digit == selectedButton && digit >= 0 && !manager.isClearingFocus())
				select(digit, true);
			event.handled = true;
		}
		else if (back)
			setBackText();
		break;
	default:
		break;
	}
}
