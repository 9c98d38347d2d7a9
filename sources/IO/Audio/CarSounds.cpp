/*
 * Turns a car's rpm, throttle, gear and speed into play, stop, volume and pitch calls on a
 * function table shared by all CarSounds objects. init copies one description; each update then
 * smooths the rpm, steps the fades and drives two crossfading sets of looped layers, followed by
 * the band, gear and speed sounds. A sound remembers the slot that play returned, with -1 for
 * none, and a loop that should sound is started again when its slot no longer plays. The fade
 * table is shared as well: the first init builds it and shutdown frees it.
 */
#include "IO/Audio/CarSounds.h"

#include <algorithm>
#include <cmath>

#include "lumora/os/Printer.h"
#include "memory/TrackedAllocator.h"

namespace
{
constexpr const char* kSourceTag = "sources/IO/Audio/CarSounds";
constexpr float kPi = 3.14159265358979f;

bool defaultIsPlaying(int, int)
{
	return false;
}
// Answers "no slot", so with the default table nothing is ever held as playing and stop isn't
// reached.
int defaultPlay(int, bool, float, float)
{
	return -1;
}
void defaultStop(int, int) {}
void defaultSetPitch(int, int, float) {}
void defaultSetVolume(int, int, float) {}

CarSoundOps& sharedOps()
{
	// Built on first use and filled with the defaults, so the function pointers can be called
	// before setOps.
	static CarSoundOps table = [] {
		CarSoundOps defaults;
		CarSounds::setDefaultOps(defaults);
		return defaults;
	}();
	return table;
}

int gFadeSteps = 4;
//! steps + 2 entries once the first `init` built it.
float* gFadeTable = nullptr;
// The step count the table was built with. It can differ from gFadeSteps, which setFadeSteps may
// change later, so fades in progress must count with this one.
int gFadeTableSteps = 0;

void buildFadeTable()
{
	if (gFadeTable != nullptr)
		return;
	const int steps = gFadeSteps;
	gFadeTable = static_cast<float*>(MemAlloc(static_cast<std::uint32_t>(sizeof(float) * (steps + 2)), kSourceTag, __LINE__, EMK_ARRAY));
	if (gFadeTable == nullptr)
		return;
	gFadeTableSteps = steps;
	// Practically 0, as the half sine's start would give.
	gFadeTable[0] = 9.0f * std::ldexp(1.0f, -54);
	// A half sine from 0 to 1. With 4 steps, entries 1 to 5 are about 0.095, 0.345, 0.655, 0.905
	// and 1; entries k and steps + 1 - k add up to 1, which keeps a crossfade level.
	for (int k = 1; k <= steps + 1; ++k)
		gFadeTable[k] = (std::sin(-kPi / 2.0f + static_cast<float>(k) * kPi / static_cast<float>(steps + 1)) + 1.0f) / 2.0f;
	gFadeTable[steps + 1] = 1.0f;
}

float fade(int k)
{
	// A missing table or an index outside 0 to steps + 1 reads as silence.
	if (gFadeTable == nullptr || k < 0 || k > gFadeTableSteps + 1)
		return 0.0f;
	return gFadeTable[k];
}

//! A volume that is negative or not finite counts as 0.
float checkedVolume(float volume, const char* what)
{
	// The comparison alone would turn away NaN; isfinite is there for infinity.
	if (std::isfinite(volume) && volume >= 0.0f)
		return volume;
	lumora::os::Printer::logf(lumora::ELL_WARNING, "CarSounds: the volume of the %s is not usable; it counts as 0", what);
	return 0.0f;
}

//! From 0 at `from` to 1 at `to`; equal ends count as full.
float ramp(float value, float from, float to)
{
	// The result isn't clamped, so callers must pass a value that lies between the ends.
	return to > from ? (value - from) / (to - from) : 1.0f;
}

template <typename T>
T* allocArray(int count)
{
	// Null stands for an empty array as well as a failed allocation, so the caller has to look at
	// count to tell them apart.
	return count > 0 ? static_cast<T*>(MemAlloc(static_cast<std::uint32_t>(sizeof(T) * count), kSourceTag, __LINE__, EMK_ARRAY)) : nullptr;
}
} // namespace

