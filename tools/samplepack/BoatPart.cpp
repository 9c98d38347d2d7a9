// The boat: its template record and model, its wake effect, its water sound and the placed
// "Boat_01" in the harbour.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackEmitters.h"
#include "CSoundTable.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "PackVehicleModels.h"
#include "SampleTown.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/RecordWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/VehicleRecordWriter.h"
#include "fixtures/WavWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace boatpart
{
namespace st = sample_town;
namespace low = level_object_writer;
using namespace vehicle_models;

constexpr const char* kBoatPart = "boat";
constexpr const char* kHullNode = "car_body-node";
constexpr const char* kHullMesh = "car_body-mesh-morpher";
constexpr const char* kPropellerMesh = "propellor-mesh";
constexpr const char* kWaterClipMesh = "water_clipping-mesh";

//! "boat_speedboat.bdae": the hull dummy over the hull, the propeller, the water-clipping mesh,
//! the seats and the wake dummies; the two contact nodes beside it.
std::string boatModel()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	addUnlitMaterial(collada, "boat");
	// The geometry names given here are what the mesh nodes below refer to, so each pair must stay
	// the same.
	collada.addGeometry("boat_hull", sizedBox(st::kBoatSize, {0, 0, -50}, st::kBoatColour));
	collada.addGeometry("boat_propeller", sizedBox(st::kBoatPropellerSize, st::kBoatPropellerCentre, st::kBoatPropellerColour));
	collada.addGeometry("boat_water_clip", sizedBox(st::kBoatWaterClipSize, st::kBoatWaterClipCentre, st::kBoatColour));
	ColladaWriter::SNode scene = dummy("boat-node", {0, 0, 0});
	ColladaWriter::SNode hull = dummy(kHullNode, {0, 0, 0});
	hull.Children.push_back(meshNode(kHullMesh, "boat_hull"));
	hull.Children.push_back(meshNode(kPropellerMesh, "boat_propeller"));
	hull.Children.push_back(meshNode(kWaterClipMesh, "boat_water_clip"));
	for (const st::SBoatNode& n : st::kBoatHullNodes)
		hull.Children.push_back(dummy(n.Name, n.Position));
	// push_back copies the hull with the children it has by now, so a node added to hull after
	// this line would not reach the scene.
	scene.Children.push_back(hull);
	// These hang from the scene node, not the hull, so moving the hull node would leave them in
	// place.
	for (const st::SBoatNode& n : st::kBoatContactNodes)
		scene.Children.push_back(dummy(n.Name, n.Position));
	collada.addVisualScene("scene", {scene});
	collada.addSceneInstance("#scene");
	// The result is dropped because this model gets no clips; wakeModel keeps its own for the root
	// that holdClips needs.
	collada.finish();
	return container.build();
}

//! "p_water_boat_00.bdae": a white quad with a one-second clip the boat scrubs by its speed.
std::string wakeModel()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	addUnlitMaterial(collada, "wake");
	const std::int32_t s = st::kBoatWakeSize;
	// The quad is really a box one unit thick.
	collada.addGeometry("wake_quad", sizedBox({s, s, 1}, {0, 0, 0}, st::kBoatWakeColour));
	std::vector<ColladaWriter::SNode> nodes = {meshNode("wake-node", "wake_quad")};
	// The emitter is handed the node list, so this comes before the scene is made from that list.
	pack_emitters::addEmitter(collada, st::kBoatWakeModel, 1, 1, nodes);
	collada.addVisualScene("scene", nodes);
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	// The clip can be added only between finish, which yields the root, and build, which returns
	// the bytes. It names the same "wake-node" as the mesh node above, and the two must match.
	holdClips(container, written.Root, "wake-node_hold", "wake-node", {{"play", 0, st::kBoatWakeClipMs}});
	return container.build();
}

//! The water loop: a steady hiss.
std::string waterSound()
{
	namespace ts = tone_synth;
	const st::SSound& sound = st::kBoatWaterSound;
	// The seed depends on the sound's id alone, not on a clock, so it is the same on each run.
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 6007u);
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	ts::addTone(samples, {ts::EW_NOISE, 0, frames, 2500, 7000, 0}, st::kSoundRate, noise);
	// Pads with silence or cuts, so the sound has exactly the number of frames its length asks
	// for.
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}

low::SVehicle boatValues()
{
	// Fields not set here keep the defaults of SVehicle. Both the template and the placed boat
	// take these values, so a change reaches the two together.
	low::SVehicle v;
	v.Mass = st::kBoatMass;
	v.MaxSpeedKmh = st::kBoatMaxSpeedKmh;
	v.ForwardForce = st::kBoatForwardForce;
	v.BrakeForce = st::kBoatBrakeForce;
	v.Drag = st::kBoatDrag;
	v.WaterFactor = st::kBoatWaterFactor;
	v.EnginePreset = st::kBoatEnginePreset;
	v.AiEngineSound = st::kBoatAiPair;
	// The spring table is read by position: damping, greatest compression, greatest extension,
	// stiffness. Reordering it would swap values without a compile error.
	v.SpringDamping = st::kBoatSpring[0];
	v.MaxCompression = st::kBoatSpring[1];
	v.MaxExtension = st::kBoatSpring[2];
	v.SpringStiffness = st::kBoatSpring[3];
	v.MaxSteerAngle = st::kBoatSteerAngle;
	v.Health = v.MaxHealth = 100;
	return v;
}

//! The boat record: the vehicle record, then the amphibious byte and the record value.
std::string boatRecord(const low::SHead& head)
{
	// The two extra values must follow the vehicle record in this order, the bool before the
	// 32-bit integer, since the record is a plain run of bytes. Unlike the bike, the boat passes
	// no reverse speed limit.
	return low::vehicle(head, boatValues()) +
		   RecordWriter().writeBool(st::kBoatAmphibious).writeInt32(st::kBoatRecordValue).bytes();
}
} // namespace boatpart

std::map<int, std::string> boatMetatypes()
{
	using namespace boatpart;
	// The template has no place in the town: position and heading are zero, and it is pooled but
	// neither enabled nor shown. Only this head sets Preload.
	low::SHead head = placedHead(st::kTypeBoat, st::kBoatName, st::kBoatModel, {0, 0, 0}, 0, st::kFlagPooled);
	head.Preload = 1;
	return {{st::kBoatIndex, boatRecord(head)}};
}

std::vector<std::string> boatHarbourRecords()
{
	using namespace boatpart;
	// The placed boat shares the template's type and model but has its own name, position and
	// heading, and is also enabled and shown.
	return {boatRecord(placedHead(st::kTypeBoat, st::kBoatObjectName, st::kBoatModel, st::kBoatPosition, st::kBoatHeading,
								  st::kFlagEnabled | st::kFlagShown | st::kFlagPooled))};
}

bool addBoatPart(SPackParts& parts)
{
	using namespace boatpart;
	CPackCollector& pack = parts.Pack;
	// The pack name is the model path without its first two characters, so the constant must keep
	// a two-character prefix. The wake's constant is already a pack name and is passed whole.
	bool ok = pack.addPackFile(st::kBoatModel + 2, boatModel(), kBoatPart);
	// The call stands before "&& ok" so that it runs even after a failure; swapped, one failed
	// file would also skip the later ones.
	ok = pack.addPackFile(st::kBoatWakeModel, wakeModel(), kBoatPart) && ok;
	// The sound goes through the sound table instead of being added as a pack file here.
	ok = parts.Sounds.registerSound(st::kBoatWaterSound.Id, st::kBoatWaterSound.Name, waterSound(), kBoatPart) && ok;
	return ok;
}
