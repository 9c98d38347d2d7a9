/*
 * Reports the side mission manager's state and the figures of its active kind, together with the
 * jobs' HUD message. Nothing is written until the manager first leaves its rest. From then on the
 * "state" row already in the trace marks it as started, so later calls write all seven fields even
 * when the manager is idle again. With no active kind the figures fall back to fixed values, so
 * those of the last job do not linger.
 */
#include "Game/Dev/SideMissionTrace.h"

#include <string>

#include "Core/GameText.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Message.h"
#include "Game/SideMissions/SideMission.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/SideMissions/SideMissionWorld.h"

namespace sidemissiontrace
{
// Compares addresses with the manager's kinds in slot order. A null kind skips the loop and gives
// -1, as does one found in no slot.
int slotOf(const SideMissionManager& manager, const SideMission* kind)
{
	for (int slot = 0; kind != nullptr && slot < SideMissionManager::kKindCount; ++slot)
		if (manager.getKind(slot) == kind)
			return slot;
	return -1;
}

//! What the jobs' HUD message shows: its text, "-" while none is up.
std::string messageText()
{
	const CHudManager* hud = CHudManager::getInstance();
	const Message* message = hud != nullptr ? hud->getMessage(sidemissionworld::kMissionMessageSlot) : nullptr;
	if (message == nullptr || !message->isActive())
		return "-";
	// Text held in the message itself is told apart by this id, which is tested before negative
	// ids are turned away, so the constant may itself be negative. An empty buffer reads "-", as
	// if no message were up.
	if (message->getTextId() == Message::kBufferText)
		return message->getText()[0] == '\0' ? "-" : message->getText();
	if (message->getTextId() < 0)
		return "-";
	return gameText(message->getTextId());
}
} // namespace sidemissiontrace

void SideMissionTrace::traceSideMission(WorldTrace& trace)
{
	using namespace sidemissiontrace;
	const SideMissionManager* manager = SideMissionManager::getInstance();
	if (manager == nullptr)
		return;
	const SideMission* active = manager->getActive();
	// A run that never sits in a job vehicle keeps its old rows.
	const bool atRest = manager->getState() == SideMissionManager::ESMM_IDLE && active == nullptr;
	if (atRest && !trace.hasRow("sidemission", "state"))
		return;
	trace.report("sidemission", "state", std::to_string(manager->getState()));
	trace.report("sidemission", "kind", std::to_string(slotOf(*manager, active)));
	trace.report("sidemission", "round", std::to_string(active != nullptr ? active->getRound() : 0));
	// The fallback is kNoCountdown and not 0, since 0 would read as a countdown that has reached
	// its end.
	trace.report("sidemission", "timeLeft",
				 std::to_string(active != nullptr ? active->getTimeLeft() : SideMission::kNoCountdown));
	trace.report("sidemission", "reward", std::to_string(active != nullptr ? active->getReward() : 0));
	trace.report("sidemission", "result", std::to_string(active != nullptr ? active->getResult() : 0));
	trace.report("sidemission", "message", messageText());
}
