#ifndef VECTA_TAG_LOADERS_H
#define VECTA_TAG_LOADERS_H

//! The process-wide table of SWF tag loaders, keyed by tag code. The movie and sprite readers
//! look every tag up here; a code without a loader is logged and skipped, and ShowFrame (1) has
//! none: the readers count it. The loaders themselves are declared beside what they make
//! (definition_loaders.h, bitmap_loaders.h, button_character_def.h, do_action.h,
//! export_import_loaders.h, place_object_2.h, remove_object_2.h, set_background_color.h,
//! sound_loaders.h, sprite_definition.h and the text stand-ins).

namespace vecta
{

class movie_definition_sub;
class stream;

//! Reads the body of one tag into a timeline definition.
typedef void (*loader_function)(stream* in, int tagType, movie_definition_sub* m);

//! Enters or replaces the loader of a tag code.
void register_tag_loader(int tag, loader_function loader);
//! Whether a loader exists; writes it when it does.
bool get_tag_loader(int tag, loader_function* loader);
//! Reserves room for 96 loaders and answers whether any is registered.
bool is_tag_loaders_initialized();
//! Fills the table once; later calls return at once.
void ensure_loaders_registered();
//! Empties the table (tests).
void clear_tag_loaders();

} // namespace vecta

#endif
