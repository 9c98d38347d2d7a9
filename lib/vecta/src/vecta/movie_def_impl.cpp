/*
 * Turns a SWF byte stream into a definition and answers lookups on it. read checks the signature,
 * sets up a view of the body (inflated for a compressed file), takes the frame header and hands
 * over to readTags, which buffers one tag at a time and runs its loader on that buffer. The
 * loaders call back into the add_ methods, which file what they get in the dictionaries or under
 * LoadingFrame, the count of ShowFrame tags so far. Control tags are plain pointers that the
 * destructor deletes. create_root and create_instance build a playable root from the result.
 */
#include "vecta/movie_def_impl.h"

#include <cmath>
#include <cstring>

#include "vecta/bitmap_character_def.h"
#include "vecta/bitmap_info.h"
#include "vecta/execute_tag.h"
#include "vecta/font.h"
#include "vecta/jpeg_input.h"
#include "vecta/log.h"
#include "vecta/membuf.h"
#include "vecta/player.h"
#include "vecta/place_object_2.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/root.h"
#include "vecta/sound_handler.h"
#include "vecta/sound_sample.h"
#include "vecta/sprite_instance.h"
#include "vecta/standard_members.h"
#include "vecta/abc_def.h"
#include "vecta/as_3_function.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"
#include "vecta/zlib_adapter.h"

namespace vecta
{

bool s_use_cached_movie_instance = false;

namespace
{
// input_cached_data demands exactly this number, so raise it whenever the cached layout changes.
const int kCacheVersion = 6;
const int kTagEnd = 0;
const int kTagShowFrame = 1;
// Tag bodies are read in pieces, so a length that a damaged file claims costs no more memory
// than the bytes that are really there.
const int kBodyChunk = 64 * 1024;

const array<execute_tag*>& emptyTagList()
{
	// Static, because get_playlist returns a reference that must outlive the call even when the
	// frame is out of range.
	static const array<execute_tag*> s_empty;
	return s_empty;
}

int pixelsOf(float twips)
{
	// A pixel is 20 twips, and a part of a pixel counts as a whole one: 11001 twips are 550.05
	// pixels and give 551.
	return static_cast<int>(std::ceil(twips / 20.0f));
}

void writeU16(qs_file* out, std::uint16_t value)
{
	// Low byte first, whatever the machine's byte order: 0x0102 is written as 02 01.
	const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
	out->write_bytes(bytes, 2);
}

// False when the file has fewer than two bytes left.
bool readS16(qs_file* in, std::int16_t* value)
{
	std::uint8_t bytes[2] = {0, 0};
	if (in->read_bytes(bytes, 2) != 2)
		return false;
	*value = static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8));
	// The value is signed, so the end marker 0xFFFF comes back as -1, which input_cached_data
	// tests for.
	return true;
}

// A definition made by this movie's loader takes the id it is entered under; an imported one
// keeps its own.
void takeId(character_def* def, int id)
{
	// A negative id means none was given yet. A definition that already has id 7 and is entered
	// under 12 is found under 12 but still reports 7.
	if (def && def->get_id() < 0)
		def->set_id(id);
}

// The entry of id in a dictionary, or null; no reference is added.
template <class T>
T* lookUp(const hash<int, smart_ptr<T>>& dictionary, int id)
{
	const int index = dictionary.find_index(id);
	// The pointer is borrowed from the dictionary: it stays good only while the entry, or another
	// reference, holds the object.
	return index < 0 ? nullptr : dictionary.slot_at(index).second.get_ptr();
}
} // namespace

movie_definition_sub::~movie_definition_sub()
{
	// An id of -1 means the timeline has no streaming sound; without a sound handler there is
	// nothing to release it through.
	if (m_ss_id >= 0)
		if (sound_handler* handler = get_sound_handler())
			handler->release_sound(m_ss_id);
	// Only the pointers are dropped here, since the place records own what they point to. For a
	// whole movie those records are already deleted by now, so the pointers must not be followed.
	m_last_cxform_by_depth.clear();
	m_last_matrix_by_depth.clear();
}

movie_def_impl::movie_def_impl(player* owner, create_bitmaps_flag bitmaps, create_font_shapes_flag fontShapes)
	: movie_definition_sub(owner), CreateBitmaps(bitmaps), CreateFontShapes(fontShapes)
{
	player_context* context = owner ? owner->get_context() : nullptr;
	// The counter's value before the increment is taken; without a player or context the serial
	// number stays 0.
	if (context)
		SerialNumber = context->m_definition_counter++;
}

