/*
 * Moves the player's settings between the running game and a small tagged file. Saving collects
 * the values from the HUD, menus, story and sound, turns them into bytes and writes those in one
 * go. Loading takes the opposite path: the bytes are read whole, parsed into a value set and
 * applied if the entire file parsed. Both directions index the value set by tag + 1, because the
 * first tag is -1. When applying, steering has to come before the throttle, whose button set
 * depends on the steering bits in the car layout.
 */
#include "Game/Persistence/Preferences.h"

#include <cstring>
#include <vector>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Data/Text/Language.h"
#include "Data/Text/StringManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/CarHudLayout.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Story/StoryManager.h"
#include "IO/Audio/SoundManager.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileStream.h"
#include "lumora/os/Printer.h"

// Named after the file: the sources share unity batches.
namespace preferencesfile
{
constexpr int kPreferencesReadMode = FileStream::kModeHome | FileStream::kModeRead;                                   // 129
constexpr int kPreferencesWriteMode = FileStream::kModeHome | FileStream::kModeCreate | FileStream::kModeTruncate | FileStream::kModeWrite; // 178
static_assert(kPreferencesReadMode == 129 && kPreferencesWriteMode == 178, "the file's modes");

constexpr std::uint32_t kSteeringBits = EHCM_JOYSTICK | EHCM_WHEEL | EHCM_SLIDER | EHCM_TILT;
constexpr std::uint32_t kSetA = EHBS_A;           // 0xC004
constexpr std::uint32_t kSetB = EHBS_B;           // 0x70000
constexpr std::uint32_t kSetC = EHBS_C;           // 0x300008
constexpr std::uint32_t kClearForC = 0x7C004;     // sets A and B
constexpr std::uint32_t kClearForA = 0x370008;    // sets B and C
constexpr std::uint32_t kClearForB = 0x30C00C;    // sets A and C

std::int32_t readInt32(const unsigned char* at)
{
	// The bytes are widened to unsigned before the shift, since a top byte of 0x80 or more would
	// not fit a signed int. Lowest byte first: 30 05 01 01 gives 0x01010530 on any host.
	return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
									 (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24));
}

void putInt32(std::string& out, std::int32_t value)
{
	const std::uint32_t v = static_cast<std::uint32_t>(value);
	for (int shift = 0; shift < 32; shift += 8)
		out += static_cast<char>((v >> shift) & 0xFF);
}

void reshow(HudLayout& layout)
{
	if (layout.isShown())
	{
		layout.hide();
		layout.show();
	}
}
} // namespace preferencesfile

using namespace preferencesfile;

std::int32_t Preferences::volumeToField(float volume)
{
	const float hundredths = volume * 100.0f;
	// A NaN is the one value that differs from itself; it has no integer form and is stored as 0.
	if (!(hundredths == hundredths))
		return 0;
	// 2147483520 is the largest float below 2 to the power 31. From there on the result is pinned,
	// because converting a float outside the int32 range is undefined.
	if (hundredths >= 2147483520.0f)
		return 0x7FFFFFFF;
	if (hundredths <= -2147483520.0f)
		return -0x7FFFFFFF;
	// The cast drops the fraction: 0.755 is stored as 75 and comes back as 0.75.
	return static_cast<std::int32_t>(hundredths);
}

float Preferences::volumeFromField(std::int32_t value)
{
	return static_cast<float>(static_cast<double>(static_cast<float>(value)) * 0.01);
}

