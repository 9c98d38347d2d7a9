#ifndef IO_AUDIO_CARSOUNDS_H
#define IO_AUDIO_CARSOUNDS_H

#include <cstdint>
#include <vector>

//! The five sound operations every vehicle's engine sound goes through; one table is shared.
struct CarSoundOps
{
	bool (*isPlaying)(int soundId, int slot) = nullptr;
	int (*play)(int soundId, bool loop, float volumePercent, float pitch) = nullptr;
	void (*stop)(int soundId, int slot) = nullptr;
	void (*setPitch)(int soundId, int slot, float pitch) = nullptr;
	void (*setVolume)(int soundId, int slot, float volumePercent) = nullptr;
};

//! The layered engine sound a vehicle's set-up describes. Speeds are rpm, volumes percent.
struct CarSoundsDesc
{
	static constexpr int kMaxLayers = 8;

	struct SLayerSet
	{
		std::int32_t layerCount = 0;
		std::int32_t soundIds[kMaxLayers] = {};
		float volume = 0.0f;
		std::int32_t recordedRpm[kMaxLayers] = {};
		std::int32_t startRpm[kMaxLayers] = {};
		std::int32_t endRpm[kMaxLayers] = {};
	};
	struct SBandSound
	{
		std::uint8_t enabled = 0;
		std::uint8_t silentWithThrottle = 0;
		std::uint8_t pitchFollowsRpm = 0;
		std::int32_t soundId = -1;
		float volume = 0.0f;
		std::int32_t pitchRpm = 0;
		std::int32_t fullRpm = 0;
		std::int32_t startRpm = 0;
		std::int32_t endRpm = 0;
	};
	struct SOneSound
	{
		std::uint8_t enabled = 0;
		std::int32_t soundId = -1;
		float volume = 0.0f;
	};
	struct SSpeedSounds
	{
		std::uint8_t enabled = 0;
		std::uint8_t customRanges = 0;
		//! Pitch reference, then the start and full speeds of sound A and of sound B.
		std::int32_t rangeRpm[5] = {};
		std::int32_t soundA = -1;
		float lowPitchDrop = 0.0f;
		float volumeA = 0.0f;
		std::int32_t soundB = -1;
		float volumeB = 0.0f;
		std::uint8_t customThresholds = 0;
		std::int32_t oneShotCount = 0;
		std::vector<std::int32_t> oneShotIds;
		//! oneShotCount + 1 entries.
		std::vector<std::int32_t> thresholds;
		float oneShotVolume = 0.0f;
	};

	std::int32_t maxRpm = 0;
	std::int32_t initialRpm = 0;
	std::int32_t initialThrottle = 0;
	std::int32_t initialGear = 0;
	std::int32_t excludedGearA = 0;
	std::int32_t excludedGearB = 0;
	SLayerSet onLoad;
	SLayerSet offLoad;
	SBandSound band;
	SOneSound trigger;
	SOneSound gearSound;
	SSpeedSounds speedSounds;
	std::uint8_t filterEnabled = 0;
	float filterCutoff = 0.0f;
};

//! A frame's input to the engine sound, 32 bytes, owned by the vehicle.
struct CarSoundsInput
{
	std::int32_t command = 0; //!< 1 update, 2 stop all
	std::uint8_t trigger = 0;
	std::int32_t rpm = 0;
	std::int32_t throttle = 0; //!< 0 released, 1 or more pressed
	std::int32_t gear = 0;
	float volume = 0.0f;
	std::int32_t speedValue = 0;
	std::int32_t speedRpm = 0;
};
static_assert(sizeof(CarSoundsInput) == 32, "the engine-sound input is 32 bytes");

//! One vehicle's engine sound: built once from a description, fed an input every frame. Two layer
//! sets (on-load and off-load) cross-fade by engine speed and swap over a few frames when the
//! throttle changes; every sound call goes through the shared operation table.
class CarSounds
{
public:
	//! Largest step count of the cross-fade table.
	static constexpr int kMaxFadeSteps = 10;
	//! A playing layer keeps playing this far outside its range.
	static constexpr int kHysteresisRpm = 20;

