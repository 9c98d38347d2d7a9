/*
 * Streams atlas pages one at a time under a per-call budget. Requests holds page pointers in
 * arrival order and Current is the page being read: update starts the first request that still
 * needs loading, commits it over one or more calls, then drops its request. When the queue runs
 * dry, loaded pages of the wrong day or night variant are queued again. Textures owns the pages,
 * while Requests and Current only point at them.
 */
#include "Game/LumoraExtensions/CStreamTextureManager.h"

#include <algorithm>

#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/DayNightCycle.h"

CStreamTextureManager* CStreamTextureManager::getInstance()
{
	static CStreamTextureManager instance;
	return &instance;
}

CStreamTextureManager::CStreamTextureManager()
{
	Textures.reserve(kReservedPages);
	Requests.reserve(kReservedPages);
}

CStreamTextureManager::~CStreamTextureManager() { clearTextures(); }

IAtlasPage* CStreamTextureManager::getPage(std::uint32_t index) const
{
	return index < Textures.size() ? Textures[index] : nullptr;
}

void CStreamTextureManager::requestPage(IAtlasPage* page)
{
	const auto found = std::find_if(Textures.begin(), Textures.end(),
									[page](CStreamTexture* texture) { return static_cast<IAtlasPage*>(texture) == page; });
	if (found != Textures.end())
		Requests.push_back(*found);
}

void CStreamTextureManager::clearTextures()
{
	for (CStreamTexture* page : Textures)
		delete page;
	Textures.clear();
	Requests.clear();
	Current = nullptr;
}

void CStreamTextureManager::removeRequest(CStreamTexture* page)
{
	const auto found = std::find(Requests.begin(), Requests.end(), page);
	if (found != Requests.end())
		Requests.erase(found);
}

bool CStreamTextureManager::startNext()
{
	// i stays 0: a pass either returns or erases the entry there, which moves the next request
	// into its place. A started page keeps its request until update removes it.
	for (std::size_t i = 0; i < Requests.size();)
	{
		CStreamTexture* page = Requests[i];
		if (page->isLoaded())
		{
			Requests.erase(Requests.begin() + static_cast<std::ptrdiff_t>(i));
			continue;
		}
		Current = page;
		if (page->startLoad())
			return true;
		// The page keeps its stand-by texture; the request goes.
		Requests.erase(Requests.begin() + static_cast<std::ptrdiff_t>(i));
		Current = nullptr;
	}
	return false;
}

void CStreamTextureManager::queueDayNightSwap()
{
	const bool night = gDayNightCycle.phase == DayNightCycle::EP_NIGHT;
	for (CStreamTexture* page : Textures)
	{
		if (page->isNight() == night)
			continue;
		// A loaded page keeps its texture on screen until the other variant commits; one that is
		// not loaded only changes the variant it will read.
		if (page->isLoaded())
			Requests.push_back(page);
		page->setNight(night);
	}
}

void CStreamTextureManager::update(std::int32_t budget)
{
	while (budget > 0)
	{
		if (Current == nullptr)
		{
			if (Requests.empty())
			{
				// Ends this call, so pages queued by the swap start on the next update.
				budget = 0;
				queueDayNightSwap();
			}
			else if (!startNext())
				budget = 0;
		}
		if (Current == nullptr)
			continue;
		if (Current->isLoaded())
		{
			// Its request stays behind, and startNext erases it as already loaded.
			Current = nullptr;
			continue;
		}
		if (Current->commit(budget) || Current->takeFailure())
		{
			removeRequest(Current);
			Current = nullptr;
		}
	}
}