CarSounds::~CarSounds()
{
	// Must come before freeBlocks, because stopping the one-shots reads their id and slot arrays.
	stopAll();
	freeBlocks();
}

void CarSounds::freeBlocks()
{
	MemFree(onLoad.fader, EMK_OBJECT);
	MemFree(offLoad.fader, EMK_OBJECT);
	onLoad.fader = offLoad.fader = nullptr;
	MemFree(oneShotIds, EMK_ARRAY);
	MemFree(oneShotSlots, EMK_ARRAY);
	MemFree(thresholds, EMK_ARRAY);
	oneShotIds = nullptr;
	oneShotSlots = nullptr;
	thresholds = nullptr;
	oneShotCount = 0;
}

void CarSounds::copyLayerSet(const CarSoundsDesc::SLayerSet& from, SLayerSetState& to, const char* which)
{
	int count = from.layerCount;
	if (count > CarSoundsDesc::kMaxLayers)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "CarSounds: the %s set names %d layers; the first %d are kept", which, count,
								  CarSoundsDesc::kMaxLayers);
		count = CarSoundsDesc::kMaxLayers;
	}
	else if (count < 0)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "CarSounds: the %s set names %d layers; it has none", which, count);
		count = 0;
	}
	to.count = count;
	to.volume = checkedVolume(from.volume, which);
	for (int i = 0; i < count; ++i)
	{
		to.layers[i] = {from.soundIds[i], -1, from.recordedRpm[i], from.startRpm[i], from.endRpm[i]};
		if (from.recordedRpm[i] == 0)
			lumora::os::Printer::logf(lumora::ELL_WARNING, "CarSounds: layer %d of the %s set has no recorded rpm; it plays at pitch 1", i,
									  which);
	}
	// A set becomes active only through its fader, so if this allocation fails the set stays
	// silent.
	to.fader = static_cast<SFader*>(MemAlloc(sizeof(SFader), kSourceTag, __LINE__, EMK_OBJECT));
	if (to.fader != nullptr)
		*to.fader = {0.0f, 0, EF_IDLE};
	to.active = false;
}

void CarSounds::copySpeedSounds(const CarSoundsDesc::SSpeedSounds& from)
{
	speedEnabled = from.enabled != 0;
	if (!speedEnabled)
		return;
	const int count = from.oneShotCount;
	// The negative test must come before the casts to size_t. Custom thresholds need count + 1
	// entries, since they are the bounds around count neighbouring ranges.
	const bool arraysHold = count >= 0 && static_cast<std::size_t>(count) <= from.oneShotIds.size() &&
							(from.customThresholds == 0 || static_cast<std::size_t>(count) + 1 <= from.thresholds.size());
	if (!arraysHold)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "CarSounds: %d one-shots do not fit their arrays; the speed sounds are off", count);
		speedEnabled = false;
		return;
	}
	if (from.customRanges != 0)
	{
		pitchReference = from.rangeRpm[0];
		startA = from.rangeRpm[1];
		fullA = from.rangeRpm[2];
		startB = from.rangeRpm[3];
		fullB = from.rangeRpm[4];
	}
	else
	{
		// Derived from maxRpm, which init must have set by now. With 6000 the pitch reference is
		// 1800, sound A is full from 3600, and sound B rises over the whole range from 0 to 6000.
		pitchReference = static_cast<std::int32_t>(0.3f * static_cast<float>(maxRpm));
		startA = static_cast<std::int32_t>(0.08f * static_cast<float>(maxRpm));
		fullA = static_cast<std::int32_t>(0.6f * static_cast<float>(maxRpm));
		startB = 0;
		fullB = maxRpm;
	}
	// Without custom ranges this happens for a maxRpm of 3 or less, where the product truncates to
	// 0.
	if (pitchReference == 0)
		lumora::os::Printer::log("CarSounds: the speed sounds' pitch reference is 0; sound A plays at pitch 1", lumora::ELL_WARNING);
	soundA = {true, from.soundA, checkedVolume(from.volumeA, "speed sound A"), -1};
	soundB = {true, from.soundB, checkedVolume(from.volumeB, "speed sound B"), -1};
	lowPitchDrop = std::isfinite(from.lowPitchDrop) ? from.lowPitchDrop : 0.0f;
	customThresholds = from.customThresholds != 0;
	oneShotVolume = checkedVolume(from.oneShotVolume, "one-shots");
	oneShotCount = count;
	oneShotIds = allocArray<std::int32_t>(count);
	oneShotSlots = allocArray<int>(count);
	thresholds = allocArray<std::int32_t>(count + 1);
	if ((count > 0 && (oneShotIds == nullptr || oneShotSlots == nullptr)) || thresholds == nullptr)
	{
		speedEnabled = false;
		return;
	}
	for (int i = 0; i < count; ++i)
	{
		oneShotIds[i] = from.oneShotIds[static_cast<std::size_t>(i)];
		oneShotSlots[i] = -1;
	}
	if (customThresholds)
		for (int i = 0; i <= count; ++i)
			thresholds[i] = from.thresholds[static_cast<std::size_t>(i)];
	else
	{
		// Evenly spaced from 0 to the top speed, counted down from the top.
		thresholds[0] = 0;
		if (count > 0)
		{
			// Counting down leaves the division's remainder in the lowest range: maxRpm 1000 with
			// 3 one-shots gives 0, 334, 667, 1000.
			thresholds[count] = maxRpm;
			for (int j = count; j >= 2; --j)
				thresholds[j - 1] = thresholds[j] - maxRpm / count;
		}
	}
}