	CarSounds() = default;
	CarSounds(const CarSounds&) = delete;
	CarSounds& operator=(const CarSounds&) = delete;
	~CarSounds();

	//! Copies the description; a second call is ignored.
	void init(const CarSoundsDesc& desc);
	//! Command 2 stops every sound of the vehicle; command 1 runs the frame's update.
	void update(const CarSoundsInput& input);
	//! Stops every slot held and forgets it.
	void stopAll();

	bool isInitialised() const { return initialised; }
	const CarSoundsDesc& getDescription() const { return description; }
	const CarSoundsInput& getLastInput() const { return lastInput; }
	//! The engine speed of the last update, clamped and filtered.
	float getRpm() const { return rpm; }

	//! Fills a table with the defaults: not playing, no slot, nothing done.
	static void setDefaultOps(CarSoundOps& table);
	//! Copies the five entries into the shared table.
	static void setOps(const CarSoundOps& table);
	//! Puts the defaults back; answers the shared table.
	static const CarSoundOps& resetOps();
	//! Frees the shared cross-fade table and puts the default operations back; the next `init`
	//! builds the table again.
	static void shutdown();
	static const CarSoundOps& ops();

	//! The step count the cross-fade table is built with (4), clamped to 0..kMaxFadeSteps.
	static void setFadeSteps(int steps);
	static int fadeSteps();
	//! Entry k of the shared cross-fade table (0 .. steps + 1); 0 before the first `init`.
	static float fadeEntry(int k);

private:
	enum E_FADE
	{
		EF_IDLE = 0,
		EF_IN = 1,
		EF_OUT = 2
	};
	struct SFader
	{
		float value;
		std::int32_t stepsLeft;
		std::int32_t mode;
	};
	struct SLayer
	{
		std::int32_t soundId;
		int slot;
		std::int32_t recordedRpm;
		std::int32_t startRpm;
		std::int32_t endRpm;
	};
	struct SLayerSetState
	{
		SLayer layers[CarSoundsDesc::kMaxLayers];
		std::int32_t count;
		float volume;
		SFader* fader;
		bool active;
	};
	struct SExtraSound
	{
		bool enabled;
		std::int32_t soundId;
		float volume;
		int slot;
	};

	void copyLayerSet(const CarSoundsDesc::SLayerSet& from, SLayerSetState& to, const char* which);
	void copySpeedSounds(const CarSoundsDesc::SSpeedSounds& from);
	void startFades(bool pressed);
	static void stepFader(SFader* fader);
	void updateLayerSet(SLayerSetState& set);
	void updateBand();
	void updateSpeedSounds(const CarSoundsInput& input, bool releasedNow);
	void playOnce(SExtraSound& sound);
	bool slotPlays(std::int32_t soundId, int slot) const;
	void stopSlot(std::int32_t soundId, int& slot);
	void freeBlocks();

	CarSoundsDesc description;
	CarSoundsInput lastInput;
	bool initialised = false;
	bool warnedBeforeInit = false;

	std::int32_t throttle = 0;
	std::int32_t previousThrottle = 0;
	std::int32_t maxRpm = 0;
	float rpm = 0.0f;
	std::int32_t gear = 0;
	std::int32_t previousGear = 0;
	bool gearChanged = false;
	float inputVolume = 0.0f;

	bool filterEnabled = false;
	float filterC = 0.0f;
	float filterOutput = 0.0f;

	SLayerSetState onLoad = {};
	SLayerSetState offLoad = {};

	SExtraSound band = {};
	SExtraSound trigger = {};
	SExtraSound gearSound = {};

	bool speedEnabled = false;
	bool customThresholds = false;
	std::int32_t pitchReference = 0;
	std::int32_t startA = 0;
	std::int32_t fullA = 0;
	std::int32_t startB = 0;
	std::int32_t fullB = 0;
	SExtraSound soundA = {};
	SExtraSound soundB = {};
	float lowPitchDrop = 0.0f;
	std::int32_t oneShotCount = 0;
	std::int32_t* oneShotIds = nullptr;
	int* oneShotSlots = nullptr;
	std::int32_t* thresholds = nullptr;
	float oneShotVolume = 0.0f;
};

#endif
