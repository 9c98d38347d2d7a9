/*
 * Decodes the metro file into records, checking each count and length against the bytes left
 * before relying on it. The first bad value is logged and ends the reading with false, while the
 * complete tracks already in the output stay there for the caller to use.
 */
#include "Game/World/Metro/MetroPathFile.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"

namespace metrofile
{
constexpr int kReadMode = 1;
} // namespace metrofile

bool MetroPathFile::read(const char* fileName, std::vector<SMetroPathRecord>& out)
{
	out.clear();
	if (fileName == nullptr)
		return false;
	FileBufferStream file(fileName, metrofile::kReadMode);
	EndianStream in(file, 0);
	// An empty stream that report() answers with false goes on to the count check, which refuses
	// it.
	if (in.BytesLeft() <= 0 && lumora::io::CMissingDataFile::report(fileName, "metro", "no tram runs"))
		return false;

	auto refuse = [fileName](std::size_t track, const char* reason, long long value) {
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: track %zu: %s (%lld); the tracks end there", fileName, track,
								  reason, value);
		return false;
	};
	if (in.BytesLeft() < 4)
		return refuse(0, "no track count", static_cast<long long>(in.BytesLeft()));
	const std::int32_t count = in.ReadInt32();
	if (count < 0)
		return refuse(0, "negative track count", count);
	// Each track takes at least its name length, speed, station count and last word.
	constexpr std::int64_t kSmallestTrack = 16;
	// The file's count alone must not size the allocation: a count of 1,000,000 with 160 bytes
	// left reserves 10 records.
	out.reserve(static_cast<std::size_t>(std::min<std::int64_t>(count, in.BytesLeft() / kSmallestTrack)));
	for (std::int32_t i = 0; i < count; ++i)
	{
		const std::size_t track = static_cast<std::size_t>(i);
		if (in.BytesLeft() < kSmallestTrack)
			return refuse(track, "track count beyond the bytes left", count);
		SMetroPathRecord record;
		const std::int32_t length = in.ReadInt32();
		if (length < 0 || length > in.BytesLeft())
			return refuse(track, "path name longer than the bytes left", length);
		record.name.assign(static_cast<std::size_t>(length), '\0');
		if (length > 0 && in.Read(record.name.data(), length) != length)
			return refuse(track, "path name cut short", length);
		// Cuts the name at its first zero byte, so a stored terminator cannot spoil the lookup by
		// name: six bytes holding five letters and a zero become five characters.
		record.name.resize(std::strlen(record.name.c_str()));
		if (in.BytesLeft() < 8)
			return refuse(track, "no speed and station count", static_cast<long long>(in.BytesLeft()));
		record.speedKmh = in.ReadInt32();
		const std::int32_t stations = in.ReadInt32();
		// The extra one is the track's last word: 3 stations need (3 + 1) * 4 = 16 bytes. The
		// 64-bit sum keeps a huge count from overflowing.
		if (stations < 0 || (static_cast<std::int64_t>(stations) + 1) * 4 > in.BytesLeft())
			return refuse(track, "station count beyond the bytes left", stations);
		record.stations.reserve(static_cast<std::size_t>(stations));
		for (std::int32_t s = 0; s < stations; ++s)
			record.stations.push_back(in.ReadInt32());
		// These four bytes must still be consumed, or the next track's name length would be read
		// from them.
		in.ReadInt32(); // read and not used
		out.push_back(std::move(record));
	}
	return true;
}
