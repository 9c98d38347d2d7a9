#ifndef LUMORA_COLLADA_CEVENTSMANAGER_H
#define LUMORA_COLLADA_CEVENTSMANAGER_H

#include "lumora/collada/IEventsManager.h"
#include "lumora/collada/STriggeredEvent.h"

namespace lumora
{
namespace collada
{
struct SEventTrack;

//! The events manager over a container's event track (which must outlive it). Keys are 8-bit or
//! 16-bit frame numbers (a frame is 1000/30 ms) or 32-bit milliseconds; a track whose keys or
//! event lists leave the container is taken as having no keys. Created with one reference.
class CEventsManager : public IEventsManager
{
public:
	//! Milliseconds per frame, as single precision.
	static constexpr float kFrameMilliseconds = 33.333332f;

	explicit CEventsManager(const SEventTrack* track);

	void setEventsCallback(EventsCallback callback, void* user)
	{
		Callback = callback;
		UserData = user;
	}
	EventsCallback getEventsCallback() const { return Callback; }

	//! With a callback: fires keys (index of from) + 1 to (index of to) at time to.
	void triggerEvents(int from, int to) override;
	//! Fires the keys passed, once each even when two calls meet at a key; across a wrap (current
	//! before previous) the keys up to the clip's end first, at current + clip length.
	void onTimeChanged(int previous, int current, int clipStart, int clipEnd) override;
	//! Whole milliseconds of the last key holding the name (case-sensitive); -1 when none, 0 for
	//! an unknown key format.
	int getEventTime(const char* name) override;

	//! The index of the last key not after the time; -1 before the first key, 0 for an unknown
	//! key format.
	int getKeyIndex(int time) const;

	//! The default callback: logs that nobody handles events.
	static void FxEchoNotHandledEvents(const STriggeredEvent& event, void* user);

private:
	int getKeyCount() const;
	//! A key's time in milliseconds.
	float getKeyTime(int index) const;
	void fire(int first, int last, int time);

	EventsCallback Callback = &FxEchoNotHandledEvents;
	void* UserData = nullptr;
	int LastFiredKey = -1;
	const SEventTrack* Track;
	const void* Keys = nullptr; // checked once: null when the track's keys or lists are unusable
};

} // namespace collada
} // namespace lumora

#endif
