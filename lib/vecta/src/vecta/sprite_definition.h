#ifndef VECTA_SPRITE_DEFINITION_H
#define VECTA_SPRITE_DEFINITION_H

//! The shared, read-only timeline of a DefineSprite tag: its frame count, one list of control
//! tags per frame and its frame names. It keeps no dictionary of its own (definition tags inside
//! a sprite are logged and ignored; characters, fonts, bitmaps and sounds are the enclosing
//! movie's) and no init actions. An empty one (no owner) plays one frame that does nothing: the
//! timeline of a clip made by script.

#include "vecta/array.h"
#include "vecta/hash.h"
#include "vecta/movie_definition.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class execute_tag;
class stream;

class sprite_definition : public movie_definition_sub
{
public:
	//! With an owner: empty until read. Without: one frame holding one tag that does nothing.
	sprite_definition(player* owner, movie_definition_sub* enclosing);
	//! Stops loading and deletes every control tag.
	~sprite_definition() override;

	//! The body of DefineSprite after the id: the frame count (0 is taken as 1), then tags up to
	//! the tag's end. A tag that runs past that end ends the reading (logged); what came before stays.
	void read(stream* in);

	//! Class ids 11, 9 and 10.
	bool is(int classId) const override { return classId == AS_SPRITE_DEF || movie_definition_sub::is(classId); }
	//! A sprite instance through the player's pool, with the parent's root.
	character* create_character_instance(character* parent, int id) override;
	//! The enclosing movie (null for an empty clip's timeline or once that movie has gone).
	movie_definition_sub* get_owner() const { return Owner.get_ptr(); }

	// The enclosing movie's values; 0 without it.
	int get_version() const override;
	float get_frame_rate() const override;
	int get_width_pixels() const override { return 1; }
	int get_height_pixels() const override { return 1; }
	root* create_instance() override { return nullptr; }
	void visit_imported_movies(import_visitor* visitor) override { (void)visitor; }
	int get_bitmap_info_count() const override { return 0; }
	bitmap_info* get_bitmap_info(int index) const override
	{
		(void)index;
		return nullptr;
	}
	//! The frame's control tags; an empty list out of range.
	const array<execute_tag*>& get_playlist(int frame) const override;
	const array<execute_tag*>* get_init_actions(int frame) const override
	{
		(void)frame;
		return nullptr;
	}
	bool has_init_actions() const override { return false; }

	// Dictionary look-ups go to the enclosing movie; null without it.
	character_def* get_exported_resource(const qs_string& name) override;
	character_def* get_character_def(int id) override;
	font* get_font(int id) override;
	bitmap_character_def* get_bitmap_character(int id) override;
	sound_sample* get_sound_sample(int id) override;

	bool get_labeled_frame(const qs_stringi& name, int* frame) override;
	//! Appends to the loading frame's list; a tag past the declared frames is dropped (logged).
	void add_execute_tag(execute_tag* tag) override;
	//! Names the loading frame; a name given before is moved (logged).
	void add_frame_name(const char* name) override;

	// Refused inside a sprite, each with its log line; what they were given is deleted.
	void add_character(int id, character_def* def) override;
	void add_font(int id, font* f) override;
	void add_bitmap_character(int id, bitmap_character_def* ch) override;
	void add_sound_sample(int id, sound_sample* sample) override;
	void add_init_action(int spriteId, execute_tag* tag) override;
	void export_resource(const qs_string& name, character_def* resource) override;

	// Nothing for a sprite.
	void add_symbol_class(int id, const qs_string& className) override { (void)id, (void)className; }
	void add_scene(int frameOffset, const qs_string& name) override { (void)frameOffset, (void)name; }
	void add_frame_label(int frame, const qs_string& label) override { (void)frame, (void)label; }
	void add_abc(qs_string& name, abc_def* block) override { (void)name, (void)block; }
	void add_import(const qs_string& sourceUrl, int id, const qs_string& symbol) override
	{
		(void)sourceUrl, (void)id, (void)symbol;
	}
	void add_bitmap_info(bitmap_info* info) override { (void)info; }
	void set_jpeg_loader(jpeg_input* loader) override;
	jpeg_input* get_jpeg_loader() override { return nullptr; }
	create_bitmaps_flag get_create_bitmaps() const override { return DO_LOAD_BITMAPS; }
	create_font_shapes_flag get_create_font_shapes() const override { return DO_LOAD_FONT_SHAPES; }

private:
	weak_ptr<movie_definition_sub> Owner;
	array<array<execute_tag*>> Playlist;
	hash<stringi_pointer, int, string_pointer_hash_functor> NamedFrames;
};

//! DefineSprite (39): the id, then a sprite definition read from the rest, added to m. Inside a
//! sprite the tag is refused as every definition tag is, and its body is not read.
void sprite_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
