// The vehicle damage area: the sounds of falling into water, the explosion, the fire loop and
// the light, medium and heavy crashes every vehicle kind starts from.
#include <cstdint>
#include <string>
#include <vector>

#include "CSoundTable.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace vehicledamagepart
{
namespace st = sample_town;

constexpr const char* kVehicleDamagePartName = "vehicle damage";

//! The explosion a low rumble under a noise burst; the fire loop a steady crackle; the falls a
//! hiss; the crashes a knock of their own pitch under a short burst that fades.
std::string damageSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 7919u);
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	if (sound.Id == st::kVehicleExplosionSound)
	{
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 900, 14000, frames / 2}, st::kSoundRate, noise);
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames, 45, 8000, frames / 2}, st::kSoundRate, noise);
	}
	else if (sound.Id == st::kVehicleFireLoopSound)
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 2500, 5000, 0}, st::kSoundRate, noise);
	else if (sound.Id < st::kVehicleExplosionSound)
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 3500 + 400 * static_cast<std::uint32_t>(sound.Id % 2), 7000, frames / 2},
					st::kSoundRate, noise);
	else
	{
		const std::uint32_t pitch = 80 + 25 * static_cast<std::uint32_t>(sound.Id - 289);
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames, pitch, 9000, frames / 2}, st::kSoundRate, noise);
		ts::addTone(samples, {ts::EW_NOISE, 0, frames / 3, 1800 + 150 * static_cast<std::uint32_t>(sound.Id - 289), 9000,
							  frames / 6},
					st::kSoundRate, noise);
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace vehicledamagepart

bool addVehicleDamagePart(SPackParts& parts)
{
	using namespace vehicledamagepart;
	bool ok = true;
	for (const st::SSound& sound : st::kVehicleDamageSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, damageSound(sound), kVehicleDamagePartName) && ok;
	return ok;
}
