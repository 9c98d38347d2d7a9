/*
 * Turns an interactive-music stream into tables and playlists. The header is checked first, then
 * the whole chunk area is loaded into one buffer and walked chunk by chunk, each counted chunk
 * going to the handler for its id. Playlists must come before groups and elements, segments before
 * cues, and states before transitions, because those handlers index the earlier tables. References
 * that may point to a later chunk are settled in a last pass, which also decides which segments
 * can play and fills up the cue lists.
 */
#include "aurix/decoder/native/NativeContainerReader.h"

#include <cstring>

#include "aurix/decoder/native/NativeContainer.h"
#include "aurix/decoder/native/NativePlaylist.h"
#include "aurix/decoder/native/RandomGroup.h"
#include "aurix/decoder/native/SequentialGroup.h"
#include "aurix/stream/StreamInterface.h"
#include "lumora/os/Printer.h"

namespace aurix
{

namespace
{

using lumora::os::Printer;

std::int32_t le32(const std::uint8_t* p)
{
	// The bytes are joined as unsigned values, because shifting a byte of 0x80 or more into the
	// top bit of a signed int would overflow.
	return (std::int32_t)((std::uint32_t)p[0] | ((std::uint32_t)p[1] << 8) | ((std::uint32_t)p[2] << 16) | ((std::uint32_t)p[3] << 24));
}

std::uint16_t le16(const std::uint8_t* p)
{
	return (std::uint16_t)(p[0] | (p[1] << 8));
}

float leFloat(const std::uint8_t* p)
{
	const std::uint32_t bits = (std::uint32_t)le32(p);
	float value;
	// Copying the bytes keeps the bit pattern without reading an integer through a float pointer.
	std::memcpy(&value, &bits, 4);
	return value;
}

//! Bytes of the "Afmt" body that are read; the counted chunks' fields are read by their offsets.
constexpr std::int32_t kFormatBody = 12;

//! One line for all the records of a chunk that had to be left out.
struct LeftOut
{
	const char* id;
	const char* reason = nullptr;
	int count = 0;

	explicit LeftOut(const char* chunkId) : id(chunkId) {}
	void add(const char* why)
	{
		// Only the first reason is kept: three records refused for different reasons give one line
		// with a count of 3 and the first reason.
		if (!reason)
			reason = why;
		++count;
	}
	// Logs when the scope ends, so a handler's early `continue` needs no logging of its own.
	~LeftOut()
	{
		if (count)
			Printer::logf(lumora::ELL_WARNING, "aurix: %d \"%s\" record(s) left out: %s", count, id, reason);
	}
};

//! The size of the stream, or -1 when it cannot be learnt.
std::int64_t streamSize(StreamCursorInterface* cursor)
{
	if (StreamInterface* stream = cursor->GetStream())
		return stream->GetSize();
	// Without a stream object the size is found from the end. The position told there is taken as
	// that of the last byte, so 999 means 1000 bytes. This moves the cursor, which is why Read
	// seeks back to 0 afterwards.
	if (cursor->Seek(0, 2) != 0)
		return -1;
	const std::int32_t last = cursor->Tell();
	return last < 0 ? -1 : (std::int64_t)last + 1;
}

} // namespace

//! The records of a counted chunk, read with the chunk's own stride.
struct NativeContainerReader::Records
{
	const std::uint8_t* first = nullptr;
	std::int32_t count = 0;
	// Bytes per record, worked out from the chunk's size and count, so records longer than the
	// fields read here still line up.
	std::int32_t stride = 0;

