#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjectModelFixture.h"
#include "vecta/as_c_function.h"
#include "vecta/as_object.h"
#include "vecta/as_property.h"
#include "vecta/call_method.h"
#include "vecta/character_def.h"
#include "vecta/event_id.h"

using vecta::as_environment;
using vecta::as_object;
using vecta::as_value;
using vecta::qs_string;
using vecta::smart_ptr;
using vecta::weak_ptr;
using vecta_test::argTexts;
using vecta_test::nativeValue;
using vecta_test::PlayerWithRoot;

namespace
{

std::string text(const as_value& v)
{
	qs_string buffer;
	return v.to_string(buffer).c_str();
}

as_value member(as_object* object, const char* name)
{
	as_value value;
	object->get_member(name, &value);
	return value;
}

// Calls a method of object the way scripts do: arguments on the stack, argument 0 on top.
as_value invoke(as_environment& env, as_object* object, const char* method, std::vector<as_value> args)
{
	const int size = env.get_stack_size();
	for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
		env.push(args[i]);
	const as_value result = vecta::call_method(member(object, method), &env, as_value(object),
		static_cast<int>(args.size()), env.get_top_index(), method);
	env.set_stack_size(size);
	return result;
}

struct ObjectFixture : ::testing::Test
{
	PlayerWithRoot world;
	as_environment env{world.get()};
	as_object* object = new (swf::MEMHINT_NONE) as_object(world.get());
};

} // namespace

TEST_F(ObjectFixture, TheMethodTableShadowsAnOwnMemberOfTheSameName)
{
	object->set_member("WATCH", as_value(5));
	EXPECT_TRUE(object->has_own_member("watch"));
	const as_value read = member(object, "watch");
	EXPECT_TRUE(read.is_function()); // the built-in, not the 5 that was stored
}

TEST_F(ObjectFixture, MemberNamesIgnoreCaseAndShareOneInternedKey)
{
	object->set_member("Speed", as_value(3));
	object->set_member("SPEED", as_value(4));
	EXPECT_EQ(object->get_members().size(), 1);
	EXPECT_EQ(member(object, "speed").to_number(), 4);
}

TEST_F(ObjectFixture, AReadOnlyMemberStaysButItsWatchStillRuns)
{
	std::vector<std::string> seen;
	const as_value callback = nativeValue(world.get(), [&](const vecta::fn_call& fn) {
		seen = argTexts(fn);
		*fn.result = as_value(99);
	});
	as_value locked(1);
	locked.set_flags(as_value::READ_ONLY);
	object->set_member("x", locked);
	EXPECT_EQ(invoke(env, object, "watch", {as_value("x"), callback, as_value("user")}).to_bool(), true);

	object->set_member("X", as_value(2));
	EXPECT_EQ(member(object, "x").to_number(), 1);
	EXPECT_EQ(seen, (std::vector<std::string>{"X", "1", "2", "user"})); // the name as it was set
}

TEST_F(ObjectFixture, AWatchAnswerDoesNotChangeWhatIsStored)
{
	int calls = 0;
	const as_value callback = nativeValue(world.get(), [&](const vecta::fn_call& fn) {
		++calls;
		EXPECT_EQ(text(fn.arg(1)), "undefined"); // the member did not exist yet
		*fn.result = as_value(99);
	});
	invoke(env, object, "watch", {as_value("y"), callback});
	object->set_member("y", as_value(7));
	EXPECT_EQ(calls, 1);
	EXPECT_EQ(member(object, "y").to_number(), 7);

	EXPECT_TRUE(invoke(env, object, "unwatch", {as_value("Y")}).to_bool());
	EXPECT_FALSE(invoke(env, object, "unwatch", {as_value("y")}).to_bool());
	object->set_member("y", as_value(8));
	EXPECT_EQ(calls, 1);
}

