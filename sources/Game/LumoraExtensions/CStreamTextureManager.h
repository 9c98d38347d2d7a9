#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CSTREAMTEXTUREMANAGER_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CSTREAMTEXTUREMANAGER_H

#include <cstdint>
#include <vector>

#include "Game/LumoraExtensions/IAtlasPageList.h"

class CStreamTexture;

//! Every streamed atlas page of the level and the queue of pages to load. update reads one page at
//! a time and swaps every page for its night variant once the queue is empty. Main thread.
class CStreamTextureManager : public IAtlasPageList
{
public:
	static constexpr std::size_t kReservedPages = 70;

	//! The process's manager, made on first use.
	static CStreamTextureManager* getInstance();

	//! Deletes the pages still held.
	~CStreamTextureManager() override;

	//! The pages; the manager owns them.
	std::vector<CStreamTexture*>& getTextures() { return Textures; }
	//! The pages waiting to load, duplicates allowed.
	std::vector<CStreamTexture*>& getRequests() { return Requests; }
	CStreamTexture* getCurrent() const { return Current; }

	//! Commits a finished read and starts the next one; with nothing queued, queues the pages whose
	//! variant differs from the time of day. Nothing for a budget below 1.
	void update(std::int32_t budget);
	//! Deletes every page; the queue goes with them.
	void clearTextures();
	//! Start-up and level-load hook; nothing to do yet.
	void prepare() {}

	std::uint32_t getPageCount() const override { return static_cast<std::uint32_t>(Textures.size()); }
	IAtlasPage* getPage(std::uint32_t index) const override;
	//! Appends the page to the requests when it is one of this manager's.
	void requestPage(IAtlasPage* page) override;

private:
	CStreamTextureManager();
	//! Drops the first occurrence of the page from the requests.
	void removeRequest(CStreamTexture* page);
	//! Picks the next page to read; false when none started.
	bool startNext();
	void queueDayNightSwap();

	std::vector<CStreamTexture*> Textures;
	std::vector<CStreamTexture*> Requests;
	CStreamTexture* Current = nullptr;
};

#endif
