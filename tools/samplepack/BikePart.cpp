// The motorbike area: the scooter's template record and model, the placed "Bike_01" in the square
// and the bike's explosion clip.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackModels.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "PackVehicleModels.h"
#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/VehicleRecordWriter.h"

// Named after the file: the pack's sources share unity batches.
namespace bikepart
{
namespace st = sample_town;
namespace low = level_object_writer;
using namespace vehicle_models;

constexpr const char* kBikePart = "motorbike";
constexpr const char* kRootNode = "car_body-mesh-morpher";
constexpr const char* kLeanNode = "car_body-node";
constexpr const char* kSkinNode = "car_body-mesh-morpher-skin";

//! "bike_scooter.bdae": the root "car_body-mesh-morpher", the frame box, over the leaning frame
//! "car_body-node", which holds the body box (the skin), the seats and the smoke dummy; and the two
//! wheels, each a box standing on its node (the bike puts the nodes on the ground).
std::string bikeModel()
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	addUnlitMaterial(collada, "bike-fx", "bike_texture");
	// The frame under the root spans the whole bike (its box is the chassis's); the body above it
	// leans.
	const st::SPoint size = st::kBikeSize;
	const float r = static_cast<float>(st::kBikeWheelRadius);
	const float frameLo[3] = {-size.X / 2.0f, -size.Y / 2.0f, r};
	const float frameHi[3] = {size.X / 2.0f, size.Y / 2.0f, r + 20.0f};
	collada.addGeometry("bike_frame", boxMesh(frameLo, frameHi, st::kBikeWheelColour));
	const float lo[3] = {-size.X / 2.0f, -size.Y * 0.4f, r + 20.0f};
	const float hi[3] = {size.X / 2.0f, size.Y * 0.4f, static_cast<float>(size.Z)};
	collada.addGeometry("bike_body", boxMesh(lo, hi, st::kBikeColour));
	const float wheelLo[3] = {-8.0f, -r, 0.0f}, wheelHi[3] = {8.0f, r, 2.0f * r};
	collada.addGeometry("bike_wheel", boxMesh(wheelLo, wheelHi, st::kBikeWheelColour));

	ColladaWriter::SNode root = meshNode(kRootNode, "bike_frame");
	ColladaWriter::SNode lean = dummy(kLeanNode, {0, 0, 0});
	lean.Children.push_back(meshNode(kSkinNode, "bike_body"));
	for (const st::SCarNode& n : st::kBikeNodes)
	{
		ColladaWriter::SNode node = dummy(n.Name, n.Position);
		const std::string name(n.Name);
		if (name.rfind("wheel_", 0) == 0)
		{
			const std::string mesh = name.substr(0, name.size() - 5) + "-mesh";
			node.Children.push_back(meshNode(mesh.c_str(), "bike_wheel"));
			root.Children.push_back(node);
		}
		else
		{
			lean.Children.push_back(node);
		}
	}
	root.Children.push_back(lean);
	collada.addVisualScene("scene", {root});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	holdClips(container, written.Root, std::string(kRootNode) + "_hold", kRootNode, {{"idle", 0, 500}});
	return container.build();
}

low::SVehicle bikeValues()
{
	low::SVehicle v;
	v.ForwardBrake = st::kBikeBraking;
	v.ForwardBrakeFactor = st::kCarSedanBrakingFactor;
	v.Drag = st::kCarSedanDrag;
	v.TemplateList = {st::kCarSedanDriver};
	v.ForwardForce = st::kBikeForwardForce;
	v.EnterAnimationRate = st::kCarSedanGetInRate;
	v.DoorAnimationRate = st::kCarSedanDoorRate;
	v.WaterFactor = st::kCarSedanWaterFactor;
	v.DriftRearGrip = st::kCarSedanDriftRearGrip;
	v.GearTable = st::kCarSedanGearTable;
	v.Health = st::kCarSedanHealth;
	v.Mass = st::kBikeMass;
	v.MaxHealth = st::kCarSedanHealth;
	v.MaxSpeedKmh = st::kBikeMaxSpeedKmh;
	v.AiEngineSound = st::kBikeAiPair;
	v.BrakeForce = st::kBikeBrakeForce;
	v.EnginePreset = st::kBikeEnginePreset;
	v.SpringDamping = st::kCarSedanSpring[0];
	v.MaxCompression = st::kCarSedanSpring[1];
	v.MaxExtension = st::kCarSedanSpring[2];
	v.SpringStiffness = st::kCarSedanSpring[3];
	v.SteerSpeedFactor = st::kCarSedanSteerSpeedFactor;
	v.SteerFactor = st::kCarSedanSteerFactor;
	v.DriftThreshold = st::kCarSedanDriftThreshold;
	v.ImpactDamageFactor = st::kCarSedanImpactDamage;
	v.MaxSteerAngle = st::kBikeSteerAngle;
	v.WheelOffset = st::kBikeWheelOffset;
	v.SkidMarkSetting = kSkidMarkWidth;
	return v;
}
} // namespace bikepart

std::map<int, std::string> bikeMetatypes()
{
	using namespace bikepart;
	low::SHead head = placedHead(st::kTypeMoto, st::kBikeName, st::kBikeModel, {0, 0, 0}, 0, st::kFlagPooled);
	head.Preload = 1;
	return {{st::kBikeIndex, low::vehicle(head, bikeValues(), {st::kBikeReverseSpeedLimit})}};
}

std::vector<std::string> bikeRecords()
{
	using namespace bikepart;
	const low::SHead head = placedHead(st::kTypeMoto, st::kBikeObjectName, st::kBikeModel, st::kBikePosition,
									   st::kBikeHeading, st::kFlagEnabled | st::kFlagShown | st::kFlagPooled);
	return {low::vehicle(head, bikeValues(), {st::kBikeReverseSpeedLimit})};
}

bool addBikePart(SPackParts& parts)
{
	using namespace bikepart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kBikeModel + 2, bikeModel(), kBikePart);
	// The wreck stands still for its second: the clip only times the explosion.
	const float lo[3] = {-1.0f, -1.0f, 0.0f}, hi[3] = {1.0f, 1.0f, 1.0f};
	ok = pack.addPackFile(st::kBikeExplodeFile,
						  heldModel(kRootNode, boxMesh(lo, hi, st::kBikeColour), "explode", st::kBikeExplodeClipMs, {}),
						  kBikePart) &&
		 ok;
	return ok;
}
