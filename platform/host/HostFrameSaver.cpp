/*
 * Keeps a copy of the last image presented while pictures wait, and writes a picture once a tick
 * reaches its request. Presented refreshes the copy and writes what is due at once; TickEnded then
 * serves requests whose tick passed without a present, from the older copy or a black image. A
 * picture leaves the waiting state only in Write and is not tried again, and Finish gives the
 * verdict over all of them.
 */
#include "host/HostFrameSaver.h"

#include <cstdio>
#include <unistd.h>

#include "host/HostPngWriter.h"
#include "host/HostScreenTurn.h"
#include "host/HostSurface.h"

namespace host
{

void HostFrameSaver::Configure(const std::vector<SHostFrameSave>& requests, const std::string& startFolder)
{
	std::string folder = startFolder;
	if (folder.empty())
	{
		char path[4096];
		if (getcwd(path, sizeof(path)) != nullptr)
			folder = path;
	}
	mSaves.clear();
	for (const SHostFrameSave& request : requests)
	{
		SSave save;
		save.request = request;
		save.file = ResolveAgainst(folder, request.path);
		mSaves.push_back(save);
	}
	SurfaceReplaced();
}

bool HostFrameSaver::Waiting() const
{
	for (const SSave& save : mSaves)
		if (save.state == ES_WAITING)
			return true;
	return false;
}

void HostFrameSaver::Presented(const HostSurface& surface, int tick)
{
	// Reading back costs a frame's pixels, so it happens only while a picture waits.
	if (!Waiting())
		return;
	mShownTick = tick;
	mShownUnreadable = !surface.ReadPixels(mShown);
	mShownWidth = surface.Width();
	mShownHeight = surface.Height();
	WriteDue(tick);
}

void HostFrameSaver::TickEnded(const HostSurface& surface, int tick)
{
	if (!Waiting())
		return;
	// An image that was presented but could not be read must not be passed off as black, so
	// mShownUnreadable rules this out and Write reports the failure.
	if (mShownTick < 0 && !mShownUnreadable &&
		(mShownWidth != surface.Width() || mShownHeight != surface.Height() || mShown.empty()))
	{
		// Nothing presented yet: the opaque view shows black.
		mShownWidth = surface.Width();
		mShownHeight = surface.Height();
		// Four bytes a pixel: a 2 by 1 screen takes 8 bytes, and the loop sets bytes 3 and 7, the
		// alphas, to opaque.
		mShown.assign(size_t(mShownWidth) * size_t(mShownHeight) * 4, 0);
		for (size_t i = 3; i < mShown.size(); i += 4)
			mShown[i] = 255;
	}
	WriteDue(tick);
}

void HostFrameSaver::SurfaceReplaced()
{
	mShown.clear();
	mShownWidth = 0;
	mShownHeight = 0;
	mShownTick = -1;
	mShownUnreadable = false;
}

bool HostFrameSaver::Finish() const
{
	bool all = true;
	for (const SSave& save : mSaves)
	{
		if (save.state == ES_WAITING)
			std::fprintf(stderr, "host: frame %d was never presented, %s not written\n", save.request.tick,
						 save.request.path.c_str());
		all = all && save.state == ES_SAVED;
	}
	return all;
}

void HostFrameSaver::WriteDue(int tick)
{
	// A request for tick 10 is still met at tick 11 if tick 10 was missed, and several due
	// requests can share one image.
	for (SSave& save : mSaves)
		if (save.state == ES_WAITING && save.request.tick <= tick)
			Write(save, tick);
}

void HostFrameSaver::Write(SSave& save, int tick)
{
	const char* path = save.request.path.c_str();
	if (mShownUnreadable || mShown.empty())
	{
		std::fprintf(stderr, "host: the screen of frame %d could not be read, %s not written\n", tick, path);
		save.state = ES_FAILED;
		return;
	}
	// Saved as the window shows it: upright, as a screenshot of it would be.
	SHostScreenTurn::Upright(mShown.data(), mShownWidth, mShownHeight, mUpright);
	// The turn swaps the sides, so the height is passed as the width: 320 by 480 is written as 480
	// by 320.
	if (!WritePng(save.file.c_str(), mShownHeight, mShownWidth, mUpright.data()))
	{
		save.state = ES_FAILED;
		return;
	}
	save.state = ES_SAVED;
	save.savedTick = tick;
	save.drawnTick = mShownTick;

	char asked[64] = "";
	if (tick != save.request.tick)
		std::snprintf(asked, sizeof(asked), " (the first frame at or after frame %d)", save.request.tick);
	char shown[64] = "";
	if (mShownTick < 0)
		std::snprintf(shown, sizeof(shown), "; the game has shown nothing yet, so it is black");
	else if (mShownTick != tick)
		std::snprintf(shown, sizeof(shown), "; the screen still shows frame %d", mShownTick);
	std::fprintf(stderr, "host: saved frame %d to %s%s%s\n", tick, path, asked, shown);
}

} // namespace host
