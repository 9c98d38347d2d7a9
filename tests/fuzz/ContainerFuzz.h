#ifndef KESTRANE_FUZZ_CONTAINERFUZZ_H
#define KESTRANE_FUZZ_CONTAINERFUZZ_H

#include <cstdint>
#include <string>

#include <zlib.h>

// Shared by the container fuzz target and the program that writes its seeds.

//! The bytes as the one stored member of a zip archive of the given name (local header, central
//! directory and end record).
inline std::string wrapInZip(const std::string& bytes, const std::string& memberName)
{
	auto put16 = [](std::string& out, std::uint32_t v) {
		out += static_cast<char>(v & 0xFF);
		out += static_cast<char>((v >> 8) & 0xFF);
	};
	auto put32 = [&put16](std::string& out, std::uint32_t v) {
		put16(out, v & 0xFFFF);
		put16(out, v >> 16);
	};
	const auto crc = static_cast<std::uint32_t>(
		crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
	const auto size = static_cast<std::uint32_t>(bytes.size());
	const auto nameSize = static_cast<std::uint32_t>(memberName.size());
	// The fields the local header and the directory entry share, from the version needed on.
	auto common = [&](std::string& out) {
		put16(out, 10);
		put16(out, 0);
		put16(out, 0); // stored
		put32(out, 0);
		put32(out, crc);
		put32(out, size);
		put32(out, size);
		put16(out, nameSize);
		put16(out, 0);
	};
	std::string zip;
	put32(zip, 0x04034b50);
	common(zip);
	zip += memberName;
	zip += bytes;
	const auto directory = static_cast<std::uint32_t>(zip.size());
	put32(zip, 0x02014b50);
	put16(zip, 20);
	common(zip);
	put16(zip, 0);
	put16(zip, 0);
	put16(zip, 0);
	put32(zip, 0);
	put32(zip, 0); // local header at 0
	zip += memberName;
	const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directory;
	put32(zip, 0x06054b50);
	put16(zip, 0);
	put16(zip, 0);
	put16(zip, 1);
	put16(zip, 1);
	put32(zip, directorySize);
	put32(zip, directory);
	put16(zip, 0);
	return zip;
}

#endif
