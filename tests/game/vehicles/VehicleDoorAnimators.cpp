/*
 * Writes small door files, loads an animator from each and puts it in a vehicle's door fields,
 * then plays the animators from a clock kept here. attach runs once through each side: it has
 * write make the file, hangs the loaded animator on an empty scene node and keeps that node.
 * advanceTo and advanceBy reach the animators only through the kept nodes. The vehicle gets bare
 * pointers, so this object must outlive their use.
 */
#include "VehicleDoorAnimators.h"

#include <fstream>

#include <gtest/gtest.h>

#include "Game/Vehicles/Vehicle.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/IColladaSceneNodeAnimator.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/ITimelineController.h"
#include "lumora_collada/ColladaTestDevice.h"

namespace vehicledooranimators
{
constexpr const char* kDoorNode = "door-node";

int clipLength(const std::string& name)
{
	// A name other than these clips' also gets 1000 ms, so a test can ask for a clip of its own.
	return name == "car_exit_car" ? 1500 : 1000;
}

} // namespace vehicledooranimators

// The device is built on dir, which works because dir is declared before it in the class and so is
// constructed first.
VehicleDoorAnimators::VehicleDoorAnimators() : device(new ColladaDevice(dir)) {}

VehicleDoorAnimators::~VehicleDoorAnimators()
{
	// Each node still carries the reference from its creation in attach; it is given up here,
	// before the device goes.
	for (lumora::scene::ISceneNode* node : nodes)
		node->drop();
	device->drop();
}

const std::vector<std::string>& VehicleDoorAnimators::allClips()
{
	static const std::vector<std::string> clips = {"car_open_door", "car_close_door", "car_exit_car"};
	return clips;
}

std::string VehicleDoorAnimators::write(const std::vector<std::string>& clips)
{
	using namespace vehicledooranimators;
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	ColladaWriter::SNode door;
	door.Uid = door.Name = kDoorNode;
	collada.addVisualScene("scene", {door});
	collada.addSceneInstance("#scene");
	const ColladaWriter::SWritten written = collada.finish();
	std::vector<SClipLayout> layout;
	std::int32_t at = 0;
	for (const std::string& clip : clips)
	{
		// Each clip starts where the last one ended: the three default clips take 0 to 1000, 1000
		// to 2000 and 2000 to 3500.
		layout.push_back({clip, at, at + clipLength(clip)});
		at += clipLength(clip);
	}
	holdClips(container, written.Root, std::string(kDoorNode) + "_hold", kDoorNode, layout);
	// The counter gives each file a new name, so the two sides of one vehicle never share a file.
	const std::string name = "door_" + std::to_string(files++) + ".bdae";
	if (Folder.empty())
		EXPECT_TRUE(dir.write(name, container.build()));
	else
	{
		// Folder and name are joined as they stand, which is why the folder needs its final '/'.
		std::ofstream out(Folder + name, std::ios::binary);
		out << container.build();
		EXPECT_TRUE(out.good()) << Folder << name;
	}
	return name;
}

void VehicleDoorAnimators::attach(Vehicle& vehicle, const std::vector<std::string>& leftClips,
								  const std::vector<std::string>& rightClips)
{
	vehicle.doorAnimationRate = 1.0f;
	for (int side = 0; side < 2; ++side)
	{
		const std::string file = write(side == 0 ? leftClips : rightClips);
		lumora::scene::ISceneNodeAnimator* animator =
			lumora::collada::CColladaDatabase::constructAnimator(file.c_str(), &lumora::collada::CColladaDatabase::DefaultFactory);
		// A failed load returns from attach at once, leaving this side's fields and those of a
		// side still to come as they were.
		ASSERT_NE(animator, nullptr) << file;
		if (lumora::scene::ITimelineController* timeline = animator->getTimelineCtrl())
		{
			// The door starts at rest: the current clip stands at its end and does not repeat.
			timeline->setLoop(false);
			timeline->jumpTo(timeline->getCurrentClipEnd());
		}
		auto* node = new lumora::scene::CEmptySceneNode();
		node->addAnimator(animator);
		// The node holds the animator from here on, so the reference that came with its
		// construction is given up.
		animator->drop();
		nodes.push_back(node);
		// The cast gives null for an animator of another kind, and the vehicle's field is then
		// null too.
		auto* collada = dynamic_cast<lumora::collada::ISceneNodeAnimator*>(animator);
		(side == 0 ? vehicle.leftDoorAnimator : vehicle.rightDoorAnimator) = collada;
		(side == 0 ? vehicle.leftDoorAnimFile : vehicle.rightDoorAnimFile) = file;
	}
}

void VehicleDoorAnimators::advanceTo(unsigned ms)
{
	clock = ms;
	for (lumora::scene::ISceneNode* node : nodes)
		for (lumora::scene::ISceneNodeAnimator* animator : node->getAnimators())
			animator->updateTime(clock);
}

void VehicleDoorAnimators::advanceBy(unsigned ms)
{
	// The first call already moves clock, so the total is ms + 1: from 1000, advanceBy(1100)
	// updates at 1001 and then at 2101, which leaves the full 1100 ms after the anchoring update.
	advanceTo(clock + 1);
	advanceTo(clock + ms);
}
