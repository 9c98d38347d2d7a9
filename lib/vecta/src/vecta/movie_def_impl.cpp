#include "vecta/movie_def_impl.h"

#include <cmath>
#include <cstring>

#include "vecta/bitmap_info.h"
#include "vecta/log.h"
#include "vecta/player.h"
#include "vecta/player_context.h"
#include "vecta/qs_file.h"
#include "vecta/standard_members.h"
#include "vecta/standin/abc_def.h"
#include "vecta/standin/execute_tag.h"
#include "vecta/standin/root.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"
#include "vecta/zlib_adapter.h"

namespace vecta
{

bool s_use_cached_movie_instance = false;

namespace
{
const int kCacheVersion = 6;
const int kTagEnd = 0;
const int kTagShowFrame = 1;

const array<execute_tag*>& emptyTagList()
{
	static const array<execute_tag*> s_empty;
	return s_empty;
}

int pixelsOf(float twips)
{
	return static_cast<int>(std::ceil(twips / 20.0f));
}

void writeU16(qs_file* out, std::uint16_t value)
{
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
	return true;
}
} // namespace

movie_definition_sub::~movie_definition_sub()
{
	// The timeline's streaming sound is released by the sound tags' handler when they exist.
	m_last_cxform_by_depth.clear();
	m_last_matrix_by_depth.clear();
}

movie_def_impl::movie_def_impl(player* owner, create_bitmaps_flag bitmaps, create_font_shapes_flag fontShapes)
	: CreateBitmaps(bitmaps), CreateFontShapes(fontShapes), Player(owner)
{
	player_context* context = owner ? owner->get_context() : nullptr;
	if (context)
		SerialNumber = context->m_definition_counter++;
}

movie_def_impl::~movie_def_impl()
{
	StopLoading = true;
	Characters.clear();
	Exports.clear();
	BitmapInfos.resize(0);
	CachedRoot = nullptr;
	Abc = nullptr;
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
	const int start = in->get_position();
	std::uint8_t header[8] = {};
	in->read_bytes(header, 8);
	const std::uint32_t fileLength = static_cast<std::uint32_t>(header[4]) | (static_cast<std::uint32_t>(header[5]) << 8)
		| (static_cast<std::uint32_t>(header[6]) << 16) | (static_cast<std::uint32_t>(header[7]) << 24);
	const bool compressed = header[0] == 'C' && header[1] == 'W' && header[2] == 'S';
	const bool plain = header[0] == 'F' && header[1] == 'W' && header[2] == 'S';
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
		FileBytes = fileLength - 8;
	}
	else
	{
		View = get_buffered_file(in);
		FileBytes = static_cast<std::uint32_t>(start) + fileLength;
	}
	Stream = new (swf::MEMHINT_NONE) stream(View, compressed);

	FrameRect.read(Stream);
	FrameRate = Stream->read_u16() / 256.0f;
	FrameCount = Stream->read_u16();
	if (FrameCount == 0)
		FrameCount = 1;
	Playlist.resize(FrameCount);
	InitActions.resize(FrameCount);

	readTags();

	delete Stream;
	Stream = nullptr;
	delete View;
	View = nullptr;
	delete Input;
	Input = nullptr;
}

void movie_def_impl::readTags()
{
	while (static_cast<std::uint32_t>(Stream->get_position()) < FileBytes && !StopLoading)
	{
		const int code = Stream->open_tag();
		if (code == kTagShowFrame)
			++LoadingFrame;
		else
		{
			loader_function loader = nullptr;
			if (get_tag_loader(code, &loader))
				loader(Stream, code, this);
			else if (code != kTagEnd)
				log_msg("*** no tag loader for type %d\n", code);
		}
		Stream->close_tag();

		if (code == kTagEnd)
		{
			if (static_cast<std::uint32_t>(Stream->get_position()) != FileBytes)
			{
				log_msg("warning: hit stream-end tag, but not at the end of the file yet; stopping for safety\n");
				break;
			}
		}
		// A file cut short reads as zeros from here on; stop rather than walk empty tags.
		if (Stream->overran())
			break;
		LoadedBytes = static_cast<std::uint32_t>(Stream->get_position());
	}
}

void movie_def_impl::set_debug_id(const std::uint8_t id[16])
{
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
		if (in->get_eof() || !readS16(in, &id))
		{
			log_error("unexpected eof reading cache file (characters); skipping\n");
			return;
		}
		if (id == -1)
			return;
		smart_ptr<character_def> ch;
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
	if (s_use_cached_movie_instance && CachedRoot)
		return CachedRoot.get_ptr();
	player* owner = get_player();
	if (!owner)
		return nullptr;
	// Count 0: the caller takes the first reference (the player's link is weak).
	root* r = new (swf::MEMHINT_NONE) root();
	r->set_movie_definition(this);
	if (s_use_cached_movie_instance)
		CachedRoot = r;
	// The root movie is a plain character until sprite instances exist.
	character* movie = new (swf::MEMHINT_NONE) character(owner, nullptr, -1);
	const qs_string* version = owner->get_string_cache().get(get_vecta_version());
	movie->set_member(qs_stringi("$version"), as_value(version->c_str()));
	r->set_root_movie(movie);
	owner->set_root(r);
	return r;
}

root* movie_def_impl::create_instance()
{
	// Frame 0's tags run through the root movie once sprite instances exist.
	return create_root();
}

void movie_def_impl::visit_imported_movies(import_visitor* visitor)
{
	if (!visitor)
		return;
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
	return &InitActions[frame];
}

void movie_def_impl::add_execute_tag(execute_tag* tag)
{
	// Tags past the declared frame count have no frame to go to.
	if (LoadingFrame < 0 || LoadingFrame >= Playlist.size())
	{
		log_error("error: control tag after the last declared frame %d; dropped\n", FrameCount);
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
	if (isWaitingForImport(id))
		log_error("get_character_def(): character_id %d is still waiting to be imported\n", id);
	smart_ptr<character_def> ch;
	Characters.get(id, &ch);
	return ch.get_ptr();
}

void movie_def_impl::add_character(int id, character_def* def)
{
	Characters.set(id, smart_ptr<character_def>(def));
}

void movie_def_impl::add_frame_name(const char* name)
{
	player* owner = get_player();
	const qs_string text(name);
	const qs_string* interned = owner ? owner->get_string_cache().get(text) : get_static_string(text);
	NamedFrames.set(stringi_pointer(static_cast<const qs_stringi*>(interned)), LoadingFrame);
}

bool movie_def_impl::get_labeled_frame(const qs_stringi& name, int* frame)
{
	int found = 0;
	if (!NamedFrames.get(stringi_pointer(&name), &found))
		return false;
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

const qs_string* movie_def_impl::get_symbol_class(int id) const
{
	const int index = SymbolClasses.find_index(id);
	return index < 0 ? nullptr : &SymbolClasses.slot_at(index).second;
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

} // namespace vecta