void Preferences::applyControlMode(CHudManager& hud, std::int32_t mode)
{
	HudLayout* layout = hud.getCarLayout();
	if (layout == nullptr)
	{
		hud.setControlMode(mode);
		return;
	}
	const std::uint32_t before = layout->getMask();
	const std::int32_t buttonSet = hud.getVehicleButtonSet();
	// Stores the mode; the bits below follow the file's rules, which switch the throttle only
	// from the scheme that belongs to the other steering.
	hud.setControlMode(mode);
	// Puts back the set read before the mode call, so the rules below start from the player's
	// previous throttle.
	hud.setVehicleButtonSet(buttonSet);

	std::uint32_t steering = EHCM_JOYSTICK;
	if (mode == EHCM_WHEEL || mode == EHCM_TILT || mode == EHCM_SLIDER)
		steering = static_cast<std::uint32_t>(mode);
	std::uint32_t mask = (before & ~kSteeringBits) | steering;
	// Tilt goes with set C and the other modes with set A, so a change of steering carries the
	// throttle across. The bits 0x8004 alone are enough to count as set A. Set B belongs to
	// neither side and stays as it is.
	if (mode == EHCM_TILT && ((mask & kSetA) == kSetA || (mask & 0x8004) == 0x8004))
	{
		// Set C is added, then sets A and B are taken out: 0xC004 becomes 0x30C00C and ends as
		// 0x300008.
		mask = (mask | kSetC) & ~kClearForC;
		hud.setVehicleButtonSet(EHBS_C);
	}
	else if (mode != EHCM_TILT && ((mask & kSetC) == kSetC || (mask & 0x200008) == 0x200008))
	{
		mask = (mask | kSetA) & ~kClearForA;
		hud.setVehicleButtonSet(EHBS_A);
	}
	layout->setMask(mask);
	reshow(*layout);
}

void Preferences::applyThrottle(CHudManager& hud, std::int32_t scheme)
{
	HudLayout* layout = hud.getCarLayout();
	if (layout == nullptr)
		return;
	std::uint32_t mask = layout->getMask();
	// Sets A and C count as the same request, and the steering bit in the mask decides between
	// them: 0xC004 under tilt ends as 0x300008.
	if (scheme == EHBS_A || scheme == EHBS_C)
	{
		if ((mask & EHCM_TILT) != 0)
		{
			mask = (mask | kSetC) & ~kClearForC;
			hud.setVehicleButtonSet(EHBS_C);
		}
		else
		{
			mask = (mask | kSetA) & ~kClearForA;
			hud.setVehicleButtonSet(EHBS_A);
		}
	}
	else if (scheme == EHBS_B)
	{
		mask = (mask | kSetB) & ~kClearForB;
		hud.setVehicleButtonSet(EHBS_B);
	}
	else
		return;
	layout->setMask(mask);
	reshow(*layout);
}

bool Preferences::parse(const unsigned char* bytes, std::size_t size, SValues& result, std::string& error)
{
	// Emptied first and filled after the last field, so a caller that gets false holds no field of
	// the damaged file.
	result = SValues();
	SValues values;
	if (bytes == nullptr || size == 0)
	{
		error = "the file is empty";
		return false;
	}
	std::size_t at = 0;
	int field = 0;
	while (at < size)
	{
		const std::size_t left = size - at;
		if (left < 8)
		{
			error = "field " + std::to_string(field) + " at byte " + std::to_string(at) + " is cut short";
			return false;
		}
		const std::int32_t tag = readInt32(bytes + at);
		const std::int32_t length = readInt32(bytes + at + 4);
		if (tag < ETAG_VERSION || tag > ETAG_ORIENTATION)
		{
			error = "field " + std::to_string(field) + " at byte " + std::to_string(at) + " has the unknown tag " + std::to_string(tag);
			return false;
		}
		const bool text = tag == ETAG_PLAYLIST;
		// Checked before the length is used as a size, where a negative one would turn huge.
		// Numbers take exactly 4 bytes, the playlist 0 to 128.
		if (length < 0 || (text ? length > kPlaylistFieldBytes : length != 4))
		{
			error = "field " + std::to_string(field) + " (tag " + std::to_string(tag) + ") at byte " + std::to_string(at) +
					" has the wrong length " + std::to_string(length);
			return false;
		}
		// Compared with what is left instead of adding to the offset, so nothing can wrap; left is
		// at least 8 here.
		if (static_cast<std::size_t>(length) > left - 8)
		{
			error = "field " + std::to_string(field) + " (tag " + std::to_string(tag) + ") at byte " + std::to_string(at) +
					" is cut short, the file ends at " + std::to_string(size);
			return false;
		}
		const unsigned char* payload = bytes + at + 8;
		// A tag that occurs twice is accepted, and its last value wins.
		values.present[tag + 1] = true;
		if (text)
		{
			// The name ends at the first zero byte, or at the end of the payload without one. A
			// name that fills all 128 bytes is cut to 127, the most that serialize writes.
			const void* end = std::memchr(payload, 0, static_cast<std::size_t>(length));
			const std::size_t nameLength = end != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - payload)
														  : static_cast<std::size_t>(length);
			values.playlist.assign(reinterpret_cast<const char*>(payload), nameLength < kPlaylistFieldBytes ? nameLength : kPlaylistFieldBytes - 1);
		}
		else
			values.ints[tag + 1] = readInt32(payload);
		at += 8 + static_cast<std::size_t>(length);
		++field;
	}
	result = values;
	return true;
}

