// The vehicles area: the sedan's template record and model, its door clips, the light and smoke
// effects it hangs on its dummies, and the placed "CarSedan_01"; the taxi and the police car over
// the sedan's nodes, the wheel smoke, the cars' explosion clip and their crash and tyre sounds.
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackEmitters.h"
#include "CarPaintPart.h" // lights and paint
#include "CSoundTable.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "PackVehicleModels.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/VehicleRecordWriter.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace vehiclespart
{
namespace st = sample_town;
namespace low = level_object_writer;
using namespace vehicle_models;

constexpr const char* kVehiclesPart = "vehicles";
constexpr const char* kBodyNode = "car_body-mesh-morpher-skin";
constexpr const char* kRootNode = "root-node";
constexpr const char* kCollisionNode = "collision-mesh";

//! The door mesh of one side, standing in its dummy's frame.
ColladaWriter::SMesh doorMesh()
{
	return sizedBox(st::kCarDoorSize, {0, 0, 0}, st::kCarSedanDoorColour);
}

//! A car over the sedan's nodes: the root over the body box in "car_texture" in the colour, its
//! collision box (hidden), the door dummies with their meshes, the seat, wheel, light and smoke
//! dummies of the table, and a roof bar when asked.
std::string carModel(const std::uint8_t (&colour)[3], bool roofBar)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	// lights and paint: the body material with its reflection, the body with its colour sets.
	car_paint::addBodyMaterial(collada);
	const st::SPoint size = st::kCarSedanSize;
	collada.addGeometry("car_body", car_paint::withPaintSets(sizedBox(size, {0, 0, 0}, colour)));
	collada.addGeometry("car_collision", sizedBox(size, {0, 0, 0}, colour));
	collada.addGeometry("car_door", doorMesh());
	if (roofBar)
		collada.addGeometry("car_roof_bar", sizedBox(st::kCarPoliceBarSize, st::kCarPoliceBarCentre, st::kCarPoliceBarColour));
	// The dents: the body box with the same vertices, shorter at one end and lower.
	const st::SPoint dented = {size.X, size.Y - st::kCarDentDepth, size.Z - st::kCarDentDrop};
	ColladaWriter::SMorph dent{st::kCarDentMorph, "#car_body", {}, {0.0f, 0.0f}};
	// Targets are geometry indexes: the body, its collision box, the door and the roof bar come first.
	std::uint32_t geometry = roofBar ? 4 : 3;
	for (const int end : {1, -1})
	{
		collada.addGeometry(end > 0 ? "car_body_dent_front" : "car_body_dent_rear",
							sizedBox(dented, {0, end * st::kCarDentDepth / 2, 0}, colour));
		dent.Targets.push_back(geometry++);
	}
	collada.addMorph(dent);
	ColladaWriter::SNode root = dummy(kRootNode, {0, 0, 0});
	ColladaWriter::SNode body = meshNode(kBodyNode, "car_body");
	body.GeometryUrls.clear();
	body.ControllerUrls = {std::string("#") + st::kCarDentMorph};
	root.Children.push_back(body);
	if (roofBar)
		root.Children.push_back(meshNode(st::kCarPoliceBarNode, "car_roof_bar"));
	ColladaWriter::SNode collision = meshNode(kCollisionNode, "car_collision");
	collision.Visible = 0;
	root.Children.push_back(collision);
	for (int side = 0; side < 2; ++side)
	{
		ColladaWriter::SNode door = dummy(st::kCarDoorNodes[side], st::kCarDoorPositions[side]);
		const std::string mesh = std::string(side == 0 ? "door_left" : "door_right") + "-mesh";
		ColladaWriter::SNode part = meshNode(mesh.c_str(), "car_door");
		door.Children.push_back(part);
		root.Children.push_back(door);
	}
	for (const st::SCarNode& n : st::kCarSedanNodes)
		root.Children.push_back(dummy(n.Name, n.Position));
	collada.addVisualScene("scene", {root});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	holdClips(container, written.Root, std::string(kRootNode) + "_hold", kRootNode, {{"idle", 0, st::kCarEffectClipMs}});
	return container.build();
}

