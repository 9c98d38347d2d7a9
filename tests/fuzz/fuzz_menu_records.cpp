// Any bytes as "./ChapterTextures.array", read by the menu set-up's chapter picture table from a data
// folder in a fresh temporary folder: a table it keeps writes back to the input's first bytes, a
// refused file leaves it empty, and entries outside it answer nothing. The same bytes as
// "./ChapterScripts.pyarray": the jump-to groups never hold more indexes than the bytes carry and
// refuse every entry outside a group; as "./CarRentals.gmap" for the rental table, whose records
// each take at least 16 bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FuzzDataFolder.h"

#include "Game/Menus/CarRentalTable.h"
#include "Game/Menus/ChapterScriptTable.h"
#include "Game/Menus/ChapterTextureTable.h"

namespace
{
std::int64_t int32At(const std::uint8_t* at)
{
	const std::uint32_t bits = std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
	return static_cast<std::int32_t>(bits);
}

//! Whether the table holds the count and names the input starts with.
bool matchesInput(const ChapterTextureTable& table, const std::uint8_t* data, std::size_t size)
{
	if (size < 4 || int32At(data) != table.getCount())
		return false;
	std::size_t at = 4;
	for (int i = 0; i < table.getCount(); ++i)
	{
		const char* name = table.getName(i);
		if (name == nullptr || at + 4 > size)
			return false;
		const std::int64_t stored = int32At(data + at);
		if (stored < 0 || at + 4 + std::size_t(stored) > size)
			return false;
		// A name whose bytes hold a NUL reads up to it.
		const std::size_t length = std::strlen(name);
		if (std::int64_t(length) > stored || std::memcmp(data + at + 4, name, length) != 0 ||
			(std::int64_t(length) < stored && data[at + 4 + length] != 0))
			return false;
		at += 4 + std::size_t(stored);
	}
	return true;
}

void checkJumpGroups(std::size_t size)
{
	ChapterScriptTable groups;
	groups.load(7);
	std::size_t indexes = 0;
	for (int g = 0; g < groups.getGroupCount(); ++g)
	{
		const int count = groups.getCount(g);
		if (count < 0)
			__builtin_trap();
		indexes += std::size_t(count);
		if (groups.getScript(g, count) != -1 || groups.getScript(g, -1) != -1)
			__builtin_trap();
	}
	if (groups.getGroupCount() != 7 || indexes * 4 > size)
		__builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("ChapterTextures.array");
	if (size > (1u << 16) || !folder.write(data, size))
		return 0;

	if (folder.writeOther("ChapterScripts.pyarray", data, size))
		checkJumpGroups(size);

	ChapterTextureTable table;
	const bool loaded = table.load();
	const int count = table.getCount();
	if ((!loaded && count != 0) || count < 0 || (count > 0 && std::size_t(count) > (size - 4) / 4))
		__builtin_trap();
	if (loaded && !matchesInput(table, data, size))
		__builtin_trap();
	if (table.getName(count) != nullptr || table.getName(-1) != nullptr || table.getTexture(count) != nullptr)
		__builtin_trap();

	// Textures kept beside the names go with the next load.
	for (int i = 0; i < count; ++i)
	{
		table.setTexture(i, reinterpret_cast<lumora::video::ITexture*>(&table));
		if (table.find(table.getName(i)) > i)
			__builtin_trap();
	}
	table.setTexture(count, reinterpret_cast<lumora::video::ITexture*>(&table));
	table.load();
	for (int i = 0; i < table.getCount(); ++i)
		if (table.getTexture(i) != nullptr)
			__builtin_trap();

	if (!folder.writeOther("CarRentals.gmap", data, size))
		return 0;
	CarRentalTable rentals;
	const bool rentalsLoaded = rentals.load();
	const int rentalCount = rentals.getCount();
	if ((!rentalsLoaded && rentalCount != 0) || rentalCount < 0 || (rentalCount > 0 && std::size_t(rentalCount) > (size - 4) / 16))
		__builtin_trap();
	if (rentalsLoaded && int32At(data) != rentalCount)
		__builtin_trap();
	if (rentals.get(rentalCount) != nullptr || rentals.get(-1) != nullptr)
		__builtin_trap();
	return 0;
}
