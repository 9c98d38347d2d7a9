#ifndef GAME_VEHICLES_CAR_H
#define GAME_VEHICLES_CAR_H

#include <cstdint>

#include "Game/Vehicles/Vehicle.h"

//! The four-wheeled vehicle kind, object type 3: its wheels and their smoke, the optional roof
//! signal light, how its model nodes are found, how chassis, body and wheels are drawn from the
//! physics state, its tyre sounds and its driving step. Wheel order: 0 front left, 1 front right,
//! 2 back left, 3 back right. Main thread only.
class Car : public Vehicle
{
public:
	static constexpr int kWheelCount = 4;
	//! Instance words of a pooled car model: the base's 17, then the car's.
	static constexpr int kCarInstanceWords = 26;
	//! The rendering layer of the wheels, the interior and the body skin.
	static constexpr std::uint32_t kWheelLayer = 151;

	// The car's instance words, after the base's.
	enum E_CAR_WORD
	{
		ECW_ROOT = 11,
		ECW_WHEEL_FRONT_LEFT = 17,
		ECW_WHEEL_FRONT_RIGHT,
		ECW_WHEEL_BACK_LEFT,
		ECW_WHEEL_BACK_RIGHT,
		ECW_INTERIOR,
		ECW_SKIN,
		ECW_SMOKE_MODEL,
		ECW_COLLISION_MESH,
		ECW_SIGNAL_LIGHT_MODEL,
		ECW_COUNT
	};
	static_assert(ECW_COUNT == kCarInstanceWords, "the car's words end at 26");

	static constexpr const char* kWheelSmokeFile = "./p_smoke_01.bdae";
	static constexpr const char* kExplosionFile = "./anim_car_explode.bdae";
	static constexpr const char* kWheelNodeNames[kWheelCount] = {"wheel_front_left-node", "wheel_front_right-node",
																 "wheel_back_left-node", "wheel_back_right-node"};
	static constexpr const char* kRootNodeName = "root-node";
	static constexpr const char* kInteriorNodeName = "interior-node";
	static constexpr const char* kSkinNodeName = "car_body-mesh-morpher-skin";
	static constexpr const char* kCollisionMeshNodeName = "collision-mesh";
	// The flags the pooled effect models are registered with.
	static constexpr int kSignalLightFlags = 8;
	static constexpr int kWheelSmokeFlags = 32;
	//! Settle time after a placement or a fall on the nose, ms.
	static constexpr float kSettleMs = 1000.0f;

	//! The roof signal light of a metatype (police and the like), or none.
	static const char* signalLightFileFor(int metatype);

	Car();
	~Car() override;

	// ---- LevelObject slots ----
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override; // 0
	void releaseSceneNode() override;                                                                  // 1
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override; // 2
	void update() override;                                             // 16

	// ---- the vehicle interface ----
	void bindModelNodes() override;                            // 58
	void updateTyreSounds(unsigned speedKmh) override;         // 62
	int getDriverEnterAnimation() override { return 149; }     // 63
	int getPassengerEnterAnimation() override { return 150; }  // 64
	int getDriverExitAnimation() override { return 151; }      // 65
	int getPassengerExitAnimation() override { return 152; }   // 66
	void animateParts(float frameMs) override;                 // 67
	void syncFromPhysics() override;                           // 70
	void updateChassisFrame() override;                        // 71
	void setupWheels() override;                               // 72
	void syncPhysicsToNode() override;                         // 74
	bool hasDoorsSlot() override { return true; }              // 77
	void loadExplosionAnimation() override;                    // 89
	//! The driving model, once per 1/60 s physics sub-step.
	void stepDriving(float stepSeconds) override;              // 90
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override; // 99

	//! The player's character is the driver.
	bool isDrivenByPlayer() const;
	//! A character other than the player's drives.
	bool isDrivenByComputer() const;

	std::int32_t wheelSmokeModel = -1;  //!< pooled smoke model index, -1 until known
	std::int32_t signalLightModel = -1; //!< pooled signal-light model index, -1 without one

private:
	// The driving step's stages (their bodies live with the driving model).
	friend struct CarDrivingStages;

	//! Attach points from the left wheel nodes, the right ones mirrored; the centroid is the sum
	//! times `centroidScale`. Nothing without a front-left wheel node.
	void buildAttachPoints(float centroidScale);
	//! A fresh hidden smoke instance under each wheel node, `wheelOffset` / 2 below it.
	void attachWheelSmoke();
	//! Gives back the smoke instances and the signal light.
	void releaseWheelEffects();
	//! The velocity of the chassis body at a world point (physics units).
	lumora::core::vector3df bodyVelocityAt(float x, float y) const;
	//! One tyre loop (drift 299, skid 282): started when wanted, faded out when not.
	void updateTyreLoop(int soundId, bool wanted, std::uint8_t& stopping);

	WheelRecord wheelRecords[kWheelCount];
};

#endif