//! A door file: the side's door mesh under its dummy, with the three door clips back to back.
std::string doorModel(int side)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	addUnlitMaterial(collada, "car_texture");
	collada.addGeometry("car_door", doorMesh());
	ColladaWriter::SNode door = dummy(st::kCarDoorNodes[side], st::kCarDoorPositions[side]);
	const std::string mesh = std::string(side == 0 ? "door_left" : "door_right") + "-mesh";
	door.Children.push_back(meshNode(mesh.c_str(), "car_door"));
	collada.addVisualScene("scene", {door});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	std::vector<SClipLayout> clips;
	std::int32_t at = 0;
	for (const st::SCarClip& clip : st::kCarDoorClips)
	{
		clips.push_back({clip.Name, at, at + clip.Ms});
		at += clip.Ms;
	}
	// The clips hold the door's dummy where the car puts it: the walk to the door aims at it.
	const st::SPoint& place = st::kCarDoorPositions[side];
	const float doorAt[3] = {static_cast<float>(place.X), static_cast<float>(place.Y), static_cast<float>(place.Z)};
	holdClips(container, written.Root, std::string(st::kCarDoorNodes[side]) + "_hold", st::kCarDoorNodes[side], clips, doorAt);
	return container.build();
}

//! An effect: a small quad facing up (the smoke grey, the lights a glow) with a short clip.
std::string effectModel(const char* file, const std::uint8_t (&rgb)[3], std::int32_t clipMs = st::kCarEffectClipMs)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	addUnlitMaterial(collada, "effect");
	const std::int32_t s = st::kCarEffectSize;
	collada.addGeometry("effect_quad", sizedBox({s, s, 1}, {0, 0, 0}, rgb));
	std::vector<ColladaWriter::SNode> nodes = {meshNode("effect-node", "effect_quad")};
	pack_emitters::addEmitter(collada, file, 1, 1, nodes);
	collada.addVisualScene("scene", nodes);
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	holdClips(container, written.Root, "effect-node_hold", "effect-node", {{"play", 0, clipMs}});
	return container.build();
}

//! "anim_car_explode.bdae": one clip over "root-node" that lifts it and tips it about x.
std::string explodeModel()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	collada.addVisualScene("scene", {dummy(kRootNode, {0, 0, 0})});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	// One animation a channel, both over the root.
	SAnimationLayout lifting, tipping;
	lifting.Id = std::string(kRootNode) + "_lift";
	tipping.Id = std::string(kRootNode) + "_tilt";
	lifting.Target = tipping.Target = kRootNode;
	SAnimationLayout::SChannel lift;
	lift.Type = 1; // position
	lift.Components = 3;
	lift.KeyTimeArray = 0;
	lift.ValueArray = 1;
	SAnimationLayout::SChannel tilt;
	tilt.Type = 5; // rotation, a quaternion (x, y, z, w)
	tilt.Components = 4;
	tilt.KeyTimeArray = 0;
	tilt.ValueArray = 2;
	lifting.Channels = {lift};
	tipping.Channels = {tilt};
	writeAnimations(container, written.Root, {lifting, tipping});
	const std::int32_t end = st::kCarExplodeClipMs;
	writeClips(container, written.Root, {{"explode", 0, end}});
	setWholeRange(container, written.Root, 0, end);
	const float half = static_cast<float>(st::kCarExplodeTiltDegrees) * 3.14159265f / 360.0f;
	AnimationDataBlock block;
	block.add(AnimationDataBlock::s32({0, end}), 2);
	block.add(AnimationDataBlock::f32({0, 0, 0, 0, 0, static_cast<float>(st::kCarExplodeLift)}), 6);
	block.add(AnimationDataBlock::f32({0, 0, 0, 1, std::sin(half), 0, 0, std::cos(half)}), 8);
	writeSegments(container, written.Root, {{0, end, block.build(), false}});
	return container.build();
}

