#ifndef LUMORA_RES_CLOWARENA_H
#define LUMORA_RES_CLOWARENA_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>

namespace lumora
{
namespace res
{

//! The one reservation below 4 GB that every container's memory (images, relocation tables,
//! blocks) comes from, so that a relocated 32-bit slot holds a full address on this 64-bit build.
//! It is reserved inaccessible on first use and made usable in steps as blocks are handed out.
//! Blocks are 16-byte aligned and kept apart by at least 16 bytes; the gaps, freed blocks and the
//! usable space not yet handed out are poisoned for the address sanitizer (when the build has it),
//! so an overread of a block is caught even inside the reservation. Each block records its owner,
//! so an address leads back to the container it belongs to. All operations take one lock.
class CLowArena
{
public:
	//! The process's arena, reserved on first use.
	static CLowArena& get();

	//! A block of size bytes (not cleared), or null when the reservation has no room or could not
	//! be made. Nothing is logged: the caller names the file that did not fit.
	void* allocate(std::uint32_t size, const void* owner);
	//! Gives a block back; null and addresses that are not a live block's start are ignored.
	void release(void* block);

	//! The owner of the live block that holds the address, or null.
	const void* findOwner(const void* address) const;
	//! True when the size bytes at address lie inside one live block (of the owner, when given).
	bool contains(const void* address, std::size_t size, const void* owner = nullptr) const;

	//! Bytes of the reservation (0 when none could be made) and of the blocks now handed out.
	std::size_t getCapacity() const { return Capacity; }
	std::size_t getUsedBytes() const;

	CLowArena(const CLowArena&) = delete;
	CLowArena& operator=(const CLowArena&) = delete;

private:
	struct SBlock
	{
		std::uint32_t Size;   // bytes asked for
		std::uint32_t Extent; // bytes taken, gap included
		const void* Owner;
	};

	CLowArena();

	//! Makes at least bytes more of the reservation usable; false when it is exhausted.
	bool commit(std::uint32_t bytes);
	void addFreeRange(std::uint32_t offset, std::uint32_t size);
	//! The live block holding the offset, or Blocks.end().
	std::map<std::uint32_t, SBlock>::const_iterator findBlock(std::uintptr_t address) const;

	mutable std::mutex Lock;
	std::uint8_t* Base = nullptr;
	std::uint32_t Capacity = 0;
	std::uint32_t Committed = 0;
	std::map<std::uint32_t, std::uint32_t> FreeRanges; // offset -> size, usable and unused
	std::map<std::uint32_t, SBlock> Blocks;            // offset -> live block
	std::size_t UsedBytes = 0;
};

} // namespace res
} // namespace lumora

#endif
