#ifndef GAME_STORY_STORYOBJECTLISTENER_H
#define GAME_STORY_STORYOBJECTLISTENER_H

#include "Game/Events/EventDispatcher.h"

//! Hears the vehicle events 21 (destroyed) and 22 (body released) for the story manager, which then
//! drops the vehicle from the race, the scripted vehicle and the objectives.
class StoryObjectListener : public IEventListener
{
public:
	//! Subscribes to both events.
	StoryObjectListener();
	//! Unsubscribes: the dispatcher keeps raw pointers.
	~StoryObjectListener() override;
	StoryObjectListener(const StoryObjectListener&) = delete;
	StoryObjectListener& operator=(const StoryObjectListener&) = delete;

	bool handleEvent(const GameEvent& event, EventDispatcher& dispatcher) override;
};

#endif
