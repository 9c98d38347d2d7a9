#ifndef VECTA_AS_VALUE_H
#define VECTA_AS_VALUE_H

//! The one value type of the ActionScript machines: stack slots, registers, locals, members,
//! arguments and results. Holds undefined, a boolean, a number, a string (shared or owned), an
//! object reference (null included) or a bound property, plus the member flags of the slot that
//! stores it. Every change of type first releases what the value held. Values are relocated by
//! byte copy inside the player's arrays: nothing points into a value.

#include <cstdint>

#include "vecta/qs_string.h"

namespace vecta
{

class as_object;
class as_function;
class as_property;
class ref_counted;
struct fn_call;

//! The number of a text as strtod reads it; succeeds only when at least one character was
//! consumed and nothing is left after it.
bool string_to_number(double* result, const char* text);
//! The integer of a script number: truncated towards zero, saturated at the 32-bit limits, NaN 0.
int to_int(double x);

class as_value
{
public:
	enum type
	{
		UNDEFINED = 0,
		BOOLEAN = 1,
		NUMBER = 2,
		SHARED_STRING = 3, //!< a qs_string the value does not own (permanent, or inside an owner)
		STRING = 4,        //!< a heap qs_string of this value alone
		OBJECT = 5,        //!< an as_object reference; null is the ActionScript null
		PROPERTY = 6       //!< a getter/setter pair bound to a target object
	};

	//! Member attributes kept with a stored value.
	enum flag
	{
		DONT_ENUM = 0x01,
		DONT_DELETE = 0x02,
		READ_ONLY = 0x04
	};

	as_value() = default;
	// Inline: scripts make numbers and booleans at nearly every action, mostly straight into a
	// stack slot.
	as_value(bool value) : Type(BOOLEAN) { Data.boolean = value; }
	as_value(double value) : Type(NUMBER) { Data.number = value; }
	as_value(int value) : as_value(static_cast<double>(value)) {}
	//! An owned copy; null gives the empty string.
	as_value(const char* text);
	//! As set_qs_string: a permanent string is shared, any other copied.
	as_value(const qs_string& text);
	//! A shared string with no owner: the string must be permanent or outlive the value.
	as_value(const qs_string* text) : Type(SHARED_STRING)
	{
		Data.shared.text = text ? text : &empty_string();
		Data.shared.owner = nullptr;
	}
	//! A shared string that lives inside owner, on which the value holds a reference.
	as_value(const qs_string* text, ref_counted* owner);
	as_value(as_object* object);
	//! An owned string holding the UTF-8 form of a zero-terminated 16-bit (or wide) text.
	as_value(const std::uint16_t* wideText);
	as_value(const wchar_t* wideText);
	//! A property value with no target.
	as_value(as_property* property);
	//! Assignment semantics: a bound property copies as its getter's value.
	as_value(const as_value& other)
	{
		if (other.holdsNothing())
			copyPlain(other);
		else
			assign(other);
	}
	//! Takes over what other holds, leaving it undefined; a bound property still copies as its
	//! getter's value.
	as_value(as_value&& other) noexcept
	{
		if (other.isBoundProperty())
			assign(other);
		else
			steal(other);
	}
	~as_value()
	{
		if (holdsReference())
			releaseHeld();
	}

	//! Copies the flags, then the content (see the rules in the implementation).
	as_value& operator=(const as_value& other)
	{
		// Scripts copy numbers and booleans far more than anything else: no call for them. This
		// value needs only to hold nothing to release; the other must hold nothing to take.
		if (!holdsReference() && other.holdsNothing())
			copyPlain(other);
		else
			assign(other);
		return *this;
	}
	as_value& operator=(as_value&& other) noexcept
	{
		if (this == &other)
			return *this;
		if (other.isBoundProperty())
			return *this = static_cast<const as_value&>(other);
		if (!holdsReference())
		{
			steal(other);
			return *this;
		}
		return moveOverHeld(other);
	}

	//! *this = as_value(x) without the temporary (the same flags and release order).
	void assign_number(double x)
	{
		if (holdsReference())
		{
			*this = as_value(x);
			return;
		}
		Flags = 0;
		Type = NUMBER;
		Data.number = x;
	}
	void assign_bool(bool b)
	{
		if (holdsReference())
		{
			*this = as_value(b);
			return;
		}
		Flags = 0;
		Type = BOOLEAN;
		Data.boolean = b;
	}

	type get_type() const { return static_cast<type>(Type); }
	std::uint8_t get_flags() const { return Flags; }
	void set_flags(std::uint8_t flags) { Flags = flags; }
	bool is_undefined() const { return Type == UNDEFINED; }
	bool is_string() const { return Type == SHARED_STRING || Type == STRING; }
	bool is_object() const { return Type == OBJECT; }
	bool is_number() const { return Type == NUMBER; }
	bool is_bool() const { return Type == BOOLEAN; }
	bool is_property() const { return Type == PROPERTY; }

