#ifndef VECTA_TEXTURE_LOADER_H
#define VECTA_TEXTURE_LOADER_H

//! The game's texture loader, through which an exported bitmap of a movie (and the images that
//! scripts load by name) can become an engine texture of the same name. None until the Flash
//! facade registers one.

namespace lumora
{
namespace video
{
class ITexture;
}
} // namespace lumora

namespace vecta
{

class bitmap_character_def;
class movie_definition_sub;
class qs_string;

//! A texture for a file name and a size in pixels, or null.
typedef lumora::video::ITexture* (*texture_loader_callback)(const char* name, int width, int height);

//! Stores the callback; null removes it.
void register_texture_loader_callback(texture_loader_callback callback);
texture_loader_callback get_texture_loader_callback();

//! Asks the callback for a texture named after the export, of the bitmap's size; a texture it
//! answers becomes the bitmap's. Without a callback, a bitmap or a texture nothing changes.
lumora::video::ITexture* substitute_bitmap_character(qs_string& name, bitmap_character_def* ch, movie_definition_sub* m);

} // namespace vecta

#endif
