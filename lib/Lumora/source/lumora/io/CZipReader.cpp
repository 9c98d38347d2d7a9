/*
 * Lists the members of a zip archive by hopping from one local header to the next, then opens them
 * by name or index. The constructor checks the first signature, calls scanLocalHeader until it
 * answers false, and sorts Entries, on which findFile relies. The central directory is read only
 * when a member defers its sizes to a descriptor after its data. Opening goes through
 * openFile(int), which picks openStored or openDeflated by the compression method. All of this
 * shares the single position of File, so code that reads seeks first, and the look-aside helpers
 * put the position back.
 */
#include "lumora/io/CZipReader.h"

#include <algorithm>
#include <climits>

#include <zlib.h>

#include "memory/MemArray.h"
#include "lumora/io/CLimitReadFile.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/ZipFormat.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

namespace
{
// Deflate never expands better than about 1032 to 1, so a larger claim is a damaged header and
// must not size an allocation.
constexpr long long kMaxDeflateRatio = 1032;
constexpr const char* kSourceTag = "lumora/io/CZipReader";

// b must hold a whole local header. The fields are read one by one because the struct can't be
// laid over the bytes: alignment usually puts two bytes of padding before CRC32, where the file
// has none.
SZipFileHeader parseLocalHeader(const unsigned char* b)
{
	using L = SZipLocalHeaderOffsets;
	SZipFileHeader h;
	h.Sig = readLE32(b + L::Signature);
	h.VersionToExtract = readLE16(b + L::VersionToExtract);
	h.GeneralBitFlag = readLE16(b + L::GeneralBitFlag);
	h.CompressionMethod = readLE16(b + L::CompressionMethod);
	h.LastModFileTime = readLE16(b + L::LastModFileTime);
	h.LastModFileDate = readLE16(b + L::LastModFileDate);
	h.CRC32 = readLE32(b + L::CRC32);
	h.CompressedSize = readLE32(b + L::CompressedSize);
	h.UncompressedSize = readLE32(b + L::UncompressedSize);
	// The signed type makes lengths above 32767 negative: 40000 becomes -25536, which
	// scanLocalHeader refuses as damage.
	h.FilenameLength = std::int16_t(readLE16(b + L::FilenameLength));
	h.ExtraFieldLength = readLE16(b + L::ExtraFieldLength);
	return h;
}

// A size of zero succeeds without touching the file, so empty names and empty members pass. A
// short read counts as failure.
bool readExactly(IReadFile* file, void* buffer, unsigned size)
{
	return size == 0 || file->read(buffer, size) == int(size);
}

// Raw deflate of exactly `size` bytes; false when the stream is damaged, ends early or is longer.
bool inflateWhole(unsigned char* packed, std::uint32_t packedSize, unsigned char* plain, std::uint32_t size)
{
	z_stream stream = {};
	stream.next_in = packed;
	stream.avail_in = packedSize;
	stream.next_out = plain;
	stream.avail_out = size;
	// Negative window bits select raw deflate, since zip members carry no zlib header or checksum.
	if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
		return false;
	// One call with Z_FINISH is enough because the output buffer has the full expected size. A
	// longer stream runs out of room and does not return Z_STREAM_END; a shorter one ends properly
	// but fails the comparison with size.
	const int result = inflate(&stream, Z_FINISH);
	const uLong produced = stream.total_out;
	inflateEnd(&stream);
	return result == Z_STREAM_END && produced == size;
}

// The four-byte signature at the position, or 0 when fewer bytes are left; the file's position is
// kept.
std::uint32_t signatureAt(IReadFile* file, int position)
{
	const int kept = file->getPos();
	unsigned char signature[4] = {0, 0, 0, 0};
	file->seek(position, false);
	const bool complete = file->read(signature, 4) == 4;
	file->seek(kept, false);
	return complete ? readLE32(signature) : 0;
}
} // namespace

