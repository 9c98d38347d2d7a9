#ifndef LUMORA_SCENE_ITIMELINECONTROLLER_H
#define LUMORA_SCENE_ITIMELINECONTROLLER_H

#include "lumora/scene/ITimeController.h"

namespace lumora
{
namespace scene
{

//! The clock of an animator: where it is on its timeline and which clip of the timeline plays.
//! Animators forward clip selection to it. Counted; the collada animation layer implements it.
//! The callback runs when the time wraps or reaches the end of a range that does not loop.
class ITimelineController : public ITimeController
{
public:
	using Callback = void (*)(ITimelineController* controller, void* user);

	//! Advances the controller to the engine time (ms).
	void update(int timeMs) override = 0;
	~ITimelineController() override = default;
	//! Moves the current time to the given time (ms).
	virtual void jumpTo(int timeMs) = 0;
	//! Selects the clip at the index.
	virtual void setClip(int index) = 0;
	//! Selects the clip of that name (ASCII case ignored); its index, or -1 when there is none.
	virtual int setClip(const char* name) = 0;
	//! Index of the clip of that name, or -1.
	virtual int getClipIndex(const char* name) const = 0;

	// --- clips of the timeline: none here ----------------------------------------------------
	virtual int getClipCount() const { return 0; }
	virtual int getClipStart(int index) const { return 0; }
	virtual int getClipEnd(int index) const { return 0; }
	virtual int getClipLength(int index) const { return getClipEnd(index) - getClipStart(index); }
	//! The range that plays (ms): the current clip's, or the range set without clips.
	virtual int getCurrentClipStart() const { return 0; }
	virtual int getCurrentClipEnd() const { return 0; }
	virtual int getCurrentClipLength() const { return getCurrentClipEnd() - getCurrentClipStart(); }
	virtual int getCurrentClipIndex() const { return 0; }
	virtual const char* getClipName(int index) const { return nullptr; }
	virtual void setLoop(bool loop) {}
	virtual bool isLoop() const { return false; }
	virtual void setSpeed(float speed) {}
	virtual float getSpeed() const { return 1.0f; }
	//! Sets the range (ms) when there are no clips; with jump, the time then moves to its start.
	virtual void setRange(int startMs, int endMs, bool jump) {}

	//! Installs the callback and the pointer handed back to it (null: none).
	void setCallback(Callback callback, void* user)
	{
		OnEnd = callback;
		UserData = user;
	}

protected:
	//! Calls the callback when one is set.
	void notify()
	{
		if (OnEnd != nullptr)
			OnEnd(this, UserData);
	}

	Callback OnEnd = nullptr;
	void* UserData = nullptr;
};

} // namespace scene
} // namespace lumora

#endif
