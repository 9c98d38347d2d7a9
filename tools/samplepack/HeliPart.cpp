// The helicopter area: the template "Heli" and its model "heli_news.bdae" (body, rotors and their
// blurs, landing points, seats), the placed "Heli_01" on the helipad, its explosion clip and the
// rotor's loop, start and stop sounds.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "CSoundTable.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "PackVehicleModels.h"
#include "SampleTown.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/VehicleRecordWriter.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace helipart
{
namespace st = sample_town;
namespace low = level_object_writer;
using namespace vehicle_models;

constexpr const char* kHeliPart = "helicopter";
constexpr const char* kRootNode = "car_body-node";
//! The cabin stops short of the hub, so the rotor stands free above it.
constexpr std::int32_t kRotorClearance = 20;

ColladaWriter::SNode node(const char* name, const st::SPoint& at, const char* geometry = nullptr)
{
	ColladaWriter::SNode n;
	n.Uid = n.Name = name;
	n.Position[0] = static_cast<float>(at.X);
	n.Position[1] = static_cast<float>(at.Y);
	n.Position[2] = static_cast<float>(at.Z);
	if (geometry != nullptr)
	{
		n.GeometryUrls = {std::string("#") + geometry};
		n.GeometryMaterials = {{"", "", 0}};
	}
	return n;
}

//! "heli_news.bdae": "car_body-node" over the body skin and its hidden collision box, the main
//! rotor on its hub and the tail rotor, each with its blur, and the dummies of `kHeliNodes`.
std::string heliModel()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	addUnlitMaterial(collada, "heli-fx", "heli-material");
	const st::SPoint body = {st::kHeliBodySize.X, st::kHeliBodySize.Y, st::kHeliRotorHub.Z - kRotorClearance};
	collada.addGeometry("heli_body", sizedBox(body, {0, 0, 0}, st::kHeliColour));
	collada.addGeometry("heli_collision", sizedBox(body, {0, 0, 0}, st::kHeliColour));
	collada.addGeometry("heli_rotor", sizedBox(st::kHeliRotorSize, {0, 0, 0}, st::kHeliRotorColour));
	const std::int32_t across = st::kHeliRotorSize.X;
	collada.addGeometry("heli_rotor_blur", sizedBox({across, across, 1}, {0, 0, 0}, st::kHeliRotorColour));
	collada.addGeometry("heli_tail_rotor", sizedBox(st::kHeliTailRotorSize, {0, 0, -st::kHeliTailRotorSize.Z / 2}, st::kHeliRotorColour));
	const std::int32_t tail = st::kHeliTailRotorSize.Y;
	collada.addGeometry("heli_tail_rotor_blur", sizedBox({1, tail, tail}, {0, 0, -tail / 2}, st::kHeliRotorColour));

	ColladaWriter::SNode root = node(kRootNode, {0, 0, 0});
	root.Children.push_back(node("car_body-mesh-morpher-skin", {0, 0, 0}, "heli_body"));
	ColladaWriter::SNode collision = node("collision-mesh", {0, 0, 0}, "heli_collision");
	collision.Visible = 0;
	root.Children.push_back(collision);
	root.Children.push_back(node("Helis_00-mesh", st::kHeliRotorHub, "heli_rotor"));
	root.Children.push_back(node("Helis_00_alpha-mesh", st::kHeliRotorHub, "heli_rotor_blur"));
	root.Children.push_back(node("Helis_01-mesh", st::kHeliTailRotorHub, "heli_tail_rotor"));
	root.Children.push_back(node("Helis_01_alpha-mesh", st::kHeliTailRotorHub, "heli_tail_rotor_blur"));
	for (const st::SHeliNode& n : st::kHeliNodes)
		root.Children.push_back(node(n.Name, n.Position));
	collada.addVisualScene("scene", {root});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	holdClips(container, written.Root, std::string(kRootNode) + "_hold", kRootNode, {{"idle", 0, st::kHeliExplodeClipMs}});
	return container.build();
}

//! The rotor's chop: noise bursts, one a blade pass. The loop passes at a steady rate; the start
//! speeds up to it and the stop slows down from it, over the sound's length.
std::string rotorSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 7919u);
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	constexpr double kFullPasses = 14.0; // a second
	constexpr double kSlowPasses = 3.0;
	double at = 0.0;
	while (at < frames)
	{
		const double share = at / frames;
		double passes = kFullPasses;
		if (sound.Id == st::kHeliStartSound)
			passes = kSlowPasses + (kFullPasses - kSlowPasses) * share;
		else if (sound.Id != st::kHeliLoopSound)
			passes = kFullPasses - (kFullPasses - kSlowPasses) * share;
		const auto gap = static_cast<std::uint32_t>(st::kSoundRate / passes);
		const auto start = static_cast<std::uint32_t>(at);
		ts::addTone(samples, {ts::EW_NOISE, start, gap / 2, 900, 9000, gap / 8}, st::kSoundRate, noise);
		at += gap;
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

low::SVehicle heliValues()
{
	low::SVehicle v;
	v.Drag = st::kHeliDrag;
	v.WaterFactor = st::kHeliWaterFactor;
	v.Health = st::kHeliHealth;
	v.MaxHealth = st::kHeliHealth;
	v.Mass = st::kHeliMass;
	v.MaxSpeedKmh = st::kHeliMaxSpeedKmh;
	v.EnginePreset = st::kHeliEnginePreset;
	v.MaxCompression = st::kHeliSpring[0];
	v.MaxExtension = st::kHeliSpring[1];
	return v;
}
} // namespace helipart

std::map<int, std::string> heliMetatypes()
{
	using namespace helipart;
	// A template, not an object in play: pooled, neither enabled nor shown.
	low::SHead head = placedHead(st::kTypeHeli, st::kHeliName, st::kHeliModel, {0, 0, 0}, 0, st::kFlagPooled);
	head.Preload = st::kHeliPreload;
	return {{st::kHeliIndex, low::vehicle(head, heliValues())}};
}

std::vector<std::string> heliRecords()
{
	using namespace helipart;
	const low::SHead head = placedHead(st::kTypeHeli, st::kHeliObjectName, st::kHeliModel, st::kHeliPosition,
									   st::kHeliHeading, st::kFlagEnabled | st::kFlagShown | st::kFlagPooled);
	return {low::vehicle(head, heliValues())};
}

bool addHeliPart(SPackParts& parts)
{
	using namespace helipart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kHeliModel + 2, heliModel(), kHeliPart);
	const std::uint8_t grey[3] = {90, 90, 90};
	ok = pack.addPackFile(st::kHeliExplodeFile, heldModel(kRootNode, sizedBox({10, 10, 10}, {0, 0, 0}, grey), "explode",
														   st::kHeliExplodeClipMs, {}),
						  kHeliPart) &&
		 ok;
	for (const st::SSound& sound : st::kHeliSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, rotorSound(sound), kHeliPart) && ok;
	return ok;
}
