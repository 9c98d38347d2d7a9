#ifndef GAME_VEHICLES_EXPLOSIONANIMATORHOLD_H
#define GAME_VEHICLES_EXPLOSIONANIMATORHOLD_H

namespace lumora
{
namespace scene
{
class ISceneNodeAnimator;
}
} // namespace lumora

//! Keeps one reference of a vehicle's explosion animator, which hangs on the model only from the
//! explosion to the repair; the reference goes with the vehicle, and the animator's end callback
//! with it.
class ExplosionAnimatorHold
{
public:
	ExplosionAnimatorHold() = default;
	~ExplosionAnimatorHold();
	ExplosionAnimatorHold(const ExplosionAnimatorHold&) = delete;
	ExplosionAnimatorHold& operator=(const ExplosionAnimatorHold&) = delete;

	//! Takes over the caller's reference (null lets the held one go).
	void reset(lumora::scene::ISceneNodeAnimator* animator);
	lumora::scene::ISceneNodeAnimator* get() const { return held; }

private:
	lumora::scene::ISceneNodeAnimator* held = nullptr;
};

#endif
