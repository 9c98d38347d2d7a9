#ifndef VECTA_SOUND_SAMPLE_H
#define VECTA_SOUND_SAMPLE_H

//! A sound of a movie's sound dictionary (DefineSound): the sound handler's handle of its samples.
//! Destroying it releases the handle through the handler in the slot.

#include "vecta/character_def.h"

namespace vecta
{

class sound_sample : public character_def
{
public:
	sound_sample(player* owner, int handle) : character_def(owner), Handle(handle) {}
	~sound_sample() override;

	//! Class ids 13 and 10.
	bool is(int classId) const override { return classId == AS_SOUND_SAMPLE || character_def::is(classId); }
	int get_handle() const { return Handle; }

private:
	int Handle;
};

} // namespace vecta

#endif
