/*
 * Runs a paged settings tab: the arrows widget's page number picks a row of kRows, and the page
 * widget shows that row's value and sends presses back to onWidgetEvent. showPage reads the live
 * value from the game into values[], step moves it within choices, and showValue writes its text.
 * Toggles take effect inside showValue on each step, while choice rows wait for the OK press that
 * reaches applyChoice. choices, chosenGroup and chosenEntry belong to the page on show, so
 * showPage has to run before step or applyChoice can rely on them.
 */
#include "Game/Menus/GameSettingsState.h"

#include <cstdio>
#include <string>

#include "Game/HUD/CHudManager.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetArrows.h"
#include "Game/Menus/WidgetGameSetting.h"
#include "Game/Persistence/Preferences.h"
#include "Game/Scripts/Script.h"
#include "Game/Scripts/ScriptCommand.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/Story/StoryManager.h"
#include "Game/Weapon/WeaponManager.h"
#include "lumora/os/Printer.h"

namespace
{
constexpr int kTextOn = 4142;
constexpr int kTextOff = 4143;
//! Orientation texts by value: fixed turned (0), fixed upright (1), following the device (2).
constexpr int kOrientationTexts[3] = {4151, 4152, 4153};
constexpr int kRacesGroup = 5;
constexpr int kSideMissionsGroup = 6;
constexpr int kWaitVariableOpcode = 167;

enum ESetting
{
	// These numbers index values[], so each has to stay below kSettingCount. 6 is skipped, which
	// is why eight rows need nine slots.
	E_SETTING_TUTORIALS = 0,
	E_SETTING_ORIENTATION = 1,
	E_SETTING_GOD_MODE = 2,
	E_SETTING_INFINITE_AMMO = 3,
	E_SETTING_INFINITE_MONEY = 4,
	E_SETTING_WEAPONS = 5,
	E_SETTING_JUMP_TO = 7,
	E_SETTING_SET_TIME = 8
};

// Gives null while there is no current player, so the WeaponManager calls that take the result can
// receive null.
WeaponInventory* playerWeapons()
{
	return Player::currentPlayer != nullptr ? Player::currentPlayer->getAmmoStore() : nullptr;
}

//! The jump skips the story's waits for script variables: each opcode-167 command is aborted.
void abortVariableWaits(Script& script)
{
	for (int i = 0; i < script.getCommandCount(); ++i)
		if (ScriptCommand* command = script.getCommandAt(i); command != nullptr && command->getOpcode() == kWaitVariableOpcode)
			command->abort();
}

// The longest format in use, "Side Mission %d", needs at most 25 bytes with its terminator, so 32
// are enough. The result is a temporary: its c_str() is valid only until the end of the full
// expression that calls setValueText.
std::string numbered(const char* format, int number)
{
	char text[32];
	std::snprintf(text, sizeof(text), format, number);
	return text;
}
} // namespace

// Row order is page order, since currentRow uses the arrows' page as the index. The first
// kPlainPages rows are the ones offered without cheats, so another plain setting has to go in
// front of the cheat rows and raise that constant.
const GameSettingsState::SRow GameSettingsState::kRows[kPageCount] = {
	{E_SETTING_TUTORIALS, E_KIND_TOGGLE, 4113, "Show Tutorials", 2},
	{E_SETTING_ORIENTATION, E_KIND_CHOICE, 4150, "Orientation", 3},
	{E_SETTING_GOD_MODE, E_KIND_TOGGLE, -1, "CHEAT\nGOD Mode", 2},
	{E_SETTING_INFINITE_AMMO, E_KIND_TOGGLE, -1, "CHEAT\nInfinite Ammo", 2},
	{E_SETTING_INFINITE_MONEY, E_KIND_TOGGLE, -1, "CHEAT\nInfinite Money", 2},
	{E_SETTING_WEAPONS, E_KIND_CHOICE, -1, "CHEAT\nWeapons", 2},
	{E_SETTING_JUMP_TO, E_KIND_CHOICE, -1, "CHEAT\nJump To", -1},
	{E_SETTING_SET_TIME, E_KIND_CHOICE, -1, "CHEAT\nSet Time", 24},
};

GameSettingsState::GameSettingsState(const char* name) : OptionMenuState(name)
{
	addWidget(kArrowsWidget);
	addWidget(kPageWidget);
	loadJumpTable();
}

void GameSettingsState::loadJumpTable()
{
	ScriptManager* scripts = ScriptManager::getInstance();
	jumpTable.load(scripts != nullptr ? scripts->getChapterCount() : 0);
}

int GameSettingsState::currentPageCount()
{
	return isInGame() && MenuManager::getInstance().areCheatsActive() ? kPageCount : kPlainPages;
}

