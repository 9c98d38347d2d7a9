/*
 * Checks what a script function finds when it is called through call_method, and what the caller
 * finds afterwards. A test wraps a lambda in a FakeExecutor as the function's body; the lambda
 * looks at registers, locals and environment while the call is running and copies what it sees
 * into captured variables, since the call's frame is gone once it returns. Arguments go on the
 * environment's stack last to first, the call gets the index of argument 0, and the caller takes
 * them off again. Many tests therefore end by comparing stack size, local frame top or register
 * count with the state before the call.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ObjectModelFixture.h"
#include "vecta/as_property.h"
#include "vecta/as_s_function.h"
#include "vecta/call_method.h"
#include "vecta/as_array.h"

namespace function_call_test
{

using vecta::as_environment;
using vecta::as_object;
using vecta::as_s_function;
using vecta::as_value;
using vecta::qs_string;
using vecta::smart_ptr;
using vecta_test::FakeExecutor;
using vecta_test::PlayerWithRoot;

namespace
{

// The characters are copied into the std::string before the local buffer they come from is
// destroyed.
std::string text(const as_value& v)
{
	qs_string buffer;
	return v.to_string(buffer).c_str();
}

struct CallFixture : ::testing::Test
{
	// Must stay above env: members are built in declaration order and env's initializer uses
	// world.
	PlayerWithRoot world;
	as_environment env{world.get()};
	vecta::array<vecta::with_stack_entry> noWith;

	//! A script function whose body is the lambda.
	as_s_function* define(FakeExecutor::Body body, FakeExecutor** executor = nullptr)
	{
		FakeExecutor* code = new (swf::MEMHINT_NONE) FakeExecutor(std::move(body));
		if (executor)
			*executor = code;
		// The 7 is the start position, which the body receives back as startPc.
		return new (swf::MEMHINT_NONE) as_s_function(world.get(), vecta::action_buffer(code), 7, noWith);
	}

	//! Calls f with the arguments pushed (argument 0 on top) and removes them afterwards.
	as_value call(as_s_function* f, as_object* thisObject, std::vector<as_value> args)
	{
		// Taken before the pushes, so that resetting to it removes exactly the arguments, however
		// many there are.
		const int size = env.get_stack_size();
		// Backwards, so that argument 0 is pushed last and get_top_index() is the index of the
		// first argument.
		for (int i = static_cast<int>(args.size()) - 1; i >= 0; --i)
			env.push(args[i]);
		const as_value result = vecta::call_method(as_value(f), &env, as_value(thisObject),
			static_cast<int>(args.size()), env.get_top_index(), "f");
		env.set_stack_size(size);
		return result;
	}
};

} // namespace

TEST_F(CallFixture, DefineFunction2PreloadsThisArgumentsAndRootIntoTheFirstRegisters)
{
	as_object* self = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* selfProto = new (swf::MEMHINT_NONE) as_object(world.get());
	// Here super is expected among the locals; the call without a this object further down expects
	// none.
	self->set_proto(selfProto);
	struct Seen
	{
		// Indexed by register number 1 to 5; slot 0 stays unused.
		as_value registers[6];
		int argumentsLength = -1;
		bool thisLocal = false, argumentsLocal = false, superLocal = false, aLocal = false;
		int startPc = -1, length = -1;
		bool isFunction2 = false;
	} seen;
	as_s_function* f = define([&](as_environment* e, int startPc, int length, as_value* result, bool isFunction2) {
		for (int r = 1; r <= 5; ++r)
			seen.registers[r] = e->local_register(r);
		// The cast is unchecked: it relies on register 2 holding the arguments array, as the
		// preload flags set below arrange.
		if (vecta::as_array* list = static_cast<vecta::as_array*>(e->local_register(2).to_object()))
			seen.argumentsLength = list->size();
		seen.thisLocal = e->find_local("this", false) >= 0;
		seen.argumentsLocal = e->find_local("arguments", false) >= 0;
		seen.superLocal = e->find_local("super", false) >= 0;
		seen.aLocal = e->find_local("a", false) >= 0;
		seen.startPc = startPc;
		seen.length = length;
		seen.isFunction2 = isFunction2;
		// Left on the stack on purpose; the call has to remove it, or the caller's top value would
		// be covered.
		e->push(as_value("left behind"));
		*result = as_value("done");
	});
	f->set_is_function2(true);
	f->set_local_register_count(5);
	// Preloaded values fill registers from 1 in the order this, arguments, root, so they take 1, 2
	// and 3. The parameters must then name 4 and 5, and the count of 5 covers them all.
	f->set_function2_flags(as_s_function::PRELOAD_THIS | as_s_function::PRELOAD_ARGUMENTS | as_s_function::PRELOAD_ROOT);
	f->add_arg(4, "a");
	f->add_arg(5, "b");
	f->set_length(12);

	// A marker value and an outer local, so that damage to the caller's part of the stack or
	// locals can be seen.
	env.push(as_value("caller's"));
	env.add_local("outer", as_value(1));
	const int stackBefore = env.get_stack_size();
	const int localsBefore = env.get_local_frame_top();
	const as_value result = call(f, self, {as_value(10), as_value(20), as_value(30)});

	EXPECT_EQ(text(result), "done");
	EXPECT_EQ(seen.registers[1].to_object(), self);
	EXPECT_EQ(seen.argumentsLength, 3); // every argument, not only the declared ones
	EXPECT_EQ(seen.registers[3].to_object(), world.Movie);
	EXPECT_EQ(seen.registers[4].to_number(), 10);
	EXPECT_EQ(seen.registers[5].to_number(), 20);
	EXPECT_TRUE(seen.thisLocal);      // preloading does not suppress the locals
	EXPECT_TRUE(seen.argumentsLocal);
	EXPECT_TRUE(seen.superLocal);
	EXPECT_FALSE(seen.aLocal);        // register parameters are no locals
	EXPECT_EQ(seen.startPc, 7);
	EXPECT_EQ(seen.length, 12);
	EXPECT_TRUE(seen.isFunction2);

	EXPECT_EQ(env.get_stack_size(), stackBefore);
	EXPECT_EQ(text(env.top(0)), "caller's");
	EXPECT_EQ(env.get_local_frame_top(), localsBefore);
	EXPECT_EQ(env.get_local_register_count(), 0);
}

TEST_F(CallFixture, SuppressFlagsLeaveOutTheImplicitLocalsAndTheArgumentsArray)
{
	// Started at the opposite of what is expected, so the test also fails if the body never runs.
	bool thisLocal = true, argumentsLocal = true, superLocal = true;
	bool register1Undefined = false;
	as_s_function* f = define([&](as_environment* e, int, int, as_value*, bool) {
		thisLocal = e->find_local("this", false) >= 0;
		argumentsLocal = e->find_local("arguments", false) >= 0;
		superLocal = e->find_local("super", false) >= 0;
		register1Undefined = e->local_register(1).is_undefined();
	});
	f->set_is_function2(true);
	f->set_local_register_count(2);
	f->set_function2_flags(as_s_function::SUPPRESS_THIS | as_s_function::SUPPRESS_ARGUMENTS | as_s_function::SUPPRESS_SUPER);
	as_object* self = new (swf::MEMHINT_NONE) as_object(world.get());
	call(f, self, {as_value(1)});
	EXPECT_FALSE(thisLocal);
	EXPECT_FALSE(argumentsLocal);
	EXPECT_FALSE(superLocal);
	// Neither this nor the argument slips into register 1: nothing was preloaded and no parameter
	// names a register.
	EXPECT_TRUE(register1Undefined);
}

TEST_F(CallFixture, ASuperPreloadWithoutThisKeepsItsRegisterNumber)
{
	as_value afterSuper;
	bool superRegisterUndefined = false;
	as_s_function* f = define([&](as_environment* e, int, int, as_value*, bool) {
		superRegisterUndefined = e->local_register(1).is_undefined();
		afterSuper = e->local_register(2);
	});
	f->set_is_function2(true);
	f->set_local_register_count(3);
	f->set_function2_flags(as_s_function::PRELOAD_SUPER | as_s_function::PRELOAD_GLOBAL);
	call(f, nullptr, {});
	// Super has no value without a this object, yet it uses up register 1. Global must therefore
	// be in 2; moving it down to 1 would shift the numbers the script's code was built with.
	EXPECT_TRUE(superRegisterUndefined);
	EXPECT_EQ(afterSuper.to_object(), world.get()->get_global());
}

TEST_F(CallFixture, DefineFunctionBindsParametersAsLocalsAndThisToTheTargetWithoutAThisObject)
{
	vecta_test::TestClip* clip = world.clip("clip", 0);
	env.set_target(clip);
	as_value thisLocal, a, b;
	bool superLocal = true, bLocal = true;
	as_s_function* f = define([&](as_environment* e, int, int, as_value*, bool) {
		// The other tests take a negative find_local result as not found, so indexing with it
		// directly relies on the call having declared this.
		thisLocal = e->get_local_frames()[e->find_local("this", false)].m_value;
		a = e->get_variable("a", vecta::array<vecta::with_stack_entry>());
		superLocal = e->find_local("super", false) >= 0;
		bLocal = e->find_local("b", false) >= 0;
	});
	// Register 0 means the parameter is bound as a local under its name, where a nonzero number in
	// the function2 tests names a register.
	f->add_arg(0, "a");
	f->add_arg(0, "b");
	call(f, nullptr, {as_value("first")});
	// With no object to call on, this becomes the environment's target clip.
	EXPECT_EQ(thisLocal.to_object(), clip);
	EXPECT_EQ(text(a), "first");
	EXPECT_FALSE(superLocal);
	EXPECT_FALSE(bLocal); // a parameter without an argument declares nothing
	env.set_target(nullptr);
}

TEST_F(CallFixture, AFunctionOfAPlacedClipRunsInThatClipsEnvironmentUntilTheClipGoes)
{
	vecta_test::TestClip* definingClip = world.clip("definer", 3);
	vecta_test::TestClip* callingClip = world.clip("caller", 4);
	env.set_target(callingClip);
	as_environment* ranIn = nullptr;
	// Keeps only the address, to compare it with the two possible environments.
	as_s_function* f = define([&](as_environment* e, int, int, as_value*, bool) { ranIn = e; });
	f->set_target(definingClip);

	call(f, nullptr, {});
	EXPECT_EQ(ranIn, &definingClip->Env);

	// The clip object itself still exists; only weak references to it are cut. The function then
	// falls back to the environment it was called with.
	definingClip->detach_weak_proxy(); // what removing the clip does to weak references
	call(f, nullptr, {});
	EXPECT_EQ(ranIn, &env);
	env.set_target(nullptr);
}

TEST_F(CallFixture, AThisObjectWithAThisPointerRedirectsThis)
{
	as_object* named = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* self = new (swf::MEMHINT_NONE) as_object(world.get());
	self->set_this_ptr(named);
	as_value seen;
	as_s_function* f = define([&](as_environment* e, int, int, as_value*, bool) {
		seen = e->get_local_frames()[e->find_local("this", false)].m_value;
	});
	call(f, self, {});
	// The body sees the object set by set_this_ptr, not the one the call was made on.
	EXPECT_EQ(seen.to_object(), named);
}

TEST_F(CallFixture, ABodyThatPopsMoreThanItPushedDoesNotDisturbTheCaller)
{
	env.push(as_value(1));
	env.push(as_value(2));
	as_s_function* f = define([&](as_environment* e, int, int, as_value*, bool) {
		// The body pushed nothing, so five drops reach into the caller's two values, and x is
		// declared without being removed. The call has to put back both the stack size of 2 and
		// the frame top of 0.
		e->drop(5);
		e->declare_local("x");
	});
	f->set_is_function2(true);
	call(f, nullptr, {});
	EXPECT_EQ(env.get_stack_size(), 2);
	EXPECT_EQ(env.get_local_frame_top(), 0);
}

TEST_F(CallFixture, RecursiveCallsEachGetTheirOwnRegistersAndUnwindCleanly)
{
	// Declared before the lambda, which captures f by reference and needs it to call itself.
	as_s_function* f = nullptr;
	std::vector<double> seenArguments;
	f = define([&](as_environment* e, int, int, as_value* result, bool) {
		const double n = e->local_register(1).to_number();
		seenArguments.push_back(n);
		if (n > 0)
		{
			e->push(as_value(n - 1));
			const as_value inner = vecta::call_method(as_value(f), e, as_value(), 1, e->get_top_index(), "f");
			// The called function leaves its argument in place, so the one pushed above is dropped
			// here.
			e->drop(1);
			*result = as_value(inner.to_number() + e->local_register(1).to_number());
		}
		else
			*result = as_value(0);
	});
	f->set_is_function2(true);
	f->set_local_register_count(1);
	f->add_arg(1, "n");
	// The body reads register 1 again after the inner call, so a shared register would give a
	// wrong sum. From the inside out the results are 0, 1, 3, 6 and 10.
	EXPECT_EQ(call(f, nullptr, {as_value(4)}).to_number(), 4 + 3 + 2 + 1);
	EXPECT_EQ(seenArguments, (std::vector<double>{4, 3, 2, 1, 0}));
	EXPECT_EQ(env.get_local_register_count(), 0);
	EXPECT_EQ(env.get_stack_size(), 0);
}

TEST_F(CallFixture, EndlessRecursionIsStoppedWithALogLine)
{
	vecta_test::VectaLog log;
	as_s_function* f = nullptr;
	int depth = 0;
	f = define([&](as_environment* e, int, int, as_value*, bool) {
		++depth;
		vecta::call_method(as_value(f), e, as_value(), 0, e->get_top_index(), "f");
	});
	call(f, nullptr, {});
	// The body runs exactly kMaxCallDepth times; the next call is refused with a log line before
	// its body starts, and all the frames unwind.
	EXPECT_EQ(depth, as_s_function::kMaxCallDepth);
	EXPECT_TRUE(log.contains("nested deeper than"));
	EXPECT_EQ(env.get_local_frame_top(), 0);
}

TEST_F(CallFixture, AParameterRegisterOutsideTheFrameIsRefused)
{
	vecta_test::VectaLog log;
	as_s_function* f = define([&](as_environment*, int, int, as_value*, bool) {});
	f->set_is_function2(true);
	f->set_local_register_count(2);
	// The frame has only 2 registers, so storing the argument in 200 would write outside it.
	f->add_arg(200, "far");
	call(f, nullptr, {as_value(1)});
	EXPECT_TRUE(log.contains("parameter register 200"));
	EXPECT_EQ(env.get_local_register_count(), 0);
}

TEST_F(CallFixture, ThePrototypeMemberReadsAndReplacesThePrototype)
{
	as_s_function* f = define([](as_environment*, int, int, as_value*, bool) {});
	as_value prototype;
	// Upper case here and lower case in set_member below reach the same member.
	ASSERT_TRUE(f->get_member("PROTOTYPE", &prototype));
	EXPECT_EQ(prototype.to_object(), f->get_prototype());
	EXPECT_NE(f->get_prototype(), nullptr);

	as_object* replacement = new (swf::MEMHINT_NONE) as_object(world.get());
	f->set_member("prototype", as_value(replacement));
	EXPECT_EQ(f->get_prototype(), replacement);
	// A value that is not an object clears the prototype rather than leaving the old one.
	f->set_member("prototype", as_value(3));
	EXPECT_EQ(f->get_prototype(), nullptr);
}

TEST_F(CallFixture, AFunctionReadsAsItsAddressAndTypeFunction)
{
	as_s_function* f = define([](as_environment*, int, int, as_value*, bool) {});
	char expected[50];
	// How %p prints differs between platforms, so the expected text is made with the same format
	// instead of being written out.
	std::snprintf(expected, sizeof(expected), "<function 0x%p>", static_cast<void*>(f));
	EXPECT_EQ(text(as_value(f)), expected);
	EXPECT_STREQ(as_value(f)._typeof(), "function");
	EXPECT_TRUE(f->is(vecta::AS_S_FUNCTION) && f->is(vecta::AS_FUNCTION) && f->is(vecta::AS_OBJECT));
	EXPECT_FALSE(f->is(vecta::AS_C_FUNCTION));
}

TEST_F(CallFixture, ANativeFunctionWithoutAHandlerLeavesTheResultAlone)
{
	smart_ptr<vecta::as_c_function> empty(new (swf::MEMHINT_NONE) vecta::as_c_function(world.get(), nullptr));
	// With zero arguments there is no first one to point at, hence the index -1.
	const as_value result = vecta::call_method(as_value(empty.get_ptr()), &env, as_value(), 0, -1, "x");
	EXPECT_TRUE(result.is_undefined());
}

TEST_F(CallFixture, AScriptGetterCalledWithoutAnEnvironmentRunsInOneOfItsOwn)
{
	as_object* self = new (swf::MEMHINT_NONE) as_object(world.get());
	as_environment* ranIn = nullptr;
	as_value seenThis;
	as_s_function* getter = define([&](as_environment* e, int, int, as_value* result, bool) {
		ranIn = e;
		seenThis = e->get_local_frames()[e->find_local("this", false)].m_value;
		*result = as_value(5);
	});
	// Only a getter is given; the setter is an undefined value.
	smart_ptr<vecta::as_property> property(new (swf::MEMHINT_NONE) vecta::as_property(as_value(getter), as_value()));
	const as_value unbound(property.get_ptr());
	as_value result;
	unbound.get_property(as_value(self), &result);
	EXPECT_EQ(result.to_number(), 5);
	EXPECT_NE(ranIn, nullptr);
	// The getter had no caller's environment to use, so it must not have run in the fixture's.
	// Only the address is compared, as that environment need not outlive the call.
	EXPECT_NE(ranIn, &env);
	EXPECT_EQ(seenThis.to_object(), self);
}

} // namespace function_call_test
