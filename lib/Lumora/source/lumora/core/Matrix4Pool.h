#ifndef LUMORA_MEMORY_MATRIX4_POOL_H
#define LUMORA_MEMORY_MATRIX4_POOL_H

#include "lumora/core/CMatrix4.h"

#include <vector>

namespace lumora
{
namespace memory
{

//! A pool of `CMatrix4<float>` records for materials and lights. Taking a record pops
//! the free list; an empty list grows the pool by the next growth, which then doubles.
//! Records stay allocated until the pool goes; not locked (main thread only).
class Matrix4Pool
{
public:
	//! A pool whose first growth makes firstGrowth records (at least 1).
	explicit Matrix4Pool(unsigned int firstGrowth = 32);
	~Matrix4Pool();

	Matrix4Pool(const Matrix4Pool&) = delete;
	Matrix4Pool& operator=(const Matrix4Pool&) = delete;

	//! A record holding the identity (flag set, reserved bytes zero); null only when
	//! the pool cannot grow.
	core::CMatrix4<float>* take();

	//! Returns a record to the free list. Null is ignored; a pointer that is not a record
	//! of this pool is refused (false) and the pool stays as it was.
	bool giveBack(core::CMatrix4<float>* record);

	//! True when record is the start of one of this pool's records.
	bool owns(const core::CMatrix4<float>* record) const;

	unsigned int getCapacity() const { return Capacity; }
	unsigned int getFreeCount() const { return FreeCount; }
	unsigned int getNextGrowth() const { return NextGrowth; }

	//! The engine's shared pool; made on first use and never destroyed, so records held
	//! by objects that outlive main stay valid.
	static Matrix4Pool& getShared();

private:
	union SNode
	{
		SNode* Next;
		alignas(core::CMatrix4<float>) unsigned char Storage[sizeof(core::CMatrix4<float>)];
	};
	struct SChunk
	{
		SNode* Nodes;
		unsigned int Count;
	};

	bool grow();

	std::vector<SChunk> Chunks; // every block ever allocated, for ownership checks and release
	SNode* FreeList;
	unsigned int Capacity;
	unsigned int FreeCount;
	unsigned int NextGrowth;
};

} // namespace memory
} // namespace lumora

#endif
