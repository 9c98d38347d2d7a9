/*
 * Keeps the open menus as a stack of names and, when a MenuFX movie is attached, repeats each
 * push, switch and pop on its state stack. The name stack answers isCurrentState and works without
 * a movie. Beside it lies a table of HUD text slots, each holding an id or a string and a mark for
 * which was set last. Strings and numbers come from the manager's own StringManager or, failing
 * that, from the application's.
 */
#include "Game/Menus/MenuManager.h"

#include <cstdio>

#include "Core/Application.h"
#include "Data/Text/StringManager.h"
#include "Game/Kestrane/Player.h"
#include "Game/Menus/MenuState.h"
#include "IO/Audio/SoundManager.h"
#include "menufx/MenuFX.h"
#include "standin/CallRecorder.h"

namespace
{
bool inRange(int slot)
{
	return slot >= 0 && slot < MenuManager::kHudTextSlots;
}
} // namespace

MenuManager& MenuManager::getInstance()
{
	static MenuManager instance;
	return instance;
}

void MenuManager::init()
{
	CallRecorder::Record("MenuManager::init");
}

void MenuManager::Update(StateMachine&)
{
	CallRecorder::Record("MenuManager::Update");
}

void MenuManager::Draw(StateMachine&)
{
	CallRecorder::Record("MenuManager::Draw");
}

void MenuManager::SetVisible(const char* name, bool visible)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::SetVisible", std::string(name) + (visible ? " shown" : " hidden"));
}

void MenuManager::releaseMenuTextures(const char* text)
{
	CallRecorder::Record("MenuManager::releaseMenuTextures", text != nullptr ? text : "");
}

void MenuManager::setHudTextId(int slot, int id, int)
{
	if (inRange(slot))
	{
		hudTextIds[slot] = id;
		hudTextById[slot] = true;
	}
}

int MenuManager::getHudTextId(int slot) const
{
	return inRange(slot) ? hudTextIds[slot] : -1;
}

void MenuManager::setHudText(int slot, const char* text)
{
	if (inRange(slot))
	{
		hudTexts[slot] = text != nullptr ? text : "";
		hudTextById[slot] = false;
	}
}

const std::string& MenuManager::getHudText(int slot) const
{
	// A reference has to be returned, so a slot outside the table answers with the text of slot 0.
	return hudTexts[inRange(slot) ? slot : 0];
}

namespace
{
// With a movie the stand-in's stack drives it too, and the new top state refreshes its widgets.
void refreshTop(MenuFX* menu)
{
	// An empty state stack or a top state of another type fails the cast below, and nothing is
	// refreshed.
	if (menu == nullptr)
		return;
	if (auto* top = dynamic_cast<MenuState*>(menu->GetCurrentState()))
		top->refresh();
}
} // namespace

void MenuManager::popMenu(bool silent)
{
	if (!openMenus.empty())
	{
		// The name is compared before pop_back destroys it. Depth 0 is also what closeAllMenus
		// leaves.
		if (openMenus.back() == "Map")
			mapMenuDepth = 0;
		openMenus.pop_back();
	}
	CallRecorder::Record("MenuManager::popMenu");
	// The movie is asked for its own state, so it is popped even if the name stack was already
	// empty.
	if (menu != nullptr && menu->GetCurrentState() != nullptr)
	{
		menu->PopMenu();
		refreshTop(menu);
	}
}

void MenuManager::switchMenu(const char* name, bool silent)
{
	// Only the top entry is replaced: with Main and Options open, switching to Shop leaves Main
	// and Shop. On an empty stack this acts like pushMenu.
	if (!openMenus.empty())
		openMenus.pop_back();
	openMenus.emplace_back(name != nullptr ? name : "");
	if (openMenus.back() == "Map")
		mapMenuDepth = getMenuDepth();
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::switchMenu", std::string(name != nullptr ? name : "") + (silent ? " silent" : ""));
	// A null name takes its place in the name stack as an empty string but is not passed to the
	// movie.
	if (menu != nullptr && name != nullptr)
	{
		menu->SwitchMenu(name);
		refreshTop(menu);
	}
}

