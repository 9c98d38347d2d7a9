/*
 * Builds a sprite's timeline from its tag and answers questions about it. sprite_loader makes the
 * definition, read runs the loader of each inner tag with the definition as target, and those
 * loaders call back into the add methods, which file control tags and names under LoadingFrame.
 * Each ShowFrame moves LoadingFrame on, so tag order decides the frame. Look-ups go to the
 * enclosing movie through a weak pointer and answer null or 0 once it is gone. Definitions handed
 * to the sprite are dropped.
 */
#include "vecta/sprite_definition.h"

#include "vecta/bitmap_character_def.h"
#include "vecta/execute_tag.h"
#include "vecta/font.h"
#include "vecta/jpeg_input.h"
#include "vecta/log.h"
#include "vecta/place_object_2.h"
#include "vecta/player.h"
#include "vecta/smart_ptr.h"
#include "vecta/sound_sample.h"
#include "vecta/sprite_instance.h"
#include "vecta/standard_members.h"
#include "vecta/stream.h"
#include "vecta/tag_loaders.h"

namespace vecta
{

namespace
{
const int kTagShowFrame = 1;

const array<execute_tag*>& emptyTagList()
{
	// Static, because get_playlist returns a reference that must outlive the call.
	static const array<execute_tag*> s_empty;
	return s_empty;
}

// A definition handed to a refusing sprite: dropped now unless someone else holds it.
void dropRefused(ref_counted* object)
{
	// Taking and dropping one reference destroys an object nobody holds (0, 1, 0) and leaves a
	// held one as it was (1, 2, 1). Null does nothing.
	const smart_ptr<ref_counted> hold(object);
}
} // namespace

sprite_definition::sprite_definition(player* owner, movie_definition_sub* enclosing)
	: movie_definition_sub(owner), Owner(enclosing)
{
	if (enclosing)
		return;
	// One frame that counts as loaded already, since read is never needed for a timeline without
	// an enclosing movie.
	FrameCount = 1;
	LoadingFrame = 1;
	Playlist.resize(1);
	Playlist[0].push_back(new (swf::MEMHINT_NONE) execute_tag());
}

sprite_definition::~sprite_definition()
{
	StopLoading = true;
	// The lists hold plain pointers and own them, so each tag is deleted by hand before the lists
	// go.
	for (int f = 0; f < Playlist.size(); ++f)
		for (int t = 0; t < Playlist[f].size(); ++t)
			delete Playlist[f][t];
	NamedFrames.clear();
	Playlist.resize(0);
}

void sprite_definition::read(stream* in)
{
	// Taken before any inner tag is opened: after open_tag the same call answers for the inner
	// tag.
	const int end = in->get_tag_end_position();
	FrameCount = in->read_u16();
	if (FrameCount == 0)
		FrameCount = 1;
	// One list for each declared frame, made up front; add_execute_tag relies on this size and
	// never grows it.
	Playlist.resize(FrameCount);
	while (static_cast<std::uint32_t>(in->get_position()) < static_cast<std::uint32_t>(end) && !StopLoading)
	{
		const int headerStart = in->get_position();
		const int code = in->open_tag();
		// Tested before the loader runs, so no loader reads bytes that belong to the enclosing
		// movie's next tags.
		if (in->overran() || in->get_tag_end_position() > end)
		{
			log_error("error: tag %d at byte %d runs past the end of its sprite at byte %d; the sprite's reading stops there\n",
				code, headerStart, end);
			// Every open_tag is paired with a close_tag, on this early way out too.
			in->close_tag();
			break;
		}
		// Closes the current frame: control tags and names read from now on belong to the next
		// one.
		if (code == kTagShowFrame)
			++LoadingFrame;
		else
		{
			loader_function loader = nullptr;
			if (get_tag_loader(code, &loader))
				loader(in, code, this);
			else
				log_msg("*** no tag loader for type %d\n", code);
		}
		in->close_tag();
	}
}

character* sprite_definition::create_character_instance(character* parent, int id)
{
	player* owner = get_player();
	if (!owner)
		return nullptr;
	// A clip without a parent gets no root.
	return owner->create_sprite_instance(this, parent ? parent->get_root() : nullptr, parent, id);
}

int sprite_definition::get_version() const
{
	// The weak pointer is read once into a local, so the test and the call use the same answer.
	const movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_version() : 0;
}

float sprite_definition::get_frame_rate() const
{
	const movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_frame_rate() : 0.0f;
}

const array<execute_tag*>& sprite_definition::get_playlist(int frame) const
{
	// Callers may pass any frame number; they get a list they can loop over without a test.
	if (frame < 0 || frame >= Playlist.size())
		return emptyTagList();
	return Playlist[frame];
}

character_def* sprite_definition::get_exported_resource(const qs_string& name)
{
	movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_exported_resource(name) : nullptr;
}

character_def* sprite_definition::get_character_def(int id)
{
	movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_character_def(id) : nullptr;
}

font* sprite_definition::get_font(int id)
{
	movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_font(id) : nullptr;
}

bitmap_character_def* sprite_definition::get_bitmap_character(int id)
{
	movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_bitmap_character(id) : nullptr;
}

sound_sample* sprite_definition::get_sound_sample(int id)
{
	movie_definition_sub* owner = Owner.get_ptr();
	return owner ? owner->get_sound_sample(id) : nullptr;
}

bool sprite_definition::get_labeled_frame(const qs_stringi& name, int* frame)
{
	int found = 0;
	// This key points at the caller's string and serves only for the search; nothing keeps it.
	if (!NamedFrames.get(stringi_pointer(&name), &found))
		return false;
	// The caller may pass null to ask only whether the name exists. When it is not found, the
	// caller's value is left alone.
	if (frame)
		*frame = found;
	return true;
}

// Takes ownership of the tag in both outcomes: it is either stored, and deleted by the destructor,
// or deleted here. Callers must not use a tag after it was dropped.
void sprite_definition::add_execute_tag(execute_tag* tag)
{
	// In a sprite of two declared frames the lists are 0 and 1, so a control tag read while
	// LoadingFrame is 2 has no list.
	if (LoadingFrame < 0 || LoadingFrame >= Playlist.size())
	{
		log_error("error: control tag after the last declared frame %d of a sprite; dropped\n", FrameCount);
		// A place tag must be forgotten in this definition before its memory goes.
		if (tag && tag->is_place_tag())
			static_cast<place_object_2*>(tag)->forget_in(this);
		delete tag;
		return;
	}
	Playlist[LoadingFrame].push_back(tag);
}

void sprite_definition::add_frame_name(const char* name)
{
	player* owner = get_player();
	const qs_string text(name ? name : "");
	// The map stores a pointer to the string, so the key must be one that outlives the local text:
	// the player's cached string, or a static one when there is no player.
	const qs_string* interned = owner ? owner->get_string_cache().get(text) : get_static_string(text);
	const stringi_pointer key(static_cast<const qs_stringi*>(interned));
	int previous = 0;
	if (NamedFrames.get(key, &previous))
		log_error("add_frame_name(%d, '%s') -- frame name already assigned to frame %d; overriding\n", LoadingFrame,
			text.c_str(), previous);
	// The last use of a name wins: a name given in frames 2 and 5 leads to 5.
	NamedFrames.set(key, LoadingFrame);
}

// The sprite loader also comes here with a null definition for a nested sprite; that only logs.
void sprite_definition::add_character(int id, character_def* def)
{
	(void)id;
	log_error("add_character tag appears in sprite tags!\n");
	dropRefused(def);
}

void sprite_definition::add_font(int id, font* f)
{
	(void)id;
	log_error("add_font tag appears in sprite tags!\n");
	dropRefused(f);
}

void sprite_definition::add_bitmap_character(int id, bitmap_character_def* ch)
{
	(void)id;
	log_error("add_bc appears in sprite tags!\n");
	dropRefused(ch);
}

void sprite_definition::add_sound_sample(int id, sound_sample* sample)
{
	(void)id;
	log_error("add sam appears in sprite tags!\n");
	dropRefused(sample);
}

void sprite_definition::add_init_action(int spriteId, execute_tag* tag)
{
	(void)spriteId;
	log_error("sprite_definition::add_init_action called!  Ignored.\n");
	// Execute tags are deleted directly rather than through dropRefused, which is for
	// reference-counted objects.
	delete tag;
}

void sprite_definition::export_resource(const qs_string& name, character_def* resource)
{
	(void)name;
	log_error("can't export from sprite\n");
	dropRefused(resource);
}

// The loader passes into the sprite's ownership and is deleted at once, as get_jpeg_loader answers
// null here.
void sprite_definition::set_jpeg_loader(jpeg_input* loader)
{
	delete loader;
}

void sprite_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int id = in->read_u16();
	if (m->is(AS_SPRITE_DEF))
	{
		// Sprites hold no definitions: the inner one is refused unread, which also keeps the
		// reading from nesting without end.
		m->add_character(id, nullptr);
		return;
	}
	// Held for the whole reading and across add_character, so the definition is freed at the end
	// of the scope if m did not keep it.
	smart_ptr<sprite_definition> def(new (swf::MEMHINT_NONE) sprite_definition(m->get_player(), m));
	def->read(in);
	m->add_character(id, def.get_ptr());
}

} // namespace vecta