	void set_undefined();
	void set_bool(bool value);
	void set_double(double value);
	//! Reuses an owned string in place; null gives the empty string.
	void set_string(const char* text);
	//! Shares a permanent string, copies any other; nothing when s is this value's own string.
	void set_qs_string(const qs_string& s);
	//! Nothing when the value already refers to object.
	void set_as_object(as_object* object);
	//! A new native function object (no player) for f.
	void set_as_c_function(void (*f)(const fn_call&));
	//! Replaces the target of a property value (null allowed: the property is unbound).
	void set_property_target(as_object* target);
	//! Releases what the value holds; the type byte stays, so the caller sets a new type next.
	void drop_refs()
	{
		if (holdsReference())
			releaseHeld();
	}

	bool to_bool() const
	{
		if (Type == BOOLEAN)
			return Data.boolean;
		return Type == NUMBER ? !(Data.number == 0.0) : convertToBool(); // NaN is true
	}
	double to_number() const { return Type == NUMBER ? Data.number : convertToNumber(); }
	//! The text of the value: string values give their own string (buffer untouched), every
	//! other value is converted into buffer, which is returned.
	const qs_string& to_string(qs_string& buffer) const;
	//! The held string for string values, the shared empty string for every other (no conversion).
	const qs_string& to_qs_string() const
	{
		if (Type == STRING && Data.owned)
			return *Data.owned;
		if (Type == SHARED_STRING && Data.shared.text)
			return *Data.shared.text;
		return empty_string();
	}
	const char* to_string() const { return to_qs_string().c_str(); }
	//! The held string when it is a permanent one shared without an owner (it outlives any change
	//! of this value), else null.
	const qs_string* permanent_string() const
	{
		return Type == SHARED_STRING && !Data.shared.owner && Data.shared.text && Data.shared.text->is_permanent()
			? Data.shared.text
			: nullptr;
	}
	//! "undefined", "boolean", "number", "string", the object's type name, or null for a bad type.
	const char* _typeof() const;

	//! Loose equality; a property on the right-hand side is not evaluated.
	bool operator==(const as_value& other) const;
	bool operator!=(const as_value& other) const { return !(*this == other); }

	//! The object of an object value (null for null and for every other type).
	as_object* to_object() const { return Type == OBJECT ? Data.object : nullptr; }
	bool is_function() const;
	as_function* to_function() const;
	as_property* to_property() const { return Type == PROPERTY ? Data.property.property : nullptr; }
	as_object* get_property_target() const { return Type == PROPERTY ? Data.property.target : nullptr; }

	//! Runs the held property's getter with thisValue as this and no environment.
	void get_property(const as_value& thisValue, as_value* result) const;
	//! Runs the held property's setter on the held target.
	void set_property(const as_value& value);

	//! Member lookup on any value: built-in methods of booleans, numbers and strings, an
	//! object's own get_member; false for everything else.
	bool get_member(const qs_string& name, as_value* result) const;
	//! Instance test: objects ask the object; primitives match their global constructor or Object.
	bool is_instance_of(const as_function* constructor) const;

private:
	// Undefined, a boolean, a number or a permanent string shared without an owner: copying or
	// dropping it takes or releases nothing.
	bool holdsNothing() const
	{
		return Type <= NUMBER || (Type == SHARED_STRING && !Data.shared.owner && Data.shared.text && Data.shared.text->is_permanent());
	}
	// Anything to release: an owner, an owned string, an object or a property.
	bool holdsReference() const { return Type > NUMBER && !(Type == SHARED_STRING && !Data.shared.owner); }
	bool isBoundProperty() const { return Type == PROPERTY && Data.property.target; }
	void steal(as_value& other)
	{
		copyPlain(other);
		other.Type = UNDEFINED;
		other.Flags = 0;
	}
	void copyPlain(const as_value& other)
	{
		Flags = other.Type == UNDEFINED ? 0 : other.Flags;
		Type = other.Type;
		Data = other.Data;
	}
	void assign(const as_value& other);
	//! Move assignment over a value that holds something: released after the new content is in
	//! place, since a destructor reached from it may read this value.
	as_value& moveOverHeld(as_value& other);
	double convertToNumber() const;
	bool convertToBool() const;
	// The one empty string a shared value without text points at.
	static const qs_string& empty_string();
	void releaseHeld();
	void storeString(const qs_string& s);
	void takeShared(const qs_string* text, ref_counted* owner);
	// The bound property's current value (its getter on the target).
	void propertyValue(as_value* result) const;

	std::uint8_t Flags = 0;
	std::uint8_t Type = UNDEFINED;
	union UData
	{
		bool boolean;
		double number;
		struct
		{
			const qs_string* text;
			ref_counted* owner;
		} shared;
		qs_string* owned;
		as_object* object;
		struct
		{
			as_object* target;
			as_property* property;
		} property;
	} Data = {};
};

} // namespace vecta

#endif
