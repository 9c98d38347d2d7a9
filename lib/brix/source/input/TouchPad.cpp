/*
 * Queues the events of one touch in a ring buffer: Start empties it, Add appends and ConsumeEvent
 * takes the oldest.
 */
#include "brix/TouchPad.h"

#include "brix/Console.h"

namespace brix
{

void TouchPad::Start(unsigned id, short x, short y)
{
	mUid = id;
	mHead = mSize = 0;
	mStartX = mCurX = x;
	mStartY = mCurY = y;
	Add(EVT_BEGAN, x, y);
}

void TouchPad::UpdateFrame(Evt evt, short x, short y)
{
	mCurX = x;
	mCurY = y;
	Add(evt, x, y);
}

bool TouchPad::ConsumeEvent(TpEvent& out)
{
	if (mSize == 0)
		return false;
	out = mEvents[mHead];
	mHead = (mHead + 1) % kEventCapacity;
	--mSize;
	return true;
}

void TouchPad::Add(Evt evt, short x, short y)
{
	// In a full ring the next free slot is the oldest event's, so the head moves on first.
	if (mSize == kEventCapacity)
	{
		Console::Println("touch pad %u queue full, dropped its oldest event", mUid);
		mHead = (mHead + 1) % kEventCapacity;
		--mSize;
	}
	mEvents[(mHead + mSize) % kEventCapacity] = {evt, x, y};
	++mSize;
}

} // namespace brix