CZipReader::CZipReader(IReadFile* file, bool ignoreCase, bool ignorePaths)
	: File(file), IgnoreCase(ignoreCase), IgnorePaths(ignorePaths), DeferredSizesRead(false)
{
	if (!File)
		return;
	File->grab();
	const long long fileSize = File->getSize();
	// An archive starts with its first member, or with the end record when it has none; anything
	// else (a self-extracting archive's program, another format) is not read.
	const std::uint32_t first = signatureAt(File, File->getPos());
	// An archive without members begins with its end record and still counts as a zip; the walk
	// below then stops at once with no entries.
	IsZip = first == kLocalHeaderSignature || first == kEndRecordSignature;
	if (!IsZip)
	{
		os::Printer::log("Not a zip archive: it does not start with a member (self-extracting archives are not read)",
			File->getFileName(), ELL_ERROR);
		return;
	}
	// Each successful call leaves the file at the next header, so the loop needs no body.
	while (scanLocalHeader(fileSize))
	{
	}
	// Sorting comes after the walk, so member indexes follow lookup names, not archive order. The
	// stable sort keeps members with equal lookup names in archive order.
	std::stable_sort(Entries.begin(), Entries.end(),
		[](const SZipFileEntry& a, const SZipFileEntry& b) { return a.names.lookup < b.names.lookup; });
}

CZipReader::~CZipReader()
{
	if (File)
		File->drop();
}

// Narrower than the constructor's test: it looks at offset 0 whatever the current position, and
// answers false for an archive that holds only an end record.
bool CZipReader::isValid(IReadFile* file)
{
	if (!file)
		return false;
	return signatureAt(file, 0) == kLocalHeaderSignature;
}

// Reads one member's local header; false when the walk ends (central directory, end of file or
// damage, the last with a log line).
bool CZipReader::scanLocalHeader(long long fileSize)
{
	const long long headerOffset = File->getPos();
	unsigned char raw[kLocalHeaderSize];
	if (File->read(raw, kLocalHeaderSize) != kLocalHeaderSize)
		return false;
	SZipFileEntry entry;
	entry.header = parseLocalHeader(raw);
	if (entry.header.Sig != kLocalHeaderSignature)
		return false;

	// Tested before the name is allocated. The sum is made in 64 bits, so it can't wrap.
	if (entry.header.FilenameLength < 0 || headerOffset + kLocalHeaderSize + entry.header.FilenameLength > fileSize)
	{
		os::Printer::log("Zip archive is damaged: a member name runs past the end", File->getFileName(), ELL_ERROR);
		return false;
	}
	core::stringc name(std::size_t(entry.header.FilenameLength), '\0');
	if (!readExactly(File, name.data(), unsigned(name.size())))
		return false;
	entry.names = makeArchiveNames(name.data(), name.size(), IgnoreCase, IgnorePaths);

	// The file now stands just after the name, so only the extra field is left to skip. A header
	// at 0 with a 5-byte name and a 4-byte extra field puts the data at 30 + 5 + 4 = 39.
	const long long dataOffset = File->getPos() + (long long)entry.header.ExtraFieldLength;
	if (dataOffset > fileSize)
	{
		os::Printer::log("Zip archive is damaged: an extra field runs past the end", File->getFileName(), ELL_ERROR);
		return false;
	}
	if (entry.header.GeneralBitFlag & kFlagDataDescriptor)
	{
		// The sizes follow the data; the central directory has them too, and it is the only
		// place they can be read before the data.
		const SDeferredSizes* sizes = findDeferredSizes(std::uint32_t(headerOffset));
		if (!sizes)
		{
			os::Printer::log("Zip member sizes not found in the central directory", name.c_str(), ELL_ERROR);
			return false;
		}
		// From here on the entry looks like one whose header held the sizes, so the checks below
		// and the open methods need no special case.
		entry.header.CRC32 = sizes->crc32;
		entry.header.CompressedSize = sizes->compressedSize;
		entry.header.UncompressedSize = sizes->uncompressedSize;
	}
	// Comes after the deferred sizes are filled in, so the marker is caught from either source.
	if (entry.header.CompressedSize == kZip64Size || entry.header.UncompressedSize == kZip64Size)
	{
		os::Printer::log("Zip64 members are not read; the archive is read up to this member", name.c_str(), ELL_ERROR);
		return false;
	}
	// Guarantees that the member's packed data lies inside the file, on which the open methods
	// depend when they seek and read.
	if (dataOffset + (long long)entry.header.CompressedSize > fileSize)
	{
		os::Printer::log("Zip archive is damaged: a member runs past the end", name.c_str(), ELL_ERROR);
		return false;
	}
	entry.fileDataPosition = std::uint32_t(dataOffset);
	long long next = dataOffset + entry.header.CompressedSize;
	if (entry.header.GeneralBitFlag & kFlagDataDescriptor)
	{
		// The descriptor after the data, with or without its optional signature.
		unsigned char first[4];
		if (File->seek(int(next), false) && File->read(first, 4) == 4 && readLE32(first) == kDataDescriptorSignature)
			next += kSignedDataDescriptorSize;
		else
			next += kDataDescriptorSize;
	}
	// Added before the test of next: this member's data has been checked, so it is kept even when
	// the walk can't go on behind it.
	Entries.push_back(entry);
	// seek takes an int, so a next header beyond INT_MAX can't be reached and ends the walk.
	if (next > fileSize || next > INT_MAX)
		return false;
	return File->seek(int(next), false);
}

