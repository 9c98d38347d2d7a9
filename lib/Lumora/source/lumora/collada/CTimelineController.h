#ifndef LUMORA_COLLADA_CTIMELINECONTROLLER_H
#define LUMORA_COLLADA_CTIMELINECONTROLLER_H

#include <cstdint>

#include "lumora/collada/SColladaAnimation.h"
#include "lumora/scene/ITimelineController.h"
#include "resTypes.h"

namespace lumora
{
namespace collada
{

//! The timeline of a collada animator: the clips of a container's clip library, or one range
//! without a library. The clock is kept as 64-bit milliseconds and the position as double
//! milliseconds, so steps stay exact after hours of play; the current time (ms) is the position
//! truncated toward zero. The first update after a
//! jump or a clip change only anchors the clock. Created with one reference.
class CTimelineController : public scene::ITimelineController
{
public:
	CTimelineController() = default;

	//! Advances by (clock - last clock) x speed, wrapping (looping) or stopping at the range.
	void update(int clockMs) override;
	void jumpTo(int ms) override;
	void setClip(int index) override;
	//! The index found (case ignored) and selected, or -1 with nothing changed.
	int setClip(const char* name) override;
	int getClipIndex(const char* name) const override;

	int getClipCount() const override;
	int getClipStart(int index) const override;
	int getClipEnd(int index) const override;
	//! Without a library the range set by setRange.
	int getCurrentClipStart() const override;
	int getCurrentClipEnd() const override;
	int getCurrentClipIndex() const override { return CurrentClip; }
	const char* getClipName(int index) const override;
	void setLoop(bool loop) override { Loop = loop; }
	bool isLoop() const override { return Loop; }
	void setSpeed(float speed) override { Speed = speed; }
	float getSpeed() const override { return Speed; }
	//! Stores the range only without a library; jump moves to the range's (or the clip's) start.
	void setRange(int startMs, int endMs, bool jump) override;

	//! The clips played from now on (not owned; null: none). Selects nothing.
	void setClipLibrary(const res::vector<SAnimationClip>* library) { Library = library; }
	const res::vector<SAnimationClip>* getClipLibrary() const { return Library; }
	bool isEndReached() const { return EndReached; }

private:
	const SAnimationClip* clip(int index) const;
	//! Puts the position back inside the range and calls back, as the Loop flag says.
	void wrap(double base, double reference);

	int Start = 0;
	int End = 0;
	bool Loop = true;
	double LastStep = 0.0;   // ms
	double ClipStart = 0.0;  // ms
	double ClipLength = 0.0; // ms
	std::int64_t LastClock = 0;
	double Position = 0.0;   // ms
	float Speed = 1.0f;
	const res::vector<SAnimationClip>* Library = nullptr;
	int CurrentClip = 0;
	bool EndReached = false;
	bool Started = false;
};

} // namespace collada
} // namespace lumora

#endif
