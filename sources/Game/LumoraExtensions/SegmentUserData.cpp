/*
 * Turns segment records into a byte stream and back, swapping each value's bytes on request.
 * Writing goes through SOut into a vector; reading goes through SIn over memory or a file, so one
 * set of templates serves both sources. The stream has flag bytes before optional parts but no
 * block lengths, so the write and read functions must handle the same fields in the same order. A
 * collision that is complete but unusable is dropped and logged while reading goes on; data that
 * ends early or cannot be followed clears SIn's Ok and the record is given up. Records, collisions
 * and bodies come from LevelArena.
 */
#include "Game/LumoraExtensions/SegmentUserData.h"

#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/States/LevelArena.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"
#include "physics/native/PolygonGeometry.h"

namespace segment_user_data
{
namespace
{
// Written for a true flag; the reader takes any nonzero byte as true.
constexpr std::uint8_t kTrue = 0xFF;
constexpr std::uint8_t kCircle = 1;
constexpr std::uint8_t kPolygon = 2;
// The body block's stored size, for stepping over it: seven 4-byte values and one flag byte, 7 x 4
// + 1 = 29. It must change with the fields that writeCollision writes.
constexpr std::size_t kBodyBlockBytes = 29;

// Reverses the bytes of a value, so the 16-bit 0x1234 becomes 0x3412; a single byte comes back
// unchanged because the loop runs zero times.
template <class T>
T swapped(T value)
{
	unsigned char b[sizeof(T)];
	std::memcpy(b, &value, sizeof(T));
	for (std::size_t i = 0; i < sizeof(T) / 2; ++i)
	{
		const unsigned char t = b[i];
		b[i] = b[sizeof(T) - 1 - i];
		b[sizeof(T) - 1 - i] = t;
	}
	std::memcpy(&value, b, sizeof(T));
	return value;
}

//! Appends values in the container's order.
struct SOut
{
	std::vector<std::uint8_t>& Bytes;
	bool Swap;

	template <class T>
	void put(T value)
	{
		if (Swap)
			value = swapped(value);
		const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
		Bytes.insert(Bytes.end(), b, b + sizeof(T));
	}
	void flag(bool value) { put<std::uint8_t>(value ? kTrue : 0); }
	// Takes the float's bits as an integer first, so any swap works on a word and the pattern is
	// never handled as a float value.
	void bits(float value)
	{
		std::uint32_t word = 0;
		std::memcpy(&word, &value, sizeof(word));
		put(word);
	}
};

// Casts by the type field, and everything but a circle is treated as a polygon; writeCollision
// lets only those two types through.
void writeShape(SOut& out, const physics::b2ShapeDef& shape)
{
	if (shape.type == physics::e_circleShape)
	{
		const auto& circle = static_cast<const physics::b2CircleDef&>(shape);
		out.put(kCircle);
		out.put(circle.radius);
		out.put(circle.localPosition.x);
		out.put(circle.localPosition.y);
	}
	else
	{
		const auto& polygon = static_cast<const physics::b2PolygonDef&>(shape);
		// Kept within 0 to 4 so that the stored count matches the corners that follow: a
		// vertexCount of 6 stores 4 and the first four corners.
		const std::int32_t count = polygon.vertexCount < 0 ? 0 : (polygon.vertexCount > 4 ? 4 : polygon.vertexCount);
		out.put(kPolygon);
		out.put(count);
		for (std::int32_t k = 0; k < count; ++k)
		{
			out.put(polygon.vertices[k].x);
			out.put(polygon.vertices[k].y);
		}
	}
	out.put(shape.density);
	out.put(shape.restitution);
	out.put(shape.filter.categoryBits);
	out.put(shape.filter.maskBits);
}

void writeCollision(SOut& out, const SegmentCollisionInfo& info)
{
	out.put(info.angle);
	out.put(info.x);
	out.put(info.y);
	out.flag(info.bodyData != nullptr);
	if (info.bodyData != nullptr)
	{
		const PhysicsBodyData& body = *info.bodyData;
		out.put(body.bottom);
		out.put(body.top);
		out.bits(body.height0);
		out.bits(body.height1);
		out.flag(body.flag != 0);
		out.put(body.segment);
		out.bits(body.height2);
		out.bits(body.height3);
	}
	// A shape of another type is stored as absent, with a 0 flag and nothing after it.
	const bool shape = info.shape != nullptr &&
					   (info.shape->type == physics::e_circleShape || info.shape->type == physics::e_polygonShape);
	out.flag(shape);
	if (shape)
		writeShape(out, *info.shape);
}

// --- reading -----------------------------------------------------------------------------------

//! Bytes of a block in memory.
struct SByteSource
{
	const std::uint8_t* Bytes;
	std::size_t Size;
	// Refers to the caller's offset, so the caller sees how far reading got. It must not exceed
	// Size, or the unsigned Size - At below would wrap to a huge remainder.
	std::size_t& At;

