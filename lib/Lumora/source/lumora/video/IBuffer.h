#ifndef LUMORA_VIDEO_IBUFFER_H
#define LUMORA_VIDEO_IBUFFER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"

namespace lumora
{
namespace video
{

enum E_BUFFER_TYPE : std::uint8_t
{
	EBT_VERTEX = 0,
	EBT_INDEX = 1,
	EBT_COUNT = 2
};

//! How often the data changes; client buffers are never uploaded to a driver object and never
//! become dirty. Value 3 has no meaning of its own: a driver treats it as it likes.
enum E_BUFFER_USAGE : std::uint8_t
{
	EBU_STATIC = 0,
	EBU_DYNAMIC = 1,
	EBU_STREAM = 2,
	EBU_CLIENT = 4
};

//! Buffer state bits.
enum E_BUFFER_FLAGS : std::uint8_t
{
	EBUF_OWNS_DATA = 0x01,       // the CPU copy is freed with the buffer (array delete)
	EBUF_DIRTY = 0x02,           // the CPU copy is newer: uploaded at the next bind
	EBUF_STALE = 0x04,           // the driver's copy is newer: a CPU read refreshes first
	EBUF_IN_DRIVER = 0x08,       // the driver's buffer object holds the data
	EBUF_CLIENT_FALLBACK = 0x10, // the driver could not make its buffer object
	EBUF_DRIVER_MAPPED = 0x20    // the open mapping came from mapImpl
};

//! Access of a write mapping: 4 writes the CPU copy; below 4, a buffer held by the driver is
//! mapped through the driver with access (value & 1) | 2 (2 write-only, 3 read-write). The
//! access is kept in the top 3 bits of the map state, so values run 0 to 7.
enum E_BUFFER_MAP_ACCESS : std::uint8_t
{
	EBMA_ACCESS_0 = 0,
	EBMA_ACCESS_1 = 1,
	EBMA_WRITE_ONLY = 2,
	EBMA_READ_WRITE = 3,
	EBMA_CPU_WRITE = 4,
	EBMA_ACCESS_5 = 5
};

//! Access of a read mapping: 0 reads whichever copy is current, 1 the CPU copy, refreshed first
//! when stale.
enum E_BUFFER_READ_MAP_ACCESS : std::uint8_t
{
	EBRMA_CURRENT = 0,
	EBRMA_CPU = 1
};

//! A vertex or index buffer: a CPU copy (may be null) beside the driver's buffer object, with
//! flags saying which side is newer and a nested mapping state (low 5 bits the nesting count,
//! high 3 bits the access of the outermost mapping). Drivers derive from it and supply the
//! binding, driver mapping and cloning. Counted from 0: hold it in a boost::intrusive_ptr.
//! Not thread-safe.
class IBuffer : public IObject
{
public:
	//! Takes the CPU copy as given; a buffer with a size, data and a usage other than client
	//! starts dirty.
	IBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, std::uint32_t size, void* data, std::uint8_t flags);
	//! Frees an owned CPU copy.
	~IBuffer() override;

	//! Write mapping; null when there is nothing to write into (no CPU copy and no driver
	//! object) or when the nesting is already at its limit (logged).
	void* map(E_BUFFER_MAP_ACCESS access);
	//! Read mapping; null when there is no copy to read.
	const void* map(E_BUFFER_READ_MAP_ACCESS access) const;
	//! Ends one level of mapping; the last level ends a driver mapping.
	void unmap() const;

	//! Replaces the CPU copy (size 0 drops it); an owned previous copy is freed. Marks the buffer
	//! dirty when the copy changed, unless it is a client buffer.
	void reset(std::uint32_t size, void* data, bool takeOwnership);

	//! Gives the buffer another usage: a buffer the driver holds is unbound first, and unless the new
	//! usage is client a buffer with data becomes dirty. Nothing happens for the same usage.
	void changeUsage(E_BUFFER_USAGE usage);

	//! Creates or refreshes the driver's object; with release the CPU copy may be dropped.
	bool bind(bool release = false) { return bindImpl(release); }
	//! Deletes the driver's object.
	void unbind() { unbindImpl(); }
	//! An independent copy made by the driver.
	boost::intrusive_ptr<IBuffer> clone() const { return cloneImpl(); }
	//! The driver whose buffer object backs this buffer, or null for buffers that have none.
	virtual const void* getOwner() const { return nullptr; }

	void* getData() { return Data; }
	const void* getData() const { return Data; }
	std::uint32_t getSize() const { return Size; }
	E_BUFFER_TYPE getType() const { return Type; }
	E_BUFFER_USAGE getUsage() const { return Usage; }
	std::uint8_t getFlags() const { return Flags; }
	bool hasFlag(std::uint8_t flag) const { return (Flags & flag) != 0; }
	std::uint8_t getMapState() const { return MapState; }
	std::uint32_t getMapNesting() const { return MapState & kMapNestingMask; }
	std::uint32_t getMapAccess() const { return MapState >> 5; }

	static constexpr std::uint8_t kMapNestingMask = 0x1F;

protected:
	virtual bool bindImpl(bool release) = 0;
	virtual void unbindImpl() = 0;
	//! The driver's mapping; records its own map state and EBUF_DRIVER_MAPPED when it maps.
	virtual void* mapImpl(unsigned int access) const = 0;
	//! Ends the driver's mapping.
	virtual void unmapImpl() const = 0;
	//! The pointer of the open driver mapping.
	virtual void* getMappedPtr() const = 0;
	virtual boost::intrusive_ptr<IBuffer> cloneImpl() const = 0;

	void setFlags(std::uint8_t flags) const { Flags = flags; }
	void addFlags(std::uint8_t flags) const { Flags |= flags; }
	void clearFlags(std::uint8_t flags) const { Flags &= static_cast<std::uint8_t>(~flags); }
	void setMapState(std::uint8_t state) const { MapState = state; }
	void setUsage(E_BUFFER_USAGE usage) { Usage = usage; }

	void* Data;
	std::uint32_t Size;
	E_BUFFER_TYPE Type;
	E_BUFFER_USAGE Usage;
	mutable std::uint8_t Flags;
	mutable std::uint8_t MapState;

private:
	//! Adds one nesting level to an open mapping and answers its pointer; null at the limit.
	void* nestMapping() const;
	void freeOwnedData();
};

const char* const* getStringsInternal(E_BUFFER_TYPE*);
//! Names of the usages 0 to 4 ("static", "dynamic", "stream", "", "client"), closed by null.
const char* const* getStringsInternal(E_BUFFER_USAGE*);

} // namespace video
} // namespace lumora

#endif
