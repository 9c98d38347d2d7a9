#ifndef GAME_PERSISTENCE_PREFERENCES_H
#define GAME_PERSISTENCE_PREFERENCES_H

#include <cstddef>
#include <cstdint>
#include <string>

class CHudManager;
class StringManager;

//! The player's settings in "Kestrane2.preferences" (documents folder): tagged fields (int32 tag,
//! int32 length, payload), tags -1 and 0 to 8, no end marker. Built on the stack around each load
//! or save. A load reads and checks the whole file before it applies anything, so a damaged file
//! changes no setting.
class Preferences
{
public:
	//! The file's name in the documents folder.
	static constexpr const char* kFileName = "Kestrane2.preferences";
	static constexpr std::int32_t kVersion = 0x01010530;
	//! Field 7, the playlist name, always takes this many bytes.
	static constexpr int kPlaylistFieldBytes = 128;

	enum E_TAG
	{
		ETAG_VERSION = -1,
		ETAG_STEERING = 0,
		ETAG_THROTTLE = 1,
		ETAG_LANGUAGE = 2,
		ETAG_TUTORIALS = 3,
		ETAG_EFFECTS_VOLUME = 4,
		ETAG_CINEMATIC_VOLUME = 5,
		ETAG_MUSIC_VOLUME = 6,
		ETAG_PLAYLIST = 7,
		ETAG_ORIENTATION = 8,
		ETAG_COUNT = 10 // -1 to 8
	};

	//! The fields of one file, by tag + 1; a field missing from the file is not present.
	struct SValues
	{
		bool present[ETAG_COUNT] = {};
		std::int32_t ints[ETAG_COUNT] = {};
		std::string playlist;
	};

	Preferences() = default;
	virtual ~Preferences() = default;
	Preferences(const Preferences&) = delete;
	Preferences& operator=(const Preferences&) = delete;

	static const char* getFileName() { return kFileName; }
	//! Writes every setting (temporary file replaced on close); false with a log line when the file
	//! cannot be opened or any write failed, the previous file then stays.
	bool save(const char* fileName);
	//! Reads the file and applies its fields; false (one log line naming the fault) when it is
	//! missing, empty or damaged, and then nothing is applied.
	bool load(const char* fileName);

	//! Parses a whole file; false with the fault in error (nothing of a damaged file is kept).
	static bool parse(const unsigned char* bytes, std::size_t size, SValues& values, std::string& error);
	//! The current settings as the file stores them.
	static SValues collect();
	//! The bytes save writes for the values (the fields in tag order).
	static std::string serialize(const SValues& values);
	//! Applies the present fields, in tag order; the language goes to the application's strings.
	static void apply(const SValues& values);
	static void apply(const SValues& values, StringManager* strings);

	//! Steering mode of the HUD: its control mode and the car layout's steering and throttle bits.
	static void applyControlMode(CHudManager& hud, std::int32_t mode);
	//! Throttle scheme 0xC004 (or 0x300008) or 0x70000; other values change nothing.
	static void applyThrottle(CHudManager& hud, std::int32_t scheme);
	//! Volume conversions of the file: truncated hundredths, and back.
	static std::int32_t volumeToField(float volume);
	static float volumeFromField(std::int32_t value);
};

#endif
