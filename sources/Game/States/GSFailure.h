#ifndef GAME_STATES_GSFAILURE_H
#define GAME_STATES_GSFAILURE_H

#include <cstdint>

#include "Game/States/IFlowPhase.h"
#include "StateMachine/State.h"

class LevelObject;
class SpriteAnimPlayer;

//! The failure screen over frozen play after a death, an arrest or a failed mission: a second of
//! cinematic animation and jingle, then the title and reason in the HUD texts; once the screen is
//! captured it puts play back together (the story's first reaction, the arrest's weapons or bribe,
//! the hospital fee, the respawn, the camera) and pops itself; its exit starts the blackout.
class GSFailure : public State, public IFlowPhase
{
public:
	//! How long the animation and jingle hold the screen.
	static constexpr int kShowTimeMs = 1000;
	//! How long past the second failed captures are retried before play goes on without one.
	static constexpr int kCaptureGiveUpMs = 2000;

	// The failure animations of the cinematic sheet.
	static constexpr int kDeathAnim = 3;
	static constexpr int kMissionFailedAnim = 4;
	static constexpr int kArrestAnim = 5;

	// Sounds: the death and arrest jingle, the failure jingle, and the sound a death or arrest cuts.
	static constexpr int kDeathJingle = 14;
	static constexpr int kFailureJingle = 16;
	static constexpr int kCutSound = 288;

	// Restart reasons.
	static constexpr std::uint32_t kReasonFailed = 0x1;
	static constexpr std::uint32_t kReasonArrested = 0x2;
	static constexpr std::uint32_t kReasonKilled = 0x4;
	static constexpr std::uint32_t kReasonObjectLost = 0x8;
	static constexpr std::uint32_t kReasonStoryFlag = 0x10;

	// Texts.
	static constexpr int kTitleFailed = 12375;
	static constexpr int kTitleStoryFlag = 12382;
	static constexpr int kTitleKilled = 12395;
	static constexpr int kTitleArrested = 12398;
	static constexpr int kWaitText = 24577;
	static constexpr int kCheckpointTitle = 12453;
	static constexpr int kCheckpointBody = 12454;

	// Story scripts of the first arrest, death and failure.
	static constexpr int kFirstArrestScript = 110;
	static constexpr int kFirstDeathScript = 111;
	static constexpr int kFirstFailureScript = 112;

	//! The title and body (-1 none) for a set of restart reasons; other bits are ignored.
	static void titleAndBody(std::uint32_t reasons, int& title, int& body);
	//! HUD slot 6 while the capture is waited for: the blinking text on every other 512 ms.
	static int waitTextFor(int timeLeftMs);

	GSFailure() = default;
	~GSFailure() override;
	GSFailure(const GSFailure&) = delete;
	GSFailure& operator=(const GSFailure&) = delete;

	void Enter(StateMachine& machine) override;
	void Exit(StateMachine& machine) override;
	void Update(StateMachine& machine) override;
	void RenderOverlay(StateMachine& machine) override;

	//! 0 while the animation holds the screen, 1 once its second is over (waiting for the capture).
	int getFlowPhase() const override { return timeLeft > 0 ? 0 : 1; }
	int getFlowTimeLeft() const override { return timeLeft; }

	int getTimeLeft() const { return timeLeft; }
	SpriteAnimPlayer* getSpritePlayer() const { return spritePlayer; }
	LevelObject* getVehicle() const { return vehicle; }

private:
	//! Whether the animation counts as played out for a frame of dt ms.
	bool animationDone(float dtMs) const;
	//! The story's first reaction, the arrest, the fee, the respawn and the object clean-up.
	void restorePlay();
	void placeCamera();
	void releaseSpritePlayer();

	SpriteAnimPlayer* spritePlayer = nullptr;
	std::int32_t timeLeft = 0;
	LevelObject* vehicle = nullptr;
	//! The exclusive sound the enter began and no update ended yet.
	bool exclusiveHeld = false;
	//! The sheet lacks the animation (or there is no sheet): nothing is drawn.
	bool animationMissing = false;
	bool giveUpLogged = false;
};

#endif
