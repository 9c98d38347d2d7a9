/*
 * Ties names to resources, one list entry at a time. On export, an id is looked up in the movie
 * being read and the resource found is registered there under the entry's name. On import the
 * direction turns round: the name is looked up in a source movie made by the player, and the
 * result is entered in the movie being read under the entry's id. An entry that cannot be resolved
 * is passed over and the list goes on.
 */
#include "vecta/export_import_loaders.h"

#include "vecta/bitmap_character_def.h"
#include "vecta/font.h"
#include "vecta/id_name_list.h"
#include "vecta/log.h"
#include "vecta/movie_def_impl.h"
#include "vecta/player.h"
#include "vecta/qs_string.h"
#include "vecta/smart_ptr.h"
#include "vecta/sound_sample.h"
#include "vecta/stream.h"
#include "vecta/texture_loader.h"

namespace vecta
{

namespace
{

// The resource id names in m, in export order; null when there is none.
character_def* findResource(movie_definition_sub* m, int id, bitmap_character_def** bitmap)
{
	*bitmap = nullptr;
	if (font* f = m->get_font(id))
		return f;
	if (character_def* ch = m->get_character_def(id))
		return ch;
	// A bitmap is also handed out through the second pointer, so export_loader can tell it from
	// the other kinds without a type test.
	if (bitmap_character_def* b = m->get_bitmap_character(id))
	{
		*bitmap = b;
		return b;
	}
	return m->get_sound_sample(id);
}

// The source movie of an import, as given or after the work folder; null when neither opens.
smart_ptr<movie_def_impl> sourceMovie(player* owner, const qs_string& url)
{
	if (!owner)
		return smart_ptr<movie_def_impl>();
	smart_ptr<movie_def_impl> source(owner->create_movie(url.c_str()));
	// With an empty work folder the second try would only repeat the first URL.
	if (!source && owner->get_workdir()[0] != 0)
	{
		// Plain joining, no separator added: "ui/" and "a.swf" give "ui/a.swf", but "ui" gives
		// "uia.swf".
		qs_string prefixed(owner->get_workdir());
		prefixed += url;
		source = owner->create_movie(prefixed.c_str());
	}
	return source;
}

} // namespace

void export_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	read_id_name_list(in, [m](int id, qs_string& name) {
		bitmap_character_def* bitmap = nullptr;
		character_def* resource = findResource(m, id, &bitmap);
		if (!resource)
		{
			log_error("export error: don't know how to export resource '%s'\n", name.c_str());
			return;
		}
		m->export_resource(name, resource);
		if (bitmap)
			substitute_bitmap_character(name, bitmap, m);
	});
}

void import_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	qs_string url;
	in->read_string(&url);
	smart_ptr<movie_def_impl> source = sourceMovie(m->get_player(), url);
	if (!source)
	{
		log_error("can't import movie from url %s\n", url.c_str());
		return;
	}
	read_id_name_list(in, [m, &source](int id, const qs_string& symbol) {
		character_def* resource = source->get_exported_resource(symbol);
		if (!resource)
			return;
		// The type test is what makes the downcast to font valid.
		if (resource->is(AS_FONT))
			m->add_font(id, static_cast<font*>(resource));
		else
			m->add_character(id, resource);
	});
}

} // namespace vecta
