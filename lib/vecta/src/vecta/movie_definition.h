#ifndef VECTA_MOVIE_DEFINITION_H
#define VECTA_MOVIE_DEFINITION_H

//! The loaded, immutable form of a timeline: the interface that the tag loaders fill and the
//! instances read (movie_definition), and the state shared by the movie and sprite timelines
//! while their tags load (movie_definition_sub). movie_def_impl is the whole-file kind.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/qs_string.h"
#include "vecta/character_def.h"

namespace vecta
{

class abc_def;
class bitmap_character_def;
class bitmap_info;
class character;
class cxform;
class execute_tag;
class font;
class jpeg_input;
class matrix;
class root;
class sound_sample;

//! Receives each distinct source URL of a definition's pending imports.
class import_visitor
{
public:
	virtual ~import_visitor() = default;
	virtual void visit(const char* importedMovieFilename) = 0;
};

class movie_definition : public character_def
{
public:
	//! Whether the definition makes its bitmaps (the player asks for them).
	enum create_bitmaps_flag
	{
		DO_LOAD_BITMAPS = 0,
		DO_NOT_LOAD_BITMAPS = 1
	};
	//! Whether fonts keep their glyph shapes (the player asks them not to).
	enum create_font_shapes_flag
	{
		DO_LOAD_FONT_SHAPES = 0,
		DO_NOT_LOAD_FONT_SHAPES = 1
	};

	movie_definition() = default;
	explicit movie_definition(player* owner) : character_def(owner) {}

	virtual int get_version() const = 0;
	//! Frame size in pixels, rounded up.
	virtual int get_width_pixels() const = 0;
	virtual int get_height_pixels() const = 0;
	virtual int get_frame_count() const = 0;
	virtual float get_frame_rate() const = 0;
	//! A root and its root movie, with frame 0's tags run; null when none can be made.
	virtual root* create_instance() = 0;
	virtual void visit_imported_movies(import_visitor* visitor) = 0;
	virtual int get_bitmap_info_count() const = 0;
	//! Null for an index out of range.
	virtual bitmap_info* get_bitmap_info(int index) const = 0;
	//! The control tags of a frame; an empty list for a frame out of range.
	virtual const array<execute_tag*>& get_playlist(int frame) const = 0;
	virtual const array<execute_tag*>* get_init_actions(int frame) const = 0;
	//! The resource exported under name (any letter case), or null.
	virtual character_def* get_exported_resource(const qs_string& name) = 0;
	//! The dictionary entry of id, or null (no reference added).
	virtual character_def* get_character_def(int id) = 0;
	//! True and the 0-based frame when a frame carries that label (any letter case).
	virtual bool get_labeled_frame(const qs_stringi& name, int* frame) = 0;
	virtual void add_symbol_class(int id, const qs_string& className) = 0;
	virtual void add_scene(int frameOffset, const qs_string& name) = 0;
	virtual void add_frame_label(int frame, const qs_string& label) = 0;
	//! A later block replaces an earlier one.
	virtual void add_abc(qs_string& name, abc_def* block) = 0;
	//! Enters a definition under id (the dictionary holds a reference).
	virtual void add_character(int id, character_def* def) = 0;
	virtual void add_font(int id, font* f) = 0;
	//! The font of id, or null (no reference added).
	virtual font* get_font(int id) = 0;
	//! Appends a control tag to the loading frame; the definition owns it from now on.
	virtual void add_execute_tag(execute_tag* tag) = 0;
	virtual void add_init_action(int spriteId, execute_tag* tag) = 0;
	virtual bool has_init_actions() const = 0;
	//! Names the loading frame.
	virtual void add_frame_name(const char* name) = 0;
	//! The shared JPEG tables' reader while the tags are read; the definition deletes it then.
	virtual void set_jpeg_loader(jpeg_input* loader) = 0;
	virtual jpeg_input* get_jpeg_loader() = 0;
	//! The bitmap of id, or null (no reference added).
	virtual bitmap_character_def* get_bitmap_character(int id) = 0;
	//! Enters a bitmap under id and its bitmap into the bitmap-info list.
	virtual void add_bitmap_character(int id, bitmap_character_def* ch) = 0;
	//! The sound of id, or null (no reference added).
	virtual sound_sample* get_sound_sample(int id) = 0;
	virtual void add_sound_sample(int id, sound_sample* sample) = 0;
	//! Adds the name, or replaces what it named.
	virtual void export_resource(const qs_string& name, character_def* resource) = 0;
	virtual void add_import(const qs_string& sourceUrl, int id, const qs_string& symbol) = 0;
	virtual void add_bitmap_info(bitmap_info* info) = 0;
	virtual create_bitmaps_flag get_create_bitmaps() const = 0;
	virtual create_font_shapes_flag get_create_font_shapes() const = 0;
	//! Always false: a movie is read whole, in one call.
	virtual bool is_multithread() const { return false; }
};

//! The part of a timeline definition that its tag loaders share, whether the timeline is a
//! whole movie or a sprite's.
class movie_definition_sub : public movie_definition
{
public:
	movie_definition_sub() = default;
	explicit movie_definition_sub(player* owner) : movie_definition(owner) {}
	//! Releases the timeline's streaming sound through the sound handler.
	~movie_definition_sub() override;

	//! Class ids 9 and 10.
	bool is(int classId) const override { return classId == AS_MOVIE_DEF_SUB || character_def::is(classId); }
	int get_frame_count() const override { return FrameCount; }
	//! The number of ShowFrame tags read so far: control tags read now belong to this frame.
	int get_loading_frame() const { return LoadingFrame; }
	//! Asks the tag loop to stop after the tag it reads.
	void stop_loading() { StopLoading = true; }

	// Streaming sound of the timeline (filled by the sound tags).
	int m_ss_id = -1;
	int m_ss_format = 0;
	int m_ss_start = -1;
	// Filled by FileAttributes.
	std::uint8_t m_has_metadata = 0;
	std::uint8_t m_is_as3 = 0;
	std::uint8_t m_has_metadata_copy = 0;
	// The last colour transform and matrix placed at each depth while loading (place records
	// of this timeline own them).
	hash<int, cxform*> m_last_cxform_by_depth;
	hash<int, matrix*> m_last_matrix_by_depth;

protected:
	std::int32_t FrameCount = 0;
	std::int32_t LoadingFrame = 0;
	bool StopLoading = false;
};

} // namespace vecta

#endif
