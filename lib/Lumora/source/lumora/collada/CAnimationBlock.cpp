/*
 * Keeps one animation segment loaded while something plays it and has the following segment ready
 * in advance. The constructor finds the segment, takes its data and registers the block; the first
 * user reference then prefetches the successor through the manager. Next and Previous tie blocks
 * together, and drop and the destructor follow them to let unused successors go.
 */
#include "lumora/collada/CAnimationBlock.h"

#include <algorithm>

#include "lumora/collada/CAnimationSegmentData.h"
#include "lumora/collada/CAnimationStreamingManager.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

const char* sourceFileName(const CColladaDatabase& database)
{
	const SCollada* root = database.getRoot();
	return root != nullptr ? res::File::string(root->SourceFileName) : nullptr;
}

const SAnimationClip* wholeRangeClip(const CColladaDatabase& database)
{
	const SCollada* root = database.getRoot();
	return root != nullptr ? &root->WholeRange : nullptr;
}

CAnimationBlock::CAnimationBlock(CAnimationStreamingManager& manager, const CColladaDatabase& database,
								 const SAnimationClip* clip, std::int32_t time)
	: Database(database), Clip(clip != nullptr ? clip : wholeRangeClip(database)), Manager(&manager)
{
	Segment = Database.getAnimationSegment(time);
	const char* fileName = sourceFileName(Database);
	HasFile = fileName != nullptr;
	if (Segment != nullptr)
		Data = manager.acquireSegmentData(*Segment, Database);
	manager.registerAnimationBlock(this);
}

CAnimationBlock::~CAnimationBlock()
{
	// Next is read before the links are cleared, and a block that is its own successor is left out
	// so that it is not deleted twice.
	CAnimationBlock* next = Next != this ? Next : nullptr;
	Next = Previous = nullptr;
	if (Manager != nullptr)
	{
		Manager->forgetLinks(this);
		if (next != nullptr && next->Count == 1)
		{
			Manager->unregisterAnimationBlock(next);
			delete next;
		}
	}
	if (Data != nullptr)
		Data->drop();
}

const std::uint8_t* CAnimationBlock::getData() const { return Data != nullptr ? Data->getData() : nullptr; }

std::uint32_t CAnimationBlock::getDataSize() const { return Data != nullptr ? Data->getSize() : 0; }

std::uint64_t CAnimationBlock::getDataSerial() const { return Data != nullptr ? Data->getSerial() : 0; }

void CAnimationBlock::grab()
{
	++Count;
	// Count 2 is the registry's reference plus the first user.
	if (Count == 2 && Next == nullptr && Manager != nullptr)
		prepareNextBlock();
}

void CAnimationBlock::drop()
{
	--Count;
	if (Manager == nullptr)
	{
		if (Count == 0)
			delete this;
		return;
	}
	// Say A is in use at 2 and B falls from 2 to 1: B stays ready for A, while C, prefetched for
	// B, goes.
	if (Count != 1)
		return;
	// The last user left.
	if (Previous != nullptr && Previous != this && Previous->Count != 1)
	{
		// Still the prefetched successor of a block in use: only its own successor goes.
		if (Next != nullptr && Next != this && Next != Previous && Next->Count == 1)
		{
			CAnimationBlock* next = Next;
			Manager->unregisterAnimationBlock(next);
			delete next;
		}
		return;
	}
	CAnimationStreamingManager* manager = Manager;
	manager->unregisterAnimationBlock(this);
	delete this;
}

void CAnimationBlock::prepareNextBlock()
{
	if (Segment == nullptr || Manager == nullptr)
		return;
	std::int32_t nextTime = Segment->End + 1;
	// For a clip 200 to 1500 over segments 0 to 999 and 1000 to 1999, the second segment wraps to
	// time 200 and gets the first; a clip 200 to 800 links the first to itself.
	if (Clip != nullptr && Segment->End >= Clip->End)
	{
		nextTime = Clip->Start;
		if (Clip->Start >= Segment->Start)
		{
			Next = this; // the whole loop fits in this segment
			return;
		}
	}
	// Raises the time to the clip when the segment ends before it; min and max order the bounds,
	// as std::clamp requires.
	if (Clip != nullptr)
		nextTime = std::clamp(nextTime, std::min(Clip->Start, Clip->End), std::max(Clip->Start, Clip->End));
	SAnimationBlockSearchKey key{Database, Clip, nextTime};
	CAnimationBlock* next = Manager->getAnimationBlock(key);
	if (next == nullptr)
		return;
	Next = next;
	if (next != this)
		next->Previous = this;
}

} // namespace collada
} // namespace lumora
