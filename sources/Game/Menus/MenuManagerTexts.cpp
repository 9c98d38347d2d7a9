/*
 * Links the menus to texts, language, sounds, money and screen options. Texts come from the
 * manager's own StringManager or, without one, from the application's, and setFieldText finds a
 * field by path before setWidgetFieldText writes it. Most getters have a fallback for a missing
 * source, such as an empty string, English or 0, so pages can ask before the game is loaded. Some
 * settings live in globals shared with the rest of the game.
 */
#include "Game/Menus/MenuManager.h"

#include <cstdio>
#include <string>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Core/LifeCycleGlobals.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/Achievements/AchievementRecords.h"
#include "Game/Menus/WidgetAchievement.h"
#include "Game/Player/Player.h"
#include "Game/Menus/WidgetVolumes.h"
#include "Game/States/GS3DStuff.h"
#include "IO/Audio/UISoundOutput.h"
#include "vecta/character.h"

namespace
{
constexpr int kAchievementWidget = 10;
constexpr int kTurned270 = 3;

StringManager* textsOf(StringManager* own)
{
	if (own != nullptr)
		return own;
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetStringManager() : nullptr;
}

// Asian texts shrink to 90 % where the widget asks for it.
std::string shrunk(const char* text)
{
	return std::string("<font size=\"90%\">") + text + "</font>";
}
} // namespace

void MenuManager::setFieldText(const char* path, const char* text, bool html, bool shrinkForAsian)
{
	if (menu == nullptr || path == nullptr || menu->GetRoot() == nullptr)
		return;
	setWidgetFieldText(menu->Find(path), text, html, shrinkForAsian);
}

void MenuManager::setWidgetFieldText(vecta::character* field, const char* text, bool html, bool shrinkForAsian)
{
	if (menu == nullptr || field == nullptr)
		return;
	if (text == nullptr)
		text = "";
	// Both must hold: the caller asks for shrinking, and the flag kept by setAsianLanguage is set.
	// The text \"abc\" then goes in wrapped in a 90 % font tag.
	if (shrinkForAsian && asianLanguage)
	{
		const std::string wrapped = shrunk(text);
		menu->SetText(field, wrapped.c_str(), html);
		return;
	}
	menu->SetText(field, text, html);
}

StringManager* MenuManager::getStringManager() const
{
	return textsOf(strings);
}

int MenuManager::getSelectedPlaylist() const
{
	return WidgetVolumes::getSelectedPlaylist();
}

void MenuManager::setSelectedPlaylist(int playlist)
{
	WidgetVolumes::setSelectedPlaylist(playlist);
}

const char* MenuManager::getString(int id) const
{
	StringManager* texts = textsOf(strings);
	return texts != nullptr ? texts->getString(id) : "";
}

int MenuManager::getCurrentLanguage() const
{
	const StringManager* texts = textsOf(strings);
	const int language = texts != nullptr ? texts->getCurrentLanguage() : ELANG_ENGLISH;
	// Numbers outside the language range become English, so the result can serve as an index below
	// ELANG_COUNT.
	return language >= 0 && language < ELANG_COUNT ? language : ELANG_ENGLISH;
}

int MenuManager::getPlatformLanguage() const
{
	const int language = getCurrentLanguage();
	// Languages numbered after ELANG_JAPANESE are passed on as English.
	return ToPlatformLanguage(language > ELANG_JAPANESE ? ELANG_ENGLISH : language);
}

const char* MenuManager::formatNumber(int value) const
{
	const StringManager* texts = textsOf(strings);
	if (texts != nullptr)
		return texts->formatNumber(value, false, false);
	// The buffer is shared by all calls, so the next one overwrites the text; 16 bytes hold the
	// longest int, -2147483648, with its end mark.
	static char s_plain[16];
	std::snprintf(s_plain, sizeof(s_plain), "%d", value);
	return s_plain;
}

void MenuManager::playUISound(int id)
{
	IUISoundOutput::get().play(id);
}

void MenuManager::clearFocus()
{
	// Set while SetFocus runs, so that code called from within it can tell this clearing from a
	// normal change of focus.
	clearingFocus = true;
	if (menu != nullptr)
		menu->SetFocus(static_cast<vecta::character*>(nullptr), 0);
	clearingFocus = false;
}

int MenuManager::getPlayerMoney() const
{
	return Player::currentPlayer != nullptr ? Player::currentPlayer->getMoney() : 0;
}

bool MenuManager::areCheatsActive() const
{
	// Unlocked cheats do not count as active while the main menu is up, but the unlock itself is
	// kept.
	return cheatsUnlocked && !gMainMenuActive;
}

void MenuManager::setCheatSequenceArmed(bool armed)
{
	cheatSequence.setArmed(armed);
}

bool MenuManager::setAsianLanguage(bool asian)
{
	// Compared before the flag is overwritten; the answer tells the caller whether anything
	// changed.
	const bool changed = asian != asianLanguage;
	asianLanguage = asian;
	return changed;
}

int MenuManager::getScreenOrientationOption() const
{
	// Automatic rotation hides the fixed orientation: the option is 2 whatever gScreenOrientation
	// holds. Otherwise 0 stands for kTurned270 and 1 for every other value.
	if (gAutoRotate)
		return 2;
	return gScreenOrientation != kTurned270 ? 1 : 0;
}

void MenuManager::setScreenOrientationOption(int option)
{
	switch (option)
	{
	// The current orientation is left alone here; the two fixed options turn rotation off before
	// they set theirs. Other values change nothing.
	case 2: gAutoRotate = true; break;
	case 1:
		gAutoRotate = false;
		GS3DStuff::SetOrientation(1);
		break;
	case 0:
		gAutoRotate = false;
		GS3DStuff::SetOrientation(kTurned270);
		break;
	default: break;
	}
}

void MenuManager::setupAchievementPopup(const AchievementRecord& record)
{
	auto* popup = dynamic_cast<WidgetAchievement*>(getWidget(kAchievementWidget));
	if (popup == nullptr)
		return;
	popup->setNameId(record.titleTextId);
	char icon[32];
	// Icon names have at least two digits: 7 gives achievement07 and 12 gives achievement12. A
	// negative number takes the other branch and keeps its sign.
	if (record.number >= 0 && record.number < 10)
		std::snprintf(icon, sizeof(icon), "achievement%d%d", 0, record.number);
	else
		std::snprintf(icon, sizeof(icon), "achievement%d", record.number);
	popup->setIcon(icon);
}