movie_def_impl::~movie_def_impl()
{
	StopLoading = true;
	Characters.clear();
	Fonts.clear();
	Bitmaps.clear();
	Sounds.clear();
	Exports.clear();
	BitmapInfos.resize(0);
	CachedRoot = nullptr;
	Abc = nullptr;
	// The frame lists hold plain pointers, so unlike the smart-pointer tables above they need an
	// explicit delete.
	deleteTags(Playlist);
	deleteTags(InitActions);
	NamedFrames.clear();
	SymbolClasses.clear();
	Scenes.clear();
	FrameLabels.clear();
}

void movie_def_impl::deleteTags(array<array<execute_tag*>>& frames)
{
	for (int f = 0; f < frames.size(); ++f)
		for (int t = 0; t < frames[f].size(); ++t)
			delete frames[f][t];
	frames.resize(0);
}

void movie_def_impl::read(qs_file* in)
{
	if (!in)
		return;
	// Taken before the header is read, because the declared length of a plain file counts from its
	// first byte.
	const int start = in->get_position();
	// Zeroed so that an empty input fails the signature test below instead of being judged on
	// stray bytes.
	std::uint8_t header[8] = {};
	in->read_bytes(header, 8);
	// The length is stored low byte first: 10 27 00 00 (hex) is 10000.
	const std::uint32_t fileLength = static_cast<std::uint32_t>(header[4]) | (static_cast<std::uint32_t>(header[5]) << 8)
		| (static_cast<std::uint32_t>(header[6]) << 16) | (static_cast<std::uint32_t>(header[7]) << 24);
	const bool compressed = header[0] == 'C' && header[1] == 'W' && header[2] == 'S';
	const bool plain = header[0] == 'F' && header[1] == 'W' && header[2] == 'S';
	const bool lzma = header[0] == 'Z' && header[1] == 'W' && header[2] == 'S';
	if (lzma)
	{
		log_error("vecta::movie_def_impl::read() -- file is LZMA-compressed (\"ZWS\"), which this player does not read\n");
		delete in;
		return;
	}
	if (!compressed && !plain)
	{
		log_error("vecta::movie_def_impl::read() -- file does not start with a SWF header!\n");
		// The definition owns the input in every case, so a refused file is not leaked.
		delete in;
		return;
	}
	Version = header[3];
	Input = in;
	if (compressed)
	{
		View = zlib_adapter::make_inflater(in);
		// The declared length includes the 8 header bytes, which lie outside the inflated body:
		// 1008 gives 1000. A length below 8 gives 0 instead of wrapping round to a huge value.
		FileBytes = fileLength > 8 ? fileLength - 8 : 0;
	}
	else
	{
		View = get_buffered_file(in);
		// Positions in a plain file count from the start of the input, so a movie of 5000 bytes
		// that begins at 100 ends at 5100. The sum is made in 64 bits so that it cannot wrap
		// before it is capped.
		const std::uint64_t end = static_cast<std::uint64_t>(start < 0 ? 0 : start) + fileLength;
		FileBytes = static_cast<std::uint32_t>(end < 0x7FFFFFFFu ? end : 0x7FFFFFFFu); // positions are ints
	}
	Stream = new (swf::MEMHINT_NONE) stream(View, compressed);

	FrameRect.read(Stream);
	// The rate is 8.8 fixed point: 0x0C80 is 3200, and 3200 / 256 gives 12.5 frames per second.
	FrameRate = Stream->read_u16() / 256.0f;
	FrameCount = Stream->read_u16();
	// At least one frame must exist, or the control tags of the movie would have no list to go to.
	if (FrameCount == 0)
		FrameCount = 1;
	// Both lists get their size before the tags load: add_execute_tag and add_init_action drop
	// what falls outside it and do not grow them.
	Playlist.resize(FrameCount);
	InitActions.resize(FrameCount);

	// One buffer serves all tags, so its capacity carries over from one to the next.
	TagBody = new (swf::MEMHINT_NONE) membuf();
	readTags();
	delete TagBody;
	TagBody = nullptr;

	// Torn down in the reverse order of making: Stream reads from View, and View from Input.
	delete JpegLoader;
	JpegLoader = nullptr;
	delete Stream;
	Stream = nullptr;
	delete View;
	View = nullptr;
	delete Input;
	Input = nullptr;
}

