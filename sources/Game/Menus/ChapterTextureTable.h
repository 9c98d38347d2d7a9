#ifndef GAME_MENUS_CHAPTERTEXTURETABLE_H
#define GAME_MENUS_CHAPTERTEXTURETABLE_H

#include <string>
#include <vector>

namespace lumora
{
namespace video
{
class ITexture;
} // namespace video
} // namespace lumora

//! The chapter intro's pictures: the export names of the menu movie's chapter bitmaps, one per
//! chapter from chapter 1 on, read from "./ChapterTextures.array" when the menu manager sets up
//! (the car-rental table it reads in the same step has a reader of its own). Beside each name the
//! texture put behind that bitmap while an intro shows; the texture manager owns it.
//! File: int32 little-endian count, then that many strings (int32 length, bytes); a name holding a
//! NUL is kept up to it.
class ChapterTextureTable
{
public:
	static constexpr const char* kFileName = "./ChapterTextures.array";

	//! Replaces the table with the file's names, each without a texture. A missing, truncated or
	//! otherwise damaged file leaves the table empty, logs one line and answers false.
	bool load(const char* fileName = kFileName);
	//! Forgets every name and texture.
	void clear() { entries.clear(); }

	int getCount() const { return static_cast<int>(entries.size()); }
	//! The export name of that entry (chapter index + 1); null, with a log line, outside the table.
	const char* getName(int index) const;
	//! The index of the entry with that name, -1 when none (or for null).
	int find(const char* name) const;
	//! The texture kept beside that entry; null when none or outside the table.
	lumora::video::ITexture* getTexture(int index) const;
	//! Keeps (not owns) a texture beside that entry; outside the table: a log line, nothing kept.
	void setTexture(int index, lumora::video::ITexture* texture);

private:
	struct SEntry
	{
		std::string name;
		lumora::video::ITexture* texture = nullptr;
	};

	bool validIndex(int index, const char* operation) const;

	std::vector<SEntry> entries;
};

#endif
