#ifndef TESTS_GAME_SUPPORT_HUDEVENTLOG_H
#define TESTS_GAME_SUPPORT_HUDEVENTLOG_H

#include <string>
#include <vector>

#include "Game/Events/EventDispatcher.h"

//! Subscribes to the HUD's input events (7 to 15) for its lifetime and keeps each as its type and
//! two payload words: buttons as (kind, id), the others as (direction or flag, magnitude).
class HudEventLog : public IEventListener
{
public:
	struct SEntry
	{
		int type;
		float first;
		float second;
	};

	HudEventLog()
	{
		EventDispatcher* dispatcher = EventDispatcher::getInstance();
		for (int type = EVENT_STICK_MOVE; type <= EVENT_SWIPE_RELEASE; ++type)
			dispatcher->addListener(static_cast<GameEventType>(type), this);
		dispatcher->flushPending();
	}
	~HudEventLog() override
	{
		EventDispatcher* dispatcher = EventDispatcher::getInstance();
		for (int type = EVENT_STICK_MOVE; type <= EVENT_SWIPE_RELEASE; ++type)
			dispatcher->removeListener(static_cast<GameEventType>(type), this);
		dispatcher->flushPending();
	}

	bool handleEvent(const GameEvent& event, EventDispatcher&) override
	{
		const int type = event.getType();
		if (type == EVENT_BUTTON)
		{
			const ButtonEvent& button = static_cast<const ButtonEvent&>(event);
			entries.push_back({type, static_cast<float>(button.action), static_cast<float>(button.buttonId)});
		}
		else if (type == EVENT_STICK_MOVE || type == EVENT_STICK_RELEASE)
		{
			const AngleMagnitudeEvent& stick = static_cast<const AngleMagnitudeEvent&>(event);
			entries.push_back({type, stick.angle, stick.magnitude});
		}
		else
		{
			const AxisGameEvent& axis = static_cast<const AxisGameEvent&>(event);
			entries.push_back({type, axis.positive ? 1.0f : 0.0f, axis.magnitude});
		}
		return true;
	}

	//! The button events as "kind id" texts, in order.
	std::vector<std::string> buttons() const
	{
		std::vector<std::string> out;
		for (const SEntry& e : entries)
			if (e.type == EVENT_BUTTON)
				out.push_back(std::to_string(static_cast<int>(e.first)) + " " + std::to_string(static_cast<int>(e.second)));
		return out;
	}

	std::vector<SEntry> entries;
};

#endif
