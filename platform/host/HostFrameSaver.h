#ifndef PLATFORM_HOST_HOSTFRAMESAVER_H
#define PLATFORM_HOST_HOSTFRAMESAVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "host/HostOptions.h"

namespace host
{

class HostSurface;

//! Takes the pictures the options ask for: each is the screen as it is at the first frame tick at or
//! after its tick, written as PNG. The screen changes only when the application presents, so a tick
//! on which it presents saves that image, and a tick on which it does not (the logo movie, a state
//! change) saves what the screen still shows: the last image presented, or black before the first.
//! One line on stderr per picture names the tick saved. Pictures are upright (the framebuffer turned
//! as the window shows it). Main thread only.
class HostFrameSaver
{
public:
	enum E_STATE
	{
		ES_WAITING = 0, // its tick has not come yet
		ES_SAVED,
		ES_FAILED       // the image could not be read or the file not written (said on stderr)
	};

	struct SSave
	{
		SHostFrameSave request;
		std::string file;   // the request's path, resolved against the start folder
		E_STATE state = ES_WAITING;
		int savedTick = -1; // frame tick whose screen was written
		int drawnTick = -1; // frame tick that presented that image; -1 for the black screen
	};

	//! Forgets earlier pictures and what the screen showed. A relative path is taken against
	//! startFolder (the folder the program started in; the current one when empty), because the
	//! start-up changes folder before the pictures are written.
	void Configure(const std::vector<SHostFrameSave>& requests, const std::string& startFolder = std::string());

	//! True while some picture waits for its tick.
	bool Waiting() const;

	//! The application presents the image in surface during frame tick tick (before the swap):
	//! while pictures wait it reads the image, and writes the ones whose tick has come.
	void Presented(const HostSurface& surface, int tick);
	//! Frame tick tick is over: writes the pictures whose tick has come from what the screen shows.
	void TickEnded(const HostSurface& surface, int tick);
	//! A new surface shows nothing yet.
	void SurfaceReplaced();

	//! Says on stderr which pictures were never taken; true when every picture was written.
	bool Finish() const;

	const std::vector<SSave>& Saves() const { return mSaves; }

private:
	void WriteDue(int tick);
	void Write(SSave& save, int tick);

	std::vector<SSave> mSaves;
	std::vector<uint8_t> mShown; // RGBA rows from the top, mShownWidth x mShownHeight
	int mShownWidth = 0;
	int mShownHeight = 0;
	int mShownTick = -1;         // tick that presented mShown; -1 while the screen is black
	bool mShownUnreadable = false; // the last presented image could not be read back
	std::vector<uint8_t> mUpright; // what is written: mShown turned upright
};

} // namespace host

#endif
