/*
 * Builds a one-member zip in memory, without compression. The local header, name and bytes come
 * first, then the central directory record and the end record. Offsets are taken from the growing
 * string's length, so append order matters.
 */
#include "StoredZip.h"

#include <cstdint>

#include <zlib.h>

namespace
{
void put16(std::string& out, std::uint32_t value)
{
	// Low byte first, as zip requires: 0x0102 becomes 02 01.
	out.push_back(static_cast<char>(value & 0xFF));
	out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t value)
{
	put16(out, value & 0xFFFF);
	put16(out, value >> 16);
}

constexpr std::uint32_t kVersionNeeded = 20;
// Day 1, month 1 (1 << 5), year offset 0: a fixed date, so equal input gives equal bytes.
constexpr std::uint32_t kDosDate1980 = 0x21;

//! The fields the local and central headers share: version needed, flags, method, time, date,
//! checksum, sizes and name length.
void commonFields(std::string& out, std::uint32_t crc, std::uint32_t size, std::uint32_t nameLength)
{
	put16(out, kVersionNeeded);
	put16(out, 0);
	put16(out, 0);
	put16(out, 0);
	put16(out, kDosDate1980);
	put32(out, crc);
	// Compressed and uncompressed sizes are equal because method 0 stores the bytes as they are.
	put32(out, size);
	put32(out, size);
	put16(out, nameLength);
}
} // namespace

std::string storedZip(const std::string& memberName, const std::string& bytes)
{
	const auto size = static_cast<std::uint32_t>(bytes.size());
	const auto nameLength = static_cast<std::uint32_t>(memberName.size());
	const auto crc = static_cast<std::uint32_t>(
		crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
	std::string zip;
	put32(zip, 0x04034B50);
	commonFields(zip, crc, size, nameLength);
	put16(zip, 0); // extra field
	zip += memberName;
	zip += bytes;

	const auto directory = static_cast<std::uint32_t>(zip.size());
	put32(zip, 0x02014B50);
	put16(zip, kVersionNeeded); // made by
	commonFields(zip, crc, size, nameLength);
	put16(zip, 0); // extra field
	put16(zip, 0); // comment
	put16(zip, 0); // disk
	put16(zip, 0); // internal attributes
	put32(zip, 0); // external attributes
	// Zero because the local header opens the archive.
	put32(zip, 0); // local header offset
	zip += memberName;
	// Measured before the end record is appended, since the size excludes it.
	const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directory;

	put32(zip, 0x06054B50);
	put16(zip, 0);
	put16(zip, 0);
	put16(zip, 1);
	put16(zip, 1);
	put32(zip, directorySize);
	put32(zip, directory);
	put16(zip, 0);
	return zip;
}
