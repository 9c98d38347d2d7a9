/*
 * Samples the game's flow and the HUD text slots into the world trace. Both samplers are
 * registered as frame sources, and each reads the singletons afresh and keeps nothing between
 * calls. Fields that do not apply are reported as a dash instead of being left out.
 */
#include "Game/Dev/FlowTrace.h"

#include <string>

#include "Core/Application.h"
#include "Game/Dev/FailureTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/Menus/MenuManager.h"
#include "Game/States/GSBlockingTutorial.h"
#include "Game/States/IFlowPhase.h"
#include "IO/Audio/SoundManager.h"
#include "StateMachine/State.h"
#include "StateMachine/StateMachine.h"

namespace flowtrace
{
// Slots are asked for by index from 0, so 23 covers 0 to 22; the index doubles as the field name.
constexpr int kHudTextSlots = 23;
constexpr const char* kNone = "-";
} // namespace flowtrace

void FlowTrace::addTo(WorldTrace& trace)
{
	trace.addFrameSource(&FlowTrace::traceFlow);
	trace.addFrameSource(&FlowTrace::traceHudText);
}

void FlowTrace::traceFlow(WorldTrace& trace)
{
	using flowtrace::kNone;
	const State* top = StateMachine::GetInstance().GetTopState();
	const std::string name = FailureTrace::stateName(top);
	trace.report("flow", "top", name.empty() ? kNone : name);
	// With no state on top the cast of a null pointer gives null, so phase and left fall to the
	// dash as they do for an untimed state.
	const IFlowPhase* timed = dynamic_cast<const IFlowPhase*>(top);
	trace.report("flow", "phase", timed != nullptr ? std::to_string(timed->getFlowPhase()) : kNone);
	trace.report("flow", "left", timed != nullptr ? std::to_string(timed->getFlowTimeLeft()) : kNone);
	const Application* app = Application::GetInstance();
	trace.report("flow", "scene", app != nullptr && app->IsDrawScene() ? "1" : "0");
	trace.report("flow", "exclusive", std::to_string(SoundManager::getExclusiveCount()));
	// The tutorial page over play, or the blocking one the wanted level's first change pushes.
	const MenuManager& menus = MenuManager::getInstance();
	const bool tutorial = menus.isTutorialOpen() || dynamic_cast<const GSBlockingTutorial*>(top) != nullptr;
	// The title id comes from the menu manager in both cases, also when the blocking state is what
	// counts as the tutorial.
	trace.report("flow", "tutorial", tutorial ? std::to_string(menus.getTutorialTitleId()) : kNone);
}

void FlowTrace::traceHudText(WorldTrace& trace)
{
	const MenuManager& menus = MenuManager::getInstance();
	for (int slot = 0; slot < flowtrace::kHudTextSlots; ++slot)
		trace.report("hudtext", std::to_string(slot), std::to_string(menus.getHudTextId(slot)));
}
