/*
 * Streams members to the file uncompressed, each as a local header, its name and its data, while a
 * matching central header is kept in memory. Closing writes those kept headers and the end record
 * behind the last member, so nothing can be added afterwards. Two running totals, the bytes of
 * members written and the bytes the directory will need, supply the offsets and the size check.
 * One sticky failure flag, raised by any short write or failed flush, decides what close reports.
 */
#include "lumora/io/CZipWriter.h"

#include <cstring>

#include <boost/crc.hpp>

#include "lumora/io/ZipFormat.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

namespace
{
// All ones in a count or an offset tells readers to look for zip64 records, which we never write.
constexpr std::uint64_t kMaxEntries = kMaxField16 - 1;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFEu;

// Stores the low byte first whatever the host's byte order, and moves the caller's pointer on:
// 0x1234 becomes 34 12.
void put16(unsigned char*& p, std::uint16_t v)
{
	*p++ = std::uint8_t(v);
	*p++ = std::uint8_t(v >> 8);
}

void put32(unsigned char*& p, std::uint32_t v)
{
	put16(p, std::uint16_t(v));
	put16(p, std::uint16_t(v >> 16));
}
} // namespace

CZipWriter::CZipWriter(IWriteFile* file)
	: File(file), Closed(false), Failed(false), NextLocalHeaderOffset(0), CentralDirectorySize(0)
{
}

CZipWriter::~CZipWriter() { close(); }

// Every byte of the archive goes through here, so one short write marks the whole archive as
// failed; only the first is logged.
bool CZipWriter::put(const void* bytes, std::uint32_t size)
{
	if (size == 0)
		return true;
	if (File->write(bytes, size) == int(size))
		return true;
	if (!Failed)
		os::Printer::log("Zip archive could not be written completely", File->getFileName(), ELL_ERROR);
	Failed = true;
	return false;
}

bool CZipWriter::addNewFile(const char* name, const void* data, std::uint32_t size)
{
	if (!File || Closed || !name || (size && !data))
		return false;
	const std::size_t nameLength = std::strlen(name);
	if (nameLength > kMaxField16)
	{
		os::Printer::log("Zip member name too long for the archive", name, ELL_ERROR);
		return false;
	}
	if (Headers.size() >= kMaxEntries)
	{
		os::Printer::log("Zip archive cannot hold more members", name, ELL_ERROR);
		return false;
	}
	// Everything this member adds, and the end record after it, must stay addressable by 32 bits.
	const std::uint64_t end = NextLocalHeaderOffset + kLocalHeaderSize + nameLength + size + CentralDirectorySize +
	                          kCentralHeaderSize + nameLength + kEndRecordSize;
	// The sum is 64-bit, so it cannot wrap. The name counts twice, once per header: a first member
	// "a.txt" of 10 bytes needs 30 + 5 + 10 for itself, 46 + 5 in the directory and 22 for the end
	// record, 118 in all.
	if (size > kMaxOffset || end > kMaxOffset)
	{
		os::Printer::log("Zip archive would exceed 4 GB", name, ELL_ERROR);
		return false;
	}

	boost::crc_32_type crc;
	crc.process_bytes(data, size);

	// Zeroing covers the fields not set below, such as flags, time and date, which must agree with
	// the zeros in the local header.
	SZIPCDFileHeader header = {};
	header.Sig = kCentralHeaderSignature;
	header.VersionMadeBy = kVersionStored;
	header.VersionToExtract = kVersionStored;
	header.CompressionMethod = kMethodStored;
	header.CRC32 = crc.checksum();
	header.CompressedSize = size;
	header.UncompressedSize = size;
	header.FilenameLength = std::uint16_t(nameLength);
	header.RelativeOffsetOfLocalHeader = std::uint32_t(NextLocalHeaderOffset);

	unsigned char local[kLocalHeaderSize];
	unsigned char* p = local;
	put32(p, kLocalHeaderSignature);
	put16(p, header.VersionToExtract);
	put16(p, 0);  // flags
	put16(p, header.CompressionMethod);
	put16(p, 0);  // time
	put16(p, 0);  // date
	put32(p, header.CRC32);
	put32(p, size);
	put32(p, size);
	put16(p, header.FilenameLength);
	put16(p, 0);  // extra field
	const bool written = put(local, kLocalHeaderSize) && put(name, std::uint32_t(nameLength)) && put(data, size);

	// Recorded even after a short write; Failed then keeps close from reporting success.
	Headers.push_back(header);
	Names.emplace_back(name);
	NextLocalHeaderOffset += kLocalHeaderSize + nameLength + size;
	CentralDirectorySize += kCentralHeaderSize + nameLength;
	return written;
}

bool CZipWriter::close()
{
	if (Closed || !File)
		return !Failed && File != nullptr;
	Closed = true;
	for (std::size_t i = 0; i < Headers.size(); ++i)
	{
		const SZIPCDFileHeader& h = Headers[i];
		// Packed field by field because alignment usually pads the struct to 48 bytes, while the
		// record takes 46.
		unsigned char raw[kCentralHeaderSize];
		unsigned char* p = raw;
		put32(p, h.Sig);
		put16(p, h.VersionMadeBy);
		put16(p, h.VersionToExtract);
		put16(p, h.GeneralBitFlag);
		put16(p, h.CompressionMethod);
		put16(p, h.LastModFileTime);
		put16(p, h.LastModFileDate);
		put32(p, h.CRC32);
		put32(p, h.CompressedSize);
		put32(p, h.UncompressedSize);
		put16(p, h.FilenameLength);
		put16(p, h.ExtraFieldLength);
		put16(p, h.FileCommentLength);
		put16(p, h.DiskNumberStart);
		put16(p, h.InternalFileAttributes);
		put32(p, h.ExternalFileAttributes);
		put32(p, h.RelativeOffsetOfLocalHeader);
		put(raw, kCentralHeaderSize);
		put(Names[i].data(), std::uint32_t(Names[i].size()));
	}
	unsigned char record[kEndRecordSize];
	unsigned char* p = record;
	put32(p, kEndRecordSignature);
	put16(p, 0);
	put16(p, 0);
	put16(p, std::uint16_t(Headers.size()));
	put16(p, std::uint16_t(Headers.size()));
	put32(p, std::uint32_t(CentralDirectorySize));
	// The directory starts where the next member would have gone.
	put32(p, std::uint32_t(NextLocalHeaderOffset));
	put16(p, 0);
	put(record, kEndRecordSize);
	if (!File->flush() && !Failed)
	{
		os::Printer::log("Zip archive could not be flushed", File->getFileName(), ELL_ERROR);
		Failed = true;
	}
	return !Failed;
}

} // namespace io
} // namespace lumora