	bool take(void* out, std::size_t n)
	{
		if (Size - At < n)
			return false;
		std::memcpy(out, Bytes + At, n);
		At += n;
		return true;
	}
	bool skip(std::size_t n)
	{
		if (Size - At < n)
			return false;
		At += n;
		return true;
	}
};

//! Bytes of a block in a file, read as they are needed.
struct SFileSource
{
	lumora::io::IReadFile* File;

	bool take(void* out, std::size_t n) { return n == 0 || File->read(out, static_cast<unsigned>(n)) == int(n); }
	bool skip(std::size_t n)
	{
		const int left = File->getSize() - File->getPos();
		return left >= 0 && std::size_t(left) >= n && File->seek(static_cast<int>(n), true);
	}
};

//! Values in the container's order; Ok turns false at the first that is not there.
template <class TSource>
struct SIn
{
	// Held by value, but both sources advance a position that lives outside them, so progress
	// outlasts this reader.
	TSource Source;
	bool Swap;
	bool Ok = true;
	const char* Why = nullptr; // what put it out of step, when not the end of the data

	// After the first failure each further get returns zero without touching the source. Callers
	// can therefore read a run of fields and test Ok once at the end, provided they don't act on
	// the values before that.
	template <class T>
	T get()
	{
		T value{};
		if (!Ok || !Source.take(&value, sizeof(T)))
		{
			Ok = false;
			return T{};
		}
		return Swap ? swapped(value) : value;
	}
	std::uint8_t u8() { return get<std::uint8_t>(); }
	std::uint16_t u16() { return get<std::uint16_t>(); }
	std::uint32_t u32() { return get<std::uint32_t>(); }
	std::int32_t i32() { return get<std::int32_t>(); }
	float f32() { return get<float>(); }
	bool flag() { return get<std::uint8_t>() != 0; }
	float bits()
	{
		const auto word = get<std::uint32_t>();
		float value = 0;
		std::memcpy(&value, &word, sizeof(value));
		return value;
	}
	void skip(std::size_t n) { Ok = Ok && Source.skip(n); }
};

bool finite(float v) { return std::isfinite(v); }

//! Why the physics layer would refuse the shape, or null when it takes it.
const char* refusal(const physics::b2ShapeDef& shape)
{
	if (!finite(shape.density) || !finite(shape.restitution) || shape.density < 0.0f)
		return "a density or restitution the physics layer refuses";
	if (shape.type == physics::e_circleShape)
	{
		const auto& c = static_cast<const physics::b2CircleDef&>(shape);
		// Written as a negated comparison so that a zero radius and a negative one are both
		// refused.
		if (!finite(c.localPosition.x) || !finite(c.localPosition.y) || !finite(c.radius) || !(c.radius > 0.0f))
			return "a circle without a finite place and a positive radius";
		return nullptr;
	}
	const auto& p = static_cast<const physics::b2PolygonDef&>(shape);
	physics::SPolygonGeometry geometry;
	const char* reason = nullptr;
	// The geometry is built only to learn whether it can be; the result is discarded and just the
	// success and the reason are used.
	return physics::BuildPolygonGeometry(p.vertices, p.vertexCount, &geometry, &reason)
			   ? nullptr
			   : (reason != nullptr ? reason : "a polygon the physics layer refuses");
}

void logSkip(std::uint32_t segmentId, const char* what, const char* why)
{
	lumora::os::Printer::logf(lumora::ELL_WARNING, "segment game data: segment %u: %s skipped: %s", unsigned(segmentId),
							  what, why);
}

//! Reads the shape into the record's storage; false (nothing set) when it cannot be used, with
//! the reason in why. The stream stays in step whenever the bytes are there.
template <class TSource>
bool readShape(SIn<TSource>& in, SegmentCollisionInfo& info, const char*& why)
{
	const auto kind = in.u8();
	physics::b2ShapeDef* shape = nullptr;
	bool usable = true;
	if (kind == kCircle)
	{
		// Constructed in the record's own storage, so nothing is allocated, and the shape must be
		// ended by a destructor call and not by delete.
		auto* circle = new (info.shapeStorage) physics::b2CircleDef();
		circle->radius = in.f32();
		circle->localPosition.x = in.f32();
		circle->localPosition.y = in.f32();
		shape = circle;
	}
	else if (kind == kPolygon)
	{
		auto* polygon = new (info.shapeStorage) physics::b2PolygonDef();
		const auto count = in.i32();
		// The count is tested before any corner is stored. A count of 6 steps over 6 x 8 = 48
		// bytes, and a negative one steps over none.
		if (count < 3 || count > 4)
		{
			// The writer wrote that many corners: step over them, keep no shape.
			in.skip(count > 0 ? std::size_t(count) * 8 : 0);
			why = count > 4 ? "a polygon of more than 4 corners" : "a polygon of fewer than 3 corners";
			usable = false;
		}
		else
		{
			polygon->vertexCount = count;
			for (std::int32_t k = 0; k < count; ++k)
			{
				polygon->vertices[k].x = in.f32();
				polygon->vertices[k].y = in.f32();
			}
		}
		shape = polygon;
	}
	else
	{
		// Its length is unknown: nothing after it can be read.
		in.Why = "an unknown shape kind";
		in.Ok = false;
		return false;
	}
	// Read even for a refused polygon, since these 12 bytes follow the corners either way and the
	// next block starts after them.
	shape->density = in.f32();
	shape->restitution = in.f32();
	shape->filter.categoryBits = in.u16();
	shape->filter.maskBits = in.u16();
	// A polygon with a bad count is not checked here, because its corners were never filled in.
	if (usable && in.Ok)
		if (const char* refused = refusal(*shape))
		{
			why = refused;
			usable = false;
		}
	if (!usable || !in.Ok)
	{
		// info.shape is still null at this point, so the record's destructor would not end this
		// object; it has to be done here.
		shape->~b2ShapeDef();
		return false;
	}
	info.shape = shape;
	return true;
}

//! The collision block; null when there is none to keep (why set when one was dropped).
template <class TSource>
SegmentCollisionInfo* readCollision(SIn<TSource>& in, std::uint32_t segmentId)
{
	// Without a record there is nowhere to read into, so Ok is cleared and readBlock gives up the
	// whole segment record.
	SegmentCollisionInfo* info = LevelArena::newCollisionRecord();
	if (info == nullptr)
	{
		in.Ok = false;
		return nullptr;
	}
	++LevelArena::counters().collisionsRead;
	info->angle = in.f32();
	info->x = in.f32();
	info->y = in.f32();
	const char* why = nullptr;
	// If no body record can be had, its bytes are stepped over and the collision is kept with a
	// null bodyData.
	if (in.flag())
	{
		PhysicsBodyData* body = LevelArena::newBodyRecord();
		if (body != nullptr)
		{
			body->bottom = in.f32();
			body->top = in.f32();
			body->height0 = in.bits();
			body->height1 = in.bits();
			body->flag = in.flag() ? 1 : 0;
			body->segment = in.i32();
			body->height2 = in.bits();
			body->height3 = in.bits();
			info->bodyData = body;
		}
		else
			in.skip(kBodyBlockBytes);
	}
	// The result is not needed: a failure shows either in why, when the bytes were all there, or
	// in Ok, when they were not.
	if (in.Ok && in.flag())
		readShape(in, *info, why);
	if (in.Ok && (!finite(info->angle) || !finite(info->x) || !finite(info->y)))
		why = "a place or angle that is not finite";
	// An unusable shape or place drops the whole collision, not just the shape. With Ok still true
	// the stream stands after the block, so the segment record itself goes on with a null
	// collision.
	if (!in.Ok || why != nullptr)
	{
		if (in.Ok)
			logSkip(segmentId, "its collision", why);
		LevelArena::freeCollision(info);
		return nullptr;
	}
	return info;
}

// Reads one whole block, whose parts come in the order type, linked id, collision, faces. The
// record is made only after all of them are read, so a cut-off block leaves just the collision to
// free.
template <class TSource>
SReadResult readBlock(SIn<TSource>& in, std::uint32_t segmentId)
{
	SReadResult result;
	if (!in.flag())
	{
		result.InStep = in.Ok;
		if (!in.Ok)
			logSkip(segmentId, "its record", "the data ends before it");
		return result;
	}
	const auto type = in.u16();
	const auto linked = in.u32();
	SegmentCollisionInfo* collision = nullptr;
	if (in.Ok && in.flag())
		collision = readCollision(in, segmentId);
	std::vector<SCollisionFace> entries;
	if (in.Ok && in.flag())
	{
		const auto count = in.u16();
		std::size_t room = 0;
		// How many faces the rest of the data could hold, at 9 bytes each: four 16-bit indices and
		// a flag. With 20 bytes left, room is 2 and a count of 3 is refused before entries is
		// resized.
		if constexpr (std::is_same_v<TSource, SByteSource>)
			room = (in.Source.Size - in.Source.At) / 9;
		else
		{
			const int left = in.Source.File->getSize() - in.Source.File->getPos();
			room = left > 0 ? std::size_t(left) / 9 : 0;
		}
		if (in.Ok && count > room)
		{
			in.Why = "more entries than the data holds";
			in.Ok = false;
		}
		else
		{
			entries.resize(count);
			for (SCollisionFace& face : entries)
			{
				face.A = in.u16();
				face.B = in.u16();
				face.C = in.u16();
				face.D = in.u16();
				face.Up = in.flag() ? 1 : 0;
			}
		}
	}
	if (!in.Ok)
	{
		logSkip(segmentId, "its record", in.Why != nullptr ? in.Why : "the data ends inside it");
		LevelArena::freeCollision(collision);
		result.InStep = false;
		return result;
	}
	// By now the block is fully consumed, so a missing record loses this segment's data but leaves
	// the position right for the next block.
	BatchSegmentInfo* record = LevelArena::newSegmentRecord(type);
	if (record == nullptr)
	{
		LevelArena::freeCollision(collision);
		return result;
	}
	// Only the linked light's id is restored here; the linkedSegment and linkedBatchSegment
	// pointers are not set by this function.
	record->linkedId = linked;
	record->collision = collision;
	record->entries = std::move(entries);
	if (type == 6 || type == 9 || type == 10)
		++LevelArena::counters().meshRecordsRead;
	result.Record = record;
	return result;
}
} // namespace

// Appends to out without clearing it. A null record takes one 0 byte; a record with one face and
// no collision takes 1 + 2 + 4 + 1 + 1 + 2 + 9 = 20.
void write(const BatchSegmentInfo* record, std::vector<std::uint8_t>& out, bool swap)
{
	SOut o{out, swap};
	o.flag(record != nullptr);
	if (record == nullptr)
		return;
	o.put(record->type);
	o.put(record->linkedId);
	o.flag(record->collision != nullptr);
	if (record->collision != nullptr)
		writeCollision(o, *record->collision);
	// The stored count is 16 bits wide, so of 70000 faces the first 65535 are written.
	const std::size_t count = record->entries.size() > 0xFFFF ? 0xFFFF : record->entries.size();
	o.flag(count != 0);
	if (count == 0)
		return;
	o.put(static_cast<std::uint16_t>(count));
	for (std::size_t k = 0; k < count; ++k)
	{
		const SCollisionFace& face = record->entries[k];
		o.put(face.A);
		o.put(face.B);
		o.put(face.C);
		o.put(face.D);
		o.flag(face.Up != 0);
	}
}

// Builds the block in memory first and writes it in one call; true only when the file took every
// byte.
bool write(const BatchSegmentInfo* record, lumora::io::IWriteFile* file, bool swap)
{
	if (file == nullptr)
		return false;
	std::vector<std::uint8_t> bytes;
	write(record, bytes, swap);
	return file->write(bytes.data(), static_cast<unsigned>(bytes.size())) == int(bytes.size());
}

// Advances at past what was read, on failure too, so at marks the start of the next block only
// when the result's InStep is true.
SReadResult read(const std::uint8_t* bytes, std::size_t size, std::size_t& at, bool swap, std::uint32_t segmentId)
{
	if (bytes == nullptr || at > size)
	{
		logSkip(segmentId, "its record", "no data");
		return SReadResult{nullptr, false};
	}
	SIn<SByteSource> in{SByteSource{bytes, size, at}, swap};
	return readBlock(in, segmentId);
}

SReadResult read(lumora::io::IReadFile* file, bool swap, std::uint32_t segmentId)
{
	if (file == nullptr)
		return SReadResult{nullptr, false};
	int pos = 0;
	const void* address = file->getAddress(&pos);
	const int size = file->getSize();
	if (address != nullptr && pos >= 0 && size >= pos)
	{
		// In memory: read the bytes in place, then move the file past the block.
		std::size_t at = std::size_t(pos);
		SIn<SByteSource> in{SByteSource{static_cast<const std::uint8_t*>(address), std::size_t(size), at}, swap};
		const SReadResult result = readBlock(in, segmentId);
		// Reading in place did not move the file, so it is set to the absolute offset where the
		// reader stopped.
		file->seek(static_cast<int>(at));
		return result;
	}
	SIn<SFileSource> in{SFileSource{file}, swap};
	return readBlock(in, segmentId);
}

void release(BatchSegmentInfo* record) { LevelArena::releaseHeapRecord(record); }

} // namespace segment_user_data
