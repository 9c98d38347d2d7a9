#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_IATLASPAGE_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_IATLASPAGE_H

#include <cstdint>

//! A full-resolution atlas page bound to one batch of the world mesh, as the world node's texture
//! selection sees it: loaded or showing its placeholder. Main thread.
class IAtlasPage
{
public:
	virtual ~IAtlasPage() = default;
	//! The batch the page's texture is bound to; -1 for none.
	virtual std::int32_t getBatchIndex() const = 0;
	virtual bool isLoaded() const = 0;
	//! Drops the full texture, with the placeholder swapped in when asked.
	virtual void unload(bool placeholder) = 0;
};

#endif
