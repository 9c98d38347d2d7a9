#ifndef VECTA_DEFINITION_LOADERS_H
#define VECTA_DEFINITION_LOADERS_H

//! The loaders of the tags that define shapes and fonts, name frames, scenes and symbol classes,
//! set file attributes and the debug id, and of the tags that are read only to be skipped. Each
//! reads the body of one open tag into the definition it is given (a movie or a sprite).

namespace vecta
{

class movie_definition_sub;
class stream;

//! End (0): nothing to read.
void end_loader(stream* in, int tagType, movie_definition_sub* m);
//! Protect (24): nothing read.
void null_loader(stream* in, int tagType, movie_definition_sub* m);
//! JPEGTables (8): nothing is kept (no JPEG data is decoded).
void jpeg_tables_loader(stream* in, int tagType, movie_definition_sub* m);

//! DefineShape 1 to 4 (2, 22, 32, 83): a shape definition under its id.
void define_shape_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineMorphShape and DefineMorphShape2 (46, 84).
void define_shape_morph_loader(stream* in, int tagType, movie_definition_sub* m);

//! DefineFont 1 to 3 (10, 48, 75): a font under its id.
void define_font_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineFontInfo and DefineFontInfo2 (13, 62) of a defined font; a missing font is logged.
void define_font_info_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineFontAlignZones (73) of a defined font; a missing font is logged.
void define_font_alignzones(stream* in, int tagType, movie_definition_sub* m);
//! DefineFontName (88): a defined font takes the name and loses its italic and bold flags; a
//! missing font is ignored.
void define_font_name(stream* in, int tagType, movie_definition_sub* m);
//! CSMTextSettings (74) of a defined character; a missing character is logged.
void define_csm_textsetting_loader(stream* in, int tagType, movie_definition_sub* m);

//! FrameLabel (43): names the loading frame.
void frame_label_loader(stream* in, int tagType, movie_definition_sub* m);
//! SymbolClass (76): a count, then id and class name per entry.
void symbol_class_loader(stream* in, int tagType, movie_definition_sub* m);
//! DoABC (82): the flags word and the block's name, then the ActionScript 3 block, which the
//! definition keeps under that name.
void define_abc_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineSceneAndFrameLabelData (86): the scenes, then the frame labels.
void define_scene_loader(stream* in, int tagType, movie_definition_sub* m);
//! FileAttributes (69): the has-metadata (0x10) and ActionScript 3 (0x08) flags.
void define_file_attribute_loader(stream* in, int tagType, movie_definition_sub* m);
//! DebugID (63): the 16 bytes, kept when m is a whole movie.
void define_debug_id_loader(stream* in, int tagType, movie_definition_sub* m);

// Read and ignored.
//! Metadata (77): its string.
void define_metadata_loader(stream* in, int tagType, movie_definition_sub* m);
//! EnableDebugger (58) and EnableDebugger2 (64): the string (after a reserved 16-bit value in 64).
void define_enable_debugger_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineVideoStream (60): its id.
void define_video_loader(stream* in, int tagType, movie_definition_sub* m);
//! VideoFrame (61): its stream id, looked up and not used.
void video_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineTabIndex (66): two 16-bit values.
void define_tabindex_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