//! Crashes are noise bursts that fall off, each a little lower than the last; the skid and the
//! drift steady hiss. Every sound its own seed.
std::string carSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 6007u);
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	bool loop = false;
	for (std::int32_t id : st::kCarLoopSounds)
		loop = loop || id == sound.Id;
	if (loop)
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 5000, 6000, 0}, st::kSoundRate, noise);
	else
	{
		const std::uint32_t pitch = 1200 + 60 * static_cast<std::uint32_t>(sound.Id % 16);
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, pitch, 12000, frames / 2}, st::kSoundRate, noise);
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames / 2, 60, 5000, frames / 4}, st::kSoundRate, noise);
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

low::SVehicle sedanValues()
{
	low::SVehicle v;
	v.ForwardBrake = st::kCarSedanBraking;
	v.ForwardBrakeFactor = st::kCarSedanBrakingFactor;
	v.Drag = st::kCarSedanDrag;
	v.TemplateList = {st::kCarSedanDriver};
	v.ForwardForce = st::kCarSedanForwardForce;
	v.EnterAnimationRate = st::kCarSedanGetInRate;
	v.DoorAnimationRate = st::kCarSedanDoorRate;
	v.WaterFactor = st::kCarSedanWaterFactor;
	v.DriftRearGrip = st::kCarSedanDriftRearGrip;
	v.GearTable = st::kCarSedanGearTable;
	v.Health = st::kCarSedanHealth;
	v.LeftDoorFile = st::kCarDoorLeftFile;
	v.Mass = st::kCarSedanMass;
	v.MaxHealth = st::kCarSedanHealth;
	v.MaxSpeedKmh = st::kCarSedanMaxSpeedKmh;
	v.AiEngineSound = st::kCarSedanAiPair;
	v.BrakeForce = st::kCarSedanBrakeForce;
	v.RightDoorFile = st::kCarDoorRightFile;
	v.EnginePreset = st::kCarSedanEnginePreset;
	v.SpringDamping = st::kCarSedanSpring[0];
	v.MaxCompression = st::kCarSedanSpring[1];
	v.MaxExtension = st::kCarSedanSpring[2];
	v.SpringStiffness = st::kCarSedanSpring[3];
	v.SteerSpeedFactor = st::kCarSedanSteerSpeedFactor;
	v.SteerFactor = st::kCarSedanSteerFactor;
	v.DriftThreshold = st::kCarSedanDriftThreshold;
	v.ImpactDamageFactor = st::kCarSedanImpactDamage;
	v.MaxSteerAngle = st::kCarSedanSteerAngle;
	v.WheelOffset = st::kCarSedanWheelOffset;
	v.SkidMarkSetting = kSkidMarkWidth;
	return v;
}

//! The sedan's own template and placed car: its number in the vehicles-driven statistic.
low::SVehicle sedanOwnValues()
{
	low::SVehicle v = sedanValues();
	v.StatsModel = st::kCarSedanDrivenNumber;
	return v;
}

low::SVehicle policeValues()
{
	low::SVehicle v = sedanValues();
	v.EnginePreset = st::kCarPoliceEnginePreset;
	v.AiEngineSound = st::kCarPoliceAiPair;
	return v;
}

//! A car template: pooled, neither enabled nor shown until spawned, as the sedan's.
std::string carTemplate(const char* name, const char* model, const low::SVehicle& values)
{
	low::SHead head = placedHead(st::kTypeCar, name, model, {0, 0, 0}, 0, st::kFlagPooled);
	head.Preload = st::kCarSedanPreload;
	return low::vehicle(head, values);
}

//! A placed car in play from the level's start, as "CarSedan_01".
std::string placedCar(const char* name, const char* model, const st::SPoint& at, std::int32_t heading,
					  const low::SVehicle& values)
{
	return low::vehicle(placedHead(st::kTypeCar, name, model, at, heading, st::kFlagEnabled | st::kFlagShown | st::kFlagPooled),
						values);
}
} // namespace vehiclespart

