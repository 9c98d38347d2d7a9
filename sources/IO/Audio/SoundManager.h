#ifndef IO_AUDIO_SOUNDMANAGER_H
#define IO_AUDIO_SOUNDMANAGER_H

#include <cstddef>
#include <cstdint>

#include "Core/IUpdatable.h"
#include "IO/Audio/RadioStationController.h"
#include "aurix/engine/Handle.h"

class ISoundObserver;
class SoundEmitter;

//! The game's single entry point for sound. A sound id is the index of its file name in the
//! resource table ("./Res.array"); the sounds are the table's names without a "/", contiguous from
//! `base`. Sounds play once (fire and forget) or on one of four managed slots per sound, which can
//! be stopped, moved and re-pitched later. It also owns the streamed menu music, an exclusive mode
//! that silences the music while one sound plays alone, the game's pause and resume of sound, the
//! group volumes and the listener. Main thread only. Unless said otherwise an operation does
//! nothing (or answers 0, false or -1) while the sounds are not loaded or for an id out of range.
//! Fade times are milliseconds.
class SoundManager : public IUpdatable
{
public:
	//! Engine groups of the sounds and their masks (1 << group).
	enum E_SOUND_GROUP
	{
		ESG_MUSIC = 1,      //!< names with "m_" and without "sfx_"
		ESG_EFFECTS = 2,    //!< everything else
		ESG_CINEMATIC = 4,  //!< names with "cin_"
		ESG_INTERFACE = 8   //!< names with "int_"
	};
	//! Bits of `flags`.
	enum E_SOUND_MANAGER_FLAG
	{
		ESMF_RADIO_ON = 0x1,
		ESMF_LOADED = 0x2,
		ESMF_EXCLUSIVE = 0x10,
		ESMF_USER_MUSIC = 0x20,
		ESMF_PAUSED = 0x80,
		ESMF_DEVICE_MUSIC_HELD = 0x100
	};
	static constexpr int kSlots = 4;
	static constexpr int kPoolSize = 128;
	//! Engine emitters made at load and kept, for the most sounds a busy town plays at once.
	static constexpr int kReservedEmitters = 16;
	//! Managed emitters in the pool at load, for the slots a busy town fills at once.
	static constexpr int kReservedSlotEmitters = 16;
	//! Readers opened at the load for each effect: a crowd's voices come two at a time.
	static constexpr int kReadersPerEffect = 2;
	//! The most readers kept open in all: each holds an open file, and a process usually has 1,024,
	//! which saves, streaming and the movies still need. A bigger pack keeps one reader an effect, and
	//! none for the effects past this count.
	static constexpr int kMostKeptReaders = 384;
	//! How many effects keep readers and how many each, out of effectCount.
	static void keptReaders(int effectCount, int& effects, int& each);
	//! Completion callback of a managed play.
	using DoneCallback = void (*)();

	//! One sound's record.
	struct SoundRecord
	{
		std::uint32_t flags = 0;   //!< 0x400000 music, 0x800000 cinematic
		std::int32_t lastSlot = -1;
		std::int32_t reserved = 0;
		bool ready = false;        //!< preloaded and ready in the engine
		aurix::DataHandle data;
	};

	//! Made on first use.
	static SoundManager* getInstance();
	//! The instance, or null.
	static SoundManager* peekInstance() { return sInstance; }
	//! Deletes the instance (which shuts the audio engine down).
	static void destroyInstance();
	//! Hears every play and stop asked of any instance from now on; null stops. Not owned.
	static void setObserver(ISoundObserver* observer) { sObserver = observer; }

	static void* operator new(std::size_t size);
	static void operator delete(void* block);

	~SoundManager() override;

	//! Configures the engine and preloads the effects; once.
	void loadSounds();
	//! Stops everything and deletes the slot emitters and the music stream; the sounds can be loaded again.
	void unloadSounds();
	bool isLoaded() const { return (flags & ESMF_LOADED) != 0; }

	//! Fire and forget; works before `loadSounds` and never takes a slot. Without a position the
	//! sound is listener-relative.
	void play(int id, const float* position = nullptr, bool highPriority = false, int fadeInMs = 0);
	//! A managed play on one of the sound's four slots; the slot, or -1.
	int playSound(int id, const float* position, bool loop, float volume, int fadeInMs, bool interruptible,
		float pitch, DoneCallback onDone);
	//! Exclusive mode for as long as the sound plays.
	void playExclusive(int id, bool loop);
	//! The menu music, streamed from the resource at `resourceIndex`.
	void playMusicStream(int resourceIndex, bool loop);
	void stopMusicStream();
	//! The music stream's emitter, or null.
	const SoundEmitter* getMusicStream() const { return musicStream; }
	//! The resource index of the music stream that is held, or -1.
	int getMusicStreamResource() const { return musicStream ? musicStreamResource : -1; }

	//! Slot operations; a negative slot of `stopSound` stops all four.
	void stopSound(int id, int slot, float fadeMs);
	void setSoundVolume(int id, int slot, float volume);
	void setSoundPitch(int id, int slot, float pitch);
	void setSoundVelocity(int id, int slot, const float* velocity);
	void setSoundPosition(int id, int slot, const float* position);
	bool isSoundPlaying(int id);
	bool isSoundSlotPlaying(int id, int slot);
	//! The emitter of a slot, or null.
	SoundEmitter* getSlot(int id, int slot) const;