	//! The int32 at `offset` of record `index`; 0 when the stride leaves it out.
	std::int32_t field(std::int32_t index, std::int32_t offset) const
	{
		// The whole value must lie inside the record: with a stride of 10, offset 4 is read but
		// offset 8 gives 0 instead of running into the next record.
		return offset + 4 <= stride ? le32(first + (std::size_t)index * stride + offset) : 0;
	}
	float floatField(std::int32_t index, std::int32_t offset) const
	{
		return offset + 4 <= stride ? leFloat(first + (std::size_t)index * stride + offset) : 0.0f;
	}
	const std::uint8_t* record(std::int32_t index) const { return first + (std::size_t)index * stride; }
};

bool NativeContainerReader::Read(StreamCursorInterface* cursor)
{
	if (!cursor)
		return false;
	const std::int64_t fileSize = streamSize(cursor);
	if (cursor->Tell() != 0 && cursor->Seek(0, 0) != 0)
		return false;
	if (!readHeader(cursor, fileSize))
		return false;

	const NativeHeader& header = Tables.header;
	// The area starts after the magic, the length word and the header. With a header length of 16
	// and a data offset of 1000 it starts at 24 and has 968 bytes, ending at 992. readHeader has
	// already ruled out a negative result.
	const std::int32_t areaSize = header.dataOffset - header.headerLength - 16;
	std::uint8_t* area = static_cast<std::uint8_t*>(AurixAllocBuffer((std::size_t)areaSize));
	// An empty area may come back as a null buffer, so null counts as a failure only when bytes
	// were asked for.
	if (areaSize > 0 && !area)
	{
		Printer::logf(lumora::ELL_ERROR, "aurix: no memory for a chunk area of %d bytes", (int)areaSize);
		return false;
	}
	bool read = areaSize == 0 || (cursor->Seek(8 + header.headerLength, 0) == 0 && cursor->Read(area, areaSize) == areaSize);
	if (read)
		walkChunks(area, areaSize);
	else
		Printer::log("aurix: the chunk area of an interactive-music file cannot be read", lumora::ELL_WARNING);
	AurixFreeBuffer(area);
	// Runs after every chunk has been seen, because elements, states and transitions may name
	// records of chunks that come later.
	finish(fileSize);
	return read;
}

bool NativeContainerReader::readHeader(StreamCursorInterface* cursor, std::int64_t fileSize)
{
	std::uint8_t start[8];
	if (cursor->Read(start, 8) != 8 || std::memcmp(start, "ArxN", 4) != 0)
	{
		Printer::log("aurix: not an interactive-music file (no \"ArxN\" magic)", lumora::ELL_WARNING);
		return false;
	}
	// The checks on this length add in 64 bits, so a value near the int32 limit cannot wrap round
	// and appear to fit. An unknown file size of -1 is refused there too.
	const std::int32_t length = le32(start + 4);
	// The data offset is the last of the 16 header bytes; a shorter header has none.
	if (length < 16 || fileSize < 0 || 8 + (std::int64_t)length > fileSize)
	{
		Printer::logf(lumora::ELL_WARNING, "aurix: interactive-music header length %d does not fit the file", (int)length);
		return false;
	}
	NativeHeader& header = Tables.header;
	if (cursor->Read(header.headerBytes, 16) != 16)
		return false;
	// Signed, and tested in 64 bits below. For a header length of 16 the smallest offset accepted
	// is 32, which leaves an empty chunk area.
	const std::int32_t dataOffset = le32(header.headerBytes + 12);
	if ((std::int64_t)dataOffset - length - 16 < 0 || dataOffset > fileSize)
	{
		Printer::logf(lumora::ELL_WARNING, "aurix: interactive-music data offset %d lies outside the file", (int)dataOffset);
		return false;
	}
	std::memcpy(header.magic, start, 4);
	// Set only once every check has passed. A header length of 0 therefore means that no header
	// was read, which is what the cursor's constructor tests.
	header.headerLength = length;
	header.dataOffset = dataOffset;
	return true;
}

// A chunk is a 4-byte id, a 4-byte body length and the body, with no padding between chunks. A
// damaged chunk ends the walk, since the start of the next one cannot be known; chunks already
// read are kept.
void NativeContainerReader::walkChunks(const std::uint8_t* area, std::int32_t size)
{
	std::int32_t position = 0;
	while (position < size)
	{
		if (size - position < 8)
		{
			Printer::log("aurix: a chunk header is cut by the end of the chunk area", lumora::ELL_WARNING);
			return;
		}
		// The fifth byte stays zero, so the id can be printed as a string.
		char id[5] = {};
		std::memcpy(id, area + position, 4);
		const std::int32_t length = le32(area + position + 4);
		// At least 8 bytes remain at this point, so the subtraction cannot go negative, and
		// comparing this way avoids adding an unchecked length to the position.
		if (length < 0 || length > size - position - 8)
		{
			Printer::logf(lumora::ELL_WARNING, "aurix: chunk \"%s\" of %d bytes runs past the chunk area", id, (int)length);
			return;
		}
		readChunk(id, area + position + 8, length);
		// A body of 40 bytes moves the position on by 48.
		position += 8 + length;
	}
}

void NativeContainerReader::readChunk(const char* id, const std::uint8_t* body, std::int32_t size)
{
	// The format chunk has no record count, so it is handled before the table of counted chunks.
	if (std::memcmp(id, "Afmt", 4) == 0)
	{
		readFormat(body, size);
		return;
	}
	struct Kind
	{
		const char* id;
		void (NativeContainerReader::*read)(const Records&);
	};
	static const Kind kKinds[] = {
		{"Plst", &NativeContainerReader::readPlaylists}, {"Grps", &NativeContainerReader::readGroups},
		{"Grpe", &NativeContainerReader::readElements}, {"Segm", &NativeContainerReader::readSegments},
		{"Cues", &NativeContainerReader::readCues}, {"Stat", &NativeContainerReader::readStates},
		{"Trsn", &NativeContainerReader::readTransitions}, {"Rule", &NativeContainerReader::readRules},
	};
	const Kind* kind = nullptr;
	for (const Kind& k : kKinds)
		if (std::memcmp(id, k.id, 4) == 0)
			kind = &k;
	if (!kind)
		return; // a chunk of another kind is skipped

	// Tables that do not exist yet cannot take records.
	const char* needs = nullptr;
	// Member pointers are compared to find what a handler depends on; a new handler that indexes
	// another table needs its own test here.
	if ((kind->read == &NativeContainerReader::readGroups || kind->read == &NativeContainerReader::readElements) && !SeenPlaylists)
		needs = "Plst";
	else if (kind->read == &NativeContainerReader::readCues && !SeenSegments)
		needs = "Segm";
	else if (kind->read == &NativeContainerReader::readTransitions && !SeenStates)
		needs = "Stat";
	if (needs)
	{
		Printer::logf(lumora::ELL_WARNING, "aurix: chunk \"%s\" before \"%s\" is refused", id, needs);
		return;
	}

	if (size < 4)
	{
		Printer::logf(lumora::ELL_WARNING, "aurix: chunk \"%s\" has no record count", id);
		return;
	}
	Records records;
	records.count = le32(body);
	records.first = body + 4;
	// A quotient below 1 would mean a stride of 0. The test for a positive count comes first to
	// keep a count of 0 out of the division; such a chunk is valid and its handler still runs, so
	// an empty "Plst" counts as seen.
	if (records.count < 0 || (records.count > 0 && (size - 4) / records.count < 1))
	{
		Printer::logf(lumora::ELL_WARNING, "aurix: %d \"%s\" records do not fit their chunk of %d bytes", (int)records.count, id, (int)size);
		return;
	}
	// The division rounds down: 100 bytes for 3 records give a stride of 33, and the last byte is
	// ignored.
	if (records.count > 0)
		records.stride = (size - 4) / records.count;
	(this->*(kind->read))(records);
}

void NativeContainerReader::readFormat(const std::uint8_t* body, std::int32_t size)
{
	if (size < kFormatBody)
	{
		Printer::logf(lumora::ELL_WARNING, "aurix: chunk \"Afmt\" of %d bytes is too short", (int)size);
		return;
	}
	NativeHeader& header = Tables.header;
	std::memcpy(header.formatId, "Afmt", 4);
	header.formatSize = size;
	header.format.formatTag = le16(body);
	header.format.channels = le16(body + 2);
	header.format.sampleRate = (std::uint32_t)le32(body + 4);
	header.format.blockAlign = le16(body + 8);
	header.format.bitsPerSample = 16;
}

// A playlist's number is its position in the file, and a second chunk of this kind would go on
// counting from the first.
void NativeContainerReader::readPlaylists(const Records& records)
{
	SeenPlaylists = true;
	for (std::int32_t i = 0; i < records.count; ++i)
		Playlists.Add(new NativePlaylist(records.field(i, 0), records.field(i, 4)));
}

void NativeContainerReader::readGroups(const Records& records)
{
	LeftOut leftOut("Grps");
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		NativePlaylist* playlist = Playlists.Get(records.field(i, 0));
		if (!playlist)
		{
			leftOut.add("a playlist outside the table");
			continue;
		}
		// The file's cycle count applies only in mode 0, where a group is played until it runs
		// out. In the other modes the playlist changes group after each element, and every group
		// gets a single cycle.
		const std::int32_t cycles = playlist->GetMode() == 0 ? records.field(i, 16) : 1;
		const std::int32_t picks = records.field(i, 20);
		// A nonzero field at offset 8 makes the group random, and only then is the field at offset
		// 12 used. The playlist takes ownership of the group.
		if (records.field(i, 8) != 0)
			playlist->AddGroup(new RandomGroup(records.field(i, 12), cycles, picks));
		else
			playlist->AddGroup(new SequentialGroup(cycles, picks));
	}
}

