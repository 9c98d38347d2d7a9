// Any bytes as both radio files, "./RadioStation.gmap" and "./RadioAds.array", read by the game's
// own radio from a data folder in a fresh temporary folder; then every list is drawn from past its
// end, so the decks empty and refill.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzDataFolder.h"

#include "IO/Audio/RadioStationController.h"

namespace
{
//! Draws more often than a list read from that many bytes can hold ids, at most 64 times.
void drawAll(int (RadioStationController::*pick)(int), RadioStationController& radio, int station, std::size_t size)
{
	for (std::size_t i = 0; i < 2 * (size / 4) + 2 && i < 64; ++i)
		(radio.*pick)(station);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	static FuzzDataFolder folder("RadioStation.gmap");
	if (size > (1u << 20) || !folder.write(data, size) || !folder.writeOther("RadioAds.array", data, size))
		return 0;

	RadioStationController radio;
	// Every station holds at least its two counts and its last value; every id is 4 bytes.
	if (std::int64_t(radio.getStationCount()) * 12 > std::int64_t(size) ||
		std::int64_t(radio.getAdCount()) * 4 > std::int64_t(size))
		__builtin_trap();
	const int stations = radio.getStationCount();
	for (int s = -1; s <= stations && s < 64; ++s)
	{
		drawAll(&RadioStationController::pickFromListA, radio, s, size);
		drawAll(&RadioStationController::pickFromListB, radio, s, size);
		if ((s < 0 || s >= stations) && (radio.pickFromListA(s) != -1 || radio.pickFromListB(s) != -1))
			__builtin_trap();
	}
	// An id read from the file may itself be -1, so only an empty list promises -1.
	for (int i = 0; i < 2 * radio.getAdCount() + 2 && i < 64; ++i)
		if (radio.pickAd() != -1 && radio.getAdCount() == 0)
			__builtin_trap();
	return 0;
}
