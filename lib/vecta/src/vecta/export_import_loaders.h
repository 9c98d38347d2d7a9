#ifndef VECTA_EXPORT_IMPORT_LOADERS_H
#define VECTA_EXPORT_IMPORT_LOADERS_H

//! The loaders of ExportAssets and ImportAssets: the names under which a movie shares its
//! resources, and the resources it takes from other movies by name.

namespace vecta
{

class movie_definition_sub;
class stream;

//! ExportAssets (56): a count, then id and name per entry. The id is looked for among the fonts,
//! the characters, the bitmaps and the sounds, in that order; an exported bitmap is offered to
//! the texture loader (substitute_bitmap_character). An id found nowhere is logged.
void export_loader(stream* in, int tagType, movie_definition_sub* m);

//! ImportAssets (57): the source movie's URL, then id and name per entry. The source is made by
//! the player (from its cache or the file opener), as given or after the player's work folder;
//! each name it exports is entered under the id (fonts as fonts). A source that cannot be had
//! is logged and the entries skipped.
void import_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
