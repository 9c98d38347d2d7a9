#ifndef VECTA_AS_SOUND_H
#define VECTA_AS_SOUND_H

//! The Sound class: one sound handle of the player's sound handler, borrowed from an exported
//! sound sample (attachSound) or owned after loadSound, and the clip it belongs to. Without a
//! ready sound handler (the game registers none) playing, stopping, the volume, loading and the
//! position do nothing.

#include <cstdint>

#include "vecta/as_object.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class character;
struct fn_call;

class as_sound : public as_object
{
public:
	as_sound(player* owner, character* target);
	~as_sound() override;

	//! Class ids 18 and 0.
	bool is(int classId) const override;

	int get_handle() const { return Handle; }
	bool owns_handle() const { return OwnsHandle; }
	//! Takes a handle; an owned one before it is released first.
	void set_handle(int handle, bool owned);
	//! The target while it lives (a dead one is dropped).
	character* get_target();

private:
	std::int32_t Handle = -1;
	bool OwnsHandle = false;
	weak_ptr<character> Target;
};

void as_global_sound_ctor(const fn_call& fn);
void sound_attach(const fn_call& fn);
void sound_start(const fn_call& fn);
void sound_stop(const fn_call& fn);
void sound_volume(const fn_call& fn);
void sound_load(const fn_call& fn);
void get_position(const fn_call& fn);

} // namespace vecta

#endif