void movie_def_impl::readTags()
{
	// StopLoading is looked at between tags only, so a loader that sets it still finishes its own
	// tag.
	while (static_cast<std::uint32_t>(Stream->get_position()) < FileBytes && !StopLoading)
	{
		const int headerStart = Stream->get_position();
		const int code = Stream->open_tag();
		// With the header cut short, the code and end position cannot be relied on, so this test
		// comes before either is used.
		if (Stream->overran())
		{
			log_error("error: the movie ends inside the header of the tag at byte %d\n", headerStart);
			markDamaged();
			break;
		}
		const int bodyStart = Stream->get_position();
		const int end = Stream->get_tag_end_position();
		if (!readTagBody(code, headerStart, bodyStart, end))
			break;
		// ShowFrame runs no loader. It closes the current frame, and control tags from here on are
		// filed under the next one.
		if (code == kTagShowFrame)
			++LoadingFrame;
		else
			loadTag(code, bodyStart, end);
		Stream->close_tag();

		if (code == kTagEnd)
		{
			// An end tag exactly at the declared end needs no break, as the loop condition then
			// fails by itself.
			if (static_cast<std::uint32_t>(Stream->get_position()) != FileBytes)
			{
				log_msg("warning: hit stream-end tag, but not at the end of the file yet; stopping for safety\n");
				break;
			}
		}
		LoadedBytes = static_cast<std::uint32_t>(Stream->get_position());
	}
}

bool movie_def_impl::readTagBody(int code, int headerStart, int bodyStart, int end)
{
	const int length = end - bodyStart;
	// Checked before any memory is reserved, so an overlong claim costs nothing. Returning false
	// also ends the tag loop, because the start of a following tag is then unknown.
	if (static_cast<std::uint32_t>(end) > FileBytes)
	{
		log_error("error: tag %d at byte %d declares %d bytes, past the end of the movie at byte %u; it is not read\n",
			code, headerStart, length, FileBytes);
		markDamaged();
		return false;
	}
	int done = 0;
	TagBody->resize(0);
	while (done < length)
	{
		// A body of 150000 bytes is read as 65536, 65536 and 18928.
		const int chunk = length - done < kBodyChunk ? length - done : kBodyChunk;
		if (TagBody->get_capacity() < done + chunk)
		{
			// Doubling, so that a large tag is not copied once per piece.
			int capacity = TagBody->get_capacity() * 2;
			if (capacity < done + chunk)
				capacity = done + chunk;
			// Capped at the tag's length: from an empty buffer, a body of 150000 bytes asks for
			// 65536, then 131072, then 150000 rather than 262144.
			TagBody->reserve(capacity < length ? capacity : length);
		}
		// When the buffer cannot grow, done stays below length and the tag is treated like one
		// that was cut off.
		if (!TagBody->resize(done + chunk))
			break;
		const int got = View->read_bytes(static_cast<std::uint8_t*>(TagBody->data()) + done, chunk);
		done += got > 0 ? got : 0;
		// Fewer bytes than asked for means the input has run out; a negative result was counted as
		// nothing read.
		if (got < chunk)
			break;
	}
	if (done < length)
	{
		log_error("error: the movie ends inside tag %d at byte %d (%d of its %d bytes); it is not read\n", code,
			headerStart, done, length);
		markDamaged();
		return false;
	}
	TagBody->resize(length);
	return true;
}

void movie_def_impl::loadTag(int code, int bodyStart, int end)
{
	loader_function loader = nullptr;
	// A tag without a loader is skipped and reading goes on; the end tag is expected here and is
	// not logged.
	if (!get_tag_loader(code, &loader))
	{
		if (code != kTagEnd)
			log_msg("*** no tag loader for type %d\n", code);
		return;
	}
	// The loader reads the body from memory, at the file's positions, and cannot read past it.
	qs_file* window = get_memory_file(TagBody->data(), end - bodyStart, bodyStart);
	Stream->set_input(window);
	loader(Stream, code, this);
	// View must be back in place before the window is deleted, and before readTags closes this tag
	// and opens the next from the same Stream.
	Stream->set_input(View);
	delete window;
}

void movie_def_impl::markDamaged()
{
	Damaged = true;
}