Preferences::SValues Preferences::collect()
{
	SValues values;
	// With every field present, a save has nine numbers of 12 bytes and the playlist of 136,
	// headers included: 244 bytes.
	for (bool& present : values.present)
		present = true;
	values.ints[ETAG_VERSION + 1] = kVersion;
	const CHudManager* hud = CHudManager::getInstance();
	values.ints[ETAG_STEERING + 1] = hud != nullptr ? hud->getControlMode() : EHCM_TILT;
	std::int32_t buttonSet = hud != nullptr ? hud->getVehicleButtonSet() : EHBS_A;
	// Set C is stored as set A; applyThrottle turns it into C again when the steering is tilt.
	values.ints[ETAG_THROTTLE + 1] = buttonSet == EHBS_C ? EHBS_A : buttonSet;
	// The menus' texts are the language the player picked (the application's unless set).
	const StringManager* strings = MenuManager::getInstance().getStringManager();
	values.ints[ETAG_LANGUAGE + 1] = strings != nullptr && strings->getCurrentLanguage() >= 0 ? strings->getCurrentLanguage() : ELANG_ENGLISH;
	const StoryManager* story = StoryManager::peekInstance();
	values.ints[ETAG_TUTORIALS + 1] = story != nullptr && story->areTutorialsOn() ? 1 : 0;
	SoundManager* sound = SoundManager::getInstance();
	values.ints[ETAG_EFFECTS_VOLUME + 1] = volumeToField(sound->getEffectsVolume());
	values.ints[ETAG_CINEMATIC_VOLUME + 1] = volumeToField(sound->getCinematicVolume());
	values.ints[ETAG_MUSIC_VOLUME + 1] = volumeToField(sound->getMusicVolume());
	char name[SoundManager::kPlaylistNameSize] = {};
	sound->getPlaylistName(sound->getUserPlaylist(), name);
	name[sizeof(name) - 1] = '\0';
	values.playlist = name;
	values.ints[ETAG_ORIENTATION + 1] = MenuManager::getInstance().getScreenOrientationOption();
	return values;
}

std::string Preferences::serialize(const SValues& values)
{
	std::string out;
	for (int tag = ETAG_VERSION; tag <= ETAG_ORIENTATION; ++tag)
	{
		if (!values.present[tag + 1])
			continue;
		putInt32(out, tag);
		if (tag == ETAG_PLAYLIST)
		{
			putInt32(out, kPlaylistFieldBytes);
			// Starts as 128 zeros of which at most 127 are replaced, so the stored name ends in a
			// zero: 5 characters are followed by 123 zeros, and 200 are cut to 127.
			std::string field(kPlaylistFieldBytes, '\0');
			field.replace(0, values.playlist.size() < kPlaylistFieldBytes ? values.playlist.size() : kPlaylistFieldBytes - 1,
						  values.playlist, 0, kPlaylistFieldBytes - 1);
			field.resize(kPlaylistFieldBytes);
			out += field;
		}
		else
		{
			putInt32(out, 4);
			putInt32(out, values.ints[tag + 1]);
		}
	}
	return out;
}

