// The engine sound keeps the last description and input it was given and plays nothing.
#include "IO/Audio/CarSounds.h"

namespace
{
bool defaultIsPlaying(int, int)
{
	return false;
}
int defaultPlay(int, bool, float, float)
{
	return -1;
}
void defaultStop(int, int) {}
void defaultSetPitch(int, int, float) {}
void defaultSetVolume(int, int, float) {}

// The table is built on the first call, through setDefaultOps, so a reader finds the default
// functions in place even if setOps was never called.
CarSoundOps& sharedOps()
{
	static CarSoundOps table = [] {
		CarSoundOps defaults;
		CarSounds::setDefaultOps(defaults);
		return defaults;
	}();
	return table;
}
} // namespace

CarSounds::~CarSounds()
{
	stopAll();
}

void CarSounds::init(const CarSoundsDesc& desc)
{
	// Only the first description is kept; later init calls leave it alone.
	if (initialised)
		return;
	description = desc;
	initialised = true;
}

void CarSounds::update(const CarSoundsInput& input)
{
	lastInput = input;
}

void CarSounds::stopAll() {}

void CarSounds::setDefaultOps(CarSoundOps& table)
{
	table.isPlaying = defaultIsPlaying;
	table.play = defaultPlay;
	table.stop = defaultStop;
	table.setPitch = defaultSetPitch;
	table.setVolume = defaultSetVolume;
}

void CarSounds::setOps(const CarSoundOps& table)
{
	// The table is copied over the shared one, so a reference handed out earlier by ops() sees the
	// new functions at once.
	sharedOps() = table;
}

const CarSoundOps& CarSounds::resetOps()
{
	setDefaultOps(sharedOps());
	return sharedOps();
}

void CarSounds::shutdown()
{
	resetOps();
}

const CarSoundOps& CarSounds::ops()
{
	return sharedOps();
}
