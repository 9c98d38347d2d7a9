/*
 * Turns dispatched input events into lines of text that a test can compare in order. The
 * constructor registers the object for each type in kTypes and the destructor takes it off again,
 * so the dispatcher holds no pointer to it afterwards. In between, handleEvent appends one line to
 * seen for each event of those types.
 */
#ifndef TESTS_GAME_SUPPORT_RECORDINGLISTENER_H
#define TESTS_GAME_SUPPORT_RECORDINGLISTENER_H

#include <string>
#include <vector>

#include "Game/Events/EventDispatcher.h"

//! Subscribes to the key, pointer and wheel events for its lifetime and writes each one down as
//! text: "key 98 1", "pointer 1 10 20", "wheel -1".
class RecordingListener : public IEventListener
{
public:
	RecordingListener()
	{
		for (GameEventType type : kTypes)
			EventDispatcher::getInstance()->addListener(type, this);
	}
	~RecordingListener() override
	{
		for (GameEventType type : kTypes)
			EventDispatcher::getInstance()->removeListener(type, this);
	}

	bool handleEvent(const GameEvent& event, EventDispatcher&) override
	{
		switch (event.getType())
		{
		case EVENT_KEY:
		{
			// The type tag is what makes this downcast valid.
			const KeyGameEvent& key = static_cast<const KeyGameEvent&>(event);
			seen.push_back("key " + std::to_string(key.key) + " " + std::to_string(key.pressed ? 1 : 0));
			break;
		}
		case EVENT_POINTER:
		{
			const PointerGameEvent& pointer = static_cast<const PointerGameEvent&>(event);
			seen.push_back("pointer " + std::to_string(pointer.pressed ? 1 : 0) + " " + std::to_string(pointer.x) + " " +
						   std::to_string(pointer.y));
			break;
		}
		case EVENT_WHEEL:
			seen.push_back("wheel " + std::to_string(static_cast<const WheelGameEvent&>(event).wheel));
			break;
		default:
			break;
		}
		// The result is true for every event, even a type that writes no line.
		return true;
	}

	std::vector<std::string> seen;

private:
	// Shared by both loops; a type added here also needs its own case in handleEvent to be written
	// down.
	static constexpr GameEventType kTypes[] = {EVENT_KEY, EVENT_POINTER, EVENT_WHEEL};
};

#endif
