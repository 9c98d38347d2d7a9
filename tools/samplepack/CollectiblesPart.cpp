// The pickups and paired triggers area: the collectible templates and their models with glow
// dummies, the placed pickups, the tram stops' paired triggers with their marker, and the pickup
// sounds 261-265.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CSoundTable.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/CollectibleRecordWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace collectiblespart
{
namespace st = sample_town;
namespace low = level_object_writer;
namespace cw = collectible_record_writer;

constexpr const char* kPart = "collectibles";
constexpr const char* kModelNode = "pickup-node";

//! A cube of kPickupSize in one colour, centred on the origin in x and y, from z 0 up.
ColladaWriter::SMesh cubeMesh(const std::uint8_t (&rgb)[3])
{
	const float h = static_cast<float>(st::kPickupSize) / 2.0f, top = static_cast<float>(st::kPickupSize);
	const float lo[3] = {-h, -h, 0.0f}, hi[3] = {h, h, top};
	return boxMesh(lo, hi, rgb);
}

//! The pickup's container: the cube drawn unlit from both sides, its glow dummy kPickupGlowHeight
//! above the origin, and a clip of clipMs that holds the cube where it stands.
std::string pickupModel(const st::SPickupTemplate& pickup, std::int32_t clipMs)
{
	ColladaWriter::SNode dummy;
	dummy.Uid = dummy.Name = pickup.GlowDummy;
	dummy.Position[2] = static_cast<float>(st::kPickupGlowHeight);
	return heldModel(kModelNode, cubeMesh(pickup.Colour), "hold", clipMs, {dummy});
}

cw::SPickup tail(std::int32_t kind, std::int32_t value, std::int32_t rechargeMs)
{
	cw::SPickup out;
	out.NavGroup = st::kNoNavGroup;
	out.NavTriangle = st::kNoNavTriangle;
	out.Kind = kind;
	out.Value = value;
	out.RechargeMs = rechargeMs;
	return out;
}

const st::SPickupTemplate* templateOf(int metatype)
{
	for (const st::SPickupTemplate& t : st::kPickupTemplates)
		if (t.Template.Index == metatype)
			return &t;
	return nullptr;
}

std::string tramStopRecord(const st::SPlacedObject& stop)
{
	low::STrigger trigger;
	trigger.NavGroup = st::kNoNavGroup;
	trigger.NavTriangle = st::kNoNavTriangle;
	trigger.Radius = stop.Radius;
	return low::trigger(placedHead(*stop.Template, stop.Name, stop.Position, 0, stop.ListKind, stop.Flags), trigger);
}

//! A short tone: money rises, the others hold one pitch.
std::string pickupSound(const st::SSound& sound)
{
	tone_synth::CNoise noise(static_cast<std::uint32_t>(sound.Id));
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	const std::uint32_t pitch = 600 + 120 * static_cast<std::uint32_t>(sound.Id - st::kPickupSounds[0].Id);
	tone_synth::addTone(samples, tone_synth::STone{tone_synth::EW_TRIANGLE, 0, frames / 2, pitch, 8000, 60},
						st::kSoundRate, noise);
	const std::uint32_t second = sound.Id == st::kPickupSounds[0].Id ? pitch * 3 / 2 : pitch;
	tone_synth::addTone(samples, tone_synth::STone{tone_synth::EW_TRIANGLE, frames / 2, frames / 2, second, 8000, frames / 4},
						st::kSoundRate, noise);
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

const char* packName(const char* name)
{
	return name[0] == '.' && name[1] == '/' ? name + 2 : name;
}
} // namespace collectiblespart

std::map<int, std::string> pickupMetatypes()
{
	using namespace collectiblespart;
	std::map<int, std::string> records;
	for (const st::SPickupValues& v : st::kPickupTemplateValues)
		if (const st::SPickupTemplate* t = templateOf(v.Metatype))
			records[v.Metatype] = cw::collectible(placedHead(t->Template, t->Template.Name, {0, 0, 0}, 0, 1, t->Template.Flags),
												  tail(v.Kind, v.Value, v.RechargeMs));
	const st::STemplate& stop = st::kTramStopTemplate;
	low::STrigger trigger;
	records[stop.Index] = low::trigger(placedHead(stop, stop.Name, {0, 0, 0}, 0, 1, stop.Flags), trigger);
	return records;
}

std::vector<std::string> pickupRecords(int layer)
{
	using namespace collectiblespart;
	std::vector<std::string> records;
	for (const st::SPlacedPickup& p : st::kPlacedPickups)
	{
		const st::SPickupTemplate* t = templateOf(p.Metatype);
		if (t == nullptr || p.Harbour != (layer == 1))
			continue;
		records.push_back(cw::collectible(placedHead(t->Template, p.Name, p.Position, 0, 1, st::kPickupFlags),
										  tail(p.Kind, p.Value, p.RechargeMs)));
	}
	if (layer == 0)
		for (const st::SPlacedObject& stop : {st::kTramStopA01, st::kTramStopB01})
			records.push_back(tramStopRecord(stop));
	return records;
}

bool addCollectiblesPart(SPackParts& parts)
{
	using namespace collectiblespart;
	CPackCollector& pack = parts.Pack;
	bool ok = true;
	for (const st::SPickupTemplate& t : st::kPickupTemplates)
	{
		const std::int32_t clip = t.Template.Index == st::kMoneyDropMetatype ? st::kMoneyDropClipMs : st::kPickupClipMs;
		ok = pack.addPackFile(packName(t.Template.Model), pickupModel(t, clip), kPart) && ok;
	}
	ok = pack.addPackFile(packName(st::kTramStopTemplate.Model), boxModel(st::kTramStopSize, st::kTramStopColour), kPart) &&
		 ok;
	for (const st::SSound& sound : st::kPickupSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, pickupSound(sound), kPart) && ok;
	return ok;
}
