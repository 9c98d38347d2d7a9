/*
 * Maps tag codes to the functions that read them. The built-in list is copied into one shared hash
 * table by ensure_loaders_registered, and lookups and later registrations work on that table
 * alone. The table has no lock of its own, so changes to it must not run alongside other uses.
 */
#include "vecta/tag_loaders.h"

#include "vecta/bitmap_loaders.h"
#include "vecta/button_character_def.h"
#include "vecta/definition_loaders.h"
#include "vecta/do_action.h"
#include "vecta/edit_text_character_def.h"
#include "vecta/export_import_loaders.h"
#include "vecta/hash.h"
#include "vecta/place_object_2.h"
#include "vecta/remove_object_2.h"
#include "vecta/set_background_color.h"
#include "vecta/sound_loaders.h"
#include "vecta/sprite_definition.h"
#include "vecta/text_character_def.h"

namespace vecta
{

namespace
{
// The table is made on first use, so it is ready even for a call during static initialisation. It
// is never deleted, so it also stays usable while other static objects are being destroyed.
hash<int, loader_function>& loaders()
{
	static hash<int, loader_function>* s_loaders = new (swf::MEMHINT_NONE) hash<int, loader_function>();
	return *s_loaders;
}

struct SLoaderEntry
{
	int tag;
	loader_function loader;
};

// The loaders of the definition, display-list, sprite, action, button, sound and ActionScript 3
// tags.
const SLoaderEntry kLoaders[] = {
	{0, end_loader},
	{2, define_shape_loader},
	{4, place_object_2_loader},
	{5, remove_object_2_loader},
	{6, define_bits_jpeg_loader},
	{7, button_character_loader},
	{8, jpeg_tables_loader},
	{9, set_background_color_loader},
	{10, define_font_loader},
	{11, define_text_loader},
	{12, do_action_loader},
	{13, define_font_info_loader},
	{14, define_sound_loader},
	{15, start_sound_loader},
	{17, button_sound_loader},
	{18, sound_stream_head_loader},
	{19, sound_stream_block_loader},
	{20, define_bits_lossless_2_loader},
	{21, define_bits_jpeg2_loader},
	{22, define_shape_loader},
	{24, null_loader},
	{26, place_object_2_loader},
	{28, remove_object_2_loader},
	{32, define_shape_loader},
	{33, define_text_loader},
	{34, button_character_loader},
	{35, define_bits_jpeg3_loader},
	{36, define_bits_lossless_2_loader},
	{37, define_edit_text_loader},
	{39, sprite_loader},
	{43, frame_label_loader},
	{45, sound_stream_head_loader},
	{46, define_shape_morph_loader},
	{48, define_font_loader},
	{56, export_loader},
	{57, import_loader},
	{58, define_enable_debugger_loader},
	{59, do_init_action_loader},
	{60, define_video_loader},
	{61, video_loader},
	{62, define_font_info_loader},
	{63, define_debug_id_loader},
	{64, define_enable_debugger_loader},
	{66, define_tabindex_loader},
	{69, define_file_attribute_loader},
	{70, place_object_2_loader},
	{73, define_font_alignzones},
	{74, define_csm_textsetting_loader},
	{75, define_font_loader},
	{76, symbol_class_loader},
	{77, define_metadata_loader},
	{82, define_abc_loader},
	{83, define_shape_loader},
	{84, define_shape_morph_loader},
	{86, define_scene_loader},
	{88, define_font_name},
	{200, define_native_image_loader},
};
} // namespace

void register_tag_loader(int tag, loader_function loader)
{
	loaders().set(tag, loader);
}

bool get_tag_loader(int tag, loader_function* loader)
{
	loader_function found = nullptr;
	// An entry holding a null function counts as absent, so registering null for a code turns that
	// tag off.
	if (!loaders().get(tag, &found) || !found)
		return false;
	// A caller that only wants to know whether a loader exists may pass null.
	if (loader)
		*loader = found;
	return true;
}

bool is_tag_loaders_initialized()
{
	hash<int, loader_function>& table = loaders();
	// Room is made before the first fill. The larger of the current size and 96 is requested, so
	// the request is never below what the table already holds.
	if (table.capacity() < 96)
		table.set_raw_capacity(table.size() > 96 ? table.size() : 96);
	return table.size() > 0;
}

void ensure_loaders_registered()
{
	// Any entry at all counts as a filled table. Register custom loaders after this call, where
	// they replace the built-in entry of the same code.
	if (is_tag_loaders_initialized())
		return;
	for (const SLoaderEntry& entry : kLoaders)
		register_tag_loader(entry.tag, entry.loader);
}

void clear_tag_loaders()
{
	// Once emptied, the table is filled with the built-in loaders again by the next
	// ensure_loaders_registered.
	loaders().clear();
}

} // namespace vecta