void movie_def_impl::set_debug_id(const std::uint8_t id[16])
{
	// The size comes from the member array. The parameter is really a pointer, so its own sizeof
	// would not be 16.
	std::memcpy(DebugId, id, sizeof(DebugId));
}

int movie_def_impl::get_width_pixels() const
{
	return pixelsOf(FrameRect.m_x_max - FrameRect.m_x_min);
}

int movie_def_impl::get_height_pixels() const
{
	return pixelsOf(FrameRect.m_y_max - FrameRect.m_y_min);
}

void movie_def_impl::output_cached_data(qs_file* out, const cache_options& options)
{
	if (!out)
		return;
	const std::uint8_t header[4] = {'g', 's', 'c', static_cast<std::uint8_t>(kCacheVersion)};
	out->write_bytes(header, 4);
	// Records carry no length, so the reader depends on each character reading back exactly the
	// bytes it wrote here.
	for (auto it = Characters.begin(); it != Characters.end(); ++it)
	{
		writeU16(out, static_cast<std::uint16_t>(it->first));
		it->second->output_cached_data(out, options);
	}
	writeU16(out, 0xFFFF);
}

void movie_def_impl::input_cached_data(qs_file* in)
{
	if (!in)
		return;
	std::uint8_t header[4] = {};
	if (in->read_bytes(header, 4) != 4 || header[0] != 'g' || header[1] != 's' || header[2] != 'c')
	{
		log_error("cache file does not have the correct format; skipping\n");
		return;
	}
	if (header[3] != kCacheVersion)
	{
		log_error("cached data is version %d, but we require version %d; skipping\n", header[3], kCacheVersion);
		return;
	}
	for (;;)
	{
		if (in->get_error())
		{
			log_error("error reading cache file (characters); skipping\n");
			return;
		}
		std::int16_t id = 0;
		// A well-formed file ends with the marker, so running out of bytes at this point is a
		// fault. Characters read before it keep their cached data.
		if (in->get_eof() || !readS16(in, &id))
		{
			log_error("unexpected eof reading cache file (characters); skipping\n");
			return;
		}
		if (id == -1)
			return;
		smart_ptr<character_def> ch;
		// An id this movie does not have cannot be stepped over, because the size of its data is
		// unknown; the rest is given up.
		if (!Characters.get(id, &ch) || !ch)
		{
			log_error("sync error in cache file (reading characters)!  Skipping rest of cache data.\n");
			return;
		}
		ch->input_cached_data(in);
	}
}

root* movie_def_impl::create_root()
{
	// Both are needed: turning the flag off makes new roots again even though an earlier one is
	// still held.
	if (s_use_cached_movie_instance && CachedRoot)
		return CachedRoot.get_ptr();
	// The link to the player is weak, so a definition can outlive it; then no root can be made.
	player* owner = get_player();
	if (!owner)
		return nullptr;
	// Count 0: the caller takes the first reference (the player's link is weak). The root makes
	// itself the player's current root.
	root* r = new (swf::MEMHINT_NONE) root(owner, this);
	if (s_use_cached_movie_instance)
		CachedRoot = r;
	sprite_instance* movie = owner->create_sprite_instance(this, r, nullptr, -1);
	const qs_string* version = owner->get_string_cache().get(get_vecta_version());
	movie->set_member(qs_stringi("$version"), as_value(version));
	r->set_root_movie(movie);
	return r;
}

root* movie_def_impl::create_instance()
{
	root* r = create_root();
	if (r && r->get_root_movie())
		r->get_root_movie()->execute_frame_tags(0, false);
	return r;
}

void movie_def_impl::visit_imported_movies(import_visitor* visitor)
{
	if (!visitor)
		return;
	// These point into Imports instead of copying the text, so a visitor must not add imports to
	// this definition during the walk. Sources a, b, a are visited as a, b.
	array<const qs_string*> visited;
	for (int i = 0; i < Imports.size(); ++i)
	{
		const qs_string& url = Imports[i].source_url;
		bool seen = false;
		for (int v = 0; v < visited.size() && !seen; ++v)
			seen = *visited[v] == url;
		if (seen)
			continue;
		visited.push_back(&url);
		visitor->visit(url.c_str());
	}
}

bitmap_info* movie_def_impl::get_bitmap_info(int index) const
{
	if (index < 0 || index >= BitmapInfos.size())
		return nullptr;
	return BitmapInfos[index].get_ptr();
}

