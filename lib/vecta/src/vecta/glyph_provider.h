#ifndef VECTA_GLYPH_PROVIDER_H
#define VECTA_GLYPH_PROVIDER_H

//! Stands in for the text renderer's glyph providers until the text renderer exists: what the
//! player context owns and the render cache compares, a glyph texture cache whose 64-bit
//! version changes every time the cache drops or rebuilds its contents.

#include <cstdint>

namespace vecta
{

class glyph_texture_cache
{
public:
	std::uint64_t get_version() const { return Version; }
	//! Drops the cached glyphs: the version moves on.
	void reset() { ++Version; }

private:
	std::uint64_t Version = 0;
};

class glyph_provider
{
public:
	virtual ~glyph_provider() = default;
	//! The provider's texture cache; null when it has none.
	virtual glyph_texture_cache* get_texture_cache() { return &Cache; }

private:
	glyph_texture_cache Cache;
};

} // namespace vecta

#endif
