/*
 * Records game events and the HUD's visible state in the world trace. The first traceHud call for
 * a trace opening installs heard as the dispatcher's send observer; from then on each event is
 * turned to text at once and queued. The next traceHud writes the queue out, then reports the
 * HUD's current fields. The queue and the listening trace are file-wide, so one trace listens at a
 * time, and forget has to run before that trace is destroyed because the observer holds its bare
 * pointer.
 */
#include "Game/Dev/HudTrace.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Game/AI/NPC.h"
#include "Game/Dev/DrivingTrace.h"
#include "Game/Dev/WorldTrace.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/AnimatedButton.h"
#include "Game/HUD/HudLayout.h"
#include "Game/Events/EventDispatcher.h"
#include "Game/Vehicles/Vehicle.h"

namespace hudtrace
{
// The trace that hears the events, and the rows it has not written yet.
WorldTrace* gListening = nullptr;
// Which opening of it: a trace made later at the same address is another trace.
std::uint64_t gListeningOpening = 0;
// Event type and finished payload text, in the order heard.
std::vector<std::pair<int, std::string>> gRows;
// Characters that raise alerts have no trace name of their own yet: numbered as met, by serial
// (a later character may be given a freed one's address).
std::unordered_map<std::uint64_t, int> gAlerters;

std::string flag(bool value)
{
	return value ? "1" : "0";
}

// Printed as unsigned, so -1 becomes 0xFFFFFFFF; at ten characters and a terminator, the longest
// result fits the buffer.
std::string hex(std::int32_t value)
{
	char text[16];
	std::snprintf(text, sizeof(text), "0x%X", static_cast<unsigned>(value));
	return text;
}

// Only for events that really are AxisGameEvent, since the cast is unchecked; payload picks the
// types that come here.
std::string axis(const GameEvent& event)
{
	const AxisGameEvent& e = static_cast<const AxisGameEvent&>(event);
	return flag(e.positive) + " " + HudTrace::decimal(e.magnitude);
}

std::string vehicle(const Vehicle* object, WorldTrace& trace)
{
	return object != nullptr ? trace.subjectOfEvent(*object) : "-";
}
} // namespace hudtrace

// Six fixed decimals. A tiny negative such as -0.0000001 rounds to "-0.000000" and is rewritten
// without its sign, so that zero has one spelling in the trace.
std::string HudTrace::decimal(float value)
{
	char text[64];
	std::snprintf(text, sizeof(text), "%.6f", static_cast<double>(value));
	return std::strcmp(text, "-0.000000") == 0 ? std::string("0.000000") : std::string(text);
}