void CarSounds::init(const CarSoundsDesc& desc)
{
	// Copying again would overwrite the block pointers and the slots of sounds still playing.
	if (initialised)
	{
		lumora::os::Printer::log("CarSounds: already set up; a second description is ignored", lumora::ELL_WARNING);
		return;
	}
	description = desc;
	// Kept at 0 or above because update clamps the rpm to 0..maxRpm, and std::clamp needs ordered
	// bounds.
	maxRpm = std::max(desc.maxRpm, 0);
	rpm = static_cast<float>(desc.initialRpm);
	throttle = desc.initialThrottle;
	// So that the first update sees a throttle change and fades one set in.
	previousThrottle = 1 - desc.initialThrottle;
	gear = previousGear = desc.initialGear;
	buildFadeTable();

	filterEnabled = desc.filterEnabled != 0;
	if (filterEnabled)
	{
		// Coefficient of a one-pole low-pass filter. A cutoff of 0.5 gives k = 2 and filterC of
		// about -0.268; a cutoff of 0 gives -1, which lets no input through.
		const float k = 2.0f - std::cos(kPi * desc.filterCutoff);
		filterC = std::sqrt(k * k - 1.0f) - k;
		if (!std::isfinite(filterC))
		{
			lumora::os::Printer::log("CarSounds: the rpm filter's cutoff is not usable; the filter is off", lumora::ELL_WARNING);
			filterEnabled = false;
		}
	}
	filterOutput = 0.0f;

	copyLayerSet(desc.onLoad, onLoad, "on-load");
	copyLayerSet(desc.offLoad, offLoad, "off-load");

	band = {desc.band.enabled != 0, desc.band.soundId, checkedVolume(desc.band.volume, "band sound"), -1};
	if (band.enabled && desc.band.pitchFollowsRpm != 0 && desc.band.pitchRpm == 0)
		lumora::os::Printer::log("CarSounds: the band sound has no pitch rpm; it plays at pitch 1", lumora::ELL_WARNING);
	trigger = {desc.trigger.enabled != 0, desc.trigger.soundId, checkedVolume(desc.trigger.volume, "trigger sound"), -1};
	gearSound = {desc.gearSound.enabled != 0, desc.gearSound.soundId, checkedVolume(desc.gearSound.volume, "gear sound"), -1};
	copySpeedSounds(desc.speedSounds);
	initialised = true;
}

bool CarSounds::slotPlays(std::int32_t soundId, int slot) const
{
	// A slot number can outlive its sound, so the table is asked as well.
	return slot >= 0 && ops().isPlaying(soundId, slot);
}

void CarSounds::stopSlot(std::int32_t soundId, int& slot)
{
	// Clearing the slot below makes a repeated stop a no-op.
	if (slot >= 0)
		ops().stop(soundId, slot);
	slot = -1;
}

void CarSounds::playOnce(SExtraSound& sound)
{
	sound.slot = ops().play(sound.soundId, false, sound.volume * inputVolume, 1.0f);
}

