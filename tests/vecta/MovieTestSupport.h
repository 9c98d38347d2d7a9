#ifndef KESTRANE_TESTS_VECTA_MOVIETESTSUPPORT_H
#define KESTRANE_TESTS_VECTA_MOVIETESTSUPPORT_H

// Test helpers of movie reading: an in-memory file system behind the player's file opener
// (counting opens; missing paths answer null, or an empty file as the game's opener does),
// a readable and writable memory file, and a character kind that writes and reads its own
// record in the companion cache file.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vecta/movie_definition.h"
#include "vecta/player.h"
#include "vecta/qs_file.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"

namespace vecta_test
{

//! Bytes behind a qs_file, read and written at one position; owned by the file (closed with it).
struct MemoryFile
{
	std::vector<std::uint8_t>* bytes; // the stored file, or own bytes when not shared
	std::vector<std::uint8_t> own;
	int position = 0;

	static vecta::qs_file* open(std::vector<std::uint8_t>* shared)
	{
		MemoryFile* m = new MemoryFile();
		m->bytes = shared ? shared : &m->own;
		return new vecta::qs_file(m, read, write, seek, seekToEnd, tell, eof, close);
	}
	static vecta::qs_file* openCopy(const std::vector<std::uint8_t>& data)
	{
		MemoryFile* m = new MemoryFile();
		m->own = data;
		m->bytes = &m->own;
		return new vecta::qs_file(m, read, write, seek, seekToEnd, tell, eof, close);
	}

	static int read(void* dst, int count, void* data)
	{
		MemoryFile* m = static_cast<MemoryFile*>(data);
		const int left = static_cast<int>(m->bytes->size()) - m->position;
		const int n = std::min(count, left);
		if (n <= 0)
			return 0;
		std::copy(m->bytes->begin() + m->position, m->bytes->begin() + m->position + n, static_cast<std::uint8_t*>(dst));
		m->position += n;
		return n;
	}
	static int write(const void* src, int count, void* data)
	{
		MemoryFile* m = static_cast<MemoryFile*>(data);
		const std::uint8_t* s = static_cast<const std::uint8_t*>(src);
		if (m->bytes->size() < static_cast<std::size_t>(m->position + count))
			m->bytes->resize(static_cast<std::size_t>(m->position + count));
		std::copy(s, s + count, m->bytes->begin() + m->position);
		m->position += count;
		return count;
	}
	static int seek(int pos, void* data)
	{
		MemoryFile* m = static_cast<MemoryFile*>(data);
		m->position = std::clamp(pos, 0, static_cast<int>(m->bytes->size()));
		return 0;
	}
	static int seekToEnd(void* data)
	{
		MemoryFile* m = static_cast<MemoryFile*>(data);
		m->position = static_cast<int>(m->bytes->size());
		return 0;
	}
	static int tell(const void* data) { return static_cast<const MemoryFile*>(data)->position; }
	static bool eof(void* data)
	{
		MemoryFile* m = static_cast<MemoryFile*>(data);
		return m->position >= static_cast<int>(m->bytes->size());
	}
	static int close(void* data)
	{
		delete static_cast<MemoryFile*>(data);
		return 0;
	}
};

//! The files the player's opener sees while it lives; the previous opener comes back after.
class MemoryFileSystem
{
public:
	enum EMissing
	{
		MISSING_IS_NULL,
		MISSING_IS_EMPTY // the game's opener: a file that reads nothing
	};

	explicit MemoryFileSystem(EMissing missing = MISSING_IS_NULL)
		: Previous(instance()), PreviousOpener(vecta::get_file_opener_callback())
	{
		instance() = this;
		Missing = missing;
		vecta::register_file_opener_callback(opener);
	}
	~MemoryFileSystem()
	{
		vecta::register_file_opener_callback(PreviousOpener);
		instance() = Previous;
	}
	MemoryFileSystem(const MemoryFileSystem&) = delete;
	MemoryFileSystem& operator=(const MemoryFileSystem&) = delete;

	void add(const std::string& path, std::vector<std::uint8_t> bytes) { Files[path] = std::move(bytes); }
	int opens(const std::string& path) const
	{
		auto it = Opens.find(path);
		return it == Opens.end() ? 0 : it->second;
	}
	int totalOpens() const
	{
		int total = 0;
		for (const auto& entry : Opens)
			total += entry.second;
		return total;
	}

private:
	static MemoryFileSystem*& instance()
	{
		static MemoryFileSystem* s_instance = nullptr;
		return s_instance;
	}
	static vecta::qs_file* opener(const char* path)
	{
		MemoryFileSystem* fs = instance();
		++fs->Opens[path];
		auto it = fs->Files.find(path);
		if (it != fs->Files.end())
			return MemoryFile::openCopy(it->second);
		return fs->Missing == MISSING_IS_EMPTY ? MemoryFile::openCopy({}) : nullptr;
	}

	MemoryFileSystem* Previous;
	vecta::file_opener_callback PreviousOpener;
	std::map<std::string, std::vector<std::uint8_t>> Files;
	std::map<std::string, int> Opens;
	EMissing Missing = MISSING_IS_NULL;
};

//! A character kind with a cache record of its own: a marker byte and its id.
class CachedTestDef : public vecta::character_def
{
public:
	explicit CachedTestDef(int id) : Id(id) {}

	void output_cached_data(vecta::qs_file* out, const vecta::cache_options&) override
	{
		const std::uint8_t record[2] = {0xCD, static_cast<std::uint8_t>(Id)};
		out->write_bytes(record, 2);
	}
	void input_cached_data(vecta::qs_file* in) override
	{
		std::uint8_t record[2] = {};
		in->read_bytes(record, 2);
		ReadBack = record[0] == 0xCD ? record[1] : -1;
	}

	int Id;
	int ReadBack = -2; // -2: never read
};

//! Tag code of the test definition tag: a 16-bit id makes a CachedTestDef.
const int kTestDefineTag = 250;

inline void defineTestCharacter(vecta::stream* in, int, vecta::movie_definition_sub* m)
{
	const int id = in->read_u16();
	m->add_character(id, new (swf::MEMHINT_NONE) CachedTestDef(id));
}

//! The movie definition's own loaders, and the test definition tag.
inline void registerTestLoaders()
{
	vecta::ensure_loaders_registered();
	vecta::register_tag_loader(kTestDefineTag, defineTestCharacter);
}

} // namespace vecta_test

#endif
