#ifndef IO_AUDIO_RADIOSTATIONCONTROLLER_H
#define IO_AUDIO_RADIOSTATIONCONTROLLER_H

#include <cstdint>
#include <vector>

//! The radio's stations and advertisements, read from "./RadioStation.gmap" and
//! "./RadioAds.array" (little-endian counts and sound ids), drawn from shuffled decks so that no
//! item repeats until its list is used up. A missing or damaged file gives no stations (or no
//! advertisements) with a log line; a draw from an empty list answers -1.
class RadioStationController
{
public:
	static constexpr const char* kStationFile = "./RadioStation.gmap";
	static constexpr const char* kAdFile = "./RadioAds.array";

	//! Reads both files.
	RadioStationController();

	RadioStationController(const RadioStationController&) = delete;
	RadioStationController& operator=(const RadioStationController&) = delete;

	int getStationCount() const { return static_cast<int>(stations.size()); }
	int getAdCount() const { return static_cast<int>(ads.source.size()); }

	//! The next advertisement, or -1.
	int pickAd();
	//! The next item of a station's first or second list, or -1 (also for a station out of range).
	int pickFromListA(int station);
	int pickFromListB(int station);

private:
	//! A list and the entries of it not drawn yet.
	struct Deck
	{
		std::vector<std::int32_t> source;
		std::vector<std::int32_t> left;
		int draw();
	};
	struct Station
	{
		Deck listA;
		Deck listB;
		std::int32_t unused = 0;
	};

	void loadStations();
	void loadAds();

	Deck ads;
	std::vector<Station> stations;
};

#endif