void MenuManager::closeAllMenus(bool silent)
{
	openMenus.clear();
	mapMenuDepth = 0;
	CallRecorder::Record("MenuManager::closeAllMenus");
	// The movie has no single call for this here, so its states are popped one by one until none
	// is current.
	while (menu != nullptr && menu->GetCurrentState() != nullptr)
		menu->PopMenu();
}

void MenuManager::reloadLanguageTexts(int mode)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::reloadLanguageTexts", std::to_string(mode));
}

void MenuManager::setScreenOrientationOption(int option)
{
	screenOrientationOption = option;
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::setScreenOrientationOption", std::to_string(option));
}

bool MenuManager::isCurrentState(const char* name) const
{
	return name != nullptr && !openMenus.empty() && openMenus.back() == name;
}

void MenuManager::pushMenu(const char* name, bool silent)
{
	openMenus.emplace_back(name != nullptr ? name : "");
	if (openMenus.back() == "Map")
		mapMenuDepth = getMenuDepth();
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::pushMenu", std::string(name != nullptr ? name : "") + (silent ? " silent" : ""));
	if (menu != nullptr && name != nullptr)
	{
		menu->PushMenu(name);
		refreshTop(menu);
	}
}

void MenuManager::setRepairPrice(int price)
{
	repairPrice = price;
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::setRepairPrice", std::to_string(price));
}

void MenuManager::setTutorialTexts(int titleId, int bodyId)
{
	tutorialTitleId = titleId;
	tutorialBodyId = bodyId;
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::setTutorialTexts", std::to_string(titleId) + " " + std::to_string(bodyId));
}

MenuWidget* MenuManager::getWidget(int index) const
{
	return index >= 0 && index < static_cast<int>(widgets.size()) ? widgets[static_cast<std::size_t>(index)] : nullptr;
}

void MenuManager::setFieldText(const char* path, const char* text, bool html, bool shrinkForAsian)
{
	if (menu == nullptr || path == nullptr)
		return;
	// Null text skips this branch, since it could not be joined into the string, and reaches the
	// movie as an empty text below.
	if (shrinkForAsian && textsLocked && text != nullptr)
	{
		std::string wrapped = std::string("<font size=\"90%\">") + text + "</font>";
		menu->SetText(path, wrapped.c_str(), html);
		return;
	}
	menu->SetText(path, text != nullptr ? text : "", html);
}

namespace
{
// The manager's own table wins. The application is asked anew on each call, and the result is null
// if neither has a table, so both callers bring a fallback.
StringManager* textsOf(StringManager* own)
{
	if (own != nullptr)
		return own;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetStringManager() : nullptr;
}
} // namespace

const char* MenuManager::getString(int id) const
{
	StringManager* texts = textsOf(strings);
	return texts != nullptr ? texts->getString(id) : "";
}

const char* MenuManager::formatNumber(int value) const
{
	const StringManager* texts = textsOf(strings);
	if (texts != nullptr)
		return texts->formatNumber(value, false, false);
	// Sixteen bytes hold the longest int, "-2147483648", with 11 characters and the terminator.
	// The buffer is shared, so the next call that comes here overwrites the text returned before.
	static char s_plain[16];
	std::snprintf(s_plain, sizeof(s_plain), "%d", value);
	return s_plain;
}

void MenuManager::playUISound(int id)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::playUISound", std::to_string(id));
	// Without a sound manager the request is recorded at most, and nothing plays.
	if (SoundManager* sounds = SoundManager::peekInstance())
		sounds->play(id);
}

void MenuManager::clearFocus()
{
	// The flag is true only while SetFocus runs, so code reached from that call can tell this
	// clearing from an ordinary change of focus.
	clearingFocus = true;
	if (menu != nullptr)
		menu->SetFocus(static_cast<vecta::character*>(nullptr), 0);
	clearingFocus = false;
}

int MenuManager::getPlayerMoney() const
{
	// Zero is a valid override: with 0 set and a player who owns 500 the answer is 0, with -1 it
	// is 500. Without an override or a player it is 0.
	if (moneyOverride >= 0)
		return moneyOverride;
	return Player::currentPlayer != nullptr ? Player::currentPlayer->getMoney() : 0;
}