TEST_F(ObjectFixture, AWatchThatGrowsTheTableStillStoresIntoTheWatchedMember)
{
	// The callback's members move every entry of the table: the store must find its member anew.
	const as_value callback = nativeValue(world.get(), [&](const vecta::fn_call&) {
		for (int i = 0; i < 40; ++i)
			object->set_member(("added" + std::to_string(i)).c_str(), as_value(i));
	});
	object->set_member("y", as_value(1));
	invoke(env, object, "watch", {as_value("y"), callback});
	object->set_member("Y", as_value(7));
	EXPECT_EQ(member(object, "y").to_number(), 7);
	EXPECT_EQ(object->get_members().size(), 41);
	for (int i = 0; i < 40; ++i)
		EXPECT_EQ(member(object, ("added" + std::to_string(i)).c_str()).to_number(), i);
}

TEST_F(ObjectFixture, WatchAndUnwatchCheckTheirArguments)
{
	EXPECT_FALSE(invoke(env, object, "watch", {as_value("z")}).to_bool());
	EXPECT_FALSE(invoke(env, object, "watch", {as_value("z"), as_value(3)}).to_bool()); // no function
	EXPECT_FALSE(invoke(env, object, "unwatch", {}).to_bool());
	EXPECT_FALSE(invoke(env, object, "hasOwnProperty", {}).to_bool());
}

TEST_F(ObjectFixture, HasOwnPropertyIgnoresThePrototypeButSeesWhatCreateProtoCopied)
{
	as_object* classPrototype = new (swf::MEMHINT_NONE) as_object(world.get());
	classPrototype->set_member("shared", as_value(1));
	classPrototype->set_member("kept", as_value(2));
	as_value classCtor(new (swf::MEMHINT_NONE) vecta::as_c_function(world.get(), nullptr));
	classCtor.to_object()->set_member("prototype", as_value(classPrototype));

	as_object* inheriting = new (swf::MEMHINT_NONE) as_object(world.get());
	inheriting->set_proto(classPrototype);
	EXPECT_EQ(member(inheriting, "shared").to_number(), 1);
	EXPECT_FALSE(invoke(env, inheriting, "hasOwnProperty", {as_value("shared")}).to_bool());

	object->set_member("kept", as_value(9)); // an own member wins over the class's copy
	as_object* proto = object->create_proto(classCtor);
	EXPECT_EQ(object->get_proto(), proto);
	EXPECT_TRUE(invoke(env, object, "hasOwnProperty", {as_value("shared")}).to_bool());
	EXPECT_EQ(member(object, "kept").to_number(), 9);
	as_value ctor;
	EXPECT_TRUE(object->get_ctor(&ctor));
	EXPECT_EQ(ctor.to_object(), classCtor.to_object());
	EXPECT_TRUE(object->is_instance_of(classCtor.to_function()));
	EXPECT_FALSE(inheriting->is_instance_of(classCtor.to_function()));
}

TEST_F(ObjectFixture, ObjectMakesPlainObjectsThatAreInstancesOfObject)
{
	const as_value objectCtor = member(world.get()->get_global(), "Object");
	ASSERT_TRUE(objectCtor.is_function());
	const as_value made = vecta::call_method(objectCtor, &env, as_value(), 0, env.get_top_index(), "Object");
	ASSERT_TRUE(made.to_object());
	EXPECT_EQ(made.to_object()->get_player(), world.get());
	EXPECT_TRUE(made.to_object()->is_instance_of(objectCtor.to_function()));
	EXPECT_TRUE(made.is_instance_of(objectCtor.to_function()));
}

TEST_F(ObjectFixture, FindTargetResolvesSlashAndDotPaths)
{
	vecta_test::TestClip* a = world.clip("a", 1);
	as_object* b = new (swf::MEMHINT_NONE) as_object(world.get());
	a->set_member("b", as_value(b));
	world.Movie->set_member("n", as_value(3));
	as_object* odd = new (swf::MEMHINT_NONE) as_object(world.get());
	world.Movie->set_member("..x", as_value(odd));

	struct Case
	{
		const char* path;
		as_object* expected;
	};
	const Case cases[] = {
		{"", world.Movie},
		{"/", world.Movie},
		{"/a", a},
		{"a", a},
		{"a/", a},
		{"a/b", b},
		{"a.b", b},
		{"/a/b", b},
		{"n.b", nullptr}, // a is a number: no object to go on from
		{"n", nullptr},
		{"..x", odd},     // ".." at the first dot: one member name
		{"missing.b", nullptr},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.path);
		EXPECT_EQ(world.Movie->find_target(c.path), c.expected);
	}
	EXPECT_EQ(world.Movie->find_target(as_value(b)), b);
	EXPECT_EQ(world.Movie->find_target(as_value(4)), nullptr);
	EXPECT_EQ(world.Movie->find_target(as_value("a.b")), b);
}