	//! Group volumes, clamped to 0..1, applied at once.
	void setMusicVolume(float v);
	void setSfxVolume(float v);
	void setEffectsVolume(float v);
	void setCinematicVolume(float v);
	void resetVolumes();
	float getMusicVolume();
	float getSfxVolume();
	float getEffectsVolume();
	float getCinematicVolume();

	void beginExclusive();
	void endExclusive();
	//! The nesting depth of exclusive mode.
	static int getExclusiveCount() { return sExclusiveCount; }

	void pauseAll();
	void resumeAll();
	void stopAll();
	//! While set, a managed play starts even when the game pause holds its group (the pause
	//! screen's own loop); while clear, such a play waits paused for `resumeAll`.
	void setPlayWhilePaused(bool on) { playWhilePaused = on; }
	bool isPlayWhilePaused() const { return playWhilePaused; }

	//! Listener position and orientation (three floats each).
	void setListener(const float* position, const float* forward, const float* up);

	// Radio: station items on the managed slots, or the device's music library (user music)
	static constexpr int kTuningSound = 298;
	static constexpr int kPlaylistNameSize = 128;
	//! The next item of a station: the kind deck picks the list (second list, advertisements, first list).
	int pickRadioSong(int station);
	//! -1 keeps the current station. Nothing while on or in exclusive mode.
	void startRadio(int station);
	void stopRadio();
	//! Stops the item at once and plays the tuning sound; the station's items follow it.
	void selectRadioStation(int station);
	void nextRadioStation();
	void previousRadioStation();
	//! -1 all songs, 0.. a playlist (user music on); below -1 none (user music off).
	void setUserPlaylist(int index);
	void clearUserPlaylist();
	int getUserPlaylist() const { return userPlaylist; }
	//! -2 "KESTRANE_NONE" or no match, -1 "KESTRANE_ALL_SONGS", else the device playlist's index.
	int findPlaylist(const char* name);
	int getPlaylistCount();
	//! Writes the name (cut to 127 characters) into a buffer of `kPlaylistNameSize` bytes.
	void getPlaylistName(int index, char* buffer);
	bool hasUserMusic();
	void enableUserMusicIfAvailable();
	int getRadioStation() const { return radioStation; }
	int getRadioSong() const { return radioSong; }
	RadioStationController& getRadio() { return radio; }

	//! Every frame: device-music notices, the music stream, the radio, recycling of finished slots.
	void Update(double dtMs) override;

	//! The engine's device-music notice (engine thread): only stored for the next update.
	static void onDeviceMusicState(int code);

	// Vehicle-sound operations, in the order of the vehicle code's table.
	static bool carIsSlotPlaying(int id, int slot);
	static int carPlay(int id, bool loop, float volumePercent, float pitch);
	static void carStopSlot(int id, int slot);
	static void carSetPitch(int id, int slot, float pitch);
	static void carSetVolume(int id, int slot, float volumePercent);

	int getCount() const { return count; }
	int getBase() const { return base; }
	std::uint32_t getFlags() const { return flags; }
	int getPoolSize() const { return poolTop; }
	const SoundRecord* getRecord(int id) const;
	//! The group a sound's file name belongs to.
	static int groupOfName(const char* name);

	//! Raised while a script starts its music (and while the radio starts a song).
	std::uint8_t musicPlayback = 0;

private:
	SoundManager();

	int indexOf(int id) const;
	const char* nameOfIndex(int index) const;
	aurix::DataHandle getDataHandle(int index, bool preload);
	int acquireSlot(int index);
	void recycle(SoundEmitter* emitter);
	//! Makes the reserves at load: managed emitters in the pool, and engine emitters of the
	//! preloaded effect, let go at once so that the engine keeps them.
	void reserveEmitters(const aurix::DataHandle& effect);
	void handleDeviceMusicState();
	void stopRadioSong(float fadeMs);
	//! The radio step of the update for sound index i; true when the slots of i are not to be recycled.
	bool radioStep(int index, bool& songStarted);
	void setSlotVolumes(int index, float volume);
	static bool isSilencedWhenExclusive(int index);
	static void onExclusiveSoundDone();

	SoundEmitter** slots = nullptr;
	SoundEmitter* musicStream = nullptr;
	int musicStreamResource = -1;
	std::int32_t poolTop = 0;
	SoundEmitter* pool[kPoolSize] = {};
	std::int32_t radioSong = -1;
	std::int32_t radioStation = 0;
	std::uint32_t flags = 0;
	std::int32_t userPlaylist = -2;
	static constexpr int kKindDeckSize = 6;
	std::int32_t kindDeck[kKindDeckSize] = {};
	std::int32_t kindsLeft = 0;
	bool lastKind2 = false;
	SoundRecord* records = nullptr;
	std::int32_t count = 0;
	std::int32_t base = -1;
	RadioStationController radio;
	volatile bool busy = false;
	bool playWhilePaused = false;

	static SoundManager* sInstance;
	static int sExclusiveCount;
	static ISoundObserver* sObserver;
};

#endif