void NativeContainerReader::readElements(const Records& records)
{
	LeftOut leftOut("Grpe");
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		NativePlaylist* playlist = Playlists.Get(records.field(i, 0));
		const std::int32_t elementIndex = records.field(i, 4);
		const std::int32_t groupIndex = records.field(i, 8);
		if (!playlist)
		{
			leftOut.add("a playlist outside the table");
			continue;
		}
		// Elements are numbered in file order within their playlist.
		if (elementIndex != playlist->GetElementCount())
		{
			leftOut.add("an element index outside the playlist's table");
			continue;
		}
		SegmentGroup* group = playlist->GetGroup(groupIndex);
		if (!group)
		{
			leftOut.add("a group outside the playlist's table");
			continue;
		}
		// The sync field keeps its default of 0, as the record supplies none.
		NativeElement element;
		element.segment = records.field(i, 12);
		element.fromStart = records.field(i, 16);
		element.playToEnd = records.field(i, 20);
		element.playCount = records.field(i, 24);
		// The group stores the element's index in the playlist's table, not the element, so those
		// indexes must stay fixed from here on.
		group->AddEntry(playlist->AddElement(element), records.field(i, 28));
	}
}

void NativeContainerReader::readSegments(const Records& records)
{
	SeenSegments = true;
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		NativeSegment segment;
		segment.offset = records.field(i, 0);
		segment.size = records.field(i, 4);
		segment.frames = records.field(i, 8);
		Tables.segments.push_back(segment);
		// One cue list per segment, starting with cue 0, keeps both vectors the same length, so a
		// segment index that is valid for one is valid for the other.
		Tables.cues.push_back(AurixVector<std::int32_t>(1, 0));
	}
}

