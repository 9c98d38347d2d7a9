#include "Game/Dev/CinematicTrace.h"

#include <cstdint>

#include "Core/Application.h"
#include "Data/Text/StringManager.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"

namespace cinematictrace
{
//! The three messages' slots (the objective, the new objective, the completion), the countdown, the
//! objective timer, the objective warning and the race position.
constexpr int kTracedSlots[] = {9, 10, 11, 13, 16, 17, 19};
//! An empty value would be written at every update.
constexpr const char* kHidden = "-";
constexpr int kSlotCount = sizeof(kTracedSlots) / sizeof(kTracedSlots[0]);

//! A subject is written from the first time it leaves its rest (a cinematic, a shown text): a run
//! without cut-scenes or story texts keeps its old rows.
struct SSeen
{
	std::uint64_t trace = 0; // the opening
	bool cinematic = false;
	std::uint32_t skipsBegun = 0;
	bool slots[kSlotCount] = {};
};
SSeen gSeen;
} // namespace cinematictrace

std::string CinematicTrace::slotText(int slot)
{
	const MenuManager& menus = MenuManager::getInstance();
	if (!menus.isHudTextById(slot))
	{
		const char* text = menus.getHudText(slot);
		return text == nullptr || *text == '\0' ? cinematictrace::kHidden : text;
	}
	const int id = menus.getHudTextId(slot);
	if (id < 0)
		return cinematictrace::kHidden;
	const Application* app = Application::GetInstance();
	StringManager* strings = app != nullptr ? app->GetStringManager() : nullptr;
	const char* text = strings != nullptr ? strings->getString(id) : nullptr;
	if (text == nullptr || text[0] == '\0')
	{
		// Built in two steps: GCC 12 at -O3 takes "#" + a temporary for an overlapping copy (-Wrestrict).
		std::string numbered = "#";
		numbered += std::to_string(id);
		return numbered;
	}
	return text;
}

void CinematicTrace::traceCinematic(WorldTrace& trace)
{
	using namespace cinematictrace;
	const ScriptManager* scripts = ScriptManager::getInstance();
	if (gSeen.trace != trace.opening())
		gSeen = SSeen{trace.opening(), false, scripts != nullptr ? scripts->getSkipsBegun() : 0u};
	if (scripts != nullptr)
	{
		// A skip that began and ended inside this update still shows as one.
		const bool skipped = scripts->isSkipping() || scripts->getSkipsBegun() != gSeen.skipsBegun;
		gSeen.skipsBegun = scripts->getSkipsBegun();
		gSeen.cinematic = gSeen.cinematic || scripts->getCinematicMode() != 0 || skipped;
		if (gSeen.cinematic)
		{
			trace.report("cinematic", "mode", std::to_string(scripts->getCinematicMode()));
			trace.report("cinematic", "skipping", skipped ? "1" : "0");
		}
	}
	for (int i = 0; i < kSlotCount; ++i)
	{
		const std::string text = slotText(kTracedSlots[i]);
		gSeen.slots[i] = gSeen.slots[i] || text != kHidden;
		if (gSeen.slots[i])
			trace.report("hud", "text" + std::to_string(kTracedSlots[i]), text);
	}
}
