/*
 * Reads a table of crime points from memory and answers look-ups by kind and level. The data is a
 * count of kinds, then for each kind a count of values and the values, all as 32-bit little-endian
 * integers. Damaged data keeps the complete rows before the fault, and look-ups outside the table
 * give 0 points.
 */
#include "Game/AI/MayhemTable.h"

#include "lumora/os/Printer.h"

namespace
{
// Joining single bytes works at any alignment and on any byte order: 2C 01 00 00 gives 300 and FF
// FF FF FF gives -1. The caller must make sure that four bytes are there.
std::int32_t readMayhemInt32(const std::uint8_t* p)
{
	const std::uint32_t v = std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
							(std::uint32_t(p[3]) << 24);
	return static_cast<std::int32_t>(v);
}
} // namespace

bool MayhemTable::parse(const std::uint8_t* data, std::size_t size, const char* fileName)
{
	kinds.clear();
	const char* name = fileName != nullptr ? fileName : "crime table";
	if (data == nullptr || size < 4)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %zu bytes, no crime count; crimes add no points", name, size);
		return false;
	}
	const std::int32_t count = readMayhemInt32(data);
	if (count < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: crime count %d; crimes add no points", name, count);
		return false;
	}
	// Never passes size, so the unsigned size - at below cannot wrap.
	std::size_t at = 4;
	for (std::int32_t kind = 0; kind < count; ++kind)
	{
		// Each step checks the bytes left first, so a count past the file never reads beyond it.
		const std::int32_t values = size - at >= 4 ? readMayhemInt32(data + at) : -1;
		// A missing count arrives as -1 and is caught first, which keeps size - at - 4 from
		// wrapping. A row of 3 values needs 12 bytes after its count.
		if (values < 0 || static_cast<std::uint64_t>(values) * 4 > size - at - 4)
		{
			lumora::os::Printer::logf(lumora::ELL_ERROR,
									  "%s: crime %d of %d runs past the file's %zu bytes; the table ends at %d kinds", name,
									  kind, count, size, kind);
			// Leaves the loop rather than the method, so the rows already read stay usable.
			break;
		}
		at += 4;
		// A kind with no values still gets an empty row, or the kinds after it would move down by
		// one.
		std::vector<std::int32_t>& row = kinds.emplace_back();
		row.reserve(static_cast<std::size_t>(values));
		for (std::int32_t i = 0; i < values; ++i, at += 4)
			row.push_back(readMayhemInt32(data + at));
	}
	if (!isComplete())
		lumora::os::Printer::logf(lumora::ELL_WARNING,
								  "%s: %d crime kinds; kinds 0 to %d need %d values each, missing ones add no points", name,
								  getKindCount(), kExpectedKinds - 1, kExpectedLevels);
	// A short table is only warned about; one readable kind is enough for success.
	return !kinds.empty();
}

int MayhemTable::getLevelCount(int kind) const
{
	return kind >= 0 && kind < getKindCount() ? static_cast<int>(kinds[kind].size()) : 0;
}

std::int32_t MayhemTable::getPoints(int kind, int level) const
{
	// An unknown kind has 0 levels, so this one test refuses a bad kind as well as a bad level.
	if (level < 0 || level >= getLevelCount(kind))
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "crime table: no points for crime %d at level %d", kind, level);
		return 0;
	}
	return kinds[kind][level];
}

bool MayhemTable::isComplete() const
{
	// Kinds and levels beyond the expected numbers are accepted.
	if (getKindCount() < kExpectedKinds)
		return false;
	for (int kind = 0; kind < kExpectedKinds; ++kind)
		if (getLevelCount(kind) < kExpectedLevels)
			return false;
	return true;
}
