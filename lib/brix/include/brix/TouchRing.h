#ifndef BRIX_TOUCHRING_H
#define BRIX_TOUCHRING_H

#include <cstdint>

namespace brix
{

//! One touch as the view stores it for the next frame: positions in pixels.
struct TouchRecord
{
	int type;          // 0 began, 1 moved, 3 ended
	uint32_t id;       // identity of the platform's touch
	int tapCount;      // stored, not used further
	int16_t x;
	int16_t y;
};

//! The 32 touch records between the view and the input manager. A full ring makes room for a new
//! record by dropping the oldest, and says so on the console. Not locked: the globals' touch mutex
//! guards it.
class TouchRing
{
public:
	static constexpr unsigned kCapacity = 32;

	//! Appends; answers false when the oldest record had to be dropped for it.
	bool Push(const TouchRecord& record);
	//! Takes the oldest record; false when empty.
	bool Pop(TouchRecord& out);
	unsigned Size() const { return mSize; }
	void Clear() { mHead = mSize = 0; }
	//! Records dropped because the ring was full, since it was made.
	unsigned Dropped() const { return mDropped; }

private:
	unsigned mHead = 0;
	unsigned mSize = 0;
	unsigned mDropped = 0;
	TouchRecord mArray[kCapacity] = {};
};

} // namespace brix

#endif
