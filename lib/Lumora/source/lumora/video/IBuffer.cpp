/*
 * Keeps a buffer's CPU copy and the driver's object in step through flag bits: write mappings of
 * the CPU copy mark it dirty, and CPU reads of a stale copy first fetch the driver's data. The
 * outermost map chooses which copy is used, and nested calls join that mapping. Each successful
 * map needs its own unmap.
 */
#include "lumora/video/IBuffer.h"

#include <cstring>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

IBuffer::IBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, std::uint32_t size, void* data, std::uint8_t flags)
	: Data(data), Size(size), Type(type), Usage(usage), Flags(flags), MapState(0)
{
	ReferenceCounter = 0;
	if (size != 0 && usage != EBU_CLIENT && data)
		Flags |= EBUF_DIRTY;
}

IBuffer::~IBuffer() { reset(0, nullptr, true); }

void* IBuffer::nestMapping() const
{
	// The count fills the low 5 bits, so one more level than 31 would carry into the access bits
	// above.
	if (getMapNesting() == kMapNestingMask)
	{
		os::Printer::log("Buffer mapping nested too deeply, mapping refused", ELL_ERROR);
		return nullptr;
	}
	++MapState;
	return (Flags & EBUF_DRIVER_MAPPED) ? getMappedPtr() : Data;
}

void* IBuffer::map(E_BUFFER_MAP_ACCESS access)
{
	if (getMapNesting() > 0)
		return nestMapping();
	// Accesses 0 and 2 become 2, 1 and 3 become 3; a CPU write goes to the driver only when there
	// is no CPU copy.
	if ((Flags & EBUF_IN_DRIVER) && (access < EBMA_CPU_WRITE || !Data))
		return mapImpl((access & 1u) | 2u);
	if (!Data)
		return nullptr;
	MapState = static_cast<std::uint8_t>(((access & 7u) << 5) | 1u);
	if (Usage != EBU_CLIENT)
		Flags |= EBUF_DIRTY;
	return Data;
}

const void* IBuffer::map(E_BUFFER_READ_MAP_ACCESS access) const
{
	if (getMapNesting() > 0)
		return nestMapping();
	if (access == EBRMA_CPU && Data)
	{
		if (Flags & EBUF_STALE)
		{
			// This opens a driver mapping of its own, which unmap closes before the CPU mapping is
			// recorded below. If it fails, the stale flag stays set and a later CPU read tries
			// again.
			const void* current = mapImpl(0);
			if (current)
			{
				if (current != Data)
					std::memcpy(Data, current, Size);
				Flags &= static_cast<std::uint8_t>(~EBUF_STALE);
				unmap();
			}
			else
			{
				os::Printer::log("Buffer could not be read back from the driver; reading the older CPU copy",
				                 ELL_WARNING);
			}
		}
		// Access 1 in the top 3 bits, nesting count 1 in the low 5.
		MapState = 0x21;
		return Data;
	}
	if (!(Flags & EBUF_DIRTY) && (Flags & EBUF_IN_DRIVER))
		return mapImpl(0);
	if (Data)
		MapState = static_cast<std::uint8_t>(((access & 7u) << 5) | 1u);
	return Data;
}

void IBuffer::unmap() const
{
	if (getMapNesting() < 2)
	{
		if (Flags & EBUF_DRIVER_MAPPED)
		{
			unmapImpl();
			Flags &= static_cast<std::uint8_t>(~EBUF_DRIVER_MAPPED);
		}
		MapState = 0;
		return;
	}
	--MapState;
}

void IBuffer::freeOwnedData()
{
	if ((Flags & EBUF_OWNS_DATA) && Data)
		delete[] static_cast<unsigned char*>(Data);
}

void IBuffer::reset(std::uint32_t size, void* data, bool takeOwnership)
{
	if (size == 0)
	{
		freeOwnedData();
		if (Usage != EBU_CLIENT)
			Flags |= EBUF_DIRTY;
		Data = nullptr;
		Size = 0;
		Flags = static_cast<std::uint8_t>((Flags | EBUF_OWNS_DATA) & ~EBUF_STALE);
		return;
	}
	// Passing the current pointer again changes only size and ownership; freeing here regardless
	// would leave Data dangling.
	if (data != Data)
	{
		freeOwnedData();
		Data = data;
		if (Usage != EBU_CLIENT && (data || size != Size))
			Flags |= EBUF_DIRTY;
	}
	Size = size;
	if (data && !takeOwnership)
		Flags &= static_cast<std::uint8_t>(~EBUF_OWNS_DATA);
	else
		Flags |= EBUF_OWNS_DATA;
	if (!data)
		Flags &= static_cast<std::uint8_t>(~EBUF_STALE);
}

void IBuffer::changeUsage(E_BUFFER_USAGE usage)
{
	if (usage == Usage)
		return;
	// Runs while Usage still holds the old value, so the driver releases its object under the
	// usage it was bound with.
	if (Flags & EBUF_IN_DRIVER)
		unbindImpl();
	Usage = usage;
	if (usage != EBU_CLIENT && Data)
		Flags |= EBUF_DIRTY;
}

namespace
{
const char* const BufferTypeNames[] = {"vertex", "index", nullptr};
const char* const BufferUsageNames[] = {"static", "dynamic", "stream", "unused", "client", nullptr};
} // namespace

const char* const* getStringsInternal(E_BUFFER_TYPE*) { return BufferTypeNames; }

const char* const* getStringsInternal(E_BUFFER_USAGE*) { return BufferUsageNames; }

} // namespace video
} // namespace lumora
