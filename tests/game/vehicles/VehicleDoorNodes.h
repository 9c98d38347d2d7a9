#ifndef TESTS_GAME_VEHICLES_VEHICLEDOORNODES_H
#define TESTS_GAME_VEHICLES_VEHICLEDOORNODES_H

#include <vector>

#include "Game/Vehicles/Vehicle.h"
#include "lumora/scene/CEmptySceneNode.h"

//! Door nodes standing alone in the world for a vehicle without a model of its own; kept (and
//! dropped) here.
class VehicleDoorNodes
{
public:
	VehicleDoorNodes() = default;
	VehicleDoorNodes(const VehicleDoorNodes&) = delete;
	VehicleDoorNodes& operator=(const VehicleDoorNodes&) = delete;
	~VehicleDoorNodes()
	{
		for (lumora::scene::ISceneNode* node : nodes)
			node->drop();
	}

	//! Gives the vehicle a door node (left: the driver's) at the world point.
	void place(Vehicle& vehicle, bool left, const lumora::core::vector3df& at)
	{
		auto* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(at);
		node->updateAbsolutePosition(false);
		nodes.push_back(node);
		(left ? vehicle.leftDoorNode : vehicle.rightDoorNode) = node;
	}
	//! The vehicle's driver door at one point, the passenger door at the other.
	void place(Vehicle& vehicle, const lumora::core::vector3df& left, const lumora::core::vector3df& right)
	{
		place(vehicle, true, left);
		place(vehicle, false, right);
	}

private:
	std::vector<lumora::scene::ISceneNode*> nodes;
};

#endif
