#ifndef VECTA_AS_MCLOADER_H
#define VECTA_AS_MCLOADER_H

//! MovieClipLoader: loads movies into clips and tells its listeners how each load goes
//! (onLoadStart, onLoadInit, onLoadProgress, onLoadComplete, onLoadError). Movies are read whole
//! by loadClip; the root's frame listeners advance the loader, which then replaces the target
//! clip by the movie and reports the rest. Only paths inside the movie's folder are opened, and a
//! file that reads as no movie (the game's opener answers an empty file for a missing one)
//! counts as not found.

#include "vecta/array.h"
#include "vecta/as_object.h"
#include "vecta/character.h"
#include "vecta/listener.h"
#include "vecta/movie_definition.h"
#include "vecta/smart_ptr.h"
#include "vecta/weak_ptr.h"

namespace vecta
{

class character;
class movie_definition_sub;
struct fn_call;

class as_mcloader : public as_object
{
public:
	//! One load: the movie read, the clip it goes into, and the clip made of it (none yet). The
	//! made clip is held weakly: a load whose movie never reports all its bytes stays in the
	//! list, and its clip may die meanwhile.
	struct loadable_movie
	{
		smart_ptr<movie_definition_sub> m_def;
		weak_ptr<character> m_target;
		weak_ptr<character> m_made;
		bool m_was_made = false;
	};

	explicit as_mcloader(player* owner);
	~as_mcloader() override;

	//! Class ids 36 and 0.
	bool is(int classId) const override;
	//! Makes the clips of the loads read, and reports them; leaves the root's list when idle.
	void advance(float seconds) override;

	listener& get_listeners() { return Listeners; }
	void add_load(const loadable_movie& load) { Loads.push_back(load); }
	int get_load_count() const { return Loads.size(); }

private:
	void tell(int event, const array<as_value>& args);

	listener Listeners;
	array<loadable_movie> Loads;
};

void as_global_mcloader_ctor(const fn_call& fn);
void as_mcloader_addlistener(const fn_call& fn);
void as_mcloader_removelistener(const fn_call& fn);
void as_mcloader_loadclip(const fn_call& fn);
void as_mcloader_unloadclip(const fn_call& fn);
void as_mcloader_getprogress(const fn_call& fn);

} // namespace vecta

#endif
