#ifndef GAME_VEHICLES_HELICOPTER_H
#define GAME_VEHICLES_HELICOPTER_H

#include <cstdint>

#include "Game/Vehicles/Vehicle.h"

class ObjectRecordReader;
namespace physics
{
class b2Shape;
struct b2Vec2;
} // namespace physics

//! The helicopter kind, object type 6: a main and a tail rotor that spin up, run and spin down
//! with their three sounds, a stick that leans the body, the flight model (HelicopterFlight.cpp),
//! a sensor circle the size of the main rotor whose blades hit walls, characters and vehicles,
//! and the first-flight tutorial. Its four wheel records are the landing points (0 front left,
//! 1 front right, 2 back left, 3 back right): their heights carry the altitude, since the physics
//! world is flat. Main thread only.
class Helicopter : public Vehicle
{
public:
	static constexpr int kWheelCount = 4;
	//! Instance words of a pooled helicopter model: the base's 17, then the helicopter's.
	static constexpr int kHeliInstanceWords = 28;
	//! The rendering layer of the body skin and the two rotors.
	static constexpr std::uint32_t kPartLayer = 151;

	// The helicopter's instance words, after the base's.
	enum E_HELI_WORD
	{
		EHW_ROOT = 11,
		EHW_MAIN_ROTOR = 17,
		EHW_MAIN_ROTOR_BLUR,
		EHW_TAIL_ROTOR,
		EHW_TAIL_ROTOR_BLUR,
		EHW_INTERIOR,
		EHW_POINT_FRONT_LEFT,
		EHW_POINT_FRONT_RIGHT,
		EHW_POINT_BACK_LEFT,
		EHW_POINT_BACK_RIGHT,
		EHW_SKIN,
		EHW_COLLISION_MESH,
		EHW_COUNT
	};
	static_assert(EHW_COUNT == kHeliInstanceWords, "the helicopter's words end at 28");

	// Rotor states.
	enum E_ROTOR_STATE
	{
		ERS_STOPPED,
		ERS_SPINNING_UP,
		ERS_RUNNING,
		ERS_SPINNING_DOWN,
		ERS_COUNT
	};
	static const char* const kRotorStateNames[ERS_COUNT];

	static constexpr int kRotorLoopSound = 1734;
	static constexpr int kRotorStartSound = 1735;
	static constexpr int kRotorStopSound = 1736;
	static constexpr int kSoundFadeMs = 500;
	static constexpr int kTutorialTitle = 12417;
	static constexpr int kTutorialBody = 12418;
	static constexpr float kFullRotorRate = 0.03f;

	static constexpr const char* kExplosionFile = "./anim_heli_explode.bdae";
	static constexpr const char* kRootNodeName = "car_body-node";
	static constexpr const char* kMainRotorNodeName = "Helis_00-mesh";
	static constexpr const char* kMainRotorBlurNodeName = "Helis_00_alpha-mesh";
	static constexpr const char* kTailRotorNodeName = "Helis_01-mesh";
	static constexpr const char* kTailRotorBlurNodeName = "Helis_01_alpha-mesh";
	static constexpr const char* kInteriorNodeName = "interior-node";
	static constexpr const char* kPointNodeNames[kWheelCount] = {"wheel_front_left-node", "wheel_front_right-node",
																 "wheel_back_left-node", "wheel_back_right-node"};
	static constexpr const char* kSkinNodeName = "car_body-mesh-morpher-skin";
	static constexpr const char* kCollisionMeshNodeName = "collision-mesh";

	Helicopter();
	~Helicopter() override;

	// ---- LevelObject slots ----
	lumora::scene::ISceneNode* loadSceneNode(int count = 0, InstanceWord** outData = nullptr) override; // 0
	FReleaseInstanceData initInstanceData(int resourceIndex, lumora::scene::ISceneNode* root, int count,
										  InstanceWord* data) override; // 2
	void update() override;                                             // 16
	//! Enters play: the base's, then the stick and the rotor at rest.
	void enable() override;                                             // 17
	//! The halt: keeps the inputs and the body's turn, stops the rest.
	void onEvent(int code) override;                                    // 41
	//! A spawn of a helicopter out of play resets it as entering play does.
	void spawn() override;                                              // 42
	//! resetState, then the stick and the rotor at rest (the sounds are left alone).
	void onActivate() override;                                         // 44