void CarSounds::startFades(bool pressed)
{
	const int steps = gFadeTableSteps;
	// Pressed: the off-load set fades out and the on-load one in; released the other way round.
	SFader* out = pressed ? offLoad.fader : onLoad.fader;
	SFader* in = pressed ? onLoad.fader : offLoad.fader;
	// A fader starts only from rest; one in the middle of a fade runs on to its end. The fades
	// begin one entry inside the table: with 4 steps, out at about 0.905 and in at about 0.095.
	if (out != nullptr && out->mode == EF_IDLE && out->stepsLeft == 0)
		*out = {fade(steps), steps, EF_OUT};
	if (in != nullptr && in->mode == EF_IDLE && in->stepsLeft == 0)
		*in = {fade(1), steps, EF_IN};
}

void CarSounds::stepFader(SFader* fader)
{
	if (fader == nullptr)
		return;
	// With 4 steps, an outgoing fader goes through entries 3, 2, 1, 0 and an incoming one through
	// 2, 3, 4, 5. The step after that drops below 0 and puts it at rest; a resting fader takes the
	// same path and stays as it is.
	--fader->stepsLeft;
	if (fader->stepsLeft < 0)
	{
		fader->mode = EF_IDLE;
		fader->stepsLeft = 0;
	}
	else if (fader->mode == EF_OUT)
		fader->value = fade(fader->stepsLeft);
	else if (fader->mode == EF_IN)
		fader->value = fade(gFadeTableSteps + 1 - fader->stepsLeft);
}

void CarSounds::updateLayerSet(SLayerSetState& set)
{
	const SFader* fader = set.fader;
	// This state lasts for one update, as the next step sets the fader to idle, so the set has to
	// be stopped now.
	if (fader != nullptr && fader->mode == EF_OUT && fader->stepsLeft == 0)
	{
		for (int i = 0; i < set.count; ++i)
			if (slotPlays(set.layers[i].soundId, set.layers[i].slot))
				stopSlot(set.layers[i].soundId, set.layers[i].slot);
		set.active = false;
	}
	else if (fader != nullptr && fader->mode == EF_IN && fader->stepsLeft == gFadeTableSteps)
		set.active = true;
	if (!set.active)
		return;

	float c = set.volume * inputVolume;
	if (fader != nullptr && fader->mode != EF_IDLE)
		c *= fader->value;
	for (int i = 0; i < set.count; ++i)
	{
		SLayer& layer = set.layers[i];
		const float start = static_cast<float>(layer.startRpm);
		const float end = static_cast<float>(layer.endRpm);
		if (slotPlays(layer.soundId, layer.slot))
		{
			// A playing layer may run kHysteresisRpm past its range, though at volume 0, while a
			// stopped one starts only inside it. Without the margin, an rpm hovering at a bound
			// would stop and restart the loop over and over.
			if (rpm < start - kHysteresisRpm || rpm > end + kHysteresisRpm)
			{
				stopSlot(layer.soundId, layer.slot);
				continue;
			}
		}
		else
		{
			layer.slot = -1;
			if (rpm < start || rpm > end)
				continue;
		}
		// Neighbouring layers crossfade where their ranges overlap, so they must be listed by
		// rising rpm. With ranges 1000-3000 and 2500-5000, an rpm of 2750 gives both half volume.
		// The first layer has no ramp at its start, and the last has none at its end unless that
		// lies above maxRpm.
		const float previousEnd = i == 0 ? 0.0f : static_cast<float>(set.layers[i - 1].endRpm);
		const float nextStart = i + 1 < set.count ? static_cast<float>(set.layers[i + 1].startRpm) : static_cast<float>(maxRpm);
		// Each ramp is taken only where its ends differ, so equal bounds count as full.
		float volume = 0.0f;
		if (rpm < start || rpm > end)
			volume = 0.0f;
		else if (rpm < previousEnd)
			volume = c * ramp(rpm, start, previousEnd);
		else if (rpm <= nextStart)
			volume = c;
		else
			volume = c * (1.0f - ramp(rpm, nextStart, end));
		// A layer recorded at 3200 rpm plays at pitch 1.25 at 4000 rpm.
		const float pitch = layer.recordedRpm != 0 ? rpm / static_cast<float>(layer.recordedRpm) : 1.0f;
		if (layer.slot >= 0)
		{
			ops().setVolume(layer.soundId, layer.slot, volume);
			ops().setPitch(layer.soundId, layer.slot, pitch);
		}
		else
			layer.slot = ops().play(layer.soundId, true, volume, pitch);
	}
}

