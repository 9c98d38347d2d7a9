#include "Game/Dev/CinematicTrace.h"

#include "Core/Application.h"
#include "Data/Text/StringManager.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"

namespace cinematictrace
{
//! The countdown, the objective timer, the objective warning and the race position.
constexpr int kTracedSlots[] = {13, 16, 17, 19};
//! An empty value would be written at every update.
constexpr const char* kHidden = "-";
} // namespace cinematictrace

std::string CinematicTrace::slotText(int slot)
{
	const MenuManager& menus = MenuManager::getInstance();
	if (!menus.isHudTextById(slot))
	{
		const std::string& text = menus.getHudText(slot);
		return text.empty() ? cinematictrace::kHidden : text;
	}
	const int id = menus.getHudTextId(slot);
	if (id < 0)
		return cinematictrace::kHidden;
	const Application* app = Application::GetInstance();
	StringManager* strings = app != nullptr ? app->GetStringManager() : nullptr;
	const char* text = strings != nullptr ? strings->getString(id) : nullptr;
	if (text == nullptr || text[0] == '\0')
		return "#" + std::to_string(id);
	return text;
}

void CinematicTrace::traceCinematic(WorldTrace& trace)
{
	if (const ScriptManager* scripts = ScriptManager::getInstance())
	{
		trace.report("cinematic", "mode", std::to_string(scripts->getCinematicMode()));
		trace.report("cinematic", "skipping", scripts->isSkipping() ? "1" : "0");
	}
	for (int slot : cinematictrace::kTracedSlots)
		trace.report("hud", "text" + std::to_string(slot), slotText(slot));
}
