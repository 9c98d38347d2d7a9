/*
 * Advances a playback position from clock readings and keeps it within the current clip or range.
 * update adds the scaled clock step, calls wrap when an end is passed, and then derives the
 * integer time. setClip and jumpTo clear Started, so the following update contributes no step, and
 * clear EndReached, so a non-looping end can be notified again.
 */
#include "lumora/collada/CTimelineController.h"

#include <cmath>
#include <strings.h>

#include "resFile.h"

namespace lumora
{
namespace collada
{

const SAnimationClip* CTimelineController::clip(int index) const
{
	if (Library == nullptr || index < 0 || index >= Library->Count)
		return nullptr;
	const SAnimationClip* clips = res::File::table(*Library);
	return clips != nullptr ? clips + index : nullptr;
}

void CTimelineController::update(int clockMs)
{
	const std::int64_t now = clockMs;
	double step = 0.0;
	if (!Started)
	{
		Started = true;
		LastClock = now;
	}
	else
	{
		// Speed scales the step and a negative speed plays backwards, which selects the second
		// branch below.
		step = static_cast<double>(now - LastClock) * Speed;
		LastClock = now;
		Position += step;
	}
	// Forward example for a looping clip 1000 to 2000: position 2100 is 100 past End and becomes
	// 1100. Backward, 900 is -100 from Start and becomes 2000 - 100 = 1900. A position exactly on
	// a bound is left there.
	if (step >= 0.0)
	{
		LastStep = step;
		if (Position > End)
			wrap(ClipStart, End);
	}
	else
	{
		LastStep = -step;
		if (Position < Start)
			wrap(ClipStart + ClipLength, Start);
	}
	// Derived last so that it reflects a wrapped or stopped position.
	CurrentTime = static_cast<int>(std::trunc(Position));
}

void CTimelineController::wrap(double base, double reference)
{
	if (Loop)
	{
		// A clip of zero length would make fmod return NaN, so the offset is then 0. The remainder
		// also brings back a step longer than the whole clip.
		const double offset = ClipLength == 0.0 ? 0.0 : std::fmod(Position - reference, ClipLength);
		Position = base + offset;
		notify();
		return;
	}
	Position = reference;
	if (EndReached)
		return;
	// Without looping the end is notified once, although later updates keep clamping here; with
	// looping each wrap notifies.
	EndReached = true;
	notify();
}

void CTimelineController::jumpTo(int ms)
{
	CurrentTime = ms;
	Position = ms;
	EndReached = false;
	Started = false;
}

void CTimelineController::setClip(int index)
{
	CurrentClip = index;
	EndReached = false;
	Started = false;
	// CurrentClip must already be set, as both getters read it. Without clips they return Start
	// and End themselves, so the range survives; with clips, an invalid index gives 0 and 0.
	Start = getCurrentClipStart();
	End = getCurrentClipEnd();
	Position = ClipStart = Start;
	ClipLength = static_cast<double>(End) - Start;
	CurrentTime = Start;
}

int CTimelineController::setClip(const char* name)
{
	const int index = getClipIndex(name);
	if (index >= 0)
		setClip(index);
	return index;
}

int CTimelineController::getClipIndex(const char* name) const
{
	if (name == nullptr)
		return -1;
	for (int i = 0; i < getClipCount(); ++i)
	{
		const char* clipName = getClipName(i);
		if (clipName != nullptr && strcasecmp(clipName, name) == 0)
			return i;
	}
	return -1;
}

int CTimelineController::getClipCount() const
{
	return Library != nullptr && Library->Count > 0 && res::File::table(*Library) != nullptr ? Library->Count : 0;
}

int CTimelineController::getClipStart(int index) const
{
	const SAnimationClip* c = clip(index);
	return c != nullptr ? c->Start : 0;
}

int CTimelineController::getClipEnd(int index) const
{
	const SAnimationClip* c = clip(index);
	return c != nullptr ? c->End : 0;
}

int CTimelineController::getCurrentClipStart() const { return getClipCount() > 0 ? getClipStart(CurrentClip) : Start; }

int CTimelineController::getCurrentClipEnd() const { return getClipCount() > 0 ? getClipEnd(CurrentClip) : End; }

const char* CTimelineController::getClipName(int index) const
{
	const SAnimationClip* c = clip(index);
	return c != nullptr ? res::File::string(c->Id) : nullptr;
}

void CTimelineController::setRange(int startMs, int endMs, bool jump)
{
	if (Library == nullptr)
	{
		Start = startMs;
		End = endMs;
		ClipStart = startMs;
		ClipLength = static_cast<double>(endMs) - startMs;
	}
	if (jump)
		jumpTo(getCurrentClipStart());
}

} // namespace collada
} // namespace lumora
