// The relocation of a loaded image: every listed slot's offset becomes an address. Each form runs
// twice, first checking every entry and value without writing, then writing, so that a refused
// container is never half relocated and a slot is never relocated twice.
#include <algorithm>
#include <cstring>

#include "resFile.h"
#include "resWords.h"

namespace lumora
{
namespace res
{
namespace
{
// Container memory lies below 4 GB, so its addresses fit a slot.
std::uint32_t lowAddress(const void* address)
{
	return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address));
}

void setRelocatedFlag(std::uint8_t* header)
{
	header[File::EHF_FLAGS + 1] = static_cast<std::uint8_t>(header[File::EHF_FLAGS + 1] | (File::kRelocatedFlag >> 8));
}
} // namespace

bool File::markSlot(std::vector<std::uint64_t>& seen, std::uint32_t offset)
{
	for (std::uint32_t byte = offset; byte < offset + 4; ++byte)
	{
		std::uint64_t& word = seen[byte / 64];
		const std::uint64_t bit = 1ull << (byte % 64);
		if (word & bit)
			return false;
		word |= bit;
	}
	return true;
}

bool File::resolveInBlocks(std::uint64_t x, std::uint32_t need, SResolved& out) const
{
	// Only a container with base 0 has a rule for offsets past its data.
	if (Base != 0 || BlockCount == 0)
		return false;
	const std::uint64_t tableEnd = static_cast<std::uint64_t>(DataEnd) + 8ull * BlockCount;
	if (x < tableEnd)
		return false; // inside the block table
	const std::uint64_t t = x - tableEnd;
	// The first block whose start is at or past t; an offset exactly at a start is that block's
	// first byte, any other lies in the block before.
	const auto first = std::lower_bound(BlockStarts.begin(), BlockStarts.end(), t);
	if (first == BlockStarts.end())
		return false; // past the last block
	std::uint32_t j = static_cast<std::uint32_t>(first - BlockStarts.begin());
	if (*first != t)
		--j;
	if (j >= BlockCount)
		return false;
	const std::uint64_t within = t - BlockStarts[j];
	if (within + need > BlockTable[j].Size)
		return false;
	out = SResolved{BlockAddresses[j] + within, true, false};
	return true;
}

bool File::resolveExternal(std::uint32_t v, std::uint32_t need, SResolved& out) const
{
	// Bit 31 would select slot 1, but such a value (bit 31 included) never passes the tests below:
	// the format gives it no rule.
	if (v & 0x80000000u)
		return false;
	std::uint8_t* target = ExternalFilePtr[0];
	const std::uint32_t limit = ExternalFileOffsetTableSize[0];
	File* owner = target != nullptr ? findOwner(target) : nullptr;
	if (owner == nullptr || owner->Header != target)
		return false;
	std::int64_t offset;
	if (v < limit)
		offset = v;
	else if (v <= DataEnd)
		offset = static_cast<std::int64_t>(v) - (static_cast<std::int64_t>(limit) - SizeOfHeader);
	else
		return false;
	if (offset < 0 || offset + need > owner->ImageSize)
		return false;
	out = SResolved{target + offset, false, true};
	return true;
}

bool File::resolve(std::uint32_t v, std::uint32_t need, SResolved& out) const
{
	const std::uint32_t x = v - static_cast<std::uint32_t>(Base);
	if (x > FileSize)
		return resolveExternal(v, need, out);
	const std::uint32_t tableEnd = HeaderSize + 4 * RelocationCount;
	if (x < tableEnd)
	{
		// The relocation table is not part of the image: nothing may point into it.
		if (x >= HeaderSize || x + need > HeaderSize)
			return false;
		out = SResolved{Header + x, false, false};
		return true;
	}
	if (x <= DataEnd)
	{
		const std::uint32_t inImage = x - 4 * RelocationCount;
		if (static_cast<std::uint64_t>(inImage) + need > ImageSize)
			return false;
		out = SResolved{Header + inImage, false, false};
		return true;
	}
	return resolveInBlocks(x, need, out);
}

bool File::relocateStreamed(bool apply, std::vector<std::uint64_t>& slotsSeen)
{
	if (apply)
	{
		SizeOfHeader = HeaderSize;
		ExternalFileOffsetTableSize[Base < 0 ? 1 : 0] = HeaderSize + 4 * RelocationCount;
	}
	for (std::uint32_t i = 0; i < RelocationCount; ++i)
	{
		SResolved slot;
		if (!resolve(RelocationTable[i], 4, slot))
		{
			refuse("relocation entry %u (%u) names no slot of the container", i, RelocationTable[i]);
			return false;
		}
		if (apply)
			RelocationTable[i] = lowAddress(slot.Address);
		if (i == 0 || slot.InBlocks || slot.External)
			continue;
		if (!apply && !markSlot(slotsSeen, static_cast<std::uint32_t>(slot.Address - Header)))
		{
			refuse("relocation entry %u (%u) names a slot listed before", i, RelocationTable[i]);
			return false;
		}
		const std::uint32_t value = read32(slot.Address);
		SResolved target;
		if (!resolve(value, 0, target))
		{
			refuse("the slot of relocation entry %u holds %u, which lies outside the container", i, value);
			return false;
		}
		if (apply)
			write32(slot.Address, lowAddress(target.Address));
	}
	if (apply)
	{
		write32(Header + EHF_RELOCATION_TABLE, lowAddress(RelocationTable));
		setRelocatedFlag(Header);
	}
	return true;
}

bool File::relocateInPlace(bool apply, std::vector<std::uint64_t>& slotsSeen)
{
	const std::uint32_t tableOffset = getHeaderField(EHF_RELOCATION_TABLE);
	const std::uint64_t tableEnd = static_cast<std::uint64_t>(tableOffset) + 4ull * RelocationCount;
	if (tableEnd > ImageSize)
	{
		refuse("its relocation table (%u entries at %u) lies outside its %u bytes", RelocationCount, tableOffset,
			   ImageSize);
		return false;
	}
	auto* table = reinterpret_cast<std::uint8_t*>(Header + tableOffset);
	if (!apply)
	{
		// The table is rewritten while it is walked: no slot may lie in it.
		for (std::uint32_t offset = tableOffset; offset < tableEnd; offset += 4)
			markSlot(slotsSeen, offset);
	}
	for (std::uint32_t i = 0; i < RelocationCount; ++i)
	{
		const std::uint32_t entry = read32(table + 4 * i);
		if (static_cast<std::uint64_t>(entry) + 4 > ImageSize)
		{
			refuse("relocation entry %u (%u) names no slot of the container", i, entry);
			return false;
		}
		std::uint8_t* slot = Header + entry;
		if (apply)
			write32(table + 4 * i, lowAddress(slot));
		if (i == 0)
			continue;
		if (!apply && !markSlot(slotsSeen, entry))
		{
			refuse("relocation entry %u (%u) names a slot listed before or inside the table", i, entry);
			return false;
		}
		const std::uint32_t value = read32(slot);
		if (value > ImageSize)
		{
			refuse("the slot of relocation entry %u holds %u, which lies outside the container", i, value);
			return false;
		}
		if (apply)
			write32(slot, value + lowAddress(Header));
	}
	if (apply)
	{
		write32(Header + EHF_RELOCATION_TABLE, lowAddress(table));
		setRelocatedFlag(Header);
	}
	return true;
}

} // namespace res
} // namespace lumora
