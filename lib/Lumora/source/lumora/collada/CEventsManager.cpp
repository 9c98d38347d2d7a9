/*
 * Finds which keys of an event track lie between two times and calls the callback for each event
 * name they hold. The constructor checks the key array and the event lists once; if either is
 * unusable, Keys stays null and the track counts as empty. Time changes are turned into key index
 * ranges by getKeyIndex, and fire clamps such a range and walks it. LastFiredKey carries over
 * between onTimeChanged calls, so a key on the border of two steps is not fired twice.
 */
#include "lumora/collada/CEventsManager.h"

#include <cstring>

#include "lumora/collada/RecordLookup.h"
#include "lumora/collada/SColladaAnimation.h"
#include "lumora/os/Printer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr std::int32_t kByteFrames = 1;
constexpr std::int32_t kShortFrames = 3;
constexpr std::int32_t kMilliseconds = 4;

// Bytes per key, with 0 marking an unknown format; callers test for 0 before they touch any key.
std::uint32_t keyWidth(std::int32_t format)
{
	switch (format)
	{
	case kByteFrames:
		return 1;
	case kShortFrames:
		return 2;
	case kMilliseconds:
		return 4;
	default:
		return 0;
	}
}
} // namespace

CEventsManager::CEventsManager(const SEventTrack* track) : Track(track)
{
	const std::uint32_t width = Track != nullptr ? keyWidth(Track->KeyFormat) : 0;
	if (width == 0 || Track->KeyCount <= 0)
		return;
	const auto count = static_cast<std::uint32_t>(Track->KeyCount);
	const void* keys = res::File::record(res::Ptr32<const std::uint8_t>{Track->KeyTimes.Value}, count * width);
	// Keys are read through 16-bit or 32-bit pointers, so their offset must be a multiple of the
	// key width.
	const bool aligned = Track->KeyTimes.Value % width == 0;
	if (keys != nullptr && aligned && res::File::record(Track->Events, count) != nullptr)
		Keys = keys;
	else
		os::Printer::log("Event track with keys or event lists outside its container: no events fire", ELL_ERROR);
}

int CEventsManager::getKeyCount() const { return Keys != nullptr ? Track->KeyCount : 0; }

// Needs usable Keys and an index below getKeyCount; neither is tested here.
float CEventsManager::getKeyTime(int index) const
{
	switch (Track->KeyFormat)
	{
	case kByteFrames:
		return static_cast<const std::uint8_t*>(Keys)[index] * kFrameMilliseconds;
	case kShortFrames:
		return static_cast<const std::uint16_t*>(Keys)[index] * kFrameMilliseconds;
	default:
		return static_cast<float>(static_cast<const std::int32_t*>(Keys)[index]);
	}
}

int CEventsManager::getKeyIndex(int time) const
{
	if (Track == nullptr || keyWidth(Track->KeyFormat) == 0)
		return 0;
	const int count = getKeyCount();
	const bool frames = Track->KeyFormat != kMilliseconds;
	const float frame = static_cast<float>(time) / kFrameMilliseconds;
	// Keys are in time order: the first key after the time, by halving.
	int low = 0;
	int high = count;
	while (low < high)
	{
		// With byte frames 0, 10 and 20, time 500 is about frame 15: key 1 is not after it, key 2
		// is, so low ends at 2 and the result is 1.
		const int middle = low + (high - low) / 2;
		bool after;
		if (Track->KeyFormat == kByteFrames)
			after = static_cast<float>(static_cast<const std::uint8_t*>(Keys)[middle]) > frame;
		else if (frames)
			after = static_cast<float>(static_cast<const std::uint16_t*>(Keys)[middle]) > frame;
		else
			after = static_cast<const std::int32_t*>(Keys)[middle] > time;
		// Millisecond keys are compared as integers, which avoids rounding large times to float.
		if (after)
			high = middle;
		else
			low = middle + 1;
	}
	return low - 1;
}

void CEventsManager::fire(int first, int last, int time)
{
	if (first < 0)
		first = 0;
	const int count = getKeyCount();
	if (last >= count)
		last = count - 1;
	const SEventList* lists = countedRecords(Track->Events, count);
	for (int key = first; lists != nullptr && key <= last; ++key)
	{
		const SEventList& list = lists[key];
		const res::String* names = countedRecords(list.Names, list.NameCount);
		// How late the event is reported, in milliseconds: a key at 950 fired at time 1050 gives
		// 100.
		const float delay = static_cast<float>(time) - getKeyTime(key);
		for (std::int32_t n = 0; names != nullptr && n < list.NameCount; ++n)
		{
			const char* name = res::File::string(names[n]);
			if (name != nullptr)
				Callback(STriggeredEvent{delay, name}, UserData);
		}
	}
}

void CEventsManager::triggerEvents(int from, int to)
{
	// The key at from is left out and the key at to is included, so adjoining ranges do not fire a
	// key twice.
	if (Callback != nullptr)
		fire(getKeyIndex(from) + 1, getKeyIndex(to), to);
}

void CEventsManager::onTimeChanged(int previous, int current, int clipStart, int clipEnd)
{
	if (previous == current || Callback == nullptr)
		return;
	// Looking up previous - 1 includes a key exactly at previous. With millisecond keys 0, 100 and
	// 200, a step from 0 to 100 fires keys 0 and 1; the next step from 100 finds key 1 again, and
	// the test below skips it.
	int first = getKeyIndex(previous - 1) + 1;
	if (LastFiredKey == first)
		++first;
	const int last = getKeyIndex(current);
	if (current < previous)
	{
		// For a clip from 0 to 1000 and a step from 900 to 50, the tail fires at time 1050, which
		// keeps its delays positive; the keys from the clip's start then fire at 50.
		fire(first, getKeyIndex(clipEnd), current + clipEnd - clipStart);
		first = getKeyIndex(clipStart - 1) + 1;
	}
	fire(first, last, current);
	LastFiredKey = last;
}

int CEventsManager::getEventTime(const char* name)
{
	if (Track == nullptr || keyWidth(Track->KeyFormat) == 0)
		return 0;
	const int count = getKeyCount();
	const SEventList* lists = countedRecords(Track->Events, count);
	int time = -1;
	for (int key = 0; lists != nullptr && name != nullptr && key < count; ++key)
	{
		const res::String* names = countedRecords(lists[key].Names, lists[key].NameCount);
		for (std::int32_t n = 0; names != nullptr && n < lists[key].NameCount; ++n)
		{
			const char* text = res::File::string(names[n]);
			// The search goes on after a match, so a later key overwrites the time. The cast drops
			// the fraction: frame 1 gives 33.
			if (text != nullptr && std::strcmp(text, name) == 0)
				time = static_cast<int>(getKeyTime(key));
		}
	}
	return time;
}

void CEventsManager::FxEchoNotHandledEvents(const STriggeredEvent& event, void*)
{
	os::Printer::log("Warning - Event not handled : See collada::CSceneNodeAnimator::setEventsCallback", ELL_INFORMATION);
	os::Printer::log(event.Name, ELL_INFORMATION);
}

} // namespace collada
} // namespace lumora
