#ifndef VECTA_MOVIE_DEF_IMPL_H
#define VECTA_MOVIE_DEF_IMPL_H

//! The loaded form of one SWF file: its header values, its character dictionary, one list of
//! control tags and one of init actions per frame, frame labels, exports and pending imports,
//! the bitmaps made for it and the values of the scene, symbol-class and byte-code tags.
//! read() takes the whole file in one call; the definition is read-only afterwards and shared
//! by every instance made from it. The companion cache file (path + ".gsc") holds the cached
//! data of the dictionary's characters. Each tag's body is read whole before its loader runs,
//! and the loader reads it from memory: a tag the file does not hold whole is never loaded; the
//! reading stops there and the definition reports itself damaged.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/movie_definition.h"
#include "vecta/qs_string.h"
#include "vecta/rect.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class membuf;
class player;
class qs_file;

class movie_def_impl : public movie_definition_sub
{
public:
	//! An empty definition bound weakly to the player; frame rate 30. Takes the serial number
	//! from the player's context.
	movie_def_impl(player* owner, create_bitmaps_flag bitmaps, create_font_shapes_flag fontShapes);
	~movie_def_impl() override;

	//! Class ids 8, 9 and 10.
	bool is(int classId) const override { return classId == AS_MOVIE_DEF || movie_definition_sub::is(classId); }

	//! Reads the header and every tag; deletes in before returning. A bad signature leaves an
	//! empty definition (no frames) and logs why.
	void read(qs_file* in);
	//! True when the file ended inside a tag, a tag ran past the movie's declared end or the
	//! compressed body ended short: the tags before that point were read, nothing after.
	bool is_damaged() const { return Damaged; }
	//! The companion cache file: "gsc", version 6, then id and cached data per character, 0xFFFF.
	void output_cached_data(qs_file* out, const cache_options& options) override;
	//! Reads what output_cached_data wrote; any fault only ends the reading, with a log line.
	void input_cached_data(qs_file* in) override;

	// Header values.
	int get_version() const override { return Version; }
	float get_frame_rate() const override { return FrameRate; }
	void set_frame_rate(float rate) { FrameRate = rate; }
	int get_width_pixels() const override;
	int get_height_pixels() const override;
	const rect& get_frame_rect() const { return FrameRect; }
	//! Where the tag loop ends: body length for a compressed file, start + length otherwise.
	std::uint32_t get_file_bytes() const { return FileBytes; }
	//! The stream position after the last tag read.
	std::uint32_t get_loaded_bytes() const { return LoadedBytes; }
	int get_serial_number() const { return SerialNumber; }
	//! The 16 bytes of the DebugID tag (zero until one is read).
	const std::uint8_t* get_debug_id() const { return DebugId; }
	void set_debug_id(const std::uint8_t id[16]);

	//! create_root, then the root movie runs frame 0's tags.
	root* create_instance() override;
	//! The root and its root movie, a clip of this whole movie ("$version" set), frame 0 not yet
	//! run; a cached one when instance caching is on.
	root* create_root();
	void visit_imported_movies(import_visitor* visitor) override;

	int get_bitmap_info_count() const override { return BitmapInfos.size(); }
	bitmap_info* get_bitmap_info(int index) const override;
	void add_bitmap_info(bitmap_info* info) override;

	const array<execute_tag*>& get_playlist(int frame) const override;
	const array<execute_tag*>* get_init_actions(int frame) const override;
	void add_execute_tag(execute_tag* tag) override;
	void add_init_action(int spriteId, execute_tag* tag) override;
	bool has_init_actions() const override { return HasInitActions; }

	character_def* get_character_def(int id) override;
	void add_character(int id, character_def* def) override;
	int get_character_count() const { return Characters.size(); }
	void add_font(int id, font* f) override;
	font* get_font(int id) override;
	bitmap_character_def* get_bitmap_character(int id) override;
	void add_bitmap_character(int id, bitmap_character_def* ch) override;
	sound_sample* get_sound_sample(int id) override;
	void add_sound_sample(int id, sound_sample* sample) override;
	void set_jpeg_loader(jpeg_input* loader) override;
	jpeg_input* get_jpeg_loader() override { return JpegLoader; }
	create_bitmaps_flag get_create_bitmaps() const override { return CreateBitmaps; }
	create_font_shapes_flag get_create_font_shapes() const override { return CreateFontShapes; }

