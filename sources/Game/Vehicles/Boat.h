#ifndef GAME_VEHICLES_BOAT_H
#define GAME_VEHICLES_BOAT_H

#include <cstdint>

#include "Game/Vehicles/Vehicle.h"

class ObjectRecordReader;

//! The vehicle kind of object type 5: the car's driving model on four hull contacts that float on
//! the waves, a propeller that spins up before the boat answers its inputs, two wakes scrubbed by
//! speed, a looping water sound, a police light, and a water-clipping mesh that keeps the water
//! from being drawn inside the hull. Boats do not sink, have no doors and leave no skid marks.
//! Contact order: 0 front left, 1 front right, 2 back left, 3 back right. Main thread only.
class Boat : public Vehicle
{
public:
	static constexpr int kWheelCount = 4;
	//! Instance words of a pooled boat model: the base's 17, then the boat's.
	static constexpr int kBoatInstanceWords = 26;

	enum E_BOAT_WORD
	{
		EBW_ROOT = 11,
		EBW_FRONT = 17,
		EBW_BACK,
		EBW_HULL,
		EBW_WATER_CLIP,
		EBW_PROPELLER,
		EBW_WAKE_DUMMY_0,
		EBW_WAKE_DUMMY_1,
		EBW_WAKE_MODEL,
		EBW_SIGNAL_LIGHT_MODEL,
		EBW_COUNT
	};
	static_assert(EBW_COUNT == kBoatInstanceWords, "the boat's words end at 26");

	enum E_PROPELLER
	{
		EP_STOPPED,
		EP_SPINNING_UP,
		EP_RUNNING,
		EP_SPINNING_DOWN
	};

	static constexpr const char* kRootNodeName = "car_body-mesh-morpher";
	static constexpr const char* kFrontNodeName = "wheel_front-node";
	static constexpr const char* kBackNodeName = "wheel_back-node";
	static constexpr const char* kHullNodeName = "car_body-node";
	static constexpr const char* kWaterClipNodeName = "water_clipping-mesh";
	static constexpr const char* kPropellerNodeName = "propellor-mesh";
	static constexpr const char* kWakeDummyNames[2] = {"dummy_p_water_boat_00-node", "dummy_p_water_boat_01-node"};
	static constexpr const char* kWakeFile = "./p_water_boat_00.bdae";
	static constexpr const char* kPoliceLightFile = "./light_boat_speedboat_police.bdae";
	static constexpr const char* kWaterClipRenderer = "UNLIT_NON_TEXTURED_NO_COLORMASK";
	static constexpr int kWaterClipBlendType = 22;
	static constexpr std::uint32_t kWaterClipLayer = 145;
	static constexpr std::uint32_t kRootLayer = 200;
	static constexpr int kWaterSound = 1639;
	//! The stranded property: off the water and at most 1 km/h.
	static constexpr int kStrandedProperty = 149;

	Boat();
	~Boat() override;

	// ---- LevelObject slots ----
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override; // 0
	void releaseSceneNode() override;                                                                  // 1
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override; // 2
	bool queryProperty(int id) override;                                // 13
	void update() override;                                             // 16
	lumora::scene::ISceneNode* getBoundingNode() override { return rootNode; } // 38
	void onActivate() override;                                         // 44

	// ---- the vehicle interface ----
	int getLightCrashSound() override;                                  // 53
	int getMediumCrashSound() override;                                 // 54
	int getHeavyCrashSound() override;                                  // 55
	void bindModelNodes() override;                                     // 58
	void onDriverEnter() override;                                      // 60
	void onDriverExit() override;                                       // 61
	void updateTyreSounds(unsigned speedKmh) override;                  // 62
	int getDriverEnterAnimation() override { return -1; }               // 63
	int getPassengerEnterAnimation() override { return -1; }            // 64
	int getDriverExitAnimation() override { return -1; }                // 65
	int getPassengerExitAnimation() override { return -1; }             // 66
	void animateParts(float frameMs) override;                          // 67
	void syncFromPhysics() override;                                    // 70
	void updateChassisFrame() override;                                 // 71
	void setupWheels() override;                                        // 72
	void syncPhysicsToNode() override;                                  // 74
	bool isDoorPathClear(bool, physics::b2Body*) override { return true; } // 75
	bool hasDoorsSlot() override { return false; }                      // 77
	bool leavesSkidMarks() override { return false; }                   // 78
	void updateDamage(float frameMs) override;                          // 87
	void loadExplosionAnimation() override;                             // 89
	//! The driving model, once per 1/60 s physics sub-step.
	void stepDriving(float stepSeconds) override;                       // 90
	bool isDoorOpen(bool) override { return true; }                     // 95
	bool isDoorOpenRequested(bool) override { return false; }           // 96
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override; // 99

	//! Slot 101: reads the two values that follow the vehicle record, then initialises from the
	//! record; false (nothing initialised) when the reader fails.
	virtual bool initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader);

	//! The propeller's speed as a share of its full speed, by which a spinning-up propeller
	//! scales the inputs; 1 without a propeller or once it runs, 0 while it spins down.
	float propellerShare() const;
	//! The water sound's loudness share and pitch at a speed (units of `speed`); it plays above 2.
	static float waterSoundShare(float speed);
	static float waterSoundPitch(float speed);
	//! The rear mid point (contacts 2 and 3) is below the water surface and the chassis lies on
	//! the water group.
	bool isRearInWater();

	lumora::scene::ISceneNode* hullNode = nullptr;      //!< leans with the boat; holds the police light
	lumora::scene::ISceneNode* waterClipNode = nullptr;
	lumora::scene::ISceneNode* propellerNode = nullptr;
	lumora::scene::ISceneNode* wakeDummies[2] = {nullptr, nullptr};
	lumora::scene::ISceneNode* wakeNodes[2] = {nullptr, nullptr};
	std::int32_t wakeModel = -1;        //!< pooled wake model index, -1 without wake dummies
	//! Drives on land without the land penalty and keeps its hull rigid.
	std::uint8_t amphibious = 0;
	float lastStepTime = 0.0f;          //!< dt of the last driving step, seconds; the lean filter's
	float propellerMaxRate = 0.03f;     //!< radians per millisecond
	std::int32_t propellerState = EP_STOPPED;
	float propellerRate = 0.0f;
	float propellerAngle = 0.0f;
	std::int32_t waterSoundSlot = -1;   //!< emitter slot of the water sound, -1 none
	std::int32_t signalLightModel = -1; //!< pooled police light index, -1 without one
	//! Kept from the record; nothing depends on it.
	std::int32_t recordValue = 0;

private:
	//! The contact attach points from the front and back node heights; the centroid their mean.
	void buildAttachPoints();
	//! The model's nodes from the instance words or found under the body node.
	void takeNodes(lumora::scene::ISceneNode* front, lumora::scene::ISceneNode* back);
	//! The water-clipping material and layer, the root's layer.
	void applyLayers();
	//! A hidden wake instance with its clip held under each wake dummy.
	void attachWakes();
	//! Gives back the wake instances and the police light.
	void releaseEffects();
	//! A boat the level placed stands on no triangle until it moves: the chassis record is found
	//! under it, and over water its surface taken from the water it floats on.
	void findWater();
	void updateWakes();
	void updateWaterSound();

	WheelRecord wheelRecords[kWheelCount];
	//! The propeller gated this frame's inputs already (the driving step runs several times a frame).
	std::uint8_t inputsGated = 0;
};

#endif