WidgetArrows* GameSettingsState::arrows() const
{
	return dynamic_cast<WidgetArrows*>(MenuManager::getInstance().getWidget(kArrowsWidget));
}

WidgetGameSetting* GameSettingsState::page() const
{
	return dynamic_cast<WidgetGameSetting*>(MenuManager::getInstance().getWidget(kPageWidget));
}

// Without an arrows widget the first row is assumed; a page outside the table gives null, which
// callers treat as nothing to do.
const GameSettingsState::SRow* GameSettingsState::currentRow() const
{
	WidgetArrows* pages = arrows();
	const int index = pages != nullptr ? pages->getPage() : 0;
	return index >= 0 && index < kPageCount ? &kRows[index] : nullptr;
}

void GameSettingsState::onActivate()
{
	OptionMenuState::onActivate();
	MenuManager::getInstance().setCheatSequenceArmed(true);
	// Both owners are set before the page count, so that a report raised by the counting already
	// finds this state.
	if (WidgetGameSetting* setting = page())
		setting->setOwner(this);
	if (WidgetArrows* pages = arrows())
	{
		pages->setOwner(this);
		pages->setPageCount(currentPageCount(), 0, true);
	}
}

void GameSettingsState::onDeactivate()
{
	MenuManager::getInstance().setCheatSequenceArmed(false);
	// Releasing the page widget reports 0, which saves the preferences.
	OptionMenuState::onDeactivate();
}

void GameSettingsState::refresh()
{
	WidgetArrows* pages = arrows();
	// The arrows are looked up by number and may serve another state, so they are recounted only
	// while this one owns them. Passing the current page keeps the player there when the count
	// grows from 2 to 8.
	if (pages != nullptr && pages->getOwner() == this)
		pages->setPageCount(currentPageCount(), pages->getPage(), false);
	OptionMenuState::refresh();
}

// Returning true marks the event as handled. For the page widget, 1 confirms the value, 2 and 3
// step it back and forward, and any other code just saves the preferences.
bool GameSettingsState::onWidgetEvent(MenuWidget* widget, int code)
{
	if (widget != nullptr && widget == arrows())
	{
		if (code == 1 || code == 2)
			showPage();
		return true;
	}
	if (widget == nullptr || widget != page())
		return OptionMenuState::onWidgetEvent(widget, code);
	const SRow* row = currentRow();
	if (row == nullptr)
		return true;
	if (code == 1)
	{
		applyChoice(*row);
		savePreferences();
	}
	else if (code == 2 || code == 3)
	{
		// During a swipe the same codes must not change the value, so they only save.
		if (MenuManager::getInstance().isSwipeInProgress())
			savePreferences();
		else
			step(code == 2 ? -1 : 1);
	}
	else
		savePreferences();
	return true;
}

void GameSettingsState::showPage()
{
	const SRow* row = currentRow();
	WidgetGameSetting* setting = page();
	if (row == nullptr || setting == nullptr)
		return;
	setting->setTitleText(row->label);
	setting->setTitleId(row->titleId);
	choices = row->choices;
	// A reference, so the cases below fill the slot that showValue, step and applyChoice read
	// later. Weapons and the jump have no current state to read and start at 0.
	std::int32_t& v = values[row->setting];
	Player* player = Player::currentPlayer;
	switch (row->setting)
	{
	case E_SETTING_TUTORIALS: v = StoryManager::getInstance()->areTutorialsOn() ? 1 : 0; break;
	case E_SETTING_ORIENTATION: v = MenuManager::getInstance().getScreenOrientationOption(); break;
	case E_SETTING_GOD_MODE: v = player != nullptr && player->invulnerable != 0 ? 1 : 0; break;
	case E_SETTING_INFINITE_AMMO: v = WeaponManager::hasInfiniteAmmo(playerWeapons()) ? 1 : 0; break;
	case E_SETTING_INFINITE_MONEY: v = player != nullptr && player->isMoneyUnlimited() ? 1 : 0; break;
	case E_SETTING_WEAPONS: v = 0; break;
	case E_SETTING_JUMP_TO:
		v = 0;
		// -1 means the player is still choosing a group. The table's -1 for choices is replaced
		// here by the number of groups, without which step would refuse to move.
		chosenGroup = -1;
		chosenEntry = 0;
		choices = jumpTable.getGroupCount();
		break;
	case E_SETTING_SET_TIME: v = gDayNightCycle.getHour(); break;
	default: break;
	}
	// Toggles get no OK button because every step already applies them; choice rows get both the
	// selector and the button.
	setting->showSelector(row->kind != E_KIND_BUTTON);
	setting->showOkButton(row->kind != E_KIND_TOGGLE);
	// The value was just read from the game, so it is shown without being applied back.
	showValue(*row, false);
}

