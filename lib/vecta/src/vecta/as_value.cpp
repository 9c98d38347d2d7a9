/*
 * Implements the tagged value: setters release what was held before writing a new type and its
 * union field, and assign builds copies largely from them. Ownership follows the type: a string is
 * either the value's own or shared, while objects and properties are reference counted. A release
 * can run destructors that reach back to this value or free the source of a copy, so several paths
 * secure the new content before letting the old go. Converting, comparing or naming the type of a
 * property runs its getter.
 */
#include "vecta/as_value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_function.h"
#include "vecta/as_object.h"
#include "vecta/as_property.h"
#include "vecta/builtin_methods.h"
#include "vecta/fn_call.h"
#include "vecta/global_ctors.h"

namespace vecta
{

namespace
{
qs_string* newOwnedString(const char* text)
{
	return new (swf::MEMHINT_NONE) qs_string(text);
}

const qs_string& emptyString()
{
	// Allocated once and never deleted, so references to it stay valid until the process ends.
	static const qs_string* s_empty = new (swf::MEMHINT_NONE) qs_string();
	return *s_empty;
}
} // namespace

const qs_string& as_value::empty_string()
{
	return emptyString();
}

bool string_to_number(double* result, const char* text)
{
	if (!text)
		return false;
	char* end = nullptr;
	const double value = std::strtod(text, &end);
	// Rejects text with no number and text with anything after it: "12" gives 12, while "12px",
	// "12 " and "" fail. On failure the caller's result is left untouched.
	if (end == text || *end != 0)
		return false;
	*result = value;
	return true;
}

int to_int(double x)
{
	if (std::isnan(x))
		return 0;
	// The limits are tested before the cast because converting an out-of-range double to int is
	// undefined in C++. Within range the fraction is cut off, so -3.7 gives -3.
	if (x >= 2147483647.0)
		return 2147483647;
	if (x <= -2147483648.0)
		return -2147483647 - 1;
	return static_cast<int>(x);
}

as_value::as_value(const char* text) : Type(STRING)
{
	Data.owned = newOwnedString(text);
}

as_value::as_value(const qs_string& text)
{
	set_qs_string(text);
}

as_value::as_value(const qs_string* text, ref_counted* owner) : Type(SHARED_STRING)
{
	Data.shared.text = text ? text : &emptyString();
	// Without a text there is nothing inside the owner to protect, so no reference is taken on it.
	Data.shared.owner = text ? owner : nullptr;
	if (Data.shared.owner)
		Data.shared.owner->add_ref();
}

as_value::as_value(as_object* object) : Type(OBJECT)
{
	Data.object = object;
	if (object)
		object->add_ref();
}

as_value::as_value(const std::uint16_t* wideText) : Type(STRING)
{
	// Starts as an empty string, which is what a null text leaves.
	Data.owned = newOwnedString("");
	if (wideText)
		qs_string::encode_utf8_from_wchar(Data.owned, wideText);
}

as_value::as_value(const wchar_t* wideText) : Type(STRING)
{
	Data.owned = newOwnedString("");
	if (wideText)
		qs_string::encode_utf8_from_wchar(Data.owned, wideText);
}

as_value::as_value(as_property* property) : Type(PROPERTY)
{
	Data.property.target = nullptr;
	Data.property.property = property;
	if (property)
		property->add_ref();
}

// Nulls the pointers it releases, so until the caller sets a new type the value reads as null or
// empty rather than pointing at freed memory, and a second release does nothing.
void as_value::releaseHeld()
{
	switch (Type)
	{
	case SHARED_STRING:
		if (Data.shared.owner)
			Data.shared.owner->drop_ref();
		Data.shared.owner = nullptr;
		Data.shared.text = nullptr;
		break;
	case STRING:
		if (Data.owned)
		{
			Data.owned->~qs_string();
			free_internal(Data.owned);
		}
		Data.owned = nullptr;
		break;
	case OBJECT:
		if (Data.object)
		{
			// Forget first: a destructor reached from here may read this value.
			as_object* object = Data.object;
			Data.object = nullptr;
			object->drop_ref();
		}
		break;
	case PROPERTY:
	{
		// Both pointers are taken out and cleared before either reference is dropped, for the same
		// reason as the object above.
		as_property* property = Data.property.property;
		as_object* target = Data.property.target;
		Data.property.property = nullptr;
		Data.property.target = nullptr;
		if (property)
			property->drop_ref();
		if (target)
			target->drop_ref();
		break;
	}
	default:
		break;
	}
}

void as_value::set_undefined()
{
	drop_refs();
	Type = UNDEFINED;
	// The setters for booleans, numbers, strings and objects leave the flags alone, so a stored
	// member keeps its attributes when it gets such a value; becoming undefined drops them.
	Flags = 0;
}

void as_value::set_bool(bool value)
{
	drop_refs();
	Type = BOOLEAN;
	Data.boolean = value;
}

void as_value::set_double(double value)
{
	drop_refs();
	Type = NUMBER;
	Data.number = value;
}

void as_value::set_string(const char* text)
{
	if (Type == STRING && Data.owned)
	{
		*Data.owned = text ? text : "";
		return;
	}
	drop_refs();
	Type = STRING;
	Data.owned = newOwnedString(text);
}

void as_value::set_qs_string(const qs_string& s)
{
	if (Type == STRING && Data.owned == &s)
		return;
	storeString(s);
}

// Shares a permanent string, copies any other; releases first.
void as_value::storeString(const qs_string& s)
{
	if (s.is_permanent())
	{
		// Releasing first works here because a permanent string outlives any change of this value.
		drop_refs();
		Type = SHARED_STRING;
		Data.shared.text = &s;
		Data.shared.owner = nullptr;
		return;
	}
	// Copy before releasing: s may live in what this value holds.
	qs_string* copy = new (swf::MEMHINT_NONE) qs_string(s);
	drop_refs();
	Type = STRING;
	Data.owned = copy;
}

void as_value::takeShared(const qs_string* text, ref_counted* owner)
{
	// Referenced before the release: this value may hold the last reference to the same owner.
	owner->add_ref();
	drop_refs();
	Type = SHARED_STRING;
	Data.shared.text = text;
	Data.shared.owner = owner;
}

void as_value::set_as_object(as_object* object)
{
	if (Type == OBJECT && Data.object == object)
		return;
	// Taken before the release, since dropping the old object could otherwise destroy the new one
	// when only the old one refers to it.
	if (object)
		object->add_ref();
	drop_refs();
	Type = OBJECT;
	Data.object = object;
}

void as_value::set_as_c_function(void (*f)(const fn_call&))
{
	// Each call makes a new object, so two values set from the same function compare unequal:
	// equality of objects is by pointer.
	set_as_object(new (swf::MEMHINT_NONE) as_c_function(nullptr, f));
}

void as_value::set_property_target(as_object* target)
{
	if (Type != PROPERTY)
		return;
	// The new target is referenced and stored before the old one is dropped, so setting the same
	// target again cannot free it.
	if (target)
		target->add_ref();
	as_object* old = Data.property.target;
	Data.property.target = target;
	if (old)
		old->drop_ref();
}

as_value& as_value::moveOverHeld(as_value& other)
{
	// The local takes the old content and drops it on return, after the new content has moved in.
	// So other may even sit inside the object being released.
	as_value released;
	released.steal(*this);
	steal(other);
	return *this;
}

void as_value::assign(const as_value& other)
{
	// Read before anything is released, because other may live inside what this value holds. The
	// setters called below leave these flags in place.
	Flags = other.Flags;
	switch (other.Type)
	{
	case UNDEFINED:
		Flags = 0;
		drop_refs();
		Type = UNDEFINED;
		break;
	case BOOLEAN:
		set_bool(other.Data.boolean);
		break;
	case NUMBER:
		set_double(other.Data.number);
		break;
	case SHARED_STRING:
		if (other.Data.shared.owner)
		{
			// Shares the text by taking another reference on its owner, with no copy of the
			// characters.
			takeShared(other.Data.shared.text, other.Data.shared.owner);
			break;
		}
		// A shared string without an owner is not always permanent, so storeString decides: it
		// shares a permanent one and copies any other, which turns the copy into an owned string.
		[[fallthrough]];
	case STRING:
	{
		const qs_string* source = other.Type == STRING ? other.Data.owned : other.Data.shared.text;
		// Self-assignment: the string is already in place.
		if (Type == STRING && Data.owned == source)
			break;
		storeString(*source);
		break;
	}
	case OBJECT:
		set_as_object(other.Data.object);
		break;
	case PROPERTY:
	{
		// Hold both while this value is released: other may be this value or live inside it.
		smart_ptr<as_property> property(other.Data.property.property);
		smart_ptr<as_object> target(other.Data.property.target);
		drop_refs();
		if (target)
		{
			// A bound property copies as its current value.
			Type = UNDEFINED;
			// The getter's result is written straight into this value, which is why it was
			// released and made undefined beforehand. Without a property it stays undefined.
			if (property)
				property->get(target.get_ptr(), this);
			break;
		}
		Type = PROPERTY;
		// An unbound property is copied as the property itself, not as a value, so the getter does
		// not run.
		Data.property.target = nullptr;
		Data.property.property = property.get_ptr();
		if (Data.property.property)
			Data.property.property->add_ref();
		break;
	}
	default:
		drop_refs();
		Type = other.Type;
		Data = other.Data;
		break;
	}
}

bool as_value::convertToBool() const
{
	switch (Type)
	{
	case UNDEFINED:
		return false;
	case BOOLEAN:
		return Data.boolean;
	case NUMBER:
		return !(Data.number == 0.0); // NaN is true
	case SHARED_STRING:
	case STRING:
		// Only the length counts, so the texts "0" and "false" are both true.
		return to_qs_string().length() >= 1;
	case OBJECT:
		return Data.object ? Data.object->to_bool() : false;
	case PROPERTY:
	{
		as_value value;
		propertyValue(&value);
		return value.to_bool();
	}
	default:
		return false;
	}
}

double as_value::convertToNumber() const
{
	switch (Type)
	{
	case UNDEFINED:
		return NAN;
	case BOOLEAN:
		return Data.boolean ? 1.0 : 0.0;
	case NUMBER:
		return Data.number;
	case SHARED_STRING:
	case STRING:
	{
		double number = 0.0;
		// Text that is not entirely a number gives NaN, the empty string included.
		return string_to_number(&number, to_qs_string().c_str()) ? number : NAN;
	}
	case OBJECT:
		return Data.object ? Data.object->to_number() : NAN;
	case PROPERTY:
	{
		as_value value;
		propertyValue(&value);
		return value.to_number();
	}
	default:
		return 0.0;
	}
}

const qs_string& as_value::to_string(qs_string& buffer) const
{
	switch (Type)
	{
	case UNDEFINED:
		buffer = "undefined";
		break;
	case BOOLEAN:
		buffer = Data.boolean ? "true" : "false";
		break;
	case NUMBER:
		if (std::isnan(Data.number))
			buffer = "NaN";
		else
		{
			char text[50];
			// Fourteen significant digits hide small binary rounding errors: 0.1 + 0.2 prints as
			// 0.3, and 3.0 as 3. Large values switch to an exponent, so 1e14 prints as 1e+14.
			std::snprintf(text, sizeof(text), "%.14g", Data.number);
			buffer = text;
		}
		break;
	case SHARED_STRING:
	case STRING:
		return to_qs_string();
	case OBJECT:
	{
		if (!Data.object)
		{
			buffer = "null";
			break;
		}
		const char* text = Data.object->to_string();
		if (!text)
			return buffer;
		buffer = text;
		break;
	}
	case PROPERTY:
	{
		as_value value;
		propertyValue(&value);
		qs_string inner;
		// The text must be copied into buffer: for a string result the returned reference points
		// into the local value, which dies at the end of this block.
		buffer = value.to_string(inner);
		break;
	}
	default:
		buffer = "";
		break;
	}
	buffer.invalidate_hashi();
	return buffer;
}

const char* as_value::_typeof() const
{
	switch (Type)
	{
	case UNDEFINED:
		return "undefined";
	case BOOLEAN:
		return "boolean";
	case NUMBER:
		return "number";
	case SHARED_STRING:
	case STRING:
		return "string";
	case OBJECT:
		return Data.object ? Data.object->_typeof() : "null";
	case PROPERTY:
	{
		as_value value;
		propertyValue(&value);
		return value._typeof();
	}
	default:
		return nullptr;
	}
}

bool as_value::operator==(const as_value& other) const
{
	switch (Type)
	{
	case UNDEFINED:
		// Undefined and null equal each other; the object case below gives the same answer with
		// the sides swapped.
		return other.Type == UNDEFINED || (other.Type == OBJECT && !other.Data.object);
	case BOOLEAN:
		if (other.Type == BOOLEAN)
			return Data.boolean == other.Data.boolean;
		// The number is taken as a truth value here, so true equals 2. With the number on the
		// left, the boolean becomes 1 or 0 instead and 2 is compared with 1.
		if (other.Type == NUMBER)
			return Data.boolean == other.to_bool();
		if (other.is_string())
			return other.to_number() == (Data.boolean ? 1.0 : 0.0);
		return false;
	case NUMBER:
		// Strings are converted, so 10 equals "10". Text that is no number becomes NaN, which
		// equals nothing, not even another NaN.
		if (other.Type == BOOLEAN || other.Type == NUMBER || other.is_string())
			return Data.number == other.to_number();
		return false;
	case SHARED_STRING:
	case STRING:
		if (other.Type == BOOLEAN || other.Type == NUMBER)
			return to_number() == other.to_number();
		if (other.is_string())
		{
			const qs_string& a = to_qs_string();
			const qs_string& b = other.to_qs_string();
			// The same storage settles it without reading the text; otherwise the comparison is
			// byte by byte and case-sensitive.
			return &a == &b || std::strcmp(a.c_str(), b.c_str()) == 0;
		}
		return false;
	case OBJECT:
		if (other.Type == OBJECT)
			return Data.object == other.Data.object;
		return !Data.object && other.Type == UNDEFINED;
	case PROPERTY:
	{
		as_value value;
		propertyValue(&value);
		return value == other;
	}
	default:
		return false;
	}
}

bool as_value::is_function() const
{
	return Type == OBJECT && Data.object && Data.object->is(AS_FUNCTION);
}

as_function* as_value::to_function() const
{
	return is_function() ? static_cast<as_function*>(Data.object) : nullptr;
}

void as_value::propertyValue(as_value* result) const
{
	// Without a property the result is not written, so callers pass a fresh value, which then
	// stays undefined.
	if (Type == PROPERTY && Data.property.property)
		Data.property.property->get(Data.property.target, result);
}

void as_value::get_property(const as_value& thisValue, as_value* result) const
{
	as_property* property = to_property();
	if (!property || !property->get_getter())
		return;
	// Holds the getter through its own call, in case the script replaces the property that refers
	// to it.
	smart_ptr<as_function> getter(property->get_getter());
	fn_call call(result, thisValue.to_object(), &thisValue, nullptr, 0, 0, "get");
	(*getter)(call);
}

void as_value::set_property(const as_value& value)
{
	as_property* property = to_property();
	if (!property)
		return;
	// The setter may overwrite the slot this value sits in and so release the property while it
	// runs.
	smart_ptr<as_property> hold(property);
	hold->set(Data.property.target, value);
}

bool as_value::get_member(const qs_string& name, as_value* result) const
{
	switch (Type)
	{
	case BOOLEAN:
		return get_builtin(METHODS_BOOLEAN, qs_stringi(name), result);
	case NUMBER:
		return get_builtin(METHODS_NUMBER, qs_stringi(name), result);
	case SHARED_STRING:
	case STRING:
		return get_builtin(METHODS_STRING, qs_stringi(name), result);
	case OBJECT:
		return Data.object ? Data.object->get_member(qs_stringi(name), result) : false;
	default:
		return false;
	}
}

bool as_value::is_instance_of(const as_function* constructor) const
{
	if (Type == OBJECT)
		return Data.object ? Data.object->is_instance_of(constructor) : false;
	if (Type != BOOLEAN && Type != NUMBER && !is_string())
		return false;
	// Primitives match by native handler, so a function without one cannot match, and the class
	// test must precede the cast. For the number 5, the Number and Object constructors match and
	// String does not.
	if (!constructor || !constructor->is(AS_C_FUNCTION))
		return false;
	const as_c_function_ptr handler = static_cast<const as_c_function*>(constructor)->get_handler();
	if (handler == as_global_object_ctor)
		return true;
	if (Type == BOOLEAN)
		return handler == as_global_boolean_ctor;
	if (Type == NUMBER)
		return handler == as_global_number_ctor;
	return handler == as_global_string_ctor;
}

} // namespace vecta