void CarSounds::updateBand()
{
	const CarSoundsDesc::SBandSound& shape = description.band;
	const bool pressed = throttle >= 1;
	// Both bounds are exclusive, and there is no margin as for the layers: the loop stops as soon
	// as the rpm reaches one.
	if ((shape.silentWithThrottle != 0 && pressed) || rpm <= static_cast<float>(shape.startRpm) ||
		rpm >= static_cast<float>(shape.endRpm))
	{
		stopSlot(band.soundId, band.slot);
		return;
	}
	float volume = band.volume * inputVolume;
	// The volume rises from startRpm to fullRpm and then stays full until endRpm cuts the sound
	// off.
	if (rpm <= static_cast<float>(shape.fullRpm))
		volume *= ramp(rpm, static_cast<float>(shape.startRpm), static_cast<float>(shape.fullRpm));
	const float pitch = shape.pitchFollowsRpm != 0 && shape.pitchRpm != 0 ? rpm / static_cast<float>(shape.pitchRpm) : 1.0f;
	if (slotPlays(band.soundId, band.slot))
	{
		ops().setVolume(band.soundId, band.slot, volume);
		ops().setPitch(band.soundId, band.slot, pitch);
	}
	else
		band.slot = ops().play(band.soundId, true, volume, pitch);
}

namespace
{
//! The raised cosine from 0 above `start` to full at `full`; full beyond it.
float shapedVolume(float volume, float speed, float start, float full)
{
	if (speed > full)
		return volume;
	if (speed <= start)
		return 0.0f;
	// Halfway between the ends this gives half the volume, but a quarter of the way only about
	// 0.146 of it, so the sound comes in gently.
	return volume * (1.0f - std::cos(kPi * ramp(speed, start, full))) / 2.0f;
}
} // namespace

void CarSounds::updateSpeedSounds(const CarSoundsInput& input, bool releasedNow)
{
	const float speed = static_cast<float>(input.speedRpm);
	// Below its start the volume is 0 but the loop keeps running; sounds A and B are silenced, not
	// stopped.
	const float volumeA = shapedVolume(soundA.volume * inputVolume, speed, static_cast<float>(startA), static_cast<float>(fullA));
	float pitchA = 1.0f;
	if (pitchReference != 0)
	{
		const float share = speed / static_cast<float>(pitchReference);
		// Equals 1 - lowPitchDrop * (1 - share). With a drop of 0.4 and a reference of 1800, speed
		// 0 gives pitch 0.6, 900 gives 0.8, 1800 gives 1 and 3600 gives 1.4.
		pitchA = share + (1.0f - share) * (1.0f - lowPitchDrop);
	}
	if (slotPlays(soundA.soundId, soundA.slot))
	{
		ops().setVolume(soundA.soundId, soundA.slot, volumeA);
		ops().setPitch(soundA.soundId, soundA.slot, pitchA);
	}
	else
		soundA.slot = ops().play(soundA.soundId, true, volumeA, pitchA);

	const float volumeB = shapedVolume(soundB.volume * inputVolume, speed, static_cast<float>(startB), static_cast<float>(fullB));
	if (slotPlays(soundB.soundId, soundB.slot))
		ops().setVolume(soundB.soundId, soundB.slot, volumeB);
	else
		soundB.slot = ops().play(soundB.soundId, true, volumeB, 1.0f);

	if (!(gearChanged || releasedNow) || oneShotCount < 1)
		return;
	// The default thresholds span 0 to maxRpm and so are compared with the rpm; custom ones are
	// compared with the input's speedValue.
	const float value = customThresholds ? static_cast<float>(input.speedValue) : rpm;
	int i = 1;
	// Finds the range that holds the value. With thresholds 0, 1500, 3000, 4500, 6000 and a value
	// of 3200, i stops at 3 and one-shot 2 plays. A value on or beyond the outermost thresholds
	// plays none.
	while (i < oneShotCount && static_cast<float>(thresholds[i]) < value)
		++i;
	if (static_cast<float>(thresholds[0]) < value && value < static_cast<float>(thresholds[oneShotCount]) &&
		!slotPlays(oneShotIds[i - 1], oneShotSlots[i - 1]))
		oneShotSlots[i - 1] = ops().play(oneShotIds[i - 1], false, oneShotVolume * inputVolume, 1.0f);
}

