/*
 * Describes the device classes at run time by static records, each with a name and a link to its
 * parent. The records are reached through one table, which can be listed as a whole or searched by
 * name, and IsKindOf follows the parent links.
 */
#include "brix/InputDeviceType.h"

#include <cstring>

#include "brix/IPhoneController.h"
#include "brix/Keyboard.h"
#include "brix/Mouse.h"

namespace brix
{

const InputDeviceType InputDevice::sType = {InputDeviceType::kTag, nullptr, "InputDevice"};
const InputDeviceType Keyboard::sType = {InputDeviceType::kTag, &InputDevice::sType, "Keyboard"};
const InputDeviceType Mouse::sType = {InputDeviceType::kTag, &InputDevice::sType, "Mouse"};
const InputDeviceType IPhoneController::sType = {InputDeviceType::kTag, &InputDevice::sType, "IPhoneController"};

namespace
{

// Device classes of other platforms: known by name, never made here.
const InputDeviceType kOtherTypes[] = {
	{InputDeviceType::kTag, &InputDevice::sType, "Ps3Controller"},
	{InputDeviceType::kTag, &InputDevice::sType, "XboxController"},
	{InputDeviceType::kTag, &InputDevice::sType, "OpenKodeController"},
	{InputDeviceType::kTag, &InputDevice::sType, "WiiExtension"},
	{InputDeviceType::kTag, &InputDevice::sType, "WiiNunchuck"},
	{InputDeviceType::kTag, &InputDevice::sType, "WiiClassicController"},
	{InputDeviceType::kTag, &InputDevice::sType, "WiiRemote"},
	{InputDeviceType::kTag, &InputDevice::sType, "DsController"},
	{InputDeviceType::kTag, &InputDevice::sType, "OspController"},
	{InputDeviceType::kTag, &InputDevice::sType, "GameCubeController"},
	{InputDeviceType::kTag, &InputDevice::sType, "SdlController"},
};

// Only types entered here can be listed or found by name, so a new device class needs an entry.
const InputDeviceType* const kTable[] = {
	&InputDevice::sType, &Keyboard::sType, &Mouse::sType, &IPhoneController::sType,
	&kOtherTypes[0], &kOtherTypes[1], &kOtherTypes[2], &kOtherTypes[3], &kOtherTypes[4], &kOtherTypes[5],
	&kOtherTypes[6], &kOtherTypes[7], &kOtherTypes[8], &kOtherTypes[9], &kOtherTypes[10],
};

} // namespace

// Compares addresses, not names, so each class must have exactly one record. For Keyboard asked
// about InputDevice, the first step fails and its parent matches; the other way round the walk
// ends at the null parent and gives false.
bool InputDeviceType::IsKindOf(const InputDeviceType& type) const
{
	for (const InputDeviceType* t = this; t; t = t->parent)
		if (t == &type)
			return true;
	return false;
}

const InputDeviceType* const* GetInputDeviceTypes(unsigned& count)
{
	count = unsigned(sizeof(kTable) / sizeof(kTable[0]));
	return kTable;
}

// The name must match exactly, including upper and lower case; an unknown or null name gives null.
const InputDeviceType* FindInputDeviceType(const char* name)
{
	if (!name)
		return nullptr;
	for (const InputDeviceType* t : kTable)
		if (std::strcmp(t->name, name) == 0)
			return t;
	return nullptr;
}

} // namespace brix