void Preferences::apply(const SValues& values)
{
	Application* app = Application::GetInstance();
	apply(values, app != nullptr ? app->GetStringManager() : nullptr);
}

void Preferences::apply(const SValues& values, StringManager* strings)
{
	auto has = [&values](int tag) { return values.present[tag + 1]; };
	auto value = [&values](int tag) { return values.ints[tag + 1]; };
	CHudManager* hud = CHudManager::getInstance();
	if (has(ETAG_STEERING) && hud != nullptr)
		applyControlMode(*hud, value(ETAG_STEERING));
	if (has(ETAG_THROTTLE) && hud != nullptr)
		applyThrottle(*hud, value(ETAG_THROTTLE));
	if (has(ETAG_LANGUAGE))
	{
		// The launch option wins over the stored language.
		const int language = gLanguageSetting != kLanguageNotSet ? gLanguageSetting : value(ETAG_LANGUAGE);
		// Without a string manager no texts are loaded here, but the menus are still switched
		// below.
		if (strings != nullptr)
		{
			strings->loadLanguage(language);
			strings->setLanguage(language);
		}
		MenuManager& menus = MenuManager::getInstance();
		menus.setAsianLanguage(StringManager::isAsianLanguage(language));
		menus.reloadLanguageTexts(true);
	}
	SoundManager* sound = SoundManager::getInstance();
	if (has(ETAG_EFFECTS_VOLUME))
		sound->setEffectsVolume(volumeFromField(value(ETAG_EFFECTS_VOLUME)));
	if (has(ETAG_CINEMATIC_VOLUME))
		sound->setCinematicVolume(volumeFromField(value(ETAG_CINEMATIC_VOLUME)));
	if (has(ETAG_MUSIC_VOLUME))
		sound->setMusicVolume(volumeFromField(value(ETAG_MUSIC_VOLUME)));
	// The file holds the playlist's name, not its index, so it is looked up again on each load.
	if (has(ETAG_PLAYLIST))
		sound->setUserPlaylist(sound->findPlaylist(values.playlist.c_str()));
	if (has(ETAG_ORIENTATION))
		MenuManager::getInstance().setScreenOrientationOption(value(ETAG_ORIENTATION));
	// Just bit 0 follows the field; the other bits keep their values.
	if (StoryManager* story = StoryManager::peekInstance(); story != nullptr && has(ETAG_TUTORIALS))
		story->firstFlags = value(ETAG_TUTORIALS) != 0 ? (story->firstFlags | 0x1) : (story->firstFlags & ~0x1);
}

bool Preferences::save(const char* fileName)
{
	if (fileName == nullptr)
		return false;
	const std::string bytes = serialize(collect());
	FileStream file;
	if (!file.Open(fileName, kPreferencesWriteMode))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: cannot be opened for writing; the settings are not saved", fileName);
		return false;
	}
	EndianStream stream(file, 0);
	const int written = stream.Write(bytes.data(), static_cast<int>(bytes.size()));
	stream.Close();
	const int closed = file.Close();
	// The result of the close counts too, because a write can be accepted and still fail when the
	// file is finished.
	if (written != static_cast<int>(bytes.size()) || closed != 0)
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: the write failed; the previous settings are kept", fileName);
		return false;
	}
	return true;
}

bool Preferences::load(const char* fileName)
{
	if (fileName == nullptr)
		return false;
	FileStream file;
	if (!file.Open(fileName, kPreferencesReadMode))
		return false;
	const int size = file.GetSize();
	std::vector<unsigned char> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
	const int read = size > 0 ? file.Read(bytes.data(), size) : 0;
	file.Close();
	SValues values;
	std::string error;
	// A file of size 0 passes the first test and is refused by parse as empty, while a negative
	// size differs from the 0 bytes read. After a short read parse does not run and error stays
	// empty, so the log line brings its own words.
	if (read != size || !parse(bytes.data(), bytes.size(), values, error))
	{
		lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: %s: not applied, the defaults hold", fileName,
								  read != size ? "cannot be read whole" : error.c_str());
		return false;
	}
	apply(values);
	return true;
}
