#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_IATLASPAGELIST_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_IATLASPAGELIST_H

#include <cstdint>

class IAtlasPage;

//! The level's atlas pages and the queue of pages to load, which the world node feeds with the
//! pages of the cells entering its window. Main thread.
class IAtlasPageList
{
public:
	virtual ~IAtlasPageList() = default;
	virtual std::uint32_t getPageCount() const = 0;
	virtual IAtlasPage* getPage(std::uint32_t index) const = 0;
	//! Appends a page to the load requests.
	virtual void requestPage(IAtlasPage* page) = 0;
};

#endif
