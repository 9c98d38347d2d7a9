#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "ObjectModelFixture.h"
#include "vecta/as_c_function.h"
#include "vecta/as_property.h"
#include "vecta/as_value.h"
#include "vecta/builtin_methods.h"
#include "vecta/permanent_string_cache.h"
#include "vecta/global_ctors.h"

namespace as_value_test
{

using vecta::as_object;
using vecta::as_value;
using vecta::qs_string;
using vecta::smart_ptr;
using vecta_test::nativeValue;

namespace
{

std::string text(const as_value& v)
{
	qs_string buffer;
	return v.to_string(buffer).c_str();
}

// Values of every kind, made fresh for each table row.
struct Kinds
{
	smart_ptr<as_object> object{new (swf::MEMHINT_NONE) as_object(nullptr)};
	smart_ptr<as_object> other{new (swf::MEMHINT_NONE) as_object(nullptr)};

	as_value make(const std::string& kind)
	{
		if (kind == "undefined")
			return as_value();
		if (kind == "null")
			return as_value(static_cast<as_object*>(nullptr));
		if (kind == "object")
			return as_value(object.get_ptr());
		if (kind == "other")
			return as_value(other.get_ptr());
		if (kind == "true")
			return as_value(true);
		if (kind == "false")
			return as_value(false);
		if (kind == "NaN")
			return as_value(NAN);
		if (kind[0] == '"')
			return as_value(kind.substr(1, kind.size() - 2).c_str());
		return as_value(std::stod(kind));
	}
};

} // namespace

TEST(AsValue, ConvertsEveryKindAsTheTablesSay)
{
	struct Case
	{
		const char* kind;
		bool asBool;
		double asNumber; // NaN where the text reads NaN
		const char* asText;
		const char* type;
	};
	const Case cases[] = {
		{"undefined", false, NAN, "undefined", "undefined"},
		{"null", false, NAN, "null", "null"},
		{"object", true, NAN, "[object Object]", "object"},
		{"true", true, 1.0, "true", "boolean"},
		{"false", false, 0.0, "false", "boolean"},
		{"0", false, 0.0, "0", "number"},
		{"NaN", true, NAN, "NaN", "number"}, // NaN compares unequal to 0, so it is true
		{"0.3333333333333333", true, 1.0 / 3.0, "0.33333333333333", "number"},
		{"1e21", true, 1e21, "1e+21", "number"},
		{"-2.5", true, -2.5, "-2.5", "number"},
		{"\"\"", false, NAN, "", "string"},
		{"\"0\"", true, 0.0, "0", "string"}, // a one-character text is true
		{"\" 12\"", true, 12.0, " 12", "string"},
		{"\"12 \"", true, NAN, "12 ", "string"}, // trailing blank: not a number
		{"\"12a\"", true, NAN, "12a", "string"},
	};
	for (const Case& c : cases)
	{
		Kinds kinds;
		const as_value v = kinds.make(c.kind);
		SCOPED_TRACE(c.kind);
		EXPECT_EQ(v.to_bool(), c.asBool);
		if (std::isnan(c.asNumber))
			EXPECT_TRUE(std::isnan(v.to_number()));
		else
			EXPECT_DOUBLE_EQ(v.to_number(), c.asNumber);
		EXPECT_EQ(text(v), c.asText);
		EXPECT_STREQ(v._typeof(), c.type);
	}
}

TEST(AsValue, NumbersPrintAsTheCLibraryDoesWithFourteenDigits)
{
	EXPECT_EQ(text(as_value(INFINITY)), "inf");
	EXPECT_EQ(text(as_value(-0.0)), "-0");
	EXPECT_EQ(text(as_value(123456789012345678.0)), "1.2345678901235e+17");
}

TEST(AsValue, LooseEqualityFollowsTheLeftOperandsType)
{
	struct Case
	{
		const char* a;
		const char* b;
		bool equal;
	};
	const Case cases[] = {
		{"undefined", "undefined", true},
		{"undefined", "null", true},
		{"null", "undefined", true},
		{"null", "null", true},
		{"object", "object", true},
		{"object", "other", false},
		{"object", "undefined", false},
		{"undefined", "0", false},
		{"1", "\"1\"", true},
		{"\"1\"", "1", true},
		{"true", "\"1\"", true},
		{"\"1\"", "true", true},
		{"true", "2", true},  // a boolean against a number uses the number's truth value
		{"2", "true", false}, // a number against a boolean uses the boolean as 1 or 0
		{"false", "0", true},
		{"\"abc\"", "\"abc\"", true}, // two string objects with equal text
		{"\"abc\"", "\"abd\"", false},
		{"NaN", "NaN", false},
		{"0", "\"\"", false},
		{"\"x\"", "object", false},
		{"true", "object", false},
	};
	for (const Case& c : cases)
	{
		Kinds kinds;
		SCOPED_TRACE(std::string(c.a) + " == " + c.b);
		EXPECT_EQ(kinds.make(c.a) == kinds.make(c.b), c.equal);
		EXPECT_EQ(kinds.make(c.a) != kinds.make(c.b), !c.equal);
	}
}

TEST(AsValue, AssigningABoundPropertyStoresTheGettersValue)
{
	smart_ptr<as_object> target(new (swf::MEMHINT_NONE) as_object(nullptr));
	int getterCalls = 0;
	as_object* seenThis = nullptr;
	const as_value getter = nativeValue(nullptr, [&](const vecta::fn_call& fn) {
		++getterCalls;
		seenThis = fn.this_ptr;
		*fn.result = as_value(42);
	});
	smart_ptr<vecta::as_property> property(new (swf::MEMHINT_NONE) vecta::as_property(getter, as_value()));

	as_value unbound(property.get_ptr());
	as_value copy;
	copy = unbound; // no target: the property itself is copied
	EXPECT_TRUE(copy.is_property());
	EXPECT_EQ(getterCalls, 0);

	as_value bound(property.get_ptr());
	bound.set_property_target(target.get_ptr());
	as_value stored;
	stored = bound;
	EXPECT_EQ(stored.get_type(), as_value::NUMBER);
	EXPECT_EQ(stored.to_number(), 42);
	EXPECT_EQ(seenThis, target.get_ptr());

	const as_value& sameBound = bound;
	bound = sameBound; // assigning a bound property to itself evaluates it too
	EXPECT_EQ(bound.to_number(), 42);
}

TEST(AsValue, PermanentStringsAreSharedAndComputedOnesCopied)
{
	vecta::permanent_string_cache cache;
	const qs_string* name = cache.get("member");
	as_value shared(*name);
	EXPECT_EQ(shared.get_type(), as_value::SHARED_STRING);
	as_value copy;
	copy = shared;
	EXPECT_EQ(&copy.to_qs_string(), name);

	as_value computed("a computed text longer than the inline part");
	as_value other;
	other = computed;
	EXPECT_EQ(other.get_type(), as_value::STRING);
	EXPECT_NE(&other.to_qs_string(), &computed.to_qs_string());

	const qs_string* before = &computed.to_qs_string();
	const as_value& sameComputed = computed;
	computed = sameComputed;
	EXPECT_EQ(&computed.to_qs_string(), before);
	computed.set_string("another text that needs a heap buffer as well");
	EXPECT_EQ(&computed.to_qs_string(), before); // the owned string object is reused
	EXPECT_EQ(text(computed), "another text that needs a heap buffer as well");
	computed.set_string(nullptr);
	EXPECT_EQ(text(computed), "");
}

TEST(AsValue, AStringInsideAnOwnerHoldsTheOwner)
{
	struct Owner : vecta::ref_counted
	{
		qs_string text{"owned by the block"};
	};
	smart_ptr<Owner> owner(new (swf::MEMHINT_NONE) Owner());
	{
		as_value a(&owner->text, owner.get_ptr());
		EXPECT_EQ(owner->get_ref_count(), 2);
		as_value b;
		b = a;
		EXPECT_EQ(owner->get_ref_count(), 3);
		EXPECT_EQ(&b.to_qs_string(), &owner->text);
		b = as_value(1);
		EXPECT_EQ(owner->get_ref_count(), 2);
	}
	EXPECT_EQ(owner->get_ref_count(), 1);
}

TEST(AsValue, AssignmentCopiesFlagsAndUndefinedClearsThem)
{
	as_value source(3);
	source.set_flags(as_value::READ_ONLY | as_value::DONT_ENUM);
	as_value target;
	target = source;
	EXPECT_EQ(target.get_flags(), as_value::READ_ONLY | as_value::DONT_ENUM);
	target = as_value();
	EXPECT_EQ(target.get_flags(), 0);
	EXPECT_TRUE(target.is_undefined());
}

TEST(AsValue, PrimitivesFindTheMethodsOfTheirOwnKind)
{
	vecta::add_builtin(vecta::METHODS_NUMBER, "toString", vecta::as_global_number_ctor);
	vecta::add_builtin(vecta::METHODS_BOOLEAN, "toString", vecta::as_global_boolean_ctor);
	as_value method;
	ASSERT_TRUE(as_value(3).get_member("TOSTRING", &method));
	ASSERT_TRUE(method.is_function());
	EXPECT_EQ(static_cast<vecta::as_c_function*>(method.to_function())->get_handler(), vecta::as_global_number_ctor);
	ASSERT_TRUE(as_value(true).get_member("toString", &method));
	EXPECT_EQ(static_cast<vecta::as_c_function*>(method.to_function())->get_handler(), vecta::as_global_boolean_ctor);
	EXPECT_FALSE(as_value().get_member("toString", &method));
	EXPECT_FALSE(as_value(static_cast<as_object*>(nullptr)).get_member("toString", &method));
}

TEST(AsValue, PrimitivesAreInstancesOfTheirConstructorAndOfObject)
{
	smart_ptr<vecta::as_c_function> objectCtor(new (swf::MEMHINT_NONE) vecta::as_c_function(nullptr, vecta::as_global_object_ctor));
	smart_ptr<vecta::as_c_function> numberCtor(new (swf::MEMHINT_NONE) vecta::as_c_function(nullptr, vecta::as_global_number_ctor));
	smart_ptr<vecta::as_c_function> stringCtor(new (swf::MEMHINT_NONE) vecta::as_c_function(nullptr, vecta::as_global_string_ctor));
	EXPECT_TRUE(as_value(3).is_instance_of(objectCtor.get_ptr()));
	EXPECT_TRUE(as_value(3).is_instance_of(numberCtor.get_ptr()));
	EXPECT_FALSE(as_value(3).is_instance_of(stringCtor.get_ptr()));
	EXPECT_TRUE(as_value("s").is_instance_of(stringCtor.get_ptr()));
	EXPECT_FALSE(as_value().is_instance_of(objectCtor.get_ptr()));
	EXPECT_FALSE(as_value(static_cast<as_object*>(nullptr)).is_instance_of(objectCtor.get_ptr()));
}

TEST(AsValue, WideTextsBecomeUtf8)
{
	const std::uint16_t wide[] = {0x48, 0xE9, 0x20AC, 0};
	EXPECT_EQ(text(as_value(wide)), "H\xC3\xA9\xE2\x82\xAC");
	EXPECT_EQ(text(as_value(static_cast<const std::uint16_t*>(nullptr))), "");
}

} // namespace as_value_test