void GameSettingsState::showValue(const SRow& row, bool apply)
{
	WidgetGameSetting* setting = page();
	if (setting == nullptr)
		return;
	const int v = values[row.setting];
	Player* player = Player::currentPlayer;
	if (row.kind == E_KIND_TOGGLE)
	{
		setting->setValueId(v == 1 ? kTextOn : kTextOff);
		if (apply)
			switch (row.setting)
			{
			case E_SETTING_TUTORIALS:
			{
				StoryManager* story = StoryManager::getInstance();
				// Only bit 0 changes and the other flags survive: 0x5 becomes 0x4 when switched
				// off and 0x5 again when switched on.
				story->firstFlags = v == 1 ? (story->firstFlags | 0x1) : (story->firstFlags & ~0x1);
				break;
			}
			case E_SETTING_GOD_MODE:
				if (player != nullptr)
					player->invulnerable = v == 1 ? 1 : 0;
				break;
			case E_SETTING_INFINITE_AMMO: WeaponManager::setInfiniteAmmo(playerWeapons(), v == 1); break;
			case E_SETTING_INFINITE_MONEY:
				if (player != nullptr)
					player->setUnlimitedMoney(v == 1);
				break;
			default: break;
			}
	}
	else
		switch (row.setting)
		{
		// A value outside 0 to 2 shows the text for 2, which also keeps the index inside the
		// table.
		case E_SETTING_ORIENTATION: setting->setValueId(kOrientationTexts[v >= 0 && v <= 2 ? v : 2]); break;
		case E_SETTING_WEAPONS: setting->setValueText(v == 1 ? "All" : "None"); break;
		case E_SETTING_JUMP_TO:
			// The same value has two meanings. Before a group is chosen it is the group: 0 reads
			// "Chapter 1", 5 "Races" and 6 "Side Missions". Afterwards it is the entry in that
			// group, so 2 within group 6 reads "Side Mission 3".
			if (chosenGroup < 0)
				setting->setValueText(v == kRacesGroup		   ? "Races"
									  : v == kSideMissionsGroup ? "Side Missions"
																: numbered("Chapter %d", v + 1).c_str());
			else
				setting->setValueText(numbered(chosenGroup == kRacesGroup		   ? "Race %d"
											   : chosenGroup == kSideMissionsGroup ? "Side Mission %d"
																				   : "Mission %d",
					v + 1)
										  .c_str());
			break;
		case E_SETTING_SET_TIME: setting->setValueText(numbered("%d", v).c_str()); break;
		default: break;
		}
	setting->refresh();
}

void GameSettingsState::step(int delta)
{
	const SRow* row = currentRow();
	// An empty group leaves choices at 0, and the remainder below would then divide by zero.
	if (row == nullptr || choices <= 0)
		return;
	std::int32_t& v = values[row->setting];
	// Wraps at both ends. Adding choices is needed because the C++ remainder keeps the sign: with
	// 3 choices, stepping back from 0 gives -1, then 2, and stepping forward from 2 gives 0.
	v = ((v + delta) % choices + choices) % choices;
	showValue(*row, true);
}

// Runs on the OK press. Toggle rows fall through to the default, having been applied by showValue.
void GameSettingsState::applyChoice(const SRow& row)
{
	std::int32_t& v = values[row.setting];
	switch (row.setting)
	{
	case E_SETTING_ORIENTATION: MenuManager::getInstance().setScreenOrientationOption(v); break;
	case E_SETTING_WEAPONS:
		if (v == 1)
			WeaponManager::unlockAllWeapons(playerWeapons());
		else
			WeaponManager::removeAllWeapons(playerWeapons());
		break;
	case E_SETTING_SET_TIME: gDayNightCycle.setTime(v, 0); break;
	case E_SETTING_JUMP_TO:
		// The jump takes two presses: the first only fixes the group, and v restarts at 0 as an
		// entry index with choices limited to that group. Nothing starts until the second press.
		if (chosenGroup < 0)
		{
			chosenGroup = v;
			chosenEntry = 0;
			v = 0;
			choices = jumpTable.getCount(chosenGroup);
			showValue(row, false);
			break;
		}
		{
			const int script = jumpTable.getScript(chosenGroup, v);
			// A negative script number means there is nothing to start, and the page stays as it
			// is.
			if (script < 0)
				break;
			chosenEntry = v;
			StoryManager::getInstance()->startStory(true, script);
			// The waits are aborted after startStory, on the script it was told to start.
			// chosenGroup stays set until showPage runs again.
			if (Script* story = ScriptManager::getInstance()->getScript(script, Script::kStoryBank))
				abortVariableWaits(*story);
		}
		break;
	default: break;
	}
}

void GameSettingsState::savePreferences()
{
	Preferences().save(Preferences::getFileName());
}