void NativeContainerReader::readCues(const Records& records)
{
	LeftOut leftOut("Cues");
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		const std::int32_t segment = records.field(i, 4);
		const std::int32_t position = records.field(i, 8);
		if (segment < 0 || (std::size_t)segment >= Tables.segments.size())
		{
			leftOut.add("a segment outside the table");
			continue;
		}
		AurixVector<std::int32_t>& list = Tables.cues[segment];
		if (position < 0 || position >= Tables.segments[segment].frames)
			leftOut.add("a cue outside its segment");
		else if (list.size() > 1 && position < list.back())
			leftOut.add("a cue out of order");
		else
			list.push_back(position);
	}
}

void NativeContainerReader::readStates(const Records& records)
{
	SeenStates = true;
	LeftOut leftOut("Stat");
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		const std::int32_t index = (std::int32_t)Tables.statePlaylists.size();
		// The state is added before its name is checked, so a bad name does not shift the numbers
		// of the states after it.
		Tables.statePlaylists.push_back(records.field(i, 0));
		const std::uint8_t* name = records.record(i) + 4;
		const std::int32_t room = records.stride - 4;
		// The search for the zero byte stops at the end of the record, so an unterminated name
		// cannot run on into the next one.
		const void* end = room > 0 ? std::memchr(name, 0, (std::size_t)room) : nullptr;
		if (!end)
		{
			leftOut.add("a state name without its zero byte (the state keeps no name)");
			continue;
		}
		// When two states share a name, the later one takes it.
		Tables.stateNames[AurixString(reinterpret_cast<const char*>(name))] = index;
	}
}

