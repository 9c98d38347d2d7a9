/*
 * Fills the head that placed level objects share, from sample-town values. The template overload
 * takes type and model from the template, hands the rest to the plain overload, then adds list
 * kind and preload, which the plain one leaves at their defaults.
 */
#include "PackRecords.h"

#include "PackHeading.h"

level_object_writer::SHead placedHead(std::int32_t type, const char* name, const char* model, const sample_town::SPoint& at,
									  std::int32_t heading, std::int32_t flags)
{
	level_object_writer::SHead h;
	h.Type = type;
	h.Name = name;
	h.Flags = flags;
	h.Model = model;
	h.Position[0] = static_cast<float>(at.X);
	h.Position[1] = static_cast<float>(at.Y);
	h.Position[2] = static_cast<float>(at.Z);
	// Only the third rotation component is written, converted from the compass heading.
	h.Rotation[2] = sample_town::recordTurnOf(heading);
	return h;
}

level_object_writer::SHead placedHead(const sample_town::STemplate& t, const char* name, const sample_town::SPoint& at,
									  std::int32_t heading, std::int32_t listKind, std::int32_t flags)
{
	level_object_writer::SHead h = placedHead(t.Type, name, t.Model, at, heading, flags);
	h.ListKind = listKind;
	h.Preload = t.Preload;
	return h;
}
