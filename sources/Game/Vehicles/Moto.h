#ifndef GAME_VEHICLES_MOTO_H
#define GAME_VEHICLES_MOTO_H

#include <cstdint>

#include "Game/Vehicles/Vehicle.h"

class Character;
class ObjectRecordReader;
namespace physics
{
class b2Joint;
}

//! The motorbike, object type 4: the car's driving on two wheels, a body that leans into turns
//! with the rider's pose following it, wheelies and stoppies with the auxiliary input, and the
//! burnout, in which the bike pivots about its front wheel on a joint to the world's ground
//! body. Wheel 0 is the front wheel, wheel 1 the back wheel. Main thread only.
class Moto : public Vehicle
{
public:
	static constexpr int kWheelCount = 2;
	//! Instance words of a pooled bike model: the base's 17, then the bike's.
	static constexpr int kMotoInstanceWords = 21;
	//! The rendering layer of the wheels, the leaning body and the skin.
	static constexpr std::uint32_t kWheelLayer = 151;

	// The bike's instance words, after the base's.
	enum E_MOTO_WORD
	{
		EMW_ROOT = 11,
		EMW_WHEEL_FRONT = 17,
		EMW_WHEEL_BACK,
		EMW_LEAN,
		EMW_SMOKE_MODEL,
		EMW_COUNT
	};
	static_assert(EMW_COUNT == kMotoInstanceWords, "the bike's words end at 21");

	static constexpr const char* kExplosionFile = "./anim_bike_explode.bdae";
	static constexpr const char* kWheelNodeNames[kWheelCount] = {"wheel_front-node", "wheel_back-node"};
	static constexpr const char* kRootNodeName = "car_body-mesh-morpher";
	static constexpr const char* kLeanNodeName = "car_body-node";
	static constexpr const char* kSkinNodeName = "car_body-mesh-morpher-skin";

	// The rider's poses.
	static constexpr int kBurnoutPose = 23;
	static constexpr int kRidePose = 156;
	static constexpr int kBrakePose = 158;
	static constexpr int kStandPose = 159;

	// The first-ride tutorial's texts.
	static constexpr int kTutorialTitle = 12451;
	static constexpr int kTutorialBody = 12452;

	//! The player's first ride has shown its tutorial (the save game keeps it); clear at start.
	static std::uint8_t firstRideMarker;

	Moto();
	~Moto() override;

	// ---- LevelObject slots ----
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override; // 0
	void releaseSceneNode() override;                                                                  // 1
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override; // 2
	void update() override;                                             // 16
	lumora::scene::ISceneNode* getBoundingNode() override { return rootNode; } // 38
	void onEvent(int code) override;                                    // 41

	// ---- the vehicle interface ----
	//! Full engine speed through a burnout; a backing bike sounds as first gear, off load.
	void updateEngineSound() override;                         // 52
	void bindModelNodes() override;                            // 58
	void onDriverEnter() override;                             // 60
	//! As the car's; the skid needs either wheel on the ground.
	void updateTyreSounds(unsigned speedKmh) override;         // 62
	int getDriverEnterAnimation() override { return 149; }     // 63
	int getPassengerEnterAnimation() override { return 150; }  // 64
	int getDriverExitAnimation() override { return 151; }      // 65
	int getPassengerExitAnimation() override { return 152; }   // 66
	void animateParts(float frameMs) override;                 // 67
	void syncFromPhysics() override;                           // 70
	void updateChassisFrame() override;                        // 71
	void setupWheels() override;                               // 72
	//! The pivot joint goes before the body that holds it.
	void releaseExtraPhysics() override;                       // 73
	void syncPhysicsToNode() override;                         // 74
	bool hasDoorsSlot() override { return false; }             // 77
	bool isMotorbike() override { return true; }               // 79
	void driveForward(float frameMs) override;                 // 83
	void driveReverse(float frameMs) override;                 // 84
	void brake(float frameMs) override;                        // 85
	void haltWhenSlow() override;                              // 86
	void loadExplosionAnimation() override;                    // 89
	//! The driving model, once per 1/60 s physics sub-step.
	void stepDriving(float stepSeconds) override;              // 90
	bool isDoorOpen(bool) override { return true; }            // 95
	bool isDoorOpenRequested(bool) override { return false; }  // 96
	void onCollision(const lumora::core::vector3df& relativeVelocity, int otherType, Vehicle* other) override; // 97
	int chooseCrashSound(float impactKmh, int otherType, LevelObject* other) override;                        // 98
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override;      // 99

	//! Slot 101: reads the value that follows the vehicle record (the reverse speed limit), then
	//! initialises from the record; false (nothing initialised) when the reader fails.
	virtual bool initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader);

	//! The rider's auxiliary input; a value that is not finite reads as 0.
	float riderAuxInput() const;

	// ---- fields, in order ----
	float lastStepTime = 0.0f;          //!< dt of the last driving step, s
	float steerShare = 0.0f;            //!< the steering that drives the lean
	lumora::scene::ISceneNode* leanNode = nullptr; //!< "car_body-node": leans and pitches
	float pitchTorque = 0.0f;           //!< the rider's wheelie/stoppie push of this step
	float pitchSquare = 0.0f;           //!< sin² of the wheel line's angle to the ground
	float wheelieDistance = 0.0f;
	float stoppieDistance = 0.0f;
	float prevAuxInput = 0.0f;
	float steerUprightMargin = 0.5f;
	float backWheelTorqueShare = 0.6f;
	std::uint8_t burnout = 0;
	std::int32_t wheelSmokeModel = -1;
	std::uint8_t ridePoseSet = 0;       //!< the riding pose started since the bike last halted
	std::uint32_t reverseSpeedLimit = 0; //!< physics units per second, rolling backwards
	//! The burnout pivot; its user data is the address of this field, which the physics
	//! destruction listener clears when the joint goes with the body.
	physics::b2Joint* pivotJoint = nullptr;
	//! The last frame time the rider's balance reads, ms.
	float lastFrameMs = 1000.0f / 60.0f;

private:
	friend struct MotoDrivingStages;

	//! The driver as a character; none without one.
	Character* rider() const;
	//! Plays a rider pose (rate 1, once, layer 6, 125 ms) unless the rider aims at someone.
	void playRiderPose(int id, bool evenWhenAiming = false);
	void attachWheelSmoke();
	void releaseWheelEffects();
	void buildAttachPoints();
	void destroyPivotJoint();

	WheelRecord wheelRecords[kWheelCount];
};

#endif
