#ifndef AURIX_DECODER_NATIVE_NATIVECONTAINERREADER_H
#define AURIX_DECODER_NATIVE_NATIVECONTAINERREADER_H

#include <cstdint>

namespace aurix
{

class NativePlaylistSet;
class StreamCursorInterface;
struct NativeTables;

//! Reads an "ArxN" interactive-music container into a decoder's tables and playlist set. Every
//! count, stride and index is checked against its chunk and table: a chunk that comes before the
//! chunk it depends on, or that runs past the chunk area, is refused, and records that name
//! something outside its table are left out, each with one log line naming the chunk. A record
//! stride below the record's size keeps the bytes present and reads the missing fields as 0.
class NativeContainerReader
{
public:
	NativeContainerReader(NativeTables& tables, NativePlaylistSet& playlists) : Tables(tables), Playlists(playlists) {}

	//! Parses from the start of the stream; false (with a log line) when the header cannot be
	//! read: wrong magic, a header length or data offset past the file. The tables then stay empty.
	bool Read(StreamCursorInterface* cursor);

	//! The file offset at which the chunk area starts (header length 16).
	static constexpr std::int32_t kChunkAreaStart = 24;

private:
	struct Records;

	bool readHeader(StreamCursorInterface* cursor, std::int64_t fileSize);
	void walkChunks(const std::uint8_t* area, std::int32_t size);
	void readChunk(const char* id, const std::uint8_t* body, std::int32_t size);
	void readFormat(const std::uint8_t* body, std::int32_t size);
	void readPlaylists(const Records& records);
	void readGroups(const Records& records);
	void readElements(const Records& records);
	void readSegments(const Records& records);
	void readCues(const Records& records);
	void readStates(const Records& records);
	void readTransitions(const Records& records);
	void readRules(const Records& records);
	void finish(std::int64_t fileSize);

	NativeTables& Tables;
	NativePlaylistSet& Playlists;
	bool SeenPlaylists = false;
	bool SeenSegments = false;
	bool SeenStates = false;
};

} // namespace aurix

#endif
