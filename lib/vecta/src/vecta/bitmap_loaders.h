#ifndef VECTA_BITMAP_LOADERS_H
#define VECTA_BITMAP_LOADERS_H

//! The loaders of the bitmap tags. Each enters a bitmap_character under the tag's id, so that
//! every bitmap id resolves: a bitmap the tag cannot give (JPEG data, which this player does not
//! decode; bitmaps not wanted; a size or data the tag cannot hold) is an empty bitmap, with a log
//! line for what was wrong.

namespace vecta
{

class movie_definition_sub;
class stream;

//! DefineBitsLossless (20, RGB) and DefineBitsLossless2 (36, RGBA): zlib-compressed pixels in
//! format 3 (palette), 4 (16-bit colour) or 5 (32-bit colour, premultiplied in 36). A palette
//! index past the table gives black (20) or transparent (36).
void define_bits_lossless_2_loader(stream* in, int tagType, movie_definition_sub* m);
//! DefineBits (6), DefineBitsJPEG2 (21), DefineBitsJPEG3 (35): empty bitmaps.
void define_bits_jpeg_loader(stream* in, int tagType, movie_definition_sub* m);
void define_bits_jpeg2_loader(stream* in, int tagType, movie_definition_sub* m);
void define_bits_jpeg3_loader(stream* in, int tagType, movie_definition_sub* m);
//! The native image (200): a texture file, raw or zlib-compressed, that the renderer turns into a
//! texture when the bitmap is first used.
void define_native_image_loader(stream* in, int tagType, movie_definition_sub* m);

} // namespace vecta

#endif