// Collects the sizes of every member found in the central directory, not just the deferring ones.
// Any failure leaves DeferredSizes empty or partly filled, and findDeferredSizes then answers null
// for what is absent.
void CZipReader::readCentralDirectorySizes(long long fileSize)
{
	// Set before any work, so a failed attempt is not repeated for each further member.
	DeferredSizesRead = true;
	const long long keep = File->getPos();
	const long long tailSize = std::min<long long>(fileSize, kEndRecordSize + kMaxField16); // the end record and its longest comment
	std::vector<unsigned char> tail(static_cast<std::size_t>(tailSize));
	if (tailSize < kEndRecordSize || !File->seek(int(fileSize - tailSize), false) || !readExactly(File, tail.data(), unsigned(tailSize)))
	{
		File->seek(int(keep), false);
		return;
	}
	long long end = -1;
	// Searches backwards from the last place where a whole record fits, because a comment of
	// unknown length may follow it. With a 22-byte record and a 100-byte tail, i runs from 78 down
	// to 0.
	for (long long i = tailSize - kEndRecordSize; i >= 0; --i)
		if (readLE32(&tail[std::size_t(i)]) == kEndRecordSignature)
		{
			end = i;
			break;
		}
	if (end >= 0)
	{
		const unsigned char* record = &tail[std::size_t(end)];
		const std::uint32_t directorySize = readLE32(record + SZipEndRecordOffsets::DirectorySize);
		const std::uint32_t directoryOffset = readLE32(record + SZipEndRecordOffsets::DirectoryOffset);
		// Checked before the vector is made, so a false directory size can't ask for more memory
		// than the file is long.
		if ((long long)directoryOffset + directorySize <= fileSize && File->seek(int(directoryOffset), false))
		{
			std::vector<unsigned char> directory(directorySize);
			if (readExactly(File, directory.data(), directorySize))
			{
				std::size_t at = 0;
				// The size test comes first, so the signature and the fixed fields are read only
				// where a whole header is present. A step past the end or a foreign signature ends
				// the loop and keeps what was collected.
				while (at + kCentralHeaderSize <= directory.size() && readLE32(&directory[at]) == kCentralHeaderSignature)
				{
					using C = SZipCentralHeaderOffsets;
					const unsigned char* h = &directory[at];
					DeferredSizes.push_back({readLE32(h + C::RelativeOffsetOfLocalHeader), readLE32(h + C::CRC32),
					                         readLE32(h + C::CompressedSize), readLE32(h + C::UncompressedSize)});
					// A record is its fixed part plus name, extra field and comment; leaving one
					// out would land the next step in the middle of a record.
					at += kCentralHeaderSize + std::size_t(readLE16(h + C::FilenameLength)) + readLE16(h + C::ExtraFieldLength) +
					      readLE16(h + C::FileCommentLength);
				}
			}
		}
	}
	File->seek(int(keep), false);
}

// The first call reads the directory, so archives without deferred sizes never pay for it. The
// result points into DeferredSizes, which does not change after that read.
const CZipReader::SDeferredSizes* CZipReader::findDeferredSizes(std::uint32_t localHeaderOffset)
{
	if (!DeferredSizesRead)
		readCentralDirectorySizes(File->getSize());
	for (const SDeferredSizes& sizes : DeferredSizes)
		if (sizes.localHeaderOffset == localHeaderOffset)
			return &sizes;
	return nullptr;
}