void movie_def_impl::add_bitmap_info(bitmap_info* info)
{
	BitmapInfos.push_back(smart_ptr<bitmap_info>(info));
}

const array<execute_tag*>& movie_def_impl::get_playlist(int frame) const
{
	if (frame < 0 || frame >= Playlist.size())
		return emptyTagList();
	return Playlist[frame];
}

const array<execute_tag*>* movie_def_impl::get_init_actions(int frame) const
{
	if (frame < 0 || frame >= InitActions.size())
		return nullptr;
	// Unlike get_playlist, a frame out of range gives null here, which callers have to test for.
	return &InitActions[frame];
}

// Takes ownership in every case, so the caller must not touch the tag afterwards: it may already
// be deleted. In a movie of 2 frames LoadingFrame is 2 after the second ShowFrame, and a control
// tag read then is dropped.
void movie_def_impl::add_execute_tag(execute_tag* tag)
{
	// Tags past the declared frame count have no frame to go to.
	if (LoadingFrame < 0 || LoadingFrame >= Playlist.size())
	{
		log_error("error: control tag after the last declared frame %d; dropped\n", FrameCount);
		// The depth tables must not keep pointing into a record that is gone.
		if (tag && tag->is_place_tag())
			static_cast<place_object_2*>(tag)->forget_in(this);
		delete tag;
		return;
	}
	Playlist[LoadingFrame].push_back(tag);
}

void movie_def_impl::add_init_action(int spriteId, execute_tag* tag)
{
	(void)spriteId;
	HasInitActions = true;
	if (LoadingFrame < 0 || LoadingFrame >= InitActions.size())
	{
		log_error("error: init action after the last declared frame %d; dropped\n", FrameCount);
		delete tag;
		return;
	}
	// Init actions are filed by the frame being loaded; the sprite id plays no part in where they
	// go.
	InitActions[LoadingFrame].push_back(tag);
}

bool movie_def_impl::isWaitingForImport(int id) const
{
	for (int i = 0; i < Imports.size(); ++i)
		if (Imports[i].character_id == id)
			return true;
	return false;
}

character_def* movie_def_impl::get_character_def(int id)
{
	// This is only logged: the lookup still runs, and gives null if nothing is entered under the
	// id.
	if (isWaitingForImport(id))
		log_error("get_character_def(): character_id %d is still waiting to be imported\n", id);
	return lookUp(Characters, id);
}


void movie_def_impl::add_character(int id, character_def* def)
{
	takeId(def, id);
	Characters.set(id, smart_ptr<character_def>(def));
}

void movie_def_impl::add_font(int id, font* f)
{
	// Fonts, bitmaps and sounds have dictionaries of their own, and get_character_def looks in
	// none of them.
	takeId(f, id);
	Fonts.set(id, smart_ptr<font>(f));
}

font* movie_def_impl::get_font(int id)
{
	if (isWaitingForImport(id))
		log_error("get_font(): font_id %d is still waiting to be imported\n", id);
	return lookUp(Fonts, id);
}

bitmap_character_def* movie_def_impl::get_bitmap_character(int id)
{
	return lookUp(Bitmaps, id);
}

void movie_def_impl::add_bitmap_character(int id, bitmap_character_def* ch)
{
	takeId(ch, id);
	Bitmaps.set(id, smart_ptr<bitmap_character_def>(ch));
	// The info list only grows: entering a second bitmap under the same id replaces the dictionary
	// entry, while the first one's info stays listed.
	if (ch && ch->get_bitmap_info())
		add_bitmap_info(ch->get_bitmap_info());
}

sound_sample* movie_def_impl::get_sound_sample(int id)
{
	return lookUp(Sounds, id);
}

void movie_def_impl::add_sound_sample(int id, sound_sample* sample)
{
	takeId(sample, id);
	Sounds.set(id, smart_ptr<sound_sample>(sample));
}

void movie_def_impl::set_jpeg_loader(jpeg_input* loader)
{
	// Setting the same loader again must do nothing, or the delete below would leave JpegLoader
	// pointing at a freed object.
	if (loader == JpegLoader)
		return;
	delete JpegLoader;
	JpegLoader = loader;
}

