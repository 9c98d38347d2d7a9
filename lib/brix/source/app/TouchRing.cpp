/*
 * A first-in, first-out ring in which the head marks the oldest record and the write slot is
 * derived from head and size.
 */
#include "brix/TouchRing.h"

#include "brix/Console.h"

namespace brix
{

bool TouchRing::Push(const TouchRecord& record)
{
	bool kept = true;
	if (mSize == kCapacity)
	{
		const TouchRecord& old = mArray[mHead];
		Console::Println("touch ring full, dropped touch %u (type %d)", old.id, old.type);
		mHead = (mHead + 1) % kCapacity;
		--mSize;
		++mDropped;
		kept = false;
	}
	// Wraps past the end: head 30 with 5 records writes slot 35 % 32 = 3.
	mArray[(mHead + mSize) % kCapacity] = record;
	++mSize;
	return kept;
}

bool TouchRing::Pop(TouchRecord& out)
{
	if (mSize == 0)
		return false;
	out = mArray[mHead];
	mHead = (mHead + 1) % kCapacity;
	--mSize;
	return true;
}

} // namespace brix
