#ifndef VECTA_CHARACTER_DEF_H
#define VECTA_CHARACTER_DEF_H

//! The shared definition from which display instances are made (shapes, fonts, sprites,
//! bitmaps, sounds, movies): its dictionary id, the player it belongs to (weakly), the class
//! constructor that registerClass sets, the companion cache-file hooks and the default
//! instance, a generic_character that only shows the definition.

#include "vecta/as_class_ids.h"
#include "vecta/ref_counted.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class as_function;
class character;
class player;
class qs_file;
class stream;
struct rect;

//! Options of the companion cache file (none are used by the kinds built so far).
struct cache_options
{
	bool m_include_font_bitmaps = true;
};

class character_def : public ref_counted
{
public:
	//! No player: id -1.
	character_def() = default;
	explicit character_def(player* owner);

	//! Class id 10.
	virtual bool is(int classId) const { return classId == AS_CHARACTER_DEF; }
	//! Draws the definition for an instance; nothing.
	virtual void display(character* instance) { (void)instance; }
	//! Whether a point (twips, the definition's space) lies inside; false.
	virtual bool point_test_local(float x, float y)
	{
		(void)x;
		(void)y;
		return false;
	}
	//! The definition's bounds; the base leaves the rectangle as it is.
	virtual void get_bound(rect* bound) { (void)bound; }
	//! A new generic_character of this definition (kind 3, need advance off) for the player.
	virtual character* create_character_instance(character* parent, int id);
	//! The definition's own part of the companion cache file; the base writes and reads nothing.
	virtual void output_cached_data(qs_file* out, const cache_options& options)
	{
		(void)out;
		(void)options;
	}
	virtual void input_cached_data(qs_file* in) { (void)in; }
	//! Reads the rest of a CSMTextSettings tag; nothing.
	virtual void csm_textsetting(stream* in, int tagType)
	{
		(void)in;
		(void)tagType;
	}
	//! The ActionScript 3 class of an instance; null.
	virtual as_function* instanciate_class(character* instance)
	{
		(void)instance;
		return nullptr;
	}

	int get_id() const { return Id; }
	void set_id(int id) { Id = id; }
	//! The owning player; null when it has gone.
	player* get_player() const;
	void set_player(player* owner);

	void set_registered_class_constructor(as_function* constructor);
	as_function* get_registered_class_constructor() const { return RegisteredClass.get_ptr(); }
	//! Runs the registered class (or the ActionScript 3 class) on a new instance: its prototype
	//! from the constructor, then the constructor with the instance as this. Nothing without one.
	void instanciate_registered_class(character* instance);

private:
	int Id = -1;
	weak_ptr<as_function> RegisteredClass;
	weak_ptr<player> Player;
};

} // namespace vecta

#endif