	// ---- the vehicle interface ----
	void updateEngineSound() override {}                                // 52
	void bindModelNodes() override;                                     // 58
	void onDriverEnter() override;                                      // 60
	void onDriverExit() override;                                       // 61
	void updateTyreSounds(unsigned) override {}                         // 62
	int getDriverEnterAnimation() override { return 149; }              // 63
	int getPassengerEnterAnimation() override { return 150; }           // 64
	int getDriverExitAnimation() override { return 151; }               // 65
	int getPassengerExitAnimation() override { return 152; }            // 66
	//! The rotor cycle and the rotors' turn, with the frame time in ms.
	void animateParts(float frameMs) override;                          // 67
	void syncFromPhysics() override;                                    // 70
	//! The flight model's chassis frame, after every physics sub-step.
	void updateChassisFrame() override;                                 // 71
	//! Landing points from the nodes, and the rotor's sensor circle on a fresh body.
	void setupWheels() override;                                        // 72
	void syncPhysicsToNode() override;                                  // 74
	bool hasDoorsSlot() override { return true; }                       // 77
	bool leavesSkidMarks() override { return false; }                   // 78
	void driveForward(float) override {}                                // 83
	void driveReverse(float) override {}                                // 84
	void haltWhenSlow() override;                                       // 86
	void loadExplosionAnimation() override;                             // 89
	//! The flight model, once per 1/60 s physics sub-step.
	void stepDriving(float stepSeconds) override;                       // 90
	int chooseCrashSound(float impactKmh, int otherType, LevelObject* other) override;                   // 98
	void applyImpactToWheels(const lumora::core::vector3df& relativeVelocity, float impactKmh) override; // 99

	//! Slot 101: the helicopter's record carries nothing after the vehicle record; initialises
	//! from it (true).
	virtual bool initFromExtendedRecord(SVehicleRecord& record, ObjectRecordReader& reader);

	//! A non-sensor shape met the rotor's sensor circle at (cx, cy), physics units; other is its
	//! owner, none for level geometry. Blades hit it when the contact lies within the rotor.
	void onSensorContact(LevelObject* other, float cx, float cy, physics::b2Shape* shape);
	void onSensorContactEnd() {}
	//! The stick (angle 0 along +y, magnitude 0..1) as the flight step keeps it; the next step
	//! derives both again from `steerInput2` and `auxInputValue`. A value that is not finite is 0.
	void setStickInput(float angle, float amount) override;

	//! A line through (X0, Y0) and (X1, Y1) and a reference point (XR, YR) on one side of it.
	struct SReferenceLine
	{
		float X0, Y0, X1, Y1, XR, YR;
	};
	//! Whether the point (x, y) lies on the line's reference side or on the line: false only when the
	//! two lie strictly on opposite sides. A count of 0 or less answers true. A vertical line
	//! compares x, where the line's slope cannot be taken.
	static bool isOnReferenceSide(const SReferenceLine& line, int count, const float point[2]);
	//! Whether the point lies inside the convex polygon or on its boundary, whichever way it winds.
	static bool isPointInPolygon(const physics::b2Vec2* vertices, int count, const physics::b2Vec2& point);
	//! Where the segment a-b crosses the plane n . x + d = 0 (plane = nx, ny, nz, d); false when
	//! it is parallel or the crossing lies off the segment (its ends count).
	static bool intersectSegmentPlane(const float plane[4], const lumora::core::vector3df& a,
									  const lumora::core::vector3df& b, lumora::core::vector3df& out);

	// ---- fields, in order ----
	float lastStepTime = 0.0f;   //!< dt of the last flight step, s
	lumora::scene::ISceneNode* mainRotorNode = nullptr;
	lumora::scene::ISceneNode* tailRotorNode = nullptr;
	lumora::scene::ISceneNode* mainRotorBlurNode = nullptr;
	lumora::scene::ISceneNode* tailRotorBlurNode = nullptr;
	// The stick's direction is the base's `stickAngle`, radians.
	float tilt = 0.0f;           //!< stick amount 0..1 after the water and rotor scaling
	float prevTilt = 0.0f;
	std::int32_t rotorState = ERS_STOPPED;
	float rotorRate = 0.0f;      //!< radians per ms
	std::int32_t rotorStartSoundSlot = -1;
	std::int32_t rotorStopSoundSlot = -1;
	std::int32_t rotorLoopSoundSlot = -1;
	float rotorMaxRate = kFullRotorRate;
	float rotorRadius = 0.0f;    //!< model units; 0 without a sensor circle

	//! Mean height of the landing points.
	float getAltitude() const;

	//! Where the rotor sounds go: the sound manager, or a test's recorder. `play` gives the slot
	//! (-1 none); a `stop` slot of -1 stops every slot of the sound.
	struct SRotorSoundOps
	{
		int (*play)(int soundId, bool loop, int fadeInMs);
		void (*stop)(int soundId, int slot, int fadeOutMs);
	};
	static SRotorSoundOps rotorSoundOps;
	//! Back to the sound manager.
	static void resetRotorSoundOps();

private:
	//! What a reset adds to the base's: the stick and the rotor at rest; the sounds are left alone.
	void resetRotor();
	//! The rotor's sensor circle on the chassis body; nothing (one log line) without a main rotor.
	void addRotorCircle();
	//! Whether the blade from the hub to its tip meets the other vehicle's height range within
	//! the shape it touched.
	static bool bladeHitsVehicle(Vehicle& other, const physics::b2Shape* shape, const lumora::core::vector3df& hub,
								 const lumora::core::vector3df& tip);

	WheelRecord wheelRecords[kWheelCount];
};

#endif
