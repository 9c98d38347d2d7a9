#include "Game/Menus/MenuManager.h"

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
	return hudTexts[inRange(slot) ? slot : 0];
}

void MenuManager::popMenu(bool silent)
{
	if (!openMenus.empty())
		openMenus.pop_back();
	CallRecorder::Record("MenuManager::popMenu");
}

void MenuManager::closeAllMenus(bool silent)
{
	openMenus.clear();
	CallRecorder::Record("MenuManager::closeAllMenus");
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
	if (CallRecorder::Listening())
		CallRecorder::Record("MenuManager::pushMenu", std::string(name != nullptr ? name : "") + (silent ? " silent" : ""));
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
