/*
 * Interns texts in one process-wide hash set, so equal texts met while that set lives resolve to
 * the same entry. Lookup goes by characters, removal by entry address. The set is made by the
 * start-up step or by the first creating lookup, whichever comes first, and goes at shut-down.
 * Entries are separate allocations, so they can outlive the set until their last holder lets go.
 */
#include "lumora/core/SSharedString.h"

#include <cstring>
#include <new>

#include <boost/unordered_set.hpp>

#include "lumora/core/InitSteps.h"
#include "lumora/core/SAllocator.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace core
{
namespace detail
{
namespace
{

using SData = SSharedStringHeapEntry::SData;

std::uint32_t hashText(const char* text)
{
	constexpr std::uint32_t kGolden = 0x9E3779B9u;
	// Reads the first character before any test for the end, so the text must not be empty; get
	// turns empty texts away first.
	std::uint32_t h = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*text))) + kGolden;
	for (++text; *text; ++text)
	{
		const std::uint32_t c = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*text)));
		h ^= c + kGolden + (h << 6) + (h >> 2);
	}
	return h;
}

struct SHash
{
	// Both overloads must hash alike, or a lookup by plain text would miss the stored entry.
	std::size_t operator()(const SData* entry) const { return hashText(entry->Text); }
	std::size_t operator()(const char* text) const { return hashText(text); }
};

struct SEqual
{
	bool operator()(const SData* a, const SData* b) const { return std::strcmp(a->Text, b->Text) == 0; }
	bool operator()(const char* a, const SData* b) const { return std::strcmp(a, b->Text) == 0; }
	bool operator()(const SData* a, const char* b) const { return std::strcmp(a->Text, b) == 0; }
};

using SharedStringSet = boost::unordered_set<SData*, SHash, SEqual, SAllocator<SData*>>;

SharedStringSet* Heap = nullptr;

void createHeap()
{
	if (Heap)
		return;
	void* block = MemAllocLumora(sizeof(SharedStringSet), 0);
	if (!block)
	{
		os::Printer::log("Shared string heap could not be made", ELL_ERROR);
		return;
	}
	Heap = new (block) SharedStringSet(11);
	Heap->max_load_factor(1.0f);
}

void destroyHeap()
{
	if (!Heap)
		return;
	if (!Heap->empty())
		os::Printer::log("Shared string objects not properly cleaned up", ELL_ERROR);
	// Entries still referenced stay allocated for their holders; only the set goes.
	Heap->~SharedStringSet();
	MemFreeLumora(Heap);
	Heap = nullptr;
}

void sharedStringHeapStep(bool starting)
{
	if (starting)
		createHeap();
	else
		destroyHeap();
}

SData* makeEntry(const char* text)
{
	const std::size_t length = std::strlen(text);
	// Four bytes of count, the text and its zero: "abc" needs 3 + 5 = 8. Shorter texts are raised
	// to 8, the full size of SData.
	const std::size_t size = length + 5 > 8 ? length + 5 : 8;
	SData* entry = static_cast<SData*>(MemAllocLumora(size, 0));
	if (!entry)
	{
		os::Printer::log("Out of memory for shared string", text, ELL_ERROR);
		return nullptr;
	}
	entry->RefCount = 0;
	std::memcpy(entry->Text, text, length + 1);
	return entry;
}

} // namespace

SData* SSharedStringHeapEntry::SData::get(const char* text, bool create)
{
	if (!text || !*text)
		return nullptr;
	if (Heap)
	{
		auto found = Heap->find(text, SHash(), SEqual());
		if (found != Heap->end())
			return *found;
	}
	if (!create)
		return nullptr;
	// A name made before the first device (or after the last one) still gets a heap, rather than
	// a crash on a missing one; the next start-up keeps it.
	createHeap();
	if (!Heap)
		return nullptr;
	// The entry joins the set with count 0; SSharedString adds the first reference right after.
	SData* entry = makeEntry(text);
	if (entry)
		Heap->insert(entry);
	return entry;
}

void SSharedStringHeapEntry::SData::release(SData* entry)
{
	if (!entry)
		return;
	// With the set already gone there is nothing to unlink, but the block must still be freed.
	if (Heap)
	{
		auto range = Heap->equal_range(entry);
		for (auto it = range.first; it != range.second; ++it)
		{
			// The range matches by text, so the address decides: an entry that outlived an earlier
			// set may meet an equal text in the present one, which has its own holders.
			if (*it == entry)
			{
				Heap->erase(it);
				break;
			}
		}
	}
	MemFreeLumora(entry);
}

void registerSharedStringHeapInit()
{
	static bool registered = false;
	if (registered)
		return;
	registered = true;
	registerInitStep(&sharedStringHeapStep);
}

std::size_t getSharedStringCount()
{
	return Heap ? Heap->size() : 0;
}

} // namespace detail
} // namespace core
} // namespace lumora