int CZipReader::findFile(const char* fileName) const
{
	// The key is made with the same two flags as the entries' names; with others, the search in
	// the sorted list would miss.
	return findSortedEntry(Entries, makeLookupKey(fileName, IgnoreCase, IgnorePaths));
}

// For an absent name the index is -1, which getFileInfo turns into null and openFile(int) passes
// on.
IReadFile* CZipReader::openFile(const char* fileName) { return openFile(findFile(fileName)); }

const SZipFileEntry* CZipReader::getFileInfo(int index) const
{
	if (index < 0 || index >= int(Entries.size()))
		return nullptr;
	return &Entries[std::size_t(index)];
}

IReadFile* CZipReader::openFile(int index)
{
	const SZipFileEntry* entry = getFileInfo(index);
	if (!entry)
		return nullptr;
	if (entry->header.GeneralBitFlag & kFlagEncrypted)
	{
		os::Printer::log("Zip member is encrypted, which is not supported", entry->names.lookup.c_str(), ELL_ERROR);
		return nullptr;
	}
	switch (entry->header.CompressionMethod)
	{
	case kMethodStored:
		return openStored(*entry);
	case kMethodDeflated:
		return openDeflated(*entry);
	default:
		os::Printer::log("file has unsupported compression method.", entry->names.lookup.c_str(), ELL_ERROR);
		return nullptr;
	}
}

IReadFile* CZipReader::openStored(const SZipFileEntry& entry)
{
	// Stored data is not compressed, so both sizes must agree. The upper limit is there because
	// the window takes its length as an int.
	if (entry.header.CompressedSize != entry.header.UncompressedSize || entry.header.UncompressedSize > INT_MAX)
	{
		os::Printer::log("Zip member is damaged: stored sizes differ", entry.names.lookup.c_str(), ELL_ERROR);
		return nullptr;
	}
	// The window is given a length but no start offset, so the archive must already stand at the
	// member's data.
	if (!File->seek(int(entry.fileDataPosition), false))
		return nullptr;
	core::stringc fullPath(File->getFullPath());
	fullPath += "/";
	fullPath += entry.names.lookup;
	CLimitReadFile* window = new CLimitReadFile(File, int(entry.header.UncompressedSize), entry.names.lookup.c_str(), fullPath.c_str());
	if (window->hasFile())
		return window;
	// The window was created but holds no file, so it is released here and the caller gets null.
	window->drop();
	return nullptr;
}

IReadFile* CZipReader::openDeflated(const SZipFileEntry& entry)
{
	const char* name = entry.names.lookup.c_str();
	const std::uint32_t packedSize = entry.header.CompressedSize;
	const std::uint32_t size = entry.header.UncompressedSize;
	// Tested before the output buffer is allocated. The extra 1024 leaves room for tiny members:
	// 10 packed bytes may claim at most 10 * 1032 + 1024 = 11344.
	if (size > INT_MAX || (long long)size > (long long)packedSize * kMaxDeflateRatio + 1024)
	{
		os::Printer::log("Zip member is damaged: impossible uncompressed size", name, ELL_ERROR);
		return nullptr;
	}
	MemArray plain = MemAllocArray(size, kSourceTag, __LINE__);
	MemArray packed = MemAllocArray(packedSize, kSourceTag, __LINE__);
	if (!plain || !packed)
	{
		os::Printer::log("Not enough memory for decompressing", name, ELL_ERROR);
		return nullptr;
	}
	if (!File->seek(int(entry.fileDataPosition), false) || !readExactly(File, packed.get(), packedSize))
	{
		os::Printer::log("Zip member could not be read", name, ELL_ERROR);
		return nullptr;
	}
	if (!inflateWhole(packed.get(), packedSize, plain.get(), size))
	{
		os::Printer::log("Error decompressing", name, ELL_ERROR);
		return nullptr;
	}
	// A damaged member is never handed out as if it were good.
	if (crc32(crc32(0L, Z_NULL, 0), plain.get(), size) != entry.header.CRC32)
	{
		os::Printer::log("Zip member is damaged: CRC mismatch", name, ELL_ERROR);
		return nullptr;
	}
	// release takes the buffer out of plain, so it outlives this method in the returned file. That
	// file carries the stored name, whereas the log lines above use the lookup name.
	return new CMemoryReadFile(plain.release(), int(size), entry.names.stored.c_str(), true);
}

} // namespace io
} // namespace lumora
