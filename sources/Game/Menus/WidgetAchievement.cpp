/*
 * Fills the achievement pop-up with its fixed heading, the achievement's name and an icon frame.
 */
#include "Game/Menus/WidgetAchievement.h"

#include "Game/Menus/MenuManager.h"

namespace
{
constexpr int kAchievementText = 12457;
} // namespace

void WidgetAchievement::refresh()
{
	MenuManager& manager = MenuManager::getInstance();
	manager.setFieldText("widgetAchievement.anim.txtAchievement", manager.getString(kAchievementText), true, false);
	// An id of -1 means no name was set, and the name field then keeps its text.
	if (nameId != -1)
		manager.setFieldText("widgetAchievement.anim.txtName", manager.getString(nameId), true, false);
}

void WidgetAchievement::setIcon(const char* label)
{
	if (clip != nullptr && label != nullptr)
		movie->GotoFrame("widgetAchievement.anim.icon", label, false);
}
