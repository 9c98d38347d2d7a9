// The garbage pass the root runs: what the root movie's environment, the root's listeners and the
// embedder hold survives with its cycles whole; unreachable cycles are freed.
#include <gtest/gtest.h>

#include "SpriteTestSupport.h"
#include "vecta/weak_ptr.h"

using namespace vecta;
using namespace vecta_test;

namespace
{

class GarbagePass : public SpriteFixture
{
protected:
	//! A new object of the player.
	smart_ptr<as_object> object() { return smart_ptr<as_object>(new (swf::MEMHINT_NONE) as_object(Player.get_ptr())); }
	//! A parent holding a child that refers back to it.
	smart_ptr<as_object> cycle()
	{
		smart_ptr<as_object> parent = object();
		smart_ptr<as_object> child = object();
		parent->set_member("child", as_value(child.get_ptr()));
		child->set_member("parent", as_value(parent.get_ptr()));
		return parent;
	}
	static as_object* member(as_object* o, const char* name)
	{
		as_value v;
		return o && o->get_member(qs_stringi(name), &v) ? v.to_object() : nullptr;
	}
};

TEST_F(GarbagePass, KeepsWhatTheMoviesLocalsTheListenersAndTheEmbedderHoldAndFreesTheRest)
{
	vecta::root* r = play(timelinesMovie());
	sprite_instance* movie = movieOf(r);
	weak_ptr<as_object> local, listened, lostA, lostB;
	{
		smart_ptr<as_object> o = cycle();
		movie->get_environment()->add_local("o", as_value(o.get_ptr())); // a frame-level var
		local = o.get_ptr();
		smart_ptr<as_object> timer = object();
		timer->set_member("self", as_value(timer.get_ptr()));
		r->get_frame_listeners().add(timer.get_ptr());
		listened = timer.get_ptr();
		smart_ptr<as_object> a = cycle();
		lostA = a.get_ptr();
		lostB = member(a.get_ptr(), "child");
	}
	const smart_ptr<as_object> held = cycle(); // only the embedder holds it

	r->advance(0.001f, false); // the first frame and a pass
	r->advance(2.5f, false);   // a second pass
	ASSERT_NE(local.get_ptr(), nullptr);
	EXPECT_EQ(member(member(local.get_ptr(), "child"), "parent"), local.get_ptr());
	ASSERT_NE(listened.get_ptr(), nullptr);
	EXPECT_EQ(member(listened.get_ptr(), "self"), listened.get_ptr());
	EXPECT_EQ(member(member(held.get_ptr(), "child"), "parent"), held.get_ptr());
	EXPECT_TRUE(Player->is_on_heap(held.get_ptr())); // still collectable once the embedder lets go
	EXPECT_EQ(lostA.get_ptr(), nullptr);
	EXPECT_EQ(lostB.get_ptr(), nullptr);
}

TEST_F(GarbagePass, WhatTheEmbedderLetsGoIsFreedByTheNextPass)
{
	vecta::root* r = play(timelinesMovie());
	r->advance(0.001f, false);
	weak_ptr<as_object> was;
	{
		smart_ptr<as_object> held = cycle();
		was = held.get_ptr();
		r->advance(2.5f, false);
		ASSERT_NE(was.get_ptr(), nullptr);
	}
	r->advance(2.5f, false);
	EXPECT_EQ(was.get_ptr(), nullptr);
}

TEST_F(GarbagePass, RemovedClipsWithAnEnvironmentAreFreedAndTheirChildrenPooled)
{
	vecta::root* r = play(timelinesMovie());
	sprite_instance* movie = movieOf(r);
	r->advance(0.001f, false);
	weak_ptr<character> removed(clipIn(movie, "clip"));
	clipIn(movie, "clip")->get_environment()->add_local("self", as_value(clipIn(movie, "clip")));
	movie->remove_display_object(1, -1);
	ASSERT_NE(removed.get_ptr(), nullptr); // its environment refers to it: not pooled
	r->advance(2.5f, false);
	EXPECT_EQ(removed.get_ptr(), nullptr);
	EXPECT_GT(Player->get_pool_size(character::KIND_GENERIC), 0);
}

} // namespace

TEST_F(GarbagePass, KeyListenersAreMarkedSoARegisteredListenerKeepsItsMembers)
{
	// The key listeners hold weakly: without their mark a listener still registered, reachable
	// from nothing else, would lose its members to the sweep and then be freed.
	vecta::root* r = play(timelinesMovie());
	weak_ptr<as_object> listened;
	{
		smart_ptr<as_object> keys = cycle();
		r->get_key_listeners().add(keys.get_ptr());
		listened = keys.get_ptr();
	}
	r->advance(0.001f, false);
	r->advance(2.5f, false);
	ASSERT_NE(listened.get_ptr(), nullptr);
	EXPECT_EQ(member(member(listened.get_ptr(), "child"), "parent"), listened.get_ptr());
	EXPECT_EQ(r->get_key_listeners().size(), 1);
}