std::map<int, std::string> vehicleMetatypes()
{
	using namespace vehiclespart;
	// A template, not an object in play: pooled, neither enabled nor shown until spawned.
	low::SHead head = placedHead(st::kTypeCar, st::kCarSedanName, st::kCarSedanModel, {0, 0, 0}, 0, st::kFlagPooled);
	head.Preload = st::kCarSedanPreload;
	std::map<int, std::string> records;
	records[st::kCarSedanIndex] = low::vehicle(head, sedanOwnValues());
	records[st::kCarTaxiIndex] = carTemplate(st::kCarTaxiName, st::kCarTaxiModel, sedanValues());
	records[st::kCarPoliceIndex] = carTemplate(st::kCarPoliceName, st::kCarPoliceModel, policeValues());
	records[st::kCarPoliceSuvIndex] = carTemplate(st::kCarPoliceSuvName, st::kCarPoliceModel, policeValues());
	records[st::kCarArmouredIndex] = carTemplate(st::kCarArmouredName, st::kCarPoliceModel, policeValues());
	return records;
}

std::vector<std::string> vehicleRecords()
{
	using namespace vehiclespart;
	// Enabled: it enters play, with its pooled model and its chassis, as the level is read.
	const low::SHead head = placedHead(st::kTypeCar, st::kCarSedanObjectName, st::kCarSedanModel, st::kCarSedanPosition,
									   st::kCarSedanHeading, st::kFlagEnabled | st::kFlagShown | st::kFlagPooled);
	return {low::vehicle(head, sedanOwnValues()),
			placedCar(st::kCarTaxiObjectName, st::kCarTaxiModel, st::kCarTaxiPosition, st::kCarTaxiHeading, sedanValues()),
			placedCar(st::kCarPoliceObjectName, st::kCarPoliceModel, st::kCarPolicePosition, st::kCarPoliceHeading,
					  policeValues())};
}

// missions: the story's cars are built over the sedan's nodes and values.
std::string sedanCarModel(const std::uint8_t (&colour)[3])
{
	return vehiclespart::carModel(colour, false);
}

level_object_writer::SVehicle sedanCarValues()
{
	return vehiclespart::sedanValues();
}

bool addVehiclesPart(SPackParts& parts)
{
	using namespace vehiclespart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kCarSedanModel + 2, carModel(st::kCarSedanColour, false), kVehiclesPart);
	ok = pack.addPackFile(st::kCarTaxiModel + 2, carModel(st::kCarTaxiColour, false), kVehiclesPart) && ok;
	ok = pack.addPackFile(st::kCarPoliceModel + 2, carModel(st::kCarSedanColour, true), kVehiclesPart) && ok;
	ok = pack.addPackFile(st::kCarWheelSmokeModel, effectModel(st::kCarWheelSmokeModel, st::kCarSmokeColour, st::kCarWheelSmokeClipMs), kVehiclesPart) &&
		 ok;
	ok = pack.addPackFile(st::kCarExplodeFile, explodeModel(), kVehiclesPart) && ok;
	for (const st::SSound& sound : st::kCarSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, carSound(sound), kVehiclesPart) && ok;
	ok = pack.addPackFile(st::kCarDoorLeftFile, doorModel(0), kVehiclesPart) && ok;
	ok = pack.addPackFile(st::kCarDoorRightFile, doorModel(1), kVehiclesPart) && ok;
	ok = pack.addPackFile(st::kCarEffectModels[0], effectModel(st::kCarEffectModels[0], st::kCarSmokeColour), kVehiclesPart) && ok;
	for (std::size_t i = 1; i < std::size(st::kCarEffectModels); ++i)
		ok = pack.addPackFile(st::kCarEffectModels[i], effectModel(st::kCarEffectModels[i], st::kCarGlowColour), kVehiclesPart) && ok;
	for (const char* light : st::kCarSignalLightModels)
		ok = pack.addPackFile(light, effectModel(light, st::kCarPoliceBarColour), kVehiclesPart) && ok;
	return ok;
}
