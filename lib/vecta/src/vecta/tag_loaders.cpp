#include "vecta/tag_loaders.h"

#include "vecta/hash.h"
#include "vecta/log.h"
#include "vecta/movie_definition.h"
#include "vecta/qs_string.h"
#include "vecta/rgba.h"
#include "vecta/standin/execute_tag.h"
#include "vecta/stream.h"

namespace vecta
{

namespace
{
hash<int, loader_function>& loaders()
{
	static hash<int, loader_function>* s_loaders = new (swf::MEMHINT_NONE) hash<int, loader_function>();
	return *s_loaders;
}

//! The background colour of a frame; applied to the root once the root can take it.
class set_background_color : public execute_tag
{
public:
	explicit set_background_color(const rgba& color) : Color(color) {}
	const rgba& get_color() const { return Color; }

private:
	rgba Color;
};
} // namespace

void register_tag_loader(int tag, loader_function loader)
{
	loaders().set(tag, loader);
}

bool get_tag_loader(int tag, loader_function* loader)
{
	loader_function found = nullptr;
	if (!loaders().get(tag, &found) || !found)
		return false;
	if (loader)
		*loader = found;
	return true;
}

bool is_tag_loaders_initialized()
{
	hash<int, loader_function>& table = loaders();
	if (table.capacity() < 96)
		table.set_raw_capacity(table.size() > 96 ? table.size() : 96);
	return table.size() > 0;
}

void ensure_loaders_registered()
{
	if (is_tag_loaders_initialized())
		return;
	register_tag_loader(9, set_background_color_loader);
	register_tag_loader(43, frame_label_loader);
	register_tag_loader(56, export_loader);
	// The definition, display-list and sound tags register here as their loaders land.
}

void clear_tag_loaders()
{
	loaders().clear();
}

void frame_label_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	qs_string name;
	in->read_string(&name);
	m->add_frame_name(name.c_str());
}

void export_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	const int count = in->read_u16();
	qs_string name;
	for (int i = 0; i < count && !in->overran(); ++i)
	{
		const int id = in->read_u16();
		in->read_string(&name);
		character_def* resource = m->get_character_def(id);
		if (resource)
			m->export_resource(name, resource);
		else
			log_error("export error: don't know how to export resource '%s'\n", name.c_str());
	}
}

void set_background_color_loader(stream* in, int tagType, movie_definition_sub* m)
{
	(void)tagType;
	rgba color;
	color.read_rgb(in);
	m->add_execute_tag(new set_background_color(color));
}

} // namespace vecta