void movie_def_impl::add_frame_name(const char* name)
{
	player* owner = get_player();
	const qs_string text(name);
	// The table keeps a pointer as its key, not a copy, so the text has to live elsewhere: in the
	// player's string cache, or among the static strings when there is no player.
	const qs_string* interned = owner ? owner->get_string_cache().get(text) : get_static_string(text);
	// A label read after three ShowFrame tags names frame 3, counted from 0.
	NamedFrames.set(stringi_pointer(static_cast<const qs_stringi*>(interned)), LoadingFrame);
}

bool movie_def_impl::get_labeled_frame(const qs_stringi& name, int* frame)
{
	int found = 0;
	if (!NamedFrames.get(stringi_pointer(&name), &found))
		return false;
	// A caller that only wants to know whether the label exists may pass null.
	if (frame)
		*frame = found;
	return true;
}

void movie_def_impl::export_resource(const qs_string& name, character_def* resource)
{
	Exports.set(qs_stringi(name), smart_ptr<character_def>(resource));
}

character_def* movie_def_impl::get_exported_resource(const qs_string& name)
{
	smart_ptr<character_def> resource;
	Exports.get(qs_stringi(name), &resource);
	// The local reference ends here, but the one in Exports keeps the resource alive. An unknown
	// name leaves the pointer null.
	return resource.get_ptr();
}

void movie_def_impl::add_import(const qs_string& sourceUrl, int id, const qs_string& symbol)
{
	Imports.push_back(import_info{sourceUrl, id, symbol});
}

void movie_def_impl::add_symbol_class(int id, const qs_string& className)
{
	SymbolClasses.set(id, className);
}

namespace
{
const qs_string* findText(const hash<int, qs_string>& table, int key)
{
	const int index = table.find_index(key);
	// Points into the table itself, so it should not be kept across a later change to that table.
	return index < 0 ? nullptr : &table.slot_at(index).second;
}
} // namespace

const qs_string* movie_def_impl::get_symbol_class(int id) const
{
	return findText(SymbolClasses, id);
}

const qs_string* movie_def_impl::get_scene(int frameOffset) const
{
	return findText(Scenes, frameOffset);
}

const qs_string* movie_def_impl::get_frame_label(int frame) const
{
	return findText(FrameLabels, frame);
}

void movie_def_impl::add_scene(int frameOffset, const qs_string& name)
{
	Scenes.set(frameOffset, name);
}

void movie_def_impl::add_frame_label(int frame, const qs_string& label)
{
	FrameLabels.set(frame, label);
}

void movie_def_impl::add_abc(qs_string& name, abc_def* block)
{
	AbcName = name;
	Abc = block;
}

// Prepares an instance for its ActionScript 3 class: the character id finds the class name and
// also serves as the index into the block's instances. Traits become members first, then the
// constructor is looked up by name and returned; running it is left to the caller.
as_function* movie_def_impl::instanciate_class(character* instance)
{
	if (!instance)
		return nullptr;
	// The id -1 is looked up as 0, the id that stands for the movie itself in the symbol-class
	// table.
	const int key = instance->get_id() == -1 ? 0 : instance->get_id();
	const qs_string* className = get_symbol_class(key);
	abc_def* block = Abc.get_ptr();
	if (!className || !block)
		return nullptr;
	if (key < 0 || key >= block->m_instance.size())
	{
		log_error("error: class %s of character %d has no instance in the ActionScript 3 block\n",
			className->c_str(), key);
		return nullptr;
	}
	const instance_info* info = block->m_instance[key].get_ptr();
	for (int i = 0; i < info->m_trait.size(); ++i)
	{
		const traits_info* trait = info->m_trait[i].get_ptr();
		const qs_string* name = block->get_multiname_name(trait->m_name);
		if (!name)
			continue;
		as_value value;
		// Slots and constants start as the number 0, and methods and accessors get the block's
		// method object. Other kinds still create the member, with a default-constructed value.
		switch (trait->m_kind)
		{
		case traits_info::Trait_Slot:
		case traits_info::Trait_Const:
			value = as_value(0.0);
			break;
		case traits_info::Trait_Method:
		case traits_info::Trait_Getter:
		case traits_info::Trait_Setter:
			value = as_value(static_cast<as_object*>(block->get_method(trait->m_index)));
			break;
		default:
			break;
		}
		instance->set_member(qs_stringi(*name), value);
	}
	return block->get_class_constructor(*className);
}

} // namespace vecta