	void add_frame_name(const char* name) override;
	bool get_labeled_frame(const qs_stringi& name, int* frame) override;

	void export_resource(const qs_string& name, character_def* resource) override;
	character_def* get_exported_resource(const qs_string& name) override;
	void add_import(const qs_string& sourceUrl, int id, const qs_string& symbol) override;

	void add_symbol_class(int id, const qs_string& className) override;
	void add_scene(int frameOffset, const qs_string& name) override;
	void add_frame_label(int frame, const qs_string& label) override;
	void add_abc(qs_string& name, abc_def* block) override;
	abc_def* get_abc() const { return Abc.get_ptr(); }
	const qs_string& get_abc_name() const { return AbcName; }
	//! The ActionScript 3 class registered for the instance's id (the root movie clip's is 0):
	//! the traits of the block's instance at that index become the instance's members, and the
	//! answer is the block's class constructor; null without a class, a block or that instance.
	as_function* instanciate_class(character* instance) override;
	//! The class name of a symbol, or null.
	const qs_string* get_symbol_class(int id) const;
	//! The scene that starts at a frame, or null; how many scenes there are.
	const qs_string* get_scene(int frameOffset) const;
	int get_scene_count() const { return Scenes.size(); }
	//! The scene tag's label of a frame, or null; how many labels it gave.
	const qs_string* get_frame_label(int frame) const;
	int get_frame_label_count() const { return FrameLabels.size(); }

private:
	struct import_info
	{
		qs_string source_url;
		int character_id;
		qs_string symbol;
	};

	void readTags();
	// Reads the body of the open tag into TagBody; false (damaged, logged) when the file ends first.
	bool readTagBody(int code, int headerStart, int bodyStart, int end);
	// Runs the tag's loader over the body read into TagBody.
	void loadTag(int code, int bodyStart, int end);
	void markDamaged();
	bool isWaitingForImport(int id) const;
	static void deleteTags(array<array<execute_tag*>>& frames);

	hash<int, smart_ptr<character_def>> Characters;
	hash<int, smart_ptr<font>> Fonts;
	hash<int, smart_ptr<bitmap_character_def>> Bitmaps;
	hash<int, smart_ptr<sound_sample>> Sounds;
	array<array<execute_tag*>> Playlist;
	array<array<execute_tag*>> InitActions;
	hash<stringi_pointer, int, string_pointer_hash_functor> NamedFrames;
	hash<qs_stringi, smart_ptr<character_def>, stringi_hash_functor> Exports;
	array<import_info> Imports;
	array<smart_ptr<bitmap_info>> BitmapInfos;
	create_bitmaps_flag CreateBitmaps;
	create_font_shapes_flag CreateFontShapes;
	rect FrameRect;
	float FrameRate = 30.0f;
	int Version = 0;
	std::uint32_t LoadedBytes = 0;
	class stream* Stream = nullptr; // these exist only while read() runs
	qs_file* View = nullptr;
	qs_file* Input = nullptr;
	jpeg_input* JpegLoader = nullptr;
	membuf* TagBody = nullptr;
	std::uint32_t FileBytes = 0;
	smart_ptr<root> CachedRoot;
	bool HasInitActions = false;
	int SerialNumber = 0;
	std::uint8_t DebugId[16] = {};
	qs_string AbcName;
	smart_ptr<abc_def> Abc;
	hash<int, qs_string> SymbolClasses;
	hash<int, qs_string> Scenes;
	hash<int, qs_string> FrameLabels;
	bool Damaged = false;
};

//! When on, create_root answers the root it made before (off by default).
extern bool s_use_cached_movie_instance;

} // namespace vecta

#endif