void NativeContainerReader::readTransitions(const Records& records)
{
	LeftOut leftOut("Trsn");
	// Only ever grows the table, so rows filled by an earlier chunk of this kind are kept.
	if (Tables.transitions.size() < Tables.statePlaylists.size())
		Tables.transitions.resize(Tables.statePlaylists.size());
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		const std::int32_t source = records.field(i, 0);
		if (source < 0 || (std::size_t)source >= Tables.transitions.size())
		{
			leftOut.add("a source state outside the table");
			continue;
		}
		NativeTransition entry;
		entry.rule = records.field(i, 8);
		// This flag is a single byte, so a stride of 13 is enough to hold it.
		entry.restartPlaylist = records.stride > 12 && records.record(i)[12] != 0;
		// The destination is the entry's place in the row: the third record with source 1
		// describes the change from state 1 to state 2. Records must therefore come in destination
		// order for each source.
		Tables.transitions[source].push_back(entry);
	}
}

// Rules are numbered by file order, and transitions refer to them by that number.
void NativeContainerReader::readRules(const Records& records)
{
	for (std::int32_t i = 0; i < records.count; ++i)
	{
		NativeRule rule;
		rule.syncPlaylist = records.field(i, 0);
		rule.syncType = records.field(i, 4);
		rule.fromStart = records.field(i, 8);
		rule.playToEnd = records.field(i, 12);
		rule.fadeInLength = records.floatField(i, 16);
		rule.fadeInEnd = records.floatField(i, 20);
		rule.fadeOutLength = records.floatField(i, 24);
		rule.fadeOutDelay = records.floatField(i, 28);
		Tables.rules.push_back(rule);
	}
}

// The order matters: whether a segment is usable must be settled before the elements that name it
// are tested.
void NativeContainerReader::finish(std::int64_t fileSize)
{
	{
		LeftOut leftOut("Segm");
		for (NativeSegment& segment : Tables.segments)
		{
			// Summed in 64 bits, since offset and size come unchecked from the file and could
			// overflow an int32.
			const std::int64_t end = (std::int64_t)Tables.header.dataOffset + segment.offset + segment.size;
			segment.usable = segment.frames > 0 && segment.offset >= 0 && segment.size >= 0 && end <= fileSize;
			if (!segment.usable)
				leftOut.add("audio outside the file or no frames");
		}
	}
	// Every list holds at least [0, entry cue, exit cue, last frame].
	for (std::size_t s = 0; s < Tables.cues.size(); ++s)
	{
		AurixVector<std::int32_t>& list = Tables.cues[s];
		// A segment without frames gets 0 as its last frame instead of -1.
		const std::int32_t last = Tables.segments[s].frames > 0 ? Tables.segments[s].frames - 1 : 0;
		if (list.size() == 1)
			list.push_back(0);
		// For 100 frames, [0] becomes [0, 0, 99, 99], [0, 10] becomes [0, 10, 99, 99] and [0, 10,
		// 80] becomes [0, 10, 80, 99].
		if (list.size() == 2)
			list.push_back(last);
		list.push_back(last);
	}
	{
		LeftOut leftOut("Grpe");
		for (std::int32_t p = 0; p < Playlists.Count(); ++p)
			if (NativePlaylist* playlist = Playlists.Get(p))
			{
				// Counts the unplayable elements for the log; the call after the loop takes them
				// out of the groups.
				for (std::int32_t e = 0; e < playlist->GetElementCount(); ++e)
					if (!Tables.isUsable(playlist->ElementAt(e).segment))
						leftOut.add("a segment outside the table or one that cannot play");
				playlist->RemoveUnplayableElements(Tables);
			}
	}
	{
		LeftOut leftOut("Stat");
		// The state keeps its place with playlist -1, so state numbers and names still match.
		for (std::int32_t& playlist : Tables.statePlaylists)
			if (!Playlists.Get(playlist))
			{
				leftOut.add("a playlist outside the table (the state plays nothing)");
				playlist = -1;
			}
	}
	{
		LeftOut leftOut("Trsn");
		// An entry of -1 already means no rule and is not reported; any other index outside the
		// rules is turned into -1.
		for (AurixVector<NativeTransition>& row : Tables.transitions)
			for (NativeTransition& entry : row)
				if (entry.rule != -1 && (entry.rule < 0 || (std::size_t)entry.rule >= Tables.rules.size()))
				{
					leftOut.add("a rule outside the table (the transition is dropped)");
					entry.rule = -1;
				}
	}
}

} // namespace aurix