TEST_F(ObjectFixture, EnumerateListsOnlyEnumerableOwnMembers)
{
	object->builtin_member("hidden", as_value(1));
	object->set_member("shown", as_value(2));
	as_object* proto = new (swf::MEMHINT_NONE) as_object(world.get());
	proto->set_member("inherited", as_value(3));
	object->set_proto(proto);
	object->enumerate(&env);
	ASSERT_EQ(env.get_stack_size(), 1);
	EXPECT_EQ(text(env.pop()), "shown");
}

TEST_F(ObjectFixture, AddPropertyRunsGetterAndSetterForTheObject)
{
	std::vector<std::string> setterArgs;
	as_object* setterThis = nullptr;
	const as_value getter = nativeValue(world.get(), [&](const vecta::fn_call& fn) { *fn.result = as_value("got"); });
	const as_value setter = nativeValue(world.get(), [&](const vecta::fn_call& fn) {
		setterArgs = argTexts(fn);
		setterThis = fn.this_ptr;
	});
	EXPECT_FALSE(invoke(env, object, "addProperty", {as_value("p"), getter}).to_bool());
	EXPECT_TRUE(invoke(env, object, "addProperty", {as_value("p"), getter, setter}).to_bool());

	as_value bound;
	ASSERT_TRUE(object->get_member("P", &bound));
	EXPECT_EQ(bound.get_property_target(), object);
	as_value stored;
	stored = bound;
	EXPECT_EQ(text(stored), "got");

	object->set_member("p", as_value(5));
	EXPECT_EQ(setterArgs, std::vector<std::string>{"5"});
	EXPECT_EQ(setterThis, object);
	EXPECT_TRUE(object->find_own_member("p")->is_property()); // the setter did not replace it
}

TEST_F(ObjectFixture, OnEventCallsTheHandlerWithTheEventsArguments)
{
	std::vector<std::string> args;
	as_object* seenThis = nullptr;
	object->set_member("onPress", nativeValue(world.get(), [&](const vecta::fn_call& fn) {
		args = argTexts(fn);
		seenThis = fn.this_ptr;
	}));
	vecta::array<as_value> pressArgs;
	pressArgs.push_back(as_value(1));
	pressArgs.push_back(as_value("two"));
	const vecta::event_id press(vecta::event_id::PRESS, 0, &pressArgs);
	EXPECT_TRUE(object->on_event(press));
	EXPECT_EQ(args, (std::vector<std::string>{"1", "two"}));
	EXPECT_EQ(seenThis, object);
	EXPECT_FALSE(object->on_event(vecta::event_id(vecta::event_id::RELEASE)));
	EXPECT_FALSE(object->on_event(vecta::event_id(200)));
}

TEST_F(ObjectFixture, ALoopingPrototypeChainEndsTheLookup)
{
	as_object* other = new (swf::MEMHINT_NONE) as_object(world.get());
	object->set_proto(other);
	other->set_proto(object);
	as_value value;
	EXPECT_FALSE(object->get_member("missing", &value));
	smart_ptr<vecta::as_c_function> f(new (swf::MEMHINT_NONE) vecta::as_c_function(nullptr, nullptr));
	EXPECT_FALSE(object->is_instance_of(f.get_ptr()));
	other->set_proto(nullptr); // let the pair go
}