void CarSounds::update(const CarSoundsInput& input)
{
	if (!initialised)
	{
		if (!warnedBeforeInit)
			lumora::os::Printer::log("CarSounds: updated before it was set up; nothing plays", lumora::ELL_WARNING);
		warnedBeforeInit = true;
		return;
	}
	lastInput = input;
	if (input.command == 2)
	{
		// Faders, active flags and the previous throttle and gear are kept, so a later update with
		// command 1 picks the active layers up again.
		stopAll();
		return;
	}
	// Other commands leave running sounds as they are.
	if (input.command != 1)
		return;

	inputVolume = std::isfinite(input.volume) ? input.volume : 0.0f;
	if (trigger.enabled && input.trigger != 0 && !slotPlays(trigger.soundId, trigger.slot))
		playOnce(trigger);

	gear = input.gear;
	const std::int32_t excludedA = description.excludedGearA, excludedB = description.excludedGearB;
	// A shift into or out of an excluded gear doesn't count: with gear 0 excluded, going 1, 0, 2
	// reports no change at either step.
	gearChanged = gear != previousGear && gear != excludedA && gear != excludedB && previousGear != excludedA && previousGear != excludedB;

	rpm = static_cast<float>(std::clamp(input.rpm, 0, maxRpm));
	if (filterEnabled)
	{
		// The two weights add up to 1, so a steady rpm settles at its own value. The output starts
		// from 0: at cutoff 0.5 a constant 3000 gives about 2196, then 2785.
		filterOutput = (1.0f + filterC) * rpm - filterC * filterOutput;
		rpm = filterOutput;
	}

	throttle = input.throttle;
	const bool pressedNow = previousThrottle == 0 && throttle >= 1;
	const bool releasedNow = previousThrottle >= 1 && throttle == 0;
	// The update that starts a fade must not step it too: updateLayerSet activates a set only
	// while its incoming fader still has all its steps left.
	if (pressedNow || releasedNow)
		startFades(pressedNow);
	else
	{
		stepFader(onLoad.fader);
		stepFader(offLoad.fader);
	}
	updateLayerSet(offLoad);
	updateLayerSet(onLoad);

	if (band.enabled)
		updateBand();
	if (gearSound.enabled && gearChanged)
		playOnce(gearSound);
	if (speedEnabled)
		updateSpeedSounds(input, releasedNow);

	// Stored last, because the press, release and gear tests above compare with the previous
	// update.
	previousThrottle = throttle;
	previousGear = gear;
}

void CarSounds::stopAll()
{
	for (SLayerSetState* set : {&onLoad, &offLoad})
		for (int i = 0; i < set->count; ++i)
			stopSlot(set->layers[i].soundId, set->layers[i].slot);
	for (SExtraSound* sound : {&band, &trigger, &gearSound, &soundA, &soundB})
		stopSlot(sound->soundId, sound->slot);
	for (int i = 0; i < oneShotCount && oneShotSlots != nullptr; ++i)
		stopSlot(oneShotIds[i], oneShotSlots[i]);
}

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
	// Replaces the table for every CarSounds object, including those that hold slots from the old
	// one.
	sharedOps() = table;
}

const CarSoundOps& CarSounds::resetOps()
{
	setDefaultOps(sharedOps());
	return sharedOps();
}

void CarSounds::shutdown()
{
	MemFree(gFadeTable, EMK_ARRAY);
	gFadeTable = nullptr;
	// With the table gone, the next init builds a new one from the current gFadeSteps.
	gFadeTableSteps = 0;
	resetOps();
}

const CarSoundOps& CarSounds::ops()
{
	return sharedOps();
}

void CarSounds::setFadeSteps(int steps)
{
	// Takes effect when the table is next built; an existing table keeps its length. A count of 0
	// is allowed and makes the sets switch at once.
	gFadeSteps = std::clamp(steps, 0, kMaxFadeSteps);
}

int CarSounds::fadeSteps()
{
	return gFadeSteps;
}

float CarSounds::fadeEntry(int k)
{
	return fade(k);
}
