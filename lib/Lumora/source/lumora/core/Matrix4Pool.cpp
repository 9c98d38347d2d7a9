/*
 * Hands out matrix records from arrays of nodes; a free node's bytes hold the link to the next
 * free one, a taken node's bytes the matrix. Taking pops the list, growing it when empty, and
 * giving back pushes, so the record returned last goes out first. Only the destructor frees the
 * arrays.
 */
#include "lumora/core/Matrix4Pool.h"

#include <cstdint>
#include <new>

namespace lumora
{
namespace memory
{

Matrix4Pool::Matrix4Pool(unsigned int firstGrowth)
	: FreeList(nullptr), Capacity(0), FreeCount(0), NextGrowth(firstGrowth == 0 ? 1 : firstGrowth)
{
}

Matrix4Pool::~Matrix4Pool()
{
	for (const SChunk& chunk : Chunks)
		delete[] chunk.Nodes;
}

core::CMatrix4<float>* Matrix4Pool::take()
{
	if (!FreeList && !grow())
		return nullptr;
	SNode* node = FreeList;
	// The link is read before the matrix is built over the same bytes.
	FreeList = node->Next;
	--FreeCount;
	return new (node->Storage) core::CMatrix4<float>();
}

bool Matrix4Pool::giveBack(core::CMatrix4<float>* record)
{
	if (!record)
		return true;
	if (!owns(record))
		return false;
	SNode* node = reinterpret_cast<SNode*>(record);
	node->Next = FreeList;
	FreeList = node;
	++FreeCount;
	return true;
}

bool Matrix4Pool::owns(const core::CMatrix4<float>* record) const
{
	const std::uintptr_t address = reinterpret_cast<std::uintptr_t>(record);
	for (const SChunk& chunk : Chunks)
	{
		const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(chunk.Nodes);
		const std::uintptr_t end = first + (std::uintptr_t)chunk.Count * sizeof(SNode);
		// An address inside a chunk but not at a node's start is refused.
		if (address >= first && address < end)
			return (address - first) % sizeof(SNode) == 0;
	}
	return false;
}

bool Matrix4Pool::grow()
{
	const unsigned int count = NextGrowth;
	SNode* nodes = new (std::nothrow) SNode[count];
	if (!nodes)
		return false;
	Chunks.push_back(SChunk{nodes, count});
	// Chain back to front so records come out in address order.
	for (unsigned int i = count; i-- > 0;)
	{
		nodes[i].Next = FreeList;
		FreeList = &nodes[i];
	}
	Capacity += count;
	FreeCount += count;
	// Doubling stops once it would wrap: 0x80000000 stays, where twice that would be 0.
	if (NextGrowth <= 0x7FFFFFFFu)
		NextGrowth *= 2;
	return true;
}

Matrix4Pool& Matrix4Pool::getShared()
{
	alignas(Matrix4Pool) static unsigned char storage[sizeof(Matrix4Pool)];
	static Matrix4Pool* shared = new (storage) Matrix4Pool();
	return *shared;
}

} // namespace memory
} // namespace lumora
