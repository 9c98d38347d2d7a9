#include "aurix/decoder/vorbis/VorbisCommentCheck.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace aurix
{

namespace
{

// Larger comment packets would not fit the library's working block either.
constexpr std::size_t kMaxCommentBytes = 16 * 1024 * 1024;

bool takeLength(const std::vector<unsigned char>& packet, std::size_t& at, std::uint32_t& value)
{
	if (packet.size() - at < 4)
		return false;
	value = std::uint32_t(packet[at]) | std::uint32_t(packet[at + 1]) << 8 | std::uint32_t(packet[at + 2]) << 16 |
			std::uint32_t(packet[at + 3]) << 24;
	at += 4;
	return true;
}

bool commentsFit(const std::vector<unsigned char>& packet)
{
	if (packet.size() < 7 || packet[0] != 3 || std::memcmp(&packet[1], "vorbis", 6) != 0)
		return false;
	std::size_t at = 7;
	std::uint32_t vendor = 0, count = 0;
	if (!takeLength(packet, at, vendor) || vendor > packet.size() - at)
		return false;
	at += vendor;
	if (!takeLength(packet, at, count) || count > (packet.size() - at) / 4)
		return false;
	for (std::uint32_t i = 0; i < count; ++i)
	{
		std::uint32_t length = 0;
		if (!takeLength(packet, at, length) || length > packet.size() - at)
			return false;
		at += length;
	}
	return true;
}

} // namespace

bool vorbisCommentsFit(std::FILE* file)
{
	// Page 0 holds the identification packet alone; the comment packet starts on the next page,
	// as the library reads it, and runs over the segments until one shorter than 255.
	std::vector<unsigned char> packet;
	for (int page = 0;; ++page)
	{
		unsigned char header[27];
		unsigned char lacing[255];
		const bool read = std::fread(header, 1, sizeof(header), file) == sizeof(header);
		if (!read || std::memcmp(header, "OggS", 4) != 0)
			return page == 0; // data that is no Ogg at all is the library's to refuse
		const std::size_t segments = header[26];
		if (std::fread(lacing, 1, segments, file) != segments)
			return false;
		for (std::size_t s = 0; s < segments; ++s)
		{
			const std::size_t bytes = lacing[s];
			if (page == 0)
			{
				if (std::fseek(file, long(bytes), SEEK_CUR) != 0)
					return false;
				continue;
			}
			const std::size_t start = packet.size();
			packet.resize(start + bytes);
			if (std::fread(packet.data() + start, 1, bytes, file) != bytes)
				return false;
			if (bytes < 255)
				return commentsFit(packet);
		}
		if (packet.size() > kMaxCommentBytes)
			return false;
	}
}

} // namespace aurix