TEST_F(ObjectFixture, ClearRefsCutsEveryReferenceToTheTarget)
{
	as_object* target = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* middle = new (swf::MEMHINT_NONE) as_object(world.get());
	object->set_member("direct", as_value(target));
	object->set_member("middle", as_value(middle));
	middle->set_member("back", as_value(target));
	object->set_proto(target);
	object->set_ctor(as_value(target));

	as_object::visited_set visited;
	object->clear_refs(&visited, target);
	EXPECT_TRUE(member(object, "direct").is_undefined());
	EXPECT_TRUE(member(middle, "back").is_undefined());
	EXPECT_EQ(object->get_proto(), nullptr);
	EXPECT_EQ(member(object, "middle").to_object(), middle);
}

TEST(ObjectGarbage, AnUnreachableCycleIsFreedAndReachableObjectsSurvive)
{
	PlayerWithRoot world;
	vecta::player* p = world.get();
	as_object* a = new (swf::MEMHINT_NONE) as_object(p);
	as_object* b = new (swf::MEMHINT_NONE) as_object(p);
	a->set_member("peer", as_value(b));
	b->set_member("peer", as_value(a));
	as_object* kept = new (swf::MEMHINT_NONE) as_object(p);
	as_object* child = new (swf::MEMHINT_NONE) as_object(p);
	kept->set_member("child", as_value(child));
	child->set_member("parent", as_value(kept)); // a cycle that is still reachable
	p->get_global()->set_member("kept", as_value(kept));
	weak_ptr<as_object> weakA(a);
	weak_ptr<as_object> weakB(b);

	p->set_as_garbage();
	world.Movie->this_alive(); // the root's marking
	p->clear_garbage();
	EXPECT_EQ(weakA.get_ptr(), nullptr);
	EXPECT_EQ(weakB.get_ptr(), nullptr);
	EXPECT_EQ(member(child, "parent").to_object(), kept);
	EXPECT_EQ(member(kept, "child").to_object(), child);
}

TEST_F(ObjectFixture, RegisterClassSetsTheExportedDefinitionsClass)
{
	struct Exporter : vecta_test::TestClip
	{
		using TestClip::TestClip;
		smart_ptr<vecta::character_def> definition{new (swf::MEMHINT_NONE) vecta::character_def()};
		vecta::character_def* find_exported_resource(const qs_string& name) override
		{
			return name == "Button" ? definition.get_ptr() : nullptr;
		}
	};
	Exporter* clip = new (swf::MEMHINT_NONE) Exporter(world.get(), nullptr, 1);
	env.set_target(clip);
	vecta_test::VectaLog log;
	const as_value ctor(new (swf::MEMHINT_NONE) vecta::as_c_function(world.get(), nullptr));

	EXPECT_FALSE(invoke(env, object, "registerClass", {as_value("Missing"), ctor}).to_bool());
	EXPECT_TRUE(log.contains("can't find exported resource 'Missing'\n"));
	EXPECT_FALSE(invoke(env, object, "registerClass", {as_value("Button")}).to_bool());
	EXPECT_FALSE(invoke(env, object, "registerClass", {as_value("Button"), as_value(1)}).to_bool());
	EXPECT_TRUE(invoke(env, object, "registerClass", {as_value("Button"), ctor}).to_bool());
	EXPECT_EQ(clip->definition->get_registered_class_constructor(), ctor.to_function());
	env.set_target(nullptr);
}

TEST_F(ObjectFixture, ARegisteredNativeFunctionIsAMethodOfEveryObject)
{
	vecta::register_as_native_function("watch", vecta::as_object_add_event_listener);
	vecta::register_as_native_function("gameHook", vecta::as_object_add_event_listener);
	const as_value watch = member(object, "watch");
	ASSERT_TRUE(watch.is_function());
	EXPECT_EQ(static_cast<vecta::as_c_function*>(watch.to_function())->get_handler(), vecta::as_object_add_event_listener);
	EXPECT_TRUE(member(world.Movie, "GAMEHOOK").is_function());
	EXPECT_EQ(watch.to_object()->get_player(), nullptr); // never on a heap
	vecta::standard_method_map_init(); // the plain-object methods again
	EXPECT_EQ(static_cast<vecta::as_c_function*>(member(object, "watch").to_function())->get_handler(), vecta::as_object_watch);
}
