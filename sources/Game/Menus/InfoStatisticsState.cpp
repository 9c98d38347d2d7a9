/*
 * Moves the statistics list on whenever the UpdateStatistics command arrives, after the base class
 * has seen it.
 */
#include "Game/Menus/InfoStatisticsState.h"

#include <cstring>

#include "Game/Menus/MenuManager.h"
#include "Game/Menus/WidgetStatistics.h"

namespace infostatisticsstate
{
constexpr int kListWidget = 12;
} // namespace infostatisticsstate

void InfoStatisticsState::OnFSCommand(const char* command, const char* arguments)
{
	InfoMenuState::OnFSCommand(command, arguments);
	if (command == nullptr || std::strcmp(command, "UpdateStatistics") != 0)
		return;
	if (auto* list = dynamic_cast<WidgetStatistics*>(MenuManager::getInstance().getWidget(infostatisticsstate::kListWidget)))
		list->advance(fsCommandPending);
	// The member starts true, so the first such command passes true to advance and later ones pass
	// false.
	fsCommandPending = false;
}
