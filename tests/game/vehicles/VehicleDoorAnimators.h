#ifndef TESTS_GAME_VEHICLES_VEHICLEDOORANIMATORS_H
#define TESTS_GAME_VEHICLES_VEHICLEDOORANIMATORS_H

#include <string>
#include <vector>

#include "fixtures/TempDir.h"

class Vehicle;
namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora
class ColladaDevice;

//! Door animators for a vehicle without a model of its own, read from door files written here:
//! a door dummy held still by the clips "car_open_door" (1000 ms), "car_close_door" (1000 ms)
//! and "car_exit_car" (1500 ms), back to back, or the ones a test names. The nodes that hold the
//! animators are kept (and dropped) here.
class VehicleDoorAnimators
{
public:
	VehicleDoorAnimators();
	~VehicleDoorAnimators();
	VehicleDoorAnimators(const VehicleDoorAnimators&) = delete;
	VehicleDoorAnimators& operator=(const VehicleDoorAnimators&) = delete;

	static const std::vector<std::string>& allClips();
	//! Gives the vehicle a door animator on each side from files with those clips, at door rate 1.
	void attach(Vehicle& vehicle, const std::vector<std::string>& leftClips = allClips(),
				const std::vector<std::string>& rightClips = allClips());
	//! Door files go to that folder (with its final '/') from now on: the one the game's file
	//! hooks read when a test set up its own (a sound rig).
	void writeTo(const std::string& folder) { Folder = folder; }
	//! Every animator's clock moves to the time (ms): the door callbacks of clips that ended run.
	void advanceTo(unsigned ms);
	//! Moves the clock on by ms, in two steps (the first update after a clip starts anchors it).
	void advanceBy(unsigned ms);

	TempDir dir;

private:
	std::string write(const std::vector<std::string>& clips);

	ColladaDevice* device = nullptr;
	std::vector<lumora::scene::ISceneNode*> nodes;
	std::string Folder;
	unsigned clock = 1000;
	int files = 0;
};

#endif