// The event type alone decides which class the event is cast to, so a type listed under the wrong
// case would read fields that are not there. Values are separated by single spaces.
std::string HudTrace::payload(const GameEvent& event, WorldTrace& trace)
{
	using namespace hudtrace;
	switch (event.getType())
	{
	case EVENT_KEY:
	{
		const KeyGameEvent& e = static_cast<const KeyGameEvent&>(event);
		return std::to_string(e.key) + " " + std::to_string(e.character) + " " + flag(e.pressed) + " " + flag(e.shift) +
			   " " + flag(e.control) + " " + flag(e.zero);
	}
	case EVENT_POINTER:
	{
		const PointerGameEvent& e = static_cast<const PointerGameEvent&>(event);
		return std::to_string(e.button) + " " + flag(e.pressed) + " " + std::to_string(e.x) + " " + std::to_string(e.y);
	}
	case EVENT_WHEEL:
		return std::to_string(static_cast<const WheelGameEvent&>(event).wheel);
	case EVENT_TILT:
	{
		const TiltEvent& e = static_cast<const TiltEvent&>(event);
		return decimal(e.x) + " " + decimal(e.y) + " " + decimal(e.z);
	}
	case EVENT_STICK_MOVE:
	case EVENT_STICK_RELEASE:
	{
		const AngleMagnitudeEvent& e = static_cast<const AngleMagnitudeEvent&>(event);
		return decimal(e.angle) + " " + decimal(e.magnitude);
	}
	case EVENT_STEER_MOVE:
	case EVENT_STEER_RELEASE:
	case EVENT_PEDAL_MOVE:
	case EVENT_PEDAL_RELEASE:
	case EVENT_SWIPE_MOVE:
	case EVENT_SWIPE_RELEASE:
		return axis(event);
	case EVENT_BUTTON:
	{
		const ButtonEvent& e = static_cast<const ButtonEvent&>(event);
		return std::to_string(e.action) + " " + std::to_string(e.buttonId);
	}
	case EVENT_ALERT:
	{
		const NPC* npc = static_cast<const AlertEvent&>(event).npc;
		if (npc == nullptr)
			return "-";
		// emplace leaves an existing entry alone, so a serial keeps its first number: serials 40,
		// 52, 40 give #npc1, #npc2, #npc1. The map is not cleared with the rows, so numbering runs
		// on across openings.
		auto found = gAlerters.emplace(npc->getSerial(), static_cast<int>(gAlerters.size()) + 1).first;
		return "#npc" + std::to_string(found->second);
	}
	case EVENT_VEHICLE_DESTROYED:
		return vehicle(static_cast<const VehicleDestroyedEvent&>(event).vehicle, trace);
	case EVENT_VEHICLE_BODY_RELEASED:
		return vehicle(static_cast<const VehicleBodyReleasedEvent&>(event).vehicle, trace);
	default:
		// Other types still get a row, with an empty payload.
		return "";
	}
}

void HudTrace::heard(const GameEvent& event, void* user)
{
	WorldTrace* trace = static_cast<WorldTrace*>(user);
	// Events sent while the trace is closed are dropped, not queued.
	if (trace != nullptr && trace->isOpen())
		hudtrace::gRows.emplace_back(static_cast<int>(event.getType()), payload(event, *trace));
}

void HudTrace::traceHud(WorldTrace& trace)
{
	using namespace hudtrace;
	// A new opening of the same trace also counts as a change, and rows queued for the earlier one
	// are discarded rather than written into it.
	if (gListening != &trace || gListeningOpening != trace.opening())
	{
		gListening = &trace;
		gListeningOpening = trace.opening();
		gRows.clear();
		EventDispatcher::getInstance()->setSendObserver(&HudTrace::heard, &trace);
	}
	// Written before the HUD check below, so events reach the trace even when there is no HUD.
	for (const auto& row : gRows)
		trace.write("event", std::to_string(row.first), row.second);
	gRows.clear();

	const CHudManager* hud = CHudManager::getInstance();
	if (hud == nullptr)
		return;
	const int layout = hud->getCurrentLayoutIndex();
	// A negative index means no layout and must not reach the name table.
	trace.report("hud", "layout", layout >= 0 ? HudLayoutNames[layout] : "none");
	trace.report("hud", "shown", flag(hud->isLayoutShown()));
	trace.report("hud", "control", hex(hud->getControlMode()));
	// The failure screen's way back to a stored checkpoint.
	const AnimatedButton* restart = hud->getButton16();
	trace.report("hud", "restart", flag(restart != nullptr && restart->isVisible()));
	// driving controls: the enter-vehicle button
	DrivingTrace::traceEnterButton(trace, *hud);
}

void HudTrace::forget(WorldTrace& trace)
{
	using namespace hudtrace;
	// Another trace may be listening by now; its rows and observer stay.
	if (gListening != &trace)
		return;
	EventDispatcher* dispatcher = EventDispatcher::getInstance();
	// The observer is removed only while it still belongs to this trace, so one installed since by
	// someone else survives.
	if (dispatcher->getSendObserverUser() == &trace)
		dispatcher->setSendObserver(nullptr, nullptr);
	// Enough to make the next traceHud register again, whatever opening number is still stored.
	gListening = nullptr;
	gRows.clear();
}
