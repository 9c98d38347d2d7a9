#ifndef BRIX_TOUCHPAD_H
#define BRIX_TOUCHPAD_H

#include <cstdint>

namespace brix
{

//! One finger: the touch it follows, where it started, where it is, and the queue of its events
//! that the game consumes. The queue keeps the 60 newest events; an overflow is said on the console.
class TouchPad
{
public:
	enum Evt : int
	{
		EVT_BEGAN = 0,
		EVT_MOVED = 1,
		EVT_ENDED = 3
	};

	struct TpEvent
	{
		Evt type;
		int16_t x;
		int16_t y;
	};

	static constexpr unsigned kNoTouch = 0xFFFFFFFFu;
	static constexpr unsigned kEventCapacity = 60;

	TouchPad() = default;

	//! Follows a new touch: empties the queue, start = current = (x, y), queues a began event.
	void Start(unsigned id, short x, short y);
	//! Current = (x, y) and the event is queued.
	void UpdateFrame(Evt evt, short x, short y);
	//! False when the queue is empty; else moves the oldest event into out.
	bool ConsumeEvent(TpEvent& out);

	unsigned Uid() const { return mUid; }
	short StartX() const { return mStartX; }
	short StartY() const { return mStartY; }
	short CurrentX() const { return mCurX; }
	short CurrentY() const { return mCurY; }
	unsigned PendingEvents() const { return mSize; }

private:
	void Add(Evt evt, short x, short y);

	unsigned mUid = kNoTouch;
	int16_t mStartX = 0;
	int16_t mStartY = 0;
	int16_t mCurX = 0;
	int16_t mCurY = 0;
	unsigned mHead = 0;
	unsigned mSize = 0;
	TpEvent mEvents[kEventCapacity] = {};
};

} // namespace brix

#endif
