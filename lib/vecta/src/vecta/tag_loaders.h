#ifndef VECTA_TAG_LOADERS_H
#define VECTA_TAG_LOADERS_H

//! The process-wide table of SWF tag loaders, keyed by tag code. The movie and sprite readers
//! look every tag up here; a code without a loader is logged and skipped. The loaders of the
//! movie definition itself (frame labels, exports, background colour) are entered by
//! ensure_loaders_registered; the definition, control and sound tags join the same table.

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

//! FrameLabel (43): names the loading frame.
void frame_label_loader(stream* in, int tagType, movie_definition_sub* m);
//! ExportAssets (56): a count, then id and name per exported resource.
void export_loader(stream* in, int tagType, movie_definition_sub* m);
//! SetBackgroundColor (9): a control tag with the colour (alpha 255).
void set_background_color_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
