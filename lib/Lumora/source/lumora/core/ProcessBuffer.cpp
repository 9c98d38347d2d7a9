#include "lumora/core/ProcessBuffer.h"

#include <cstdint>
#include <cstdio>

#include "lumora/core/SAllocator.h"
#include "lumora/core/InitSteps.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace core
{
namespace
{

using Word = std::int32_t;

constexpr std::size_t kHeapBytes = 262144;
constexpr std::size_t kHeapWords = kHeapBytes / sizeof(Word);
constexpr const char* kMemoryTag = "lumora/core/ProcessBuffer.cpp";

// The heap: one zero word, then begin..end. Blocks are [tag][data][tag], tags in words, negative
// when free; they lie back to back from Begin to Top.
Word* Memory = nullptr;
Word* Begin = nullptr;
Word* End = nullptr;
Word* Top = nullptr;
bool ExcessEnabled = true;

void freeHeap()
{
	MemFree(Memory, EMK_ARRAY);
	Memory = Begin = End = Top = nullptr;
}

void makeHeap()
{
	Memory = static_cast<Word*>(MemAlloc(kHeapBytes + sizeof(Word), kMemoryTag, __LINE__, EMK_ARRAY));
	if (!Memory)
	{
		os::Printer::log("Process buffer heap could not be made; scratch memory comes from the heap", ELL_ERROR);
		return;
	}
	Memory[0] = 0; // stops merges and top lowering at the first block
	Begin = Memory + 1;
	End = Begin + kHeapWords;
	Top = Begin;
}

void processBufferHeapStep(bool starting)
{
	if (starting)
	{
		if (Begin && static_cast<std::size_t>(End - Begin) == kHeapWords)
			return;
		if (Begin && Top > Begin)
			return;
		freeHeap();
		makeHeap();
		return;
	}
	if (Begin && Top > Begin)
	{
		// Freeing it now would turn the holders' later releases into frees of foreign memory, so
		// the heap stays until the process ends (or the next start-up keeps it).
		os::Printer::log("Freeing process buffer heap would fail due to the following allocated blocks:", ELL_ERROR);
		listProcessBufferBlocks();
		os::Printer::log("Keeping the process buffer heap until its blocks are released", ELL_ERROR);
		return;
	}
	freeHeap();
}

// Frees a heap still standing when the process ends.
struct SHeapAtExit
{
	~SHeapAtExit()
	{
		if (!Memory)
			return;
		if (Top > Begin)
		{
			os::Printer::log("Destroying process buffer heap with allocated blocks:", ELL_ERROR);
			listProcessBufferBlocks();
		}
		freeHeap();
	}
} HeapAtExit;

// True when block points at the data of a block in use: both tags agree and lie below top.
bool isLiveBlock(const Word* data)
{
	if (data <= Begin || data >= Top)
		return false;
	const Word tag = data[-1];
	if (tag < 2 || tag > Top - (data - 1))
		return false;
	return data[-1 + tag - 1] == tag;
}

} // namespace

void* allocProcessBuffer(std::size_t size)
{
	const std::size_t available = Begin ? static_cast<std::size_t>(End - Top) : 0;
	// Sizes are compared in words before rounding so a huge request cannot wrap.
	const std::size_t dataWords = size / sizeof(Word) + (size % sizeof(Word) ? 1 : 0);
	if (dataWords + 2 > available)
	{
		if (!ExcessEnabled)
			return nullptr;
		void* block = size <= UINT32_MAX ? MemAlloc(size ? static_cast<std::uint32_t>(size) : 1, kMemoryTag, __LINE__, EMK_ARRAY) : nullptr;
		if (!block)
			os::Printer::logf(ELL_ERROR, "Out of memory for a scratch buffer of %zu bytes", size);
		return block;
	}
	const Word n = static_cast<Word>(dataWords + 2);
	Word* start = Top;
	start[0] = n;
	start[n - 1] = n;
	Top += n;
	return start + 1;
}

void releaseProcessBuffer(void* block)
{
	if (!block)
		return;
	if (!isInProcessBufferHeap(block))
	{
		MemFree(block, EMK_ARRAY);
		return;
	}
	Word* data = static_cast<Word*>(block);
	if ((reinterpret_cast<std::uintptr_t>(block) - reinterpret_cast<std::uintptr_t>(Begin)) % sizeof(Word) != 0 ||
		!isLiveBlock(data))
	{
		os::Printer::logf(ELL_ERROR, "Release of a process buffer that is not in use refused: %p", block);
		return;
	}
	Word* start = data - 1;
	Word length = start[0];
	start[0] = -length;
	start[length - 1] = -length;

	if (Top[-1] < 0)
	{
		// The last block: lower the top past it and past a free block just below it.
		Top = start;
		if (Top[-1] < 0)
			Top += Top[-1];
		return;
	}
	if (start[-1] < 0)
	{
		Word* previous = start + start[-1];
		length += -start[-1];
		start = previous;
		start[0] = -length;
		start[length - 1] = -length;
	}
	Word* next = start + length;
	if (next < Top && next[0] < 0)
	{
		length += -next[0];
		start[0] = -length;
		start[length - 1] = -length;
	}
}

void setProcessBufferHeapExcessEnabled(bool enabled)
{
	ExcessEnabled = enabled;
}

bool isProcessBufferHeapExcessEnabled()
{
	return ExcessEnabled;
}

std::size_t getProcessBufferHeapUsedBytes()
{
	return Begin ? static_cast<std::size_t>(Top - Begin) * sizeof(Word) : 0;
}

bool isInProcessBufferHeap(const void* pointer)
{
	return Begin && pointer >= static_cast<const void*>(Begin) && pointer < static_cast<const void*>(End);
}

int listProcessBufferBlocks()
{
	int inUse = 0;
	for (Word* block = Begin; block && block < Top;)
	{
		const Word tag = block[0];
		const Word length = tag < 0 ? -tag : tag;
		if (length < 2)
			break; // a damaged tag would loop forever
		if (tag > 0)
		{
			++inUse;
			char line[64];
			std::snprintf(line, sizeof line, "0x%08lx: %8d", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(block + 1)),
				static_cast<int>(tag * 4 - 8));
			os::Printer::log(line, ELL_ERROR);
		}
		block += length;
	}
	return inUse;
}

namespace detail
{

void registerProcessBufferHeapInit()
{
	static bool registered = false;
	if (registered)
		return;
	registered = true;
	registerInitStep(&processBufferHeapStep);
}

} // namespace detail
} // namespace core
} // namespace lumora
